/*
 * Moves a boss through its stages as health falls, then through a timed death. TakeDamage and Die
 * only change the health and the dying flag; the next Update reads them, picks the stage and shows
 * a frame from those AddFrame stored. mTicksOnFace paces both faces and death frames, and mIsDead
 * is set only when stage 0 has no frames left.
 */
#include "Character/Boss.h"

#include "Platform/Sound.h"

static constexpr int kBossHealth = 50;
static constexpr int kBossShootDelay = 50;
static constexpr int kHurtHealth = 33;      // stage 2 from here down
static constexpr int kBadlyHurtHealth = 16; // stage 1 from here down
// In ticks of play: a new face every ten seconds, a death frame every second.
static constexpr int kFaceTicks = 600;
static constexpr int kDeathFrameTicks = 60;

Boss::Boss(int damage, Vector2<double> pos, int defTexture)
    : Enemy(kBossHealth, damage, 0.0, pos, defTexture), mCurrentFrame{0, nullptr}, mCurrentStage(kStages - 1),
      mNumStages(kStages), mCurrentDeathFrame(0), mTicksOnFace(kFaceTicks), mIsDying(false)
{
    mShootDelay = kBossShootDelay;
}

void Boss::AddFrame(int texture, Mix_Chunk* taunt, int stage)
{
    if (stage < 0 || stage >= kStages) return;
    mFrames[stage].push_back({texture, taunt});
}

bool Boss::Update(Random& random)
{
    // One heavy hit may skip a stage: the first rule that matches wins.
    bool changed = true;
    // From 50 health a hit of 40 leaves 10, which goes straight from stage 3 to stage 1.
    if (getHealth() == 0 && mCurrentStage > 0) mCurrentStage = 0;
    else if (getHealth() <= kBadlyHurtHealth && mCurrentStage > 1) mCurrentStage = 1;
    else if (getHealth() <= kHurtHealth && mCurrentStage > 2) mCurrentStage = 2;
    else changed = false;

    // The first update shows a face at once.
    const int sinceLastFace = ++mTicksOnFace;
    if (mCurrentStage != 0) {
        if (sinceLastFace > kFaceTicks || changed) randomizeFrame(random);
    } else if (sinceLastFace > kDeathFrameTicks) {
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
    // Update looks for exactly 0 to enter stage 0, so 5 health less a hit of 10 must end at 0, not
    // -5.
    mHealth = 0;
}

bool Boss::CanShoot()
{
    // Called even while dying, because each call is one step of the shot counter.
    const bool ready = Enemy::CanShoot();
    return ready && !mIsDying;
}

void Boss::randomizeFrame(Random& random)
{
    if (mIsDying) return;
    const std::vector<AnimationFrame>& frames = mFrames[mCurrentStage];
    if (frames.empty()) return;
    showFrame(frames[static_cast<size_t>(random.Below(static_cast<int>(frames.size())))]);
    mTicksOnFace = 0;
}

void Boss::playNextDeathFrame()
{
    const std::vector<AnimationFrame>& frames = mFrames[mCurrentStage];
    // The last frame keeps its full time: only the call after it finds the index at the end and
    // sets mIsDead.
    if (mCurrentDeathFrame < static_cast<int>(frames.size())) showFrame(frames[mCurrentDeathFrame++]);
    else mIsDead = true;
    mTicksOnFace = 0;
}

void Boss::showFrame(const AnimationFrame& frame)
{
    mCurrentFrame = frame;
    setTexture(frame.texture);
    playSound(frame.sound);
}
