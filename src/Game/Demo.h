// Demo files: the input of every tick of play, level by level, with what each level started from and how it
// ended, so that a play can be watched again, carried in a bug report, timed, or replayed as a test. A demo is
// plain text, written as play goes (a crash leaves every tick before it readable):
//
//   QUORVANE 3D demo
//   format 1
//   rules 1
//   version 1.4.0                      the game that recorded it
//   level QV1 9f2c4a7d1e0b3c55         per level: its name and the FNV-1a hash of its file, then
//   difficulty normal
//   seed 1804289383                    the level's generator
//   ammo 100
//   start 0x1.cp+4 0x1.ep+3            position, direction and camera plane, exact (hexadecimal floats)
//   direction -0x1p+0 0x0p+0
//   plane 0x0p+0 0x1.51eb851eb851fp-1
//   map off
//   ticks
//   81 0 0x1.5555555555555p-5          a tick: held and pressed actions (bits of Action), the turn, the left
//   =                                  stick, flags (1 run, 2 spray by pad, 4 pause, 8 gave up), zeros at the
//                                      end left off; = repeats the last
//   check 60 5be1d9c0a3f87e21          every 60 ticks: a hash of the state after that tick
//   end 1234 80 55 0 2                 the ticks played, health, ammunition, bugs and markers left
#pragma once

#include "World/TickInput.h"
#include "HelperClasses/Vector2.h"
#include "Settings/Difficulty.h"

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int kDemoFormat = 1;
// Raised whenever a change of the rules makes old demos play out differently, so that they are refused plainly.
inline constexpr int kDemoRules = 1;
inline constexpr int kDemoCheckTicks = 60;

struct DemoLevelStart {
    std::string level; // the campaign's name for it (QV1), or its file's name
    std::uint64_t levelHash = 0;
    Difficulty difficulty = Difficulty::Normal;
    std::uint32_t seed = 1;
    int ammo = 0;
    Vector2<double> start{0.0, 0.0}, direction{0.0, 0.0}, plane{0.0, 0.0};
    bool map = false; // the minimap shown
};

struct DemoLevelEnd {
    int tick = 0;
    int health = 0, ammo = 0, bugs = 0, markers = 0;
    bool operator==(const DemoLevelEnd&) const = default;
};

struct DemoCheck {
    int tick;
    std::uint64_t state;
};

struct DemoLevel {
    DemoLevelStart start;
    std::vector<TickInput> ticks;
    std::vector<DemoCheck> checks;
    DemoLevelEnd end;
};

struct Demo {
    std::string version;
    std::vector<DemoLevel> levels;
};

// Reads and checks a whole demo before anything is played. "" when it is usable, otherwise what is wrong with it
// in a few words ("line 12: expected a tick or an end line").
std::string readDemo(std::istream& in, Demo& demo);
std::string readDemoFile(const std::string& path, Demo& demo); // the same, with a file that cannot be read named

// The line the game prints as each level of a recorded or replayed demo ends.
std::string demoEndLine(const std::string& level, const DemoLevelEnd& end);
std::uint64_t demoHash(const void* bytes, std::size_t size, std::uint64_t hash = 0xcbf29ce484222325ull); // FNV-1a
std::uint64_t levelFileHash(const std::string& path); // of the file's bytes; of nothing when it cannot be read

class DemoWriter {
public:
    bool Open(const std::string& path, const std::string& gameVersion, std::string& problem);
    bool isOpen() const { return mFile.is_open(); }
    void BeginLevel(const DemoLevelStart& start);
    void Tick(const TickInput& input);
    void Check(int tick, std::uint64_t state);
    void EndLevel(const DemoLevelEnd& end);

private:
    std::ofstream mFile;
    TickInput mLast;
    bool mHasLast = false;
};
