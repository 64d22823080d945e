#include "Character/Boss.h"

#include "Platform/Sound.h"
#include "Platform/quickcg.h"

#include <cstdlib>

static constexpr int kBossHealth = 50;
static constexpr int kBossShootDelay = 50;
static constexpr int kHurtHealth = 33;      // stage 2 from here down
static constexpr int kBadlyHurtHealth = 16; // stage 1 from here down
static constexpr unsigned long kFaceMs = 10000;
static constexpr unsigned long kDeathFrameMs = 1000;

Boss::Boss(int damage, Vector2<double> pos, int defTexture)
    : Enemy(kBossHealth, damage, 0.0, pos, defTexture), mCurrentFrame{0, nullptr}, mCurrentStage(kStages - 1),
      mNumStages(kStages), mCurrentDeathFrame(0), mFrameTime(0), mIsDying(false)
{
    mShootDelay = kBossShootDelay;
}

void Boss::AddFrame(int texture, Mix_Chunk* taunt, int stage)
{
    if (stage < 0 || stage >= kStages) return;
    mFrames[stage].push_back({texture, taunt});
}

bool Boss::Update()
{
    // One heavy hit may skip a stage: the first rule that matches wins.
    bool changed = true;
    if (getHealth() == 0 && mCurrentStage > 0) mCurrentStage = 0;
    else if (getHealth() <= kBadlyHurtHealth && mCurrentStage > 1) mCurrentStage = 1;
    else if (getHealth() <= kHurtHealth && mCurrentStage > 2) mCurrentStage = 2;
    else changed = false;

    const unsigned long sinceLastFace = getTicks() - mFrameTime;
    if (mCurrentStage != 0) {
        if (sinceLastFace > kFaceMs || changed) randomizeFrame();
    } else if (sinceLastFace > kDeathFrameMs) {
        playNextDeathFrame();
    }
    return mIsDead;
}

bool Boss::isDying() const
{
    return mIsDying;
}

int Boss::getStage() const
{
    return mCurrentStage;
}

void Boss::TakeDamage(int damage)
{
    mHealth -= damage;
    if (mHealth <= 0) Die();
}

void Boss::Die()
{
    mIsDying = true;
    mHealth = 0;
}

bool Boss::CanShoot()
{
    const bool ready = Enemy::CanShoot();
    return ready && !mIsDying;
}

void Boss::randomizeFrame()
{
    if (mIsDying) return;
    const std::vector<AnimationFrame>& frames = mFrames[mCurrentStage];
    if (frames.empty()) return;
    showFrame(frames[static_cast<size_t>(std::rand()) % frames.size()]);
    mFrameTime = getTicks();
}

void Boss::playNextDeathFrame()
{
    const std::vector<AnimationFrame>& frames = mFrames[mCurrentStage];
    if (mCurrentDeathFrame < static_cast<int>(frames.size())) showFrame(frames[mCurrentDeathFrame++]);
    else mIsDead = true;
    mFrameTime = getTicks();
}

void Boss::showFrame(const AnimationFrame& frame)
{
    mCurrentFrame = frame;
    setTexture(frame.texture);
    playSound(frame.sound);
}
