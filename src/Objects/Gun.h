// A weapon in the player's hand: where its picture stands on screen, the damage of a hit, how often it may fire
// and the short firing animation shown after each shot. It knows nothing of enemies, ammunition or sound.
#pragma once

#include "HelperClasses/FieldVisitor.h"
#include "HelperClasses/Vector2.h"

#include <vector>

class Gun {
public:
    Gun(Vector2<int> screenPos, int damage, int shotDelay, int defaultTexture);
    Gun(int screenX, int screenY, int damage, int shotDelay, int defaultTexture);

    int getDamage() const;
    Vector2<int> getScreenPos() const; // x is the top row, y the left column
    int getDefaultTexture() const;     // the design names it; nothing in the game calls it
    int getCurrentTexture() const;     // the default texture, or the animation frame being shown
    bool isShooting() const;           // a firing animation runs

    void addAnimationFrame(int frameTexture);
    void update();         // one tick of play passes
    bool canShoot() const; // the cadence's ticks have passed since the last shot
    void Reset();          // ready to fire, no animation running: a level begins as every other does
    void shoot();          // start (or restart) the firing animation and the cadence
    void animate();        // advance the firing animation by one frame
    void VisitFields(FieldVisitor& visitor);

private:
    int mDefaultTexture;
    int mCurrentFrameIndex; // 0 shows the default texture, k shows mAnimationFrames[k - 1]
    int mDamage;
    int mShotDelay;    // the design names it; no rule reads it, the cadence is fixed
    int mAnimTicks;    // animate() calls, not time
    int mAnimOldTicks; // mAnimTicks at the last change of frame
    int mGameTicks;    // update() calls: ticks of play
    int mGameOldTicks; // mGameTicks at the last shot
    Vector2<int> mScreenPos;
    std::vector<int> mAnimationFrames;
    bool mIsShooting;
};
