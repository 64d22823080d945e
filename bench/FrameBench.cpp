// The frame: the drawing steps of one pass of the play loop (the 3-D view, sprites, gun and HUD bar, crosshair,
// the copy to the screen surface and the clear, the numbers) over each level's fixed poses, against the tests'
// reference renderer on the same poses; and a whole level frame, drawing plus the rules that walk the object
// list, on a normal level and on a crowded one.
#include "BenchLevels.h"
#include "Support/ReferenceRenderer.h"
#include "Support/RenderSupport.h"
#include "Platform/quickcg.h"

#include <benchmark/benchmark.h>

static void Frame(benchmark::State& state, const char* levelName)
{
    BenchLevel& level = shippedLevel(levelName);
    size_t frame = 0;
    for (auto _ : state) {
        level.usePose(frame++);
        drawFrame(*level.game);
    }
}
BENCHMARK_CAPTURE(Frame, QV1, "QV1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Frame, QV2, "QV2")->Unit(benchmark::kMicrosecond);

// The reference renderer paints a fresh, cleared screen of its own; it is copied to the screen surface as the
// game's frame is, so that both benchmarks time the same work.
static void ReferenceFrame(benchmark::State& state, const char* levelName)
{
    BenchLevel& level = shippedLevel(levelName);
    size_t frame = 0;
    for (auto _ : state) {
        level.usePose(frame++);
        drawBuffer(referenceFrame(*level.game).screen.data());
    }
}
BENCHMARK_CAPTURE(ReferenceFrame, QV1, "QV1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReferenceFrame, QV2, "QV2")->Unit(benchmark::kMicrosecond);

// Drawing and the rules that visit every shot and every marker by list position. Nothing moves or is taken:
// the crowded level's shots have no speed and the poses stand clear of every object.
static void LevelFrame(benchmark::State& state, BenchLevel& level)
{
    Game& game = *level.game;
    size_t frame = 0;
    for (auto _ : state) {
        level.usePose(frame++);
        drawFrame(game);
        game.CheckHit();
        game.CheckPickup();
    }
    state.counters["objects"] = game.mObjects.size();
}

static void NormalLevelFrame(benchmark::State& state)
{
    LevelFrame(state, shippedLevel("QV1"));
}
BENCHMARK(NormalLevelFrame)->Unit(benchmark::kMicrosecond);

static void CrowdedLevelFrame(benchmark::State& state)
{
    LevelFrame(state, crowdedLevel());
}
BENCHMARK(CrowdedLevelFrame)->Unit(benchmark::kMicrosecond);
