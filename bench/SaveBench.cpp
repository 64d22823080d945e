// Saving in play, on a world mid-level (QV2's demo played to 25 s, its bugs awake and firing): what a quicksave
// costs within its tick (the world copied and its picture drawn small) and then off it (the picture encoded, the
// file written), a quickload from the file into play, and the rewind keeping a world a second, what thirty
// seconds of them weigh, and one tick of going back.
#include "Game/Game.h"
#include "Game/Rewind.h"
#include "Platform/Files.h"
#include "Platform/quickcg_test_hooks.h"
#include "Quiet.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

static constexpr int kSaveTick = 25 * kTicksPerSecond;
static const std::string kLevel = "QV2";

static std::string levelPath()
{
    return std::string(QUORVANE_GAME_DIR) + "/Maps/" + kLevel + ".txt";
}

// The saves go to a folder of the benchmark's own, never the player's.
static void useOwnSavesFolder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/quorvane-bench-XXXXXX";
        const char* made = mkdtemp(name);
        const std::string path = made != nullptr ? made : "/tmp";
        setenv("XDG_DATA_HOME", path.c_str(), 1);
        std::atexit([] { std::filesystem::remove_all(std::getenv("XDG_DATA_HOME")); });
        return path;
    }();
}

// The save of QV2's demo at kSaveTick, made once: the demo played back as fast as it draws, then stopped.
static const SaveGame& midLevelSave()
{
    static const SaveGame save = [] {
        const QuietOutput quiet;
        const QuietStdout quietStdout;
        Demo demo;
        readDemoFile(std::string(QUORVANE_GAME_DIR) + "/demos/" + kLevel + ".demo", demo);
        Game game(800, 600);
        game.RunGame();
        std::optional<SaveGame> saved;
        game.setDemoPlayback(&demo.levels.at(0), true);
        testOnRedraw([&] {
            if (saved || game.world().mTick != kSaveTick) return;
            saved = game.Snapshot();
            testPushKeyPress(kKeyEscape);
        });
        game.Play(levelPath(), DorvSong);
        testOnRedraw({});
        return saved.value_or(SaveGame());
    }();
    return save;
}

// body runs on a game playing that save, at its first picture, as a key read between pictures would.
static void inPlay(const std::function<void(Game&)>& body)
{
    const SaveGame& save = midLevelSave();
    const QuietOutput quiet;
    const QuietStdout quietStdout;
    Game game(800, 600);
    game.RunGame();
    game.setResume(save, "bench");
    int pictures = 0;
    testOnRedraw([&] {
        ++pictures;
        if (pictures == 1) body(game);
        // Then the level is given up, after the picture that shows a load (which forgets the presses before it);
        // a closed window would end the benchmark.
        if (pictures == 2) testHoldKey(kKey1, true);
    });
    game.Play(levelPath(), DorvSong);
    testOnRedraw({});
    testReleaseAllKeys();
    game.WaitForSaves();
}

// Within the tick: what SaveTo hands the writer.
static void QuicksaveInTick(benchmark::State& state)
{
    inPlay([&](Game& game) {
        for (auto _ : state) benchmark::DoNotOptimize(game.Snapshot());
    });
}
BENCHMARK(QuicksaveInTick)->Unit(benchmark::kMillisecond)->UseRealTime();

// Off the tick, on the writer's thread: the save's text with its picture encoded, written whole.
static void QuicksaveWritten(benchmark::State& state)
{
    useOwnSavesFolder();
    const std::string path = std::string(std::getenv("XDG_DATA_HOME")) + "/bench.save";
    const SaveGame& save = midLevelSave();
    for (auto _ : state) {
        std::string failure;
        const std::string text = saveText(save, failure);
        benchmark::DoNotOptimize(writeFileAtomically(path, text, failure));
        state.counters["bytes"] = static_cast<double>(text.size());
    }
}
BENCHMARK(QuicksaveWritten)->Unit(benchmark::kMillisecond)->UseRealTime();

// F9 as QuickLoad does it: the quicksave read, parsed and put in play.
static void Quickload(benchmark::State& state)
{
    useOwnSavesFolder();
    inPlay([&](Game& game) {
        game.SaveTo({SaveSlotKind::Quick, 1});
        game.WaitForSaves();
        const SaveSlot quick{SaveSlotKind::Quick, 1};
        for (auto _ : state) game.Load(readSaveSlot(quick, game.sounds()).save, "bench");
    });
}
BENCHMARK(Quickload)->Unit(benchmark::kMillisecond)->UseRealTime();

// One second of play's keeping: a world kept and sixty ticks' input recorded, with the oldest world let go once
// thirty seconds are kept. "MB_30s" is the heap the buffer holds when full.
static void RewindKeepSecond(benchmark::State& state)
{
    const World& world = midLevelSave().world;
    const std::size_t before = mallinfo2().uordblks;
    std::optional<RewindBuffer> rewind(std::in_place);
    for (int tick = 0; tick < RewindBuffer::kWorldsKept * RewindBuffer::kTicksPerWorld; ++tick) {
        rewind->Keep(world);
        rewind->Record(world.mInput);
    }
    state.counters["MB_30s"] = static_cast<double>(mallinfo2().uordblks - before) / (1 << 20);
    for (auto _ : state)
        for (int tick = 0; tick < RewindBuffer::kTicksPerWorld; ++tick) {
            rewind->Keep(world);
            rewind->Record(world.mInput);
        }
}
BENCHMARK(RewindKeepSecond)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One tick of holding the rewind key, over thirty seconds of play kept from QV2 as its demo went on: a world
// copied and the ticks after it run again, about thirty of them.
static void RewindStep(benchmark::State& state)
{
    Demo demo;
    readDemoFile(std::string(QUORVANE_GAME_DIR) + "/demos/" + kLevel + ".demo", demo);
    const std::vector<TickInput>& ticks = demo.levels.at(0).ticks;
    const World& start = midLevelSave().world;
    RewindBuffer rewind;
    World world = start;
    const auto fill = [&] {
        rewind.Clear();
        world = start;
        for (int i = 0; i < RewindBuffer::kWorldsKept * RewindBuffer::kTicksPerWorld; ++i) {
            const size_t tick = static_cast<size_t>(world.mTick) % ticks.size();
            rewind.Keep(world);
            world.RunTick(ticks[tick]);
            rewind.Record(world.mInput);
        }
    };
    fill();
    for (auto _ : state) {
        if (rewind.ticksKept() < 2) {
            state.PauseTiming();
            fill();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(rewind.StepBack(world, 2));
    }
}
BENCHMARK(RewindStep)->Unit(benchmark::kMicrosecond)->UseRealTime();
