// Any bytes as a sound or song file: the check in front of the mixer refuses them, or the mixer loads them as an
// effect and as a song, or refuses them itself. Nothing in between may crash.
#include "FuzzSupport.h"

#include "HelperClasses/HelperFunctions.h"
#include "Platform/SoundFiles.h"

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

static const char* const kSoundFile = "sound.wav";

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzing();
    if (!openAudio()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ofstream(kSoundFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (refusedSoundFile(kSoundFile)) return 0;
    if (Mix_Chunk* const chunk = Mix_LoadWAV_RW(SDL_RWFromFile(kSoundFile, "rb"), 1)) Mix_FreeChunk(chunk);
    if (Mix_Music* const song = Mix_LoadMUS(kSoundFile)) Mix_FreeMusic(song);
    return 0;
}
