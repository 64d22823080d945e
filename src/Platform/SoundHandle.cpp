/*
 * Translates between slots and chunks by comparing pointers alone, never looking inside a chunk.
 */
#include "Platform/SoundHandle.h"

#include <algorithm>

Mix_Chunk* loadedSound(const std::vector<Mix_Chunk*>& sounds, int index)
{
    return index >= 0 && index < static_cast<int>(sounds.size()) ? sounds[index] : nullptr;
}

int soundSlot(const std::vector<Mix_Chunk*>& sounds, const Mix_Chunk* sound)
{
    // Otherwise a null entry in the table would match and give its slot.
    if (sound == nullptr) return -1;
    const auto found = std::find(sounds.begin(), sounds.end(), sound);
    return found == sounds.end() ? -1 : static_cast<int>(found - sounds.begin());
}
