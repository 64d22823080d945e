// Looking up a slot of the world texture table for drawing. Walls, floors, ceilings and sprites all index the
// table with numbers that come from level files and objects, so every reader goes through this one check.
#pragma once

#include "HelperClasses/Assets.h"
#include "Platform/quickcg.h"

#include <cstdint>
#include <vector>

// The kTextureSize x kTextureSize texels of slot index, or null when the index lies outside the table or the
// slot holds no full texture (it is filled only once the table is loaded). Nothing is drawn from a null slot.
inline const Uint32* worldTexture(const std::vector<Uint32> (&table)[kTextureSlots], int index)
{
    if (index < 0 || index >= kTextureSlots) return nullptr;
    const std::vector<Uint32>& slot = table[index];
    return slot.size() >= static_cast<size_t>(kTextureSize) * kTextureSize ? slot.data() : nullptr;
}

// The texture a level code names: code k draws slot k - 1, and codes of 0 or below draw nothing.
inline const Uint32* mapTexture(const std::vector<Uint32> (&table)[kTextureSlots], int32_t code)
{
    return code > 0 ? worldTexture(table, code - 1) : nullptr;
}
