// The end boss: an Enemy that fires more often and shows a face picked at random from the frames of its stage
// (3 at full strength, then 2 and 1 as it weakens). A new face comes every ten seconds and at every change of
// stage. When its health runs out it shows the frames of stage 0 one per second, and only then reports that
// it may be removed. Each face asks for its taunt as it is shown.
#pragma once

#include "Character/Enemy.h"
#include "HelperClasses/Random.h"

#include <vector>

struct AnimationFrame {
    int texture;      // Textures index
    Mix_Chunk* sound; // taunt played when the frame is shown; null is silent; not owned
};

class Boss : public Enemy {
public:
    static constexpr int kStages = 4;

    Boss(int damage, Vector2<double> pos, int defTexture); // its health and cadence from its kind's row

    void AddFrame(int texture, Mix_Chunk* taunt, int stage); // stage 0 to 3; others are ignored
    // Once per tick: picks the stage and the face (from the level's generator); true once the death sequence is over.
    bool Update(Random& random);
    bool isDying() const;
    int getStage() const;

    void TakeDamage(int damage) override; // no sound, no hurt texture: the stages show the damage
    void Die() override;                  // starts the death sequence; isDead() waits for its end
    bool CanShoot() override;             // never while dying
    Object* Clone() const override;
    const char* typeName() const override;
    void VisitFields(FieldVisitor& visitor) override;

    void randomizeFrame(Random& random); // a random face of the current stage
    void playNextDeathFrame();           // the next frame of stage 0, or the end of the sequence

private:
    void showFrame(const AnimationFrame& frame);

    std::vector<AnimationFrame> mFrames[kStages];
    AnimationFrame mCurrentFrame;
    int mCurrentStage;      // only ever decreases
    int mNumStages;         // the design names it; no rule reads it, the stage count is kStages
    int mCurrentDeathFrame; // index in stage 0 of the next death frame
    int mTicksOnFace;       // ticks since the last change of face
    bool mIsDying;
};
