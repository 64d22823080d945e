// The mixer's handle of an effect, as the rules and the things of a level name it: they hand it on to be played and
// never play it, so they need its name alone, not the mixer.
#pragma once

#include <vector>

struct Mix_Chunk;

// The chunk at index of a sound table, or null (silence) when the table is shorter, as it is before loading, or the
// index is negative.
Mix_Chunk* loadedSound(const std::vector<Mix_Chunk*>& sounds, int index);
// Where a chunk stands in a sound table: its index, or -1 for null and for a chunk the table does not hold.
int soundSlot(const std::vector<Mix_Chunk*>& sounds, const Mix_Chunk* sound);
