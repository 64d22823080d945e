// The words of the game's spoken sounds and who speaks them, for the captions. They are written once, in the sound
// manifest beside the voice that speaks them; the build makes this table from it.
#pragma once

#include "HelperClasses/Assets.h"

#include <span>

struct SpokenLine {
    const char* file;    // as kSoundFiles names it: "sound/TryCatch.wav"
    const char* speaker; // "Dorv"
    const char* words;   // "Try to catch this!"
};

std::span<const SpokenLine> spokenLines();
const SpokenLine* spokenLineOf(int slot); // of the sound table (Sounds); null for a sound without words or no slot
