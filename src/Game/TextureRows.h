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

    // For a slice taller than kStep, on which texture rows repeat: the screen rows from the current one on
    // that show its texture row, and a step past all of them to the next texture row.
    int sameRows() const { return static_cast<int>((mDivisor - mRemainder + kStep - 1) / kStep); }
    void nextTextureRow()
    {
        // The run ends on the first row whose remainder reaches L; with L above the step it stays below 2L.
        mRemainder += sameRows() * kStep - mDivisor;
        ++mQuotient;
    }

private:
    int64_t mDivisor;
    int64_t mQuotientStep, mRemainderStep;
    int64_t mQuotient, mRemainder;
};
