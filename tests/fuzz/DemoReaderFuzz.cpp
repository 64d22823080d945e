// Any bytes as a demo file: the reader refuses them with a reason, or accepts a demo that, written out again,
// reads back the same, level by level and tick by tick, a level cut short too. The same bytes as a level file's
// name, where a file could have one, make a demo that reads back with that name; as a level file, they hash the
// same read a piece at a time as whole.
#include "FuzzSupport.h"

#include "Game/Demo.h"
#include "HelperClasses/Hash.h"
#include "World/World.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Feeds each input to readDemo from memory, then replays an accepted demo through DemoWriter into
// a file and loads that with readDemoFile. An empty problem string means success in both
// directions. Refused input ends the run quietly, while a failed open, a refused reread or a
// differing field aborts, which the fuzzer records as a crash.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzing();
    return 0;
}

// The world a level begins from; the reader took it only if it reads.
static World worldOf(const DemoLevel& level)
{
    World world;
    std::istringstream text(level.world);
    if (!world.Read(text).empty()) std::abort();
    return world;
}

static bool sameLevel(const DemoLevel& a, const DemoLevel& b)
{
    const DemoLevelStart &x = a.start, &y = b.start;
    if (x.level != y.level || x.levelHash != y.levelHash || x.difficulty != y.difficulty || x.seed != y.seed ||
        x.ammo != y.ammo || x.map != y.map || x.start.x != y.start.x || x.start.y != y.start.y ||
        x.direction.x != y.direction.x || x.direction.y != y.direction.y || x.plane.x != y.plane.x ||
        x.plane.y != y.plane.y)
        return false;
    if (a.ticks != b.ticks || !(a.end == b.end) || a.cut != b.cut || a.checks.size() != b.checks.size()) return false;
    for (size_t i = 0; i < a.checks.size(); ++i)
        if (a.checks[i].tick != b.checks[i].tick || a.checks[i].state != b.checks[i].state) return false;
    if (a.rewinds.size() != b.rewinds.size()) return false;
    for (size_t i = 0; i < a.rewinds.size(); ++i)
        if (a.rewinds[i].at != b.rewinds[i].at || a.rewinds[i].ticks != b.rewinds[i].ticks) return false;
    return a.world.empty() == b.world.empty() && (a.world.empty() || worldOf(a) == worldOf(b));
}

static void writeDemo(const std::string& path, const Demo& demo)
{
    DemoWriter writer;
    std::string problem;
    if (!writer.Open(path, demo.version, problem)) std::abort();
    for (const DemoLevel& level : demo.levels) {
        const World from = level.world.empty() ? World() : worldOf(level);
        writer.BeginLevel(level.start, level.world.empty() ? nullptr : &from);
        size_t check = 0, rewind = 0;
        const auto rewindsAt = [&](size_t at) {
            for (; rewind < level.rewinds.size() && level.rewinds[rewind].at == static_cast<int>(at); ++rewind)
                writer.Rewind(level.rewinds[rewind].ticks);
        };
        for (size_t i = 0; i < level.ticks.size(); ++i) {
            rewindsAt(i);
            writer.Tick(level.ticks[i]);
            while (check < level.checks.size() && level.checks[check].tick == static_cast<int>(i + 1)) {
                writer.Check(level.checks[check].tick, level.checks[check].state);
                ++check;
            }
        }
        rewindsAt(level.ticks.size());
        if (!level.cut) writer.EndLevel(level.end);
    }
}

static void expectReadBack(const std::string& path, const Demo& demo)
{
    Demo again;
    if (!readDemoFile(path, again).empty() || again.version != demo.version ||
        again.levels.size() != demo.levels.size())
        std::abort();
    for (size_t i = 0; i < demo.levels.size(); ++i)
        if (!sameLevel(demo.levels[i], again.levels[i])) std::abort();
}

// A file's name is any bytes but '/' and NUL, up to the system's 255.
static void nameRoundTrip(const std::string& bytes)
{
    if (bytes.empty() || bytes.size() > 255 || bytes.find_first_of(std::string("/\0", 2)) != std::string::npos) return;
    Demo demo;
    demo.version = "fuzz";
    DemoLevel& level = demo.levels.emplace_back();
    level.start.level = bytes;
    level.ticks.push_back(TickInput());
    level.end.tick = 1;
    writeDemo("named.demo", demo);
    expectReadBack("named.demo", demo);
}

static void hashRoundTrip(const std::string& bytes)
{
    std::ofstream("level.txt", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::uint64_t hash = 0;
    std::string failure;
    if (!hashLevelFile("level.txt", hash, failure) || hash != fnv1a(bytes.data(), bytes.size())) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    nameRoundTrip(bytes);
    hashRoundTrip(bytes);
    std::istringstream in(bytes);
    Demo demo;
    if (!readDemo(in, demo).empty()) return 0;
    writeDemo("again.demo", demo);
    expectReadBack("again.demo", demo);
    return 0;
}
