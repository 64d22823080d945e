#include "Platform/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// After a peak the gain goes back to full with this time constant: slow enough not to ride the waveform of a
// low note, quick enough that the song comes back between two sprays.
static constexpr double kReleaseSeconds = 0.06;
// A gain this close to full is taken as full, so that the output is the input again bit for bit.
static constexpr float kFullEnough = 1.0f - 1e-4f;

// How the gain is made: each frame entering the lookahead asks for the gain that brings it under the ceiling.
// The lowest of those over the lookahead is held; it recovers towards 1 no faster than the release allows; and
// the mean of the last kLookaheadFrames of that is the gain of the frame leaving the lookahead. Every value in
// that mean saw the leaving frame's need, so the frame always comes out under the ceiling, and the gain falls
// along a straight line over the lookahead rather than in a step.

void PeakLimiter::Reset(int rate, int channels)
{
    const bool usable = rate > 0 && channels > 0 && channels <= kMaxChannels;
    mChannels = usable ? channels : 0;
    mRelease = usable ? static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * rate))) : 0.0f;
    mDelay.fill(0);
    mNeeded.fill(1.0f);
    mReleased.fill(1.0f);
    mAt = 0;
    mNeedingLess = 0;
    mReleasedLess = 0;
    mLastReleased = 1.0f;
}

float PeakLimiter::heldGain() const
{
    return mNeedingLess == 0 ? 1.0f : *std::min_element(mNeeded.begin(), mNeeded.end());
}

float PeakLimiter::smoothedGain() const
{
    if (mReleasedLess == 0) return 1.0f;
    float sum = 0.0f;
    for (const float gain : mReleased) sum += gain;
    return std::min(1.0f, sum / kLookaheadFrames);
}

// Replaces a ring slot's gain, keeping the count of slots below 1 right.
static void replaceGain(float& slot, float gain, int& below)
{
    below += (gain < 1.0f) - (slot < 1.0f);
    slot = gain;
}

void PeakLimiter::Process(int16_t* samples, size_t count)
{
    if (mChannels == 0) return;
    const size_t frames = count / static_cast<size_t>(mChannels);
    for (size_t f = 0; f < frames; ++f) {
        int16_t* const frame = samples + f * mChannels;
        int16_t* const delayed = &mDelay[static_cast<size_t>(mAt) * kMaxChannels];

        // The frame leaving the lookahead goes out at the gain worked out over it; the new one takes its place.
        const float gain = smoothedGain();
        int peak = 0;
        for (int c = 0; c < mChannels; ++c) {
            const int16_t in = frame[c];
            peak = std::max(peak, std::abs(static_cast<int>(in)));
            if (gain == 1.0f) {
                frame[c] = delayed[c];
            } else {
                const long out = std::lround(delayed[c] * gain);
                frame[c] = static_cast<int16_t>(std::clamp<long>(out, -kCeiling, kCeiling));
            }
            delayed[c] = in;
        }

        const float needed = peak > kCeiling ? static_cast<float>(kCeiling) / static_cast<float>(peak) : 1.0f;
        replaceGain(mNeeded[mAt], needed, mNeedingLess);
        float recovered = mLastReleased + (1.0f - mLastReleased) * mRelease;
        if (recovered > kFullEnough) recovered = 1.0f;
        mLastReleased = std::min(heldGain(), recovered);
        replaceGain(mReleased[mAt], mLastReleased, mReleasedLess);
        mAt = (mAt + 1) % kLookaheadFrames;
    }
}
