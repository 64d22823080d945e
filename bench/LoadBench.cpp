// The loaders: the scene catalogue, the game's asset tables, the dance frames, and the title screen from its
// start to its first frame, all from the real data.
#include "Cutscene/Cutscene.h"
#include "Game/Game.h"
#include "Menu/Menu.h"
#include "Quiet.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL_stdinc.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

static void SceneCatalogue(benchmark::State& state)
{
    const QuietOutput quiet;
    for (auto _ : state) CutsceneManager catalogue;
}
BENCHMARK(SceneCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three tables: sound effects, songs and pictures, loaded the way a campaign starts.
static void AssetTables(benchmark::State& state)
{
    const QuietOutput quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(800, 600);
        state.ResumeTiming();
        game->LoadSounds();
        game->LoadTextures();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(AssetTables)->Unit(benchmark::kMillisecond)->UseRealTime();

static void DanceFrames(benchmark::State& state)
{
    const QuietOutput quiet;
    for (auto _ : state) {
        std::vector<ColorRGB> frames[kDanceFrames];
        benchmark::DoNotOptimize(loadDanceFrames(frames));
    }
}
BENCHMARK(DanceFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the title screen's start until its first frame is presented; the screen is then closed at once.
static void TitleFirstFrame(benchmark::State& state)
{
    const QuietOutput quiet;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bool first = true;
        testOnRedraw([&] {
            if (!first) return;
            first = false;
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            testPushQuit();
        });
        DisplayMenu();
        testOnRedraw({});
    }
}
BENCHMARK(TitleFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();
