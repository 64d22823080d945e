// The brightness setting: a gamma on the picture of the level, for a screen or eyes that lose the dark places. A
// table of 256 levels a channel, so that a pixel costs three look-ups; at 1.0 nothing is touched at all.
#pragma once

#include "Platform/quickcg.h"

#include <array>
#include <cstdint>

class GammaTable {
public:
    explicit GammaTable(double gamma = 1.0); // above 1 brighter: level 255 * (v / 255)^(1 / gamma)

    bool identity() const;
    void Apply(Uint32* pixels, int count) const; // 0xRRGGBB words; the top byte is kept

private:
    std::array<std::uint8_t, 256> mLevels{};
    bool mIdentity = true;
};
