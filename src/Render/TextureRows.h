// Which texture row each screen row of a wall slice or a sprite shows. Both stand L pixels tall, centred on the
// horizon of a screen h rows high, and screen row y of a texture S texels tall shows texture row
// ((2y - h + L) * 128 * S / L) / 256, in integers, which is (2y - h + L) * (S / 2) / L. From one row to the next
// the numerator grows by S, so the quotient is stepped with its remainder instead of divided afresh: that saves two
// 64-bit divisions per pixel. S is a power of two from 2 on, given by its shift: the design's 64 is 6.
#pragma once

#include "HelperClasses/Assets.h"

#include <algorithm>
#include <cstdint>

static constexpr int kTextureShift = 6; // the design's textures are 1 << 6 = kTextureSize texels square
static_assert(1 << kTextureShift == kTextureSize, "the shift names the design's size");

class TextureRows {
public:
    // Starts at screen row y; lineHeight must be positive.
    TextureRows(int y, int height, int lineHeight, int shift = kTextureShift)
        : mDivisor(lineHeight), mQuotientStep((int64_t(1) << shift) / lineHeight),
          mRemainderStep((int64_t(1) << shift) % lineHeight)
    {
        const int64_t numerator = (2 * int64_t(y) - height + lineHeight) * (int64_t(1) << (shift - 1));
        // Floor division, so that the stepping also holds from a numerator below zero.
        mQuotient = numerator / mDivisor;
        mRemainder = numerator % mDivisor;
        if (mRemainder < 0) {
            mRemainder += mDivisor;
            --mQuotient;
        }
    }

    // The texture row of the current screen row. A numerator below zero, which only the first row of a slice
    // on a screen of odd height can have, shows row 0.
    int64_t texY() const { return std::max<int64_t>(mQuotient, 0); }

    void next()
    {
        mQuotient += mQuotientStep;
        mRemainder += mRemainderStep;
        if (mRemainder >= mDivisor) {
            mRemainder -= mDivisor;
            ++mQuotient;
        }
    }

private:
    int64_t mDivisor;
    int64_t mQuotientStep, mRemainderStep;
    int64_t mQuotient, mRemainder;
};

// The same rows, a texture row at a time, for a slice taller than the texture, on which each texture row repeats
// over a run of screen rows. Texture row k starts at the first screen row y with (2y - h + L) * S / 2 >= k * L,
// which is y = ceil((k * L + S / 2 * (h - L)) / S): each run's end follows from the last by one addition.
class TextureRowRuns {
public:
    TextureRowRuns(int y, int height, int lineHeight, int shift = kTextureShift)
        : mTexY(TextureRows(y, height, lineHeight, shift).texY()), mLineHeight(lineHeight), mShift(shift),
          mNextStart((mTexY + 1) * lineHeight + (int64_t(1) << (shift - 1)) * (int64_t(height) - lineHeight))
    {
    }
    int64_t texY() const { return mTexY; }
    // The first screen row of the next texture row. It lies below the slice's first row, so the numerator
    // is positive and rounding up is an addition and a shift.
    int64_t end() const { return (mNextStart + (int64_t(1) << mShift) - 1) >> mShift; }
    void next()
    {
        ++mTexY;
        mNextStart += mLineHeight;
    }

private:
    int64_t mTexY;
    int64_t mLineHeight;
    int mShift;
    int64_t mNextStart;
};
