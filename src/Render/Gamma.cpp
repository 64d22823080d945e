/*
 * Fills the table of levels once, at construction, and then maps pixels in place through it.
 */
#include "Render/Gamma.h"

#include <cmath>

GammaTable::GammaTable(double gamma) : mIdentity(gamma == 1.0)
{
    // With gamma 2.0, level 64 gives 255 * sqrt(64 / 255), rounded to 128; 0 and 255 stay as they
    // are.
    for (int v = 0; v < 256; ++v)
        mLevels[static_cast<size_t>(v)] =
            static_cast<std::uint8_t>(std::lround(255.0 * std::pow(v / 255.0, 1.0 / gamma)));
}

bool GammaTable::identity() const
{
    return mIdentity;
}

void GammaTable::Apply(Uint32* pixels, int count) const
{
    if (mIdentity) return;
    for (int i = 0; i < count; ++i) {
        const Uint32 p = pixels[i];
        pixels[i] = (p & 0xFF000000u) | static_cast<Uint32>(mLevels[(p >> 16) & 0xFF]) << 16 |
                    static_cast<Uint32>(mLevels[(p >> 8) & 0xFF]) << 8 | mLevels[p & 0xFF];
    }
}
