// Runs the benchmarks headless (SDL's dummy video and audio drivers unless the caller chose others), from the
// game's data folder, with an 800 x 600 screen and an open mixer as the game has them.
#include "HelperClasses/HelperFunctions.h"
#include "Platform/quickcg.h"

#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (chdir(QUORVANE_GAME_DIR) != 0) {
        std::printf("%s: cannot enter the game's data folder; build the game first\n", QUORVANE_GAME_DIR);
        return 1;
    }
    screen(800, 600, false, "QUORVANE 3D benchmarks");
    if (!openAudio()) {
        std::printf("The mixer did not open: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    closeAudio();
    return 0;
}
