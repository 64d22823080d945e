// Keeps the mixed output under a ceiling a little below full scale, so that a spray, a quip and the song at once
// never clip. Below the ceiling it changes nothing: every sample comes out exactly as it went in, a fixed
// lookahead later. Above it the gain falls smoothly ahead of the peak and recovers slowly after it.
//
// It runs on the mixer's thread for every buffer the mixer makes, so it never allocates, locks or waits: its state
// is a few fixed arrays, and only that thread touches it once the mixer is open.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class PeakLimiter {
public:
    static constexpr int kLookaheadFrames = 64; // the output comes this many frames late (1.5 ms)
    static constexpr int kMaxChannels = 8;      // as many as SDL may open a device with
    static constexpr int16_t kCeiling = 29204;  // -1 dBFS: no sample comes out louder

    void Reset(int rate, int channels); // forgets everything heard; channels beyond kMaxChannels are refused
    // Limits interleaved signed 16-bit samples in place, whole frames of them. Unusable settings, or none made
    // yet, leave the samples untouched.
    void Process(int16_t* samples, size_t count);

private:
    float heldGain() const;     // the lowest gain any frame in the lookahead needs
    float smoothedGain() const; // the mean of the released gains over the lookahead

    int mChannels = 0;
    float mRelease = 0.0f; // the share of the way back to full gain that one frame goes
    std::array<int16_t, kLookaheadFrames * kMaxChannels> mDelay{};
    std::array<float, kLookaheadFrames> mNeeded{};   // per frame in the lookahead: the gain that keeps it under
    std::array<float, kLookaheadFrames> mReleased{}; // per frame: the held gain, recovering no faster than mRelease
    int mAt = 0;                                     // the ring's oldest slot, overwritten next
    int mNeedingLess = 0;                            // slots of mNeeded below 1: none, and nothing is held
    int mReleasedLess = 0;                           // slots of mReleased below 1: none, and the gain is exactly 1
    float mLastReleased = 1.0f;
};
