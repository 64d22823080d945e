/*
 * Finds a sound slot's words by comparing its file name, as text, with each entry of a table built
 * at compile time.
 */
#include "HelperClasses/SpokenLines.h"

#include <cstring>
#include <iterator>

static constexpr SpokenLine kSpokenLines[] = {
#include "SpokenLines.inc"
};

std::span<const SpokenLine> spokenLines()
{
    return kSpokenLines;
}

const SpokenLine* spokenLineOf(int slot)
{
    // Must come before the loop, which indexes kSoundFiles with slot unchecked.
    if (slot < 0 || slot >= kSoundSlots) return nullptr;
    for (const SpokenLine& line : kSpokenLines)
        if (std::strcmp(line.file, kSoundFiles[static_cast<size_t>(slot)]) == 0) return &line;
    return nullptr;
}
