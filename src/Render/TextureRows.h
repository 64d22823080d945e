// Which texture row each screen row of a wall slice or a sprite shows. Both stand L pixels tall, centred on the
// horizon of a screen h rows high, and screen row y shows texture row ((2y - h + L) * 128 * 64 / L) / 256, in
// integers, which is (2y - h + L) * 32 / L. From one row to the next the numerator grows by 64, so the quotient
// is stepped with its remainder instead of divided afresh: that saves two 64-bit divisions per pixel.
#pragma once

#include "HelperClasses/Assets.h"

#include <algorithm>
#include <cstdint>

class TextureRows {
public:
    static constexpr int64_t kNumeratorScale = 128 * kTextureSize / 256;
    static constexpr int64_t kStep = 2 * kNumeratorScale; // numerator growth per screen row

    // Starts at screen row y; lineHeight must be positive.
    TextureRows(int y, int height, int lineHeight)
        : mDivisor(lineHeight), mQuotientStep(kStep / lineHeight), mRemainderStep(kStep % lineHeight)
    {
        const int64_t numerator = (2 * int64_t(y) - height + lineHeight) * kNumeratorScale;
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

// The same rows, a texture row at a time, for a slice taller than kStep, on which each texture row repeats over
// a run of screen rows. Texture row k starts at the first screen row y with (2y - h + L) * 32 >= k * L, which
// is y = ceil((k * L + 32 * (h - L)) / 64): each run's end follows from the last by one addition.
class TextureRowRuns {
public:
    TextureRowRuns(int y, int height, int lineHeight)
        : mTexY(TextureRows(y, height, lineHeight).texY()), mLineHeight(lineHeight),
          mNextStart((mTexY + 1) * lineHeight + TextureRows::kNumeratorScale * (int64_t(height) - lineHeight))
    {
    }
    int64_t texY() const { return mTexY; }
    // The first screen row of the next texture row. It lies below the slice's first row, so the numerator
    // is positive and rounding up is an addition and a division by 64.
    int64_t end() const { return (mNextStart + TextureRows::kStep - 1) / TextureRows::kStep; }
    void next()
    {
        ++mTexY;
        mNextStart += mLineHeight;
    }

private:
    int64_t mTexY;
    int64_t mLineHeight;
    int64_t mNextStart;
};
