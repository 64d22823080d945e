/*
 * Finds a sound's spoken words by comparing its file name with each entry of a table fixed at
 * compile time.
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

const SpokenLine* spokenLineOf(Sounds sound)
{
    // Guards the index into kSoundFiles below.
    if (sound < 0 || sound >= kSoundSlots) return nullptr;
    for (const SpokenLine& line : kSpokenLines)
        if (std::strcmp(line.file, kSoundFiles[sound]) == 0) return &line;
    return nullptr;
}
