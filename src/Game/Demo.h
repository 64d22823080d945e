// Demo files: the input of every tick of play, level by level, with what each level started from and how it
// ended, so that a play can be watched again, carried in a bug report, timed, or replayed as a test. A demo is
// plain text, recorded as play goes (see DemoWriter for how it is kept):
//
//   QUORVANE 3D demo
//   format 2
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
//   help light 75                      only for a level played with help: the aim assist and the game's speed
//   world                              only for a level begun from a save: the world as it was loaded, in its
//   QUORVANE 3D world ... end          own text (World::Write), which the level is played on from
//   ticks
//   81 0 0x1.5555555555555p-5          a tick: held and pressed actions (bits of Action), the turn, the left
//   =                                  stick, flags (1 run, 2 spray by pad, 4 pause, 8 gave up), zeros at the
//                                      end left off; = repeats the last
//   rewind 40                          the player went back 40 ticks here, held the rewind key
//   check 60 5be1d9c0a3f87e21          every 60 ticks: a hash of the whole state after that tick
//   end 1234 80 55 0 2                 the ticks played, health, ammunition, bugs and markers left
//
// The ticks are the ticks played, those gone back over included, and every check and the end are of the world as
// it stands, after the rewinds. A level left for a save, loaded mid-level, ends in "left" instead of "end" with the
// same numbers; the next level begins from the save's world. A level's name is its file's name with every blank,
// control character and '%' written as '%' and two hex digits ("my%20level.txt"), so that any name a file can have
// stays one word of one line. The last level may lack its end line: the game was closed or killed in it, and the
// demo plays to where its recording stops.
//
// Format 1, the first demos, has neither worlds nor rewinds, and its checks hash less of the state (where the
// player is and looks, what he has, the counts and where every object stands: World::designStateHash); it is read
// and played as it was.
#pragma once

#include "World/TickInput.h"
#include "HelperClasses/Vector2.h"
#include "Settings/Difficulty.h"

#include "Platform/Files.h"

class World;

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

inline constexpr int kDemoFormat = 2; // what is recorded; format 1 is read too
inline constexpr int kFirstDemoFormat = 1;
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
    AimAssist aimAssist = AimAssist::Off;
    int gameSpeed = kGameSpeeds[0]; // percent
};

struct DemoLevelEnd {
    int tick = 0; // ticks played
    int health = 0, ammo = 0, bugs = 0, markers = 0;
    bool left = false; // for a save loaded mid-level, rather than won, lost or given up
    bool operator==(const DemoLevelEnd&) const = default;
};

struct DemoCheck {
    int tick;
    std::uint64_t state;
};

// The player went back `ticks` ticks before the tick at `at` (the level's ticks counted from 0).
struct DemoRewind {
    int at;
    int ticks;
};

struct DemoLevel {
    int format = kDemoFormat; // the demo's: how its checks hash the state
    DemoLevelStart start;
    std::string world; // the world's text it began from, for a level begun from a save; "" for its start
    std::vector<TickInput> ticks;
    std::vector<DemoRewind> rewinds; // in the order of their ticks
    std::vector<DemoCheck> checks;
    DemoLevelEnd end;
    bool cut = false; // the recording stops in this level, after its ticks, with no end to compare
};

struct Demo {
    std::string version;
    std::vector<DemoLevel> levels;
};

// Reads and checks a whole demo before anything is played. "" when it is usable, otherwise what is wrong with it
// in a few words ("line 12: expected a tick or an end line"). Every bound is checked as the demo is read, so that
// a damaged or hostile one is refused before it fills the memory: its lines, its levels, its ticks in all.
std::string readDemo(std::istream& in, Demo& demo);
// The same from a file, which must be a regular file (a FIFO would hold the game, a device feed it without end)
// of at most 64 MB; its problem then names why.
std::string readDemoFile(const std::string& path, Demo& demo);

// The line the game prints as each level of a recorded or replayed demo ends.
std::string demoEndLine(const std::string& level, const DemoLevelEnd& end);
// The hash of a level file's bytes, read a piece at a time, of a regular file of at most 1 MB as the loader takes;
// false with failure saying "<path>: <reason>" otherwise.
bool hashLevelFile(const std::string& path, std::uint64_t& hash, std::string& failure);
std::uint64_t levelFileHash(const std::string& path); // the same; of nothing when it cannot be hashed

// Records a demo so that neither a crash nor a mistake loses one: the player's earlier file stays as it was until
// a level of the new recording ends; from then on the file holds every level to the last one's end, put in place
// whole as each ends, while the ticks since grow in a hidden file beside it, which a killed game leaves readable.
// A file that cannot be written is one line, "Demo not saved: <file>: <reason>", and play goes on unrecorded.
class DemoWriter {
public:
    DemoWriter() = default;
    ~DemoWriter(); // Close
    DemoWriter(const DemoWriter&) = delete;
    DemoWriter& operator=(const DemoWriter&) = delete;

    // Makes the hidden file (and removes those of recordings into the same file that were killed): false with
    // problem saying "<file>: <reason>" for a folder that cannot be written or a file that is not a regular one.
    bool Open(const std::string& path, const std::string& gameVersion, std::string& problem);
    bool isOpen() const { return mFile.isOpen(); }
    // from: the world of the save a level begins from, null for one begun from its start.
    void BeginLevel(const DemoLevelStart& start, const World* from = nullptr);
    void Tick(const TickInput& input);
    void Rewind(int ticks); // gone back so many ticks, before the next tick
    void Check(int tick, std::uint64_t state);
    void EndLevel(const DemoLevelEnd& end); // "left" for end.left
    // The end of the recording: a level in progress (the game closed, or ended by a signal) is kept, cut where it
    // stopped; the file is left as it was when no level was begun.
    void Close();

private:
    void Write(const std::string& text);
    void Publish();

    GrowingFile mFile;
    TickInput mLast;
    bool mHasLast = false;
    bool mUnpublished = false; // a level was begun since the file was last put in place
};
