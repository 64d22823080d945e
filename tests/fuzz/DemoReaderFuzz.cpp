// Any bytes as a demo file: the reader refuses them with a reason, or accepts a demo that, written out again,
// reads back the same, level by level and tick by tick.
#include "FuzzSupport.h"

#include "Game/Demo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

// Floating-point fields are compared without tolerance, so precision lost in writing counts as a
// difference.
static bool sameLevel(const DemoLevel& a, const DemoLevel& b)
{
    const DemoLevelStart &x = a.start, &y = b.start;
    if (x.level != y.level || x.levelHash != y.levelHash || x.difficulty != y.difficulty || x.seed != y.seed ||
        x.ammo != y.ammo || x.map != y.map || x.start.x != y.start.x || x.start.y != y.start.y ||
        x.direction.x != y.direction.x || x.direction.y != y.direction.y || x.plane.x != y.plane.x ||
        x.plane.y != y.plane.y)
        return false;
    // Equal check counts here keep the loop below from indexing past the end of b.checks.
    if (a.ticks != b.ticks || !(a.end == b.end) || a.checks.size() != b.checks.size()) return false;
    for (size_t i = 0; i < a.checks.size(); ++i)
        if (a.checks[i].tick != b.checks[i].tick || a.checks[i].state != b.checks[i].state) return false;
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Demo demo;
    const std::string problem = readDemo(in, demo);
    if (!problem.empty()) return 0;

    // Relative, so it lands in the scratch folder that prepareFuzzing made current.
    const std::string path = "again.demo";
    {
        // The inner block destroys the writer before the file is read back.
        DemoWriter writer;
        std::string openProblem;
        if (!writer.Open(path, demo.version, openProblem)) std::abort();
        for (const DemoLevel& level : demo.levels) {
            writer.BeginLevel(level.start);
            size_t check = 0;
            for (size_t i = 0; i < level.ticks.size(); ++i) {
                writer.Tick(level.ticks[i]);
                // Check ticks count from 1: a check with tick 3 is written right after ticks[2].
                // Several may share a tick, but one out of order or beyond the last tick is never
                // written, and sameLevel then sees fewer checks.
                while (check < level.checks.size() && level.checks[check].tick == static_cast<int>(i + 1)) {
                    writer.Check(level.checks[check].tick, level.checks[check].state);
                    ++check;
                }
            }
            writer.EndLevel(level.end);
        }
    }
    Demo again;
    if (!readDemoFile(path, again).empty() || again.version != demo.version ||
        again.levels.size() != demo.levels.size())
        std::abort();
    for (size_t i = 0; i < demo.levels.size(); ++i)
        if (!sameLevel(demo.levels[i], again.levels[i])) std::abort();
    return 0;
}
