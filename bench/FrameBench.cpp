// The frame: the drawing steps of one pass of the play loop (the 3-D view, sprites, gun and HUD bar, crosshair,
// the copy to the screen surface and the clear, the numbers) over each level's fixed poses, against the tests'
// reference renderer on the same poses; and a whole level frame, drawing plus the rules that walk the object
// list, on a normal level and on a crowded one.
#include "BenchLevels.h"
#include "Support/ReferenceRenderer.h"
#include "Support/RenderSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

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

// The frames of QV1 at width x height with the view given, each pose in turn. One frame is drawn before the
// timing: the first at a new size or detail fits the HUD's art to it, which FrameResized times, and which would
// otherwise weigh on each repetition by how few frames it has.
static void FramesAt(benchmark::State& state, ViewSettings view)
{
    BenchLevel& level = shippedLevel("QV1");
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    view.renderThreads = static_cast<int>(state.range(2));
    useView(*level.game, view, width, height);
    size_t frame = 0;
    level.usePose(frame++);
    drawFrame(*level.game);
    for (auto _ : state) {
        level.usePose(frame++);
        drawFrame(*level.game);
    }
    useView(*level.game, kOneThread, 800, 600);
    state.counters["pixels"] = static_cast<double>(width) * height;
}

// The same frame of QV1 at another size, drawn by so many threads: the widescreen view at the screen's own
// resolution (aspect = screen, resolution = native), as on a 1920 x 1080 screen, against the design's picture.
static void FrameAt(benchmark::State& state)
{
    FramesAt(state, {ViewAspect::Screen, 0, true, 1});
}
BENCHMARK(FrameAt)
    ->ArgNames({"width", "height", "threads"})
    ->Args({800, 600, 1})
    ->Args({800, 600, 2})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 2})
    ->Args({2560, 1440, 1})
    ->Args({2560, 1440, 2})
    ->Args({3840, 2160, 2})
    ->Unit(benchmark::kMicrosecond);

// The same frames with textures = detailed: the world's pictures at four times the design's detail and their
// smaller levels, and the can from its copy at four times.
static void DetailedFrameAt(benchmark::State& state)
{
    FramesAt(state, {ViewAspect::Screen, 0, true, 1, TextureDetail::Detailed});
}
BENCHMARK(DetailedFrameAt)
    ->ArgNames({"width", "height", "threads"})
    ->Args({2560, 1440, 1})
    ->Args({2560, 1440, 2})
    ->Args({3840, 2160, 2})
    ->Unit(benchmark::kMicrosecond);

// The present alone: a picture of W x H shown in a window of the same size, as play at the screen's own
// resolution shows it, or the design's 800 x 600 picture enlarged into it (scaled: 1). Headless, so the window
// system's own copy is not in it: what is timed is the game's side, the renderer's copy into the window's
// surface where there is one.
static void Present(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool scaled = state.range(2) != 0;
    testResizeWindow(width, height);
    setPictureSize(scaled ? 800 : width, scaled ? 600 : height);
    for (auto _ : state) redraw();
    testResizeWindow(800, 600);
    setPictureSize(800, 600);
}
BENCHMARK(Present)
    ->ArgNames({"width", "height", "scaled"})
    ->Args({800, 600, 0})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Args({2560, 1440, 0})
    ->Args({3840, 2160, 0})
    ->Unit(benchmark::kMicrosecond);

// A window dragged to a new size at the screen's own resolution: every frame at another size, so that the picture,
// the buffers and the HUD's art at that scale are made anew before it is drawn.
static void FrameResized(benchmark::State& state)
{
    BenchLevel& level = shippedLevel("QV1");
    size_t frame = 0;
    for (auto _ : state) {
        const int step = static_cast<int>(frame % 8);
        useView(*level.game, {ViewAspect::Screen, 0, true, 1}, 1920 - 8 * step, 1080 - 6 * step);
        level.usePose(frame++);
        drawFrame(*level.game);
    }
    useView(*level.game, kOneThread, 800, 600);
}
BENCHMARK(FrameResized)->Unit(benchmark::kMicrosecond);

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
    state.counters["objects"] = game.world().mObjects.size();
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
