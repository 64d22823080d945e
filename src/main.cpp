#include "HelperClasses/HelperFunctions.h"
#include "Menu/Menu.h"
#include "quickcg.h"

#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

static constexpr int kMixerFrequency = 44100;
static constexpr int kMixerChannels = 2;
static constexpr int kMixerChunkSize = 4096;

int main(int, char**)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each progress line reaches a pipe as soon as it is written
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    screen(800, 600, true, "QUORVANE 3D");
    if (Mix_OpenAudio(kMixerFrequency, AUDIO_S16SYS, kMixerChannels, kMixerChunkSize) < 0) BAD();
    else std::atexit(closeAudio);
    DisplayMenu();
    return 0;
}
