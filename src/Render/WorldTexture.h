// The pictures of the world's table that a frame draws from, and the one check every reader goes through: walls,
// floors, ceilings and sprites all index the table with numbers that come from level files and objects. Every slot
// of a frame has the same size: the design's 64 texels square, or the detailed pictures with their smaller levels.
#pragma once

#include "HelperClasses/Assets.h"
#include "Platform/quickcg.h"

#include <cstdint>
#include <vector>

// Levels of a detailed picture, each half the one before: 256 texels square down to 4.
static constexpr int kMaxTextureLevels = 7;

struct TextureSet {
    const Uint32* slots[kTextureSlots] = {}; // level 0 of each slot; null where the slot holds no full picture
    int shift = 6;                           // level 0 is 1 << shift texels square
    int levels = 1;                          // the design's pictures have no smaller ones
    int offset[kMaxTextureLevels] = {};      // where each level starts from level 0's first texel

    // The texels of slot index at level 0, or null when the index lies outside the table or the slot holds no
    // full picture (it is filled only once the table is loaded). Nothing is drawn from a null slot.
    const Uint32* texture(int index) const { return index >= 0 && index < kTextureSlots ? slots[index] : nullptr; }
    // The texture a level code names: code k draws slot k - 1, and codes of 0 or below draw nothing.
    const Uint32* mapTexture(int32_t code) const { return code > 0 ? texture(code - 1) : nullptr; }
    // The level to show on something standing pixels tall: the largest whose texels are no more than one to a
    // pixel, so that a far wall or sprite never skips texels and never shimmers; level 0 when it is that tall.
    int levelFor(double pixels) const
    {
        int level = 0;
        while (level + 1 < levels && (1 << (shift - level)) > pixels) ++level;
        return level;
    }
};

// The design's pictures as a frame draws them: a slot holds a picture once it has all its texels.
inline TextureSet designTextures(const std::vector<Uint32> (&table)[kTextureSlots])
{
    TextureSet set;
    for (int i = 0; i < kTextureSlots; ++i)
        set.slots[i] = table[i].size() >= static_cast<size_t>(kTextureSize) * kTextureSize ? table[i].data() : nullptr;
    return set;
}
