#include "Objects/Gun.h"

// Two shots a second at most: a shot may follow the last after this many ticks.
static constexpr int kShotCadenceTicks = 30;
static constexpr int kCallsPerAnimationFrame = 5;

// The last shot is placed one cadence in the past, so canShoot() holds at once: 0 - (-30) is 30.
Gun::Gun(Vector2<int> screenPos, int damage, int shotDelay, int defaultTexture)
    : mDefaultTexture(defaultTexture), mCurrentFrameIndex(0), mDamage(damage), mShotDelay(shotDelay), mAnimTicks(0),
      mAnimOldTicks(0), mGameTicks(0), mGameOldTicks(-kShotCadenceTicks), mScreenPos(screenPos), mIsShooting(false)
{
}

Gun::Gun(int screenX, int screenY, int damage, int shotDelay, int defaultTexture)
    : Gun(Vector2<int>(screenX, screenY), damage, shotDelay, defaultTexture)
{
}

int Gun::getDamage() const
{
    return mDamage;
}

Vector2<int> Gun::getScreenPos() const
{
    return mScreenPos;
}

int Gun::getDefaultTexture() const
{
    return mDefaultTexture;
}

int Gun::getCurrentTexture() const
{
    if (mCurrentFrameIndex == 0) return mDefaultTexture;
    return mAnimationFrames[mCurrentFrameIndex - 1];
}

bool Gun::isShooting() const
{
    return mIsShooting;
}

void Gun::addAnimationFrame(int frameTexture)
{
    mAnimationFrames.push_back(frameTexture);
}

void Gun::update()
{
    ++mGameTicks;
}

bool Gun::canShoot() const
{
    return mGameTicks - mGameOldTicks >= kShotCadenceTicks;
}

void Gun::shoot()
{
    // A shot during the animation goes back to the default texture, but calls already counted
    // towards the next frame still count.
    if (mIsShooting) mCurrentFrameIndex = 0;
    else mIsShooting = true;
    mGameOldTicks = mGameTicks;
}

void Gun::Reset()
{
    mCurrentFrameIndex = 0;
    mIsShooting = false;
    mAnimTicks = 0;
    mAnimOldTicks = 0;
    mGameTicks = 0;
    mGameOldTicks = -kShotCadenceTicks;
}

// A gun has a frame or two; a list longer than this in a world's text is no gun of the game's.
static constexpr size_t kMostAnimationFrames = 64;

void Gun::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("texture", mDefaultTexture);
    visitor.Field("damage", mDamage);
    visitor.Field("delay", mShotDelay);
    visitor.Field("animTicks", mAnimTicks);
    visitor.Field("animChanged", mAnimOldTicks);
    visitor.Field("ticks", mGameTicks);
    visitor.Field("shotAt", mGameOldTicks);
    visitor.Field("screen", mScreenPos);
    visitor.Field("shooting", mIsShooting);
    size_t frames = mAnimationFrames.size();
    visitor.Count("frames", frames, kMostAnimationFrames);
    mAnimationFrames.resize(frames);
    for (int& frame : mAnimationFrames) visitor.Field(nullptr, frame);
    // After the frames, so that a reader knows how many there are to show.
    visitor.Field("frame", mCurrentFrameIndex, 0, static_cast<int>(mAnimationFrames.size()));
}

// From a fresh start, five calls only count; the sixth shows the first frame, the eleventh the
// second. mIsShooting is not tested here, so calls between shots would step the frames too.
void Gun::animate()
{
    if (mAnimTicks - mAnimOldTicks == kCallsPerAnimationFrame) {
        // The last frame has had its calls. With no frames added, this ends the animation at the
        // first change.
        if (mCurrentFrameIndex == static_cast<int>(mAnimationFrames.size())) {
            mCurrentFrameIndex = 0;
            mIsShooting = false;
            return;
        }
        mAnimOldTicks = mAnimTicks;
        ++mCurrentFrameIndex;
    }
    ++mAnimTicks;
}
