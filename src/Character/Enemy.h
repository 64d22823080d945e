// A bug of a level. It stands where the level placed it, fires at the player at a cadence counted in frames,
// shows a hurt picture below half health, and plays its hurt and death sounds. The kind constructor fills in
// a kind's statistics from the table in Enemy.cpp.
#pragma once

#include "Character/Character.h"

#include <vector>

// The fixed underlying type makes every int a valid value, so that a kind outside the table stays well defined.
enum Enemies : int { eCockroach, eCaterpillar, eGrasshopper, eMosquito, eSpider, eWasp, eWorm, eBoss };

class Enemy : public Character {
public:
    // soundlist is the game's table indexed by Sounds; a kind outside the table gets zeros and no sounds.
    Enemy(const Enemies& enemy, double posX, double posY, std::vector<Mix_Chunk*>& soundlist);
    Enemy(int health, int damage, double speed, Vector2<double> pos, int texture);
    Enemy(int health, int damage, double speed, double posX, double posY, int texture);

    void TakeDamage(int damage) override; // hurt or death sound; the hurt texture below half health
    void Shoot() override;                // restarts the fire cadence; the caller launches the shot
    void Die() override;
    virtual bool CanShoot(); // call exactly once per frame: each call is one step of the cadence

    int getDamage() const; // what one shot of this enemy does to the player
    void setDamage(const int& damage);
    int getShotInterval() const; // frames from one shot to the next
    void setShotInterval(int frames);
    // Under the crosshair as the rules' aim found it at the start of this frame's rules (Game::UpdateAim).
    bool isUnderCrosshair() const;
    void setUnderCrosshair(bool under);
    // The design names these four, which its sprite pass wrote for the spray to read; the rules' aim above took
    // their place, and nothing in the game calls them.
    bool isVisible() const;
    void setVisibility(const bool& visibility);
    int getCameraX() const;
    void setCameraX(const int& cameraX);
    int getHurtTexture() const; // the design names it; nothing in the game calls it
    void setHurtTexture(int texture);

protected:
    int mDamage;
    int mCameraX;
    int mShotTime;    // the shot counter must pass this before the next shot
    int mOldShotTime; // the shot counter: one step per CanShoot call
    int mShootDelay;  // counter steps added per shot
    bool mIsVisible;
    int mHurtTexture;
    bool mUnderCrosshair = false;
};
