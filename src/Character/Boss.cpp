#include "Character/Boss.h"

static constexpr int kHurtHealth = 33;      // stage 2 from here down
static constexpr int kBadlyHurtHealth = 16; // stage 1 from here down
// In ticks of play: a new face every ten seconds, a death frame every second.
static constexpr int kFaceTicks = 600;
static constexpr int kDeathFrameTicks = 60;
// The game gives a stage a handful of faces; a list longer than this in a world's text is no boss of the game's.
static constexpr size_t kMostFrames = 64;

Boss::Boss(int damage, Vector2<double> pos, int defTexture)
    : Enemy(enemyKind(eBoss)->health, damage, enemyKind(eBoss)->speed, pos, defTexture), mCurrentFrame{0, nullptr},
      mCurrentStage(kStages - 1), mNumStages(kStages), mCurrentDeathFrame(0), mTicksOnFace(kFaceTicks), mIsDying(false)
{
    mKind = eBoss;
    mShootDelay = enemyKind(eBoss)->shotDelay;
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
    AskForSound(frame.sound);
}

Object* Boss::Clone() const
{
    return new Boss(*this);
}

const char* Boss::typeName() const
{
    return "boss";
}

void Boss::VisitFields(FieldVisitor& visitor)
{
    Enemy::VisitFields(visitor);
    for (std::vector<AnimationFrame>& stage : mFrames) {
        size_t frames = stage.size();
        visitor.Count("faces", frames, kMostFrames);
        stage.resize(frames);
        for (AnimationFrame& frame : stage) {
            visitor.Field(nullptr, frame.texture);
            visitor.Field(nullptr, frame.sound);
        }
    }
    visitor.Field("face", mCurrentFrame.texture);
    visitor.Field(nullptr, mCurrentFrame.sound);
    visitor.Field("stage", mCurrentStage, 0, kStages - 1);
    visitor.Field("stages", mNumStages);
    visitor.Field("deathFrame", mCurrentDeathFrame, 0, static_cast<int>(mFrames[0].size()));
    visitor.Field("ticksOnFace", mTicksOnFace);
    visitor.Field("dying", mIsDying);
}
