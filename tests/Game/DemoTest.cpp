#include "Game/Demo.h"
#include "Game/Game.h"
#include "HelperClasses/Hash.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Levels played on the virtual clock with keys scripted picture by picture, recorded, then played back.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testUseVirtualClock(100000);
        // Two bugs to spray and one far away that keeps the level going, a marker to walk over.
        writeLevel("Arena",
                   TestGrid().ring(1).floorAndCeiling(9, 2).enemy(10, 15, 5).enemy(8, 14, 6).enemy(3, 3, 7).enemy(
                       20, 15, 49));
    }
    void TearDown() override
    {
        testOnRedraw(nullptr);
        testReleaseAllKeys();
        testUseRealClock();
    }

    std::unique_ptr<Game> newGame()
    {
        auto game = std::make_unique<Game>(800, 600);
        CaptureStdout();
        game->InitPlayer();
        GetCapturedStdout();
        game->world().mPlayer.setAmmo(100);
        game->setPlayerPos(15.5, 15.5);
        game->world().mPlayer.setDirection(-1, 0);
        game->world().mPlayer.setCameraPlane(0, 0.66);
        return game;
    }

    // Records the level with a script of keys: spraying and turning, walking, then giving up at picture 400.
    std::string record()
    {
        const std::string path = mDir.path() + "/arena.demo";
        DemoWriter writer;
        std::string problem;
        EXPECT_TRUE(writer.Open(path, "test", problem)) << problem;
        auto game = newGame();
        game->setDemoRecorder(&writer);
        int picture = 0;
        testOnRedraw([&] {
            ++picture;
            testHoldKey(kKeyLCtrl, picture < 200);
            testHoldKey(kKeyLeft, picture % 50 < 10);
            testHoldKey(kKeyW, picture > 100 && picture < 160);
            testHoldKey(kKeyD, picture > 160 && picture < 190);
            if (picture == 120) testAdvanceClock(45); // a slow picture: three ticks at once
            testHoldKey(kKey1, picture == 400);
        });
        CaptureStdout();
        game->Play("Arena", DorvSong);
        mRecordedOutput = GetCapturedStdout();
        mRecordedEnd = game->levelEnd();
        testOnRedraw(nullptr);
        testReleaseAllKeys();
        return path;
    }

    ScratchDir mDir;
    std::string mRecordedOutput;
    DemoLevelEnd mRecordedEnd;
};

} // namespace

TEST_F(DemoTest, APlayRecordedPlaysBackToTheSameEndWithEveryCheckAlike)
{
    const std::string path = record();
    EXPECT_NE(mRecordedOutput.find(demoEndLine("Arena", mRecordedEnd)), std::string::npos) << mRecordedOutput;
    EXPECT_GT(mRecordedEnd.tick, 300);
    Demo demo;
    ASSERT_EQ(readDemoFile(path, demo), "");
    ASSERT_EQ(demo.levels.size(), 1u);
    EXPECT_EQ(demo.levels[0].end, mRecordedEnd);
    EXPECT_EQ(demo.levels[0].checks.size(), static_cast<size_t>(mRecordedEnd.tick / kDemoCheckTicks));

    // Played back at another pace, and in another view (a 1920 x 1080 window drawn at its own shape and size with
    // a wide field of view by three threads, at 144 pictures a second): the same end, and the state alike at every
    // check, since the rules read nothing the picture drew.
    struct PlaybackCase {
        const char* what;
        bool timed;
        bool wideView;
    };
    for (const PlaybackCase& c : {PlaybackCase{"paced", false, false}, PlaybackCase{"timed", true, false},
                                  PlaybackCase{"in a wide view", false, true}}) {
        auto game = newGame();
        if (c.wideView) {
            Settings settings;
            settings.maxFps = 144;
            settings.view = {ViewAspect::Screen, 110, true, 3};
            game->UseSettings(settings);
            testResizeWindow(1920, 1080);
        }
        game->setPlayerPos(2.5, 2.5); // the demo says where the level starts
        game->setPauseScreen(nullptr);
        game->setDemoPlayback(&demo.levels[0], c.timed);
        int widePictures = 0;
        testOnRedraw([&] { widePictures += w == 1920 && h == 1080 ? 1 : 0; });
        CaptureStdout();
        game->Play("Arena", DorvSong);
        const std::string output = GetCapturedStdout();
        testOnRedraw(nullptr);
        if (c.wideView) {
            testResizeWindow(800, 600);
            EXPECT_GT(widePictures, mRecordedEnd.tick / 2) << "the playback was drawn at 1920 x 1080";
        }
        EXPECT_EQ(game->levelEnd(), mRecordedEnd) << c.what;
        EXPECT_EQ(game->firstDifferingCheck(), -1) << c.what;
        EXPECT_NE(output.find(demoEndLine("Arena", mRecordedEnd)), std::string::npos) << output;
        if (c.timed) {
            EXPECT_EQ(game->picturesDrawn(), static_cast<unsigned long>(mRecordedEnd.tick - 1));
        }
    }

    // Input changed in one tick: play goes another way, and the first check after it says so.
    demo.levels[0].ticks[100].turn += 0.5;
    auto game = newGame();
    game->setPauseScreen(nullptr);
    game->setDemoPlayback(&demo.levels[0], true);
    CaptureStdout();
    game->Play("Arena", DorvSong);
    GetCapturedStdout();
    EXPECT_EQ(game->firstDifferingCheck(), 120);
}

// The same keys held give the same ticks whatever the picture rate: at 30, 60, 144 and 1000 pictures a second
// (and 0, as many as can be drawn) the records of the first second and a half, and the state after them, agree.
TEST_F(DemoTest, TheTicksAreTheSameAtEveryPictureRate)
{
    // Every run from the same seed, so that the whole state may agree, the generator's included.
    const char* const seeded = std::getenv("QUORVANE_RANDOM_SEED");
    const std::string before = seeded != nullptr ? seeded : "";
    setenv("QUORVANE_RANDOM_SEED", "7", 1);
    std::vector<DemoLevel> recorded;
    for (const int fps : {60, 30, 144, 1000, 0}) {
        const std::string path = mDir.path() + "/rate" + std::to_string(fps) + ".demo";
        DemoWriter writer;
        std::string problem;
        ASSERT_TRUE(writer.Open(path, "test", problem)) << problem;
        auto game = newGame();
        Settings settings;
        settings.maxFps = fps;
        game->UseSettings(settings);
        game->setDemoRecorder(&writer);
        testHoldKey(kKeyLCtrl, true);
        testHoldKey(kKeyLeft, true);
        testHoldKey(kKeyW, true);
        const unsigned long start = getTicks();
        testOnRedraw([&] {
            if (fps == 0) testAdvanceClock(1); // as fast as can be drawn: a millisecond a picture here
            testHoldKey(kKey1, getTicks() - start >= 2000);
        });
        CaptureStdout();
        game->Play("Arena", DorvSong);
        GetCapturedStdout();
        testOnRedraw(nullptr);
        testReleaseAllKeys();
        Demo demo;
        ASSERT_EQ(readDemoFile(path, demo), "") << fps;
        ASSERT_GE(demo.levels[0].ticks.size(), 90u) << fps;
        recorded.push_back(demo.levels[0]);
    }
    for (size_t i = 1; i < recorded.size(); ++i) {
        for (size_t tick = 0; tick < 90; ++tick)
            ASSERT_TRUE(recorded[i].ticks[tick] == recorded[0].ticks[tick]) << "rate " << i << ", tick " << tick;
        ASSERT_GE(recorded[i].checks.size(), 1u);
        EXPECT_EQ(recorded[i].checks[0].state, recorded[0].checks[0].state) << "rate " << i;
    }
    if (seeded != nullptr) setenv("QUORVANE_RANDOM_SEED", before.c_str(), 1);
    else unsetenv("QUORVANE_RANDOM_SEED");
}

// Every way a demo can be damaged is refused with its reason, never played.
TEST_F(DemoTest, BrokenDemosAreRefusedWithTheirReason)
{
    const std::string good = fileText(record());
    Demo demo;
    {
        std::istringstream in(good);
        ASSERT_EQ(readDemo(in, demo), "");
    }
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The level's hash as the game writes it, all sixteen digits, and with its leading zeros left off: read so, a name
    // as long as a line may be would be written back too long to read again (a fuzz target found it).
    const size_t hash = good.find(' ', good.find("\nlevel ") + 7) + 1;
    std::string shortHash = good;
    shortHash.replace(hash, 16, "abc");
    const size_t firstCheck = good.find("\ncheck 60 ") + 1;
    const std::string checkLine = good.substr(firstCheck, good.find('\n', firstCheck) + 1 - firstCheck);
    const std::string atCheck =
        "line " + std::to_string(std::count(good.begin(), good.begin() + firstCheck, '\n') + 1);
    const std::string badHelp = "expected \"help off|light|strong 100|90|75|60|50\"";
    const std::string badRewind = ": expected \"rewind <ticks>\" once between ticks, no further back than played";
    // A demo of the first format has neither worlds, rewinds nor levels left for a save.
    const std::string first = fileText(QUORVANE_SOURCE_DIR "/tests/fixtures/Demos/OneBug-format1.demo");
    const auto firstReplaced = [&](const std::string& from, const std::string& to) {
        std::string text = first;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const size_t firstEnd = first.find("\nend ") + 1;
    const std::string atFirstEnd =
        "line " + std::to_string(std::count(first.begin(), first.begin() + firstEnd, '\n') + 1);
    struct BrokenCase {
        std::string text;
        std::string problem;
    };
    const BrokenCase cases[] = {
        {shortHash, "line 5: expected \"level <name> <hash>\""},
        {"", "not a demo of this game"},
        {"\x7f"
         "ELF\x02\x01 garbage",
         "not a demo of this game"},
        {replaced("format 2", "format 3"), "demo format 3, this game reads formats 1 to 2"},
        {replaced("rules 1", "rules 7"), "recorded with rules 7, this game plays rules 1"},
        // A name's escapes are the writer's or nothing: a cut escape, one for a character written as it is, a
        // name no file could have.
        {replaced("level Arena ", "level Are%2 "), "line 5: expected \"level <name> <hash>\""},
        {replaced("level Arena ", "level Are%41 "), "line 5: expected \"level <name> <hash>\""},
        {replaced("level Arena ", "level Maps%2FArena "), "line 5: expected \"level <name> <hash>\""},
        {replaced("level Arena ", "level Are%00na "), "line 5: expected \"level <name> <hash>\""},
        {replaced("difficulty normal", "difficulty nightmare"), "line 6: expected \"difficulty easy|normal|hard\""},
        {replaced("map off", "map maybe"), "line 12: expected \"map on|off\""},
        {replaced("\nticks\n", "\nticks\n0 0 nan 0x0p+0 0x0p+0 0\n"),
         "line 14: expected a tick, a rewind, a check or an end line"},
        {replaced("\nticks\n", "\nticks\n=\n"), "line 14: a repeat before any tick"},
        {replaced("\nticks\n", "\nticks\n1\n"), "line 14: expected a tick, a rewind, a check or an end line"},
        {replaced("\nticks\n", "\nticks\n1 0 0 0 0 0 0\n"),
         "line 14: expected a tick, a rewind, a check or an end line"},
        {replaced("\nticks\n", "\nticks\nffff 0 0x0p+0 0x0p+0 0x0p+0 0\n"),
         "line 14: expected a tick, a rewind, a check or an end line"},
        {replaced("check 60 ", "check 61 "), ""},
        // A check line again at the same tick: once, checks grew without end while the ticks stood still.
        {replaced(checkLine, checkLine + checkLine), ""},
        {replaced("\nticks\n", "\nticks\n0 0" + std::string(4200, ' ') + "\n"), "line 14: a line too long for a demo"},
        // Going back: never before the level's first tick, nor by nothing, nor further than the rewind keeps,
        // nor twice between the same two ticks.
        {replaced("\nticks\n", "\nticks\nrewind 1\n"), "line 14" + badRewind},
        {replaced(checkLine, "rewind 0\n" + checkLine), atCheck + badRewind},
        {replaced(checkLine, "rewind 61\n" + checkLine), atCheck + badRewind},
        {replaced(checkLine, "rewind -4\n" + checkLine), atCheck + badRewind},
        {replaced(checkLine, "rewind 5\nrewind 5\n" + checkLine),
         "line " + std::to_string(std::stoi(atCheck.substr(5)) + 1) + badRewind},
        {replaced(checkLine, "rewind\n" + checkLine), atCheck + badRewind},
        // A world that is none: garbage, or one cut before its end.
        {replaced("map off\nticks\n", "map off\nworld\ngarbage\nend\nticks\n"), "line 13: the world: "},
        {replaced("map off\nticks\n", "map off\nworld\n"), "line 13: the world: "},
        {replaced("map off\nticks\n", "map off\nticks\nworld\n"),
         "line 14: expected a tick, a rewind, a check or an end line"},
        {firstReplaced("map off\nticks\n", "map off\nworld\n"), "line 13: expected \"ticks\""},
        // The help a level was played with: an assist and a speed the game offers, once, before its world, in
        // format 2.
        {replaced("map off\nticks\n", "map off\nhelp light 100\nworld\ngarbage\nend\nticks\n"),
         "line 14: the world: "},
        {replaced("map off\nticks\n", "map off\nhelp mighty 50\nticks\n"), "line 13: " + badHelp},
        {replaced("map off\nticks\n", "map off\nhelp light 55\nticks\n"), "line 13: " + badHelp},
        {replaced("map off\nticks\n", "map off\nhelp light\nticks\n"), "line 13: " + badHelp},
        {replaced("map off\nticks\n", "map off\nhelp light 50\nhelp light 50\nticks\n"),
         "line 14: expected \"world\" or \"ticks\""},
        {firstReplaced("map off\nticks\n", "map off\nhelp light 50\nticks\n"), "line 13: expected \"ticks\""},
        {firstReplaced("\nend ", "\nleft "), atFirstEnd + ": expected a tick, a check or an end line"},
        {firstReplaced("\nend ", "\nrewind 1\nend "), atFirstEnd + ": expected a tick, a check or an end line"},
        {good + std::string(300, 'x') + "\n", ""},
        {good.substr(0, good.find("\nticks\n")), ""},
    };
    for (const BrokenCase& c : cases) {
        std::istringstream in(c.text);
        const std::string problem = readDemo(in, demo);
        EXPECT_FALSE(problem.empty()) << c.text.substr(0, 80);
        if (!c.problem.empty()) {
            EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem);
        }
    }
}

// A demo is read no further than its bounds allow, whatever the file holds: more ticks than two hours of a level
// or six in all, or a line without end, is refused as it is read, before the memory fills.
TEST_F(DemoTest, ADemoIsReadNoFurtherThanItsBounds)
{
    const std::string good = fileText(record());
    const std::string header = good.substr(0, good.find("level "));
    const std::string levelHeader = good.substr(header.size(), good.find("\nticks\n") + 7 - header.size());
    const auto level = [&](int ticks) {
        std::string text = levelHeader + "0 0\n";
        text.reserve(text.size() + 2 * static_cast<size_t>(ticks) + 40);
        for (int i = 1; i < ticks; ++i) text += "=\n";
        return text + "end " + std::to_string(ticks) + " 100 100 0 0\n";
    };
    const int twoHours = 2 * 60 * 60 * kTicksPerSecond;
    struct Case {
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {header + level(twoHours + 1), "more ticks than a level may hold"},
        {header + level(twoHours) + level(twoHours) + level(twoHours) + level(1), "more ticks than a demo may hold"},
        {header + levelHeader + std::string(100 << 20, '='), "a line too long for a demo"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        Demo demo;
        EXPECT_NE(readDemo(in, demo).find(c.problem), std::string::npos) << c.problem;
    }
}

// A demo cut anywhere, as a crash or a disk filling up may leave one, is refused where its header is cut, and
// otherwise read with its last level cut short: its ticks and checks as far as whole lines go, never a tick that
// was not recorded. Played back, a level cut so plays to its last tick exactly as it was played.
TEST_F(DemoTest, ADemoCutAnywhereIsRefusedOrReadAsFarAsItGoes)
{
    const std::string good = fileText(record());
    Demo whole;
    {
        std::istringstream in(good);
        ASSERT_EQ(readDemo(in, whole), "");
    }
    const DemoLevel& recorded = whole.levels[0];
    EXPECT_FALSE(recorded.cut);
    const size_t ticksBegin = good.find("\nticks\n") + 7;
    for (size_t cut = 0; cut < good.size(); cut += 37) {
        std::istringstream in(good.substr(0, cut));
        Demo demo;
        const std::string problem = readDemo(in, demo);
        if (cut < ticksBegin) {
            EXPECT_NE(problem, "") << "cut at " << cut;
            continue;
        }
        ASSERT_EQ(problem, "") << "cut at " << cut;
        ASSERT_EQ(demo.levels.size(), 1u);
        const DemoLevel& level = demo.levels[0];
        EXPECT_TRUE(level.cut) << "cut at " << cut;
        ASSERT_LE(level.ticks.size(), recorded.ticks.size());
        EXPECT_TRUE(std::equal(level.ticks.begin(), level.ticks.end(), recorded.ticks.begin())) << "cut at " << cut;
        ASSERT_LE(level.checks.size(), recorded.checks.size());
        for (size_t i = 0; i < level.checks.size(); ++i) EXPECT_EQ(level.checks[i].state, recorded.checks[i].state);
    }

    std::istringstream in(good.substr(0, good.rfind("\nend ") + 1));
    Demo stopped;
    ASSERT_EQ(readDemo(in, stopped), "");
    ASSERT_TRUE(stopped.levels[0].cut);
    auto game = newGame();
    game->setPauseScreen(nullptr);
    game->setDemoPlayback(&stopped.levels[0], true);
    CaptureStdout();
    game->Play("Arena", DorvSong);
    GetCapturedStdout();
    EXPECT_EQ(game->levelEnd().tick, static_cast<int>(recorded.ticks.size()));
    EXPECT_EQ(game->firstDifferingCheck(), -1);
}

// What is not a demo file, or not a level file, is refused before it is read: a FIFO would hold the game, a device
// or a file of 2 GB fill its memory (a 2 GB demo took 4.1 GB, /dev/zero 16 GB in 40 s, a 2 GB level 4.1 GB). A
// level file is hashed a piece at a time, the same as whole.
TEST(DemoFileTest, OnlyARegularFileWithinItsBoundIsReadOrHashed)
{
    const ScratchDir dir;
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "zeros");
    {
        std::ofstream huge("huge");
    }
    std::filesystem::resize_file("huge", 2ull << 30);
    const std::pair<const char*, std::string> demos[] = {
        {"fifo", "cannot read it: not a regular file"},
        {"zeros", "cannot read it: not a regular file"},
        {"/dev/urandom", "cannot read it: not a regular file"},
        {"huge", "cannot read it: larger than 67108864 bytes"},
        {"missing", "cannot read it: No such file or directory"},
    };
    for (const auto& [path, problem] : demos) {
        Demo demo;
        EXPECT_EQ(readDemoFile(path, demo), problem) << path;
    }

    const std::pair<const char*, std::string> levels[] = {
        {"fifo", "fifo: not a regular file"},
        {"zeros", "zeros: not a regular file"},
        {"huge", "huge: larger than 1048576 bytes"},
    };
    for (const auto& [path, failure] : levels) {
        std::uint64_t hash = 0;
        std::string said;
        EXPECT_FALSE(hashLevelFile(path, hash, said)) << path;
        EXPECT_EQ(said, failure);
        EXPECT_EQ(levelFileHash(path), fnv1a(nullptr, 0)) << path;
    }
    std::string level;
    for (int i = 0; level.size() < 300000; ++i) level += std::to_string(i % 50) + ",";
    writeTextFile("level.txt", level);
    EXPECT_EQ(levelFileHash("level.txt"), fnv1a(level.data(), level.size()));
}

namespace {

// A level of a few ticks, as the game records one, straight into the writer.
void recordLevel(DemoWriter& writer, const std::string& name, int ticks, bool ended)
{
    DemoLevelStart start;
    start.level = name;
    start.levelHash = 0x1234;
    writer.BeginLevel(start);
    TickInput input;
    for (int tick = 1; tick <= ticks; ++tick) {
        input.held = static_cast<unsigned>(tick % 3);
        writer.Tick(input);
        if (tick % kDemoCheckTicks == 0) writer.Check(tick, 0xabcull * static_cast<unsigned>(tick));
    }
    if (ended) writer.EndLevel({ticks, 100, 100, 0, 0});
}

std::string hiddenFileBeside(const std::string& name)
{
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().rfind("." + name + ".", 0) == 0) return entry.path().string();
    return "";
}

} // namespace

// The player's earlier demo is never lost to a new recording that ends before a level does (a typo on the command
// line once left a 48-byte header in its place); from the first level's end the file holds every level played to
// the last end, while the ticks since grow in a hidden file beside it, readable after a kill; a recording that
// stops in a level (a signal, a closed window) keeps that level, cut where it stopped.
TEST(DemoWriterTest, TheFileHoldsWhatWasPlayedToTheLastLevelsEndAndAStoppedLevelIsKept)
{
    const ScratchDir dir;
    writeTextFile("keep.demo", "the player's earlier demo");
    std::string problem;
    {
        DemoWriter writer;
        ASSERT_TRUE(writer.Open("keep.demo", "test", problem)) << problem;
    }
    EXPECT_EQ(fileText("keep.demo"), "the player's earlier demo") << "no level was begun";
    EXPECT_EQ(hiddenFileBeside("keep.demo"), "");

    {
        DemoWriter writer;
        ASSERT_TRUE(writer.Open("keep.demo", "test", problem)) << problem;
        recordLevel(writer, "QV1", 130, false);
        EXPECT_EQ(fileText("keep.demo"), "the player's earlier demo") << "until a level ends";
        writer.EndLevel({130, 100, 100, 0, 0});
        recordLevel(writer, "QV2", 70, false);

        Demo demo;
        ASSERT_EQ(readDemoFile("keep.demo", demo), "");
        ASSERT_EQ(demo.levels.size(), 1u);
        EXPECT_FALSE(demo.levels[0].cut);
        EXPECT_EQ(demo.levels[0].ticks.size(), 130u);
        // What a kill would leave beside it: the ticks since, readable as a demo whose last level is cut.
        const std::string hidden = hiddenFileBeside("keep.demo");
        ASSERT_NE(hidden, "");
        ASSERT_EQ(readDemoFile(hidden, demo), "");
        ASSERT_EQ(demo.levels.size(), 2u);
        EXPECT_TRUE(demo.levels[1].cut);
        EXPECT_EQ(demo.levels[1].ticks.size(), 70u);
        EXPECT_EQ(demo.levels[1].checks.size(), 1u);
    }
    Demo demo;
    ASSERT_EQ(readDemoFile("keep.demo", demo), "");
    ASSERT_EQ(demo.levels.size(), 2u) << "the stopped level is kept";
    EXPECT_TRUE(demo.levels[1].cut);
    EXPECT_EQ(demo.levels[1].ticks.size(), 70u);
    EXPECT_EQ(hiddenFileBeside("keep.demo"), "");

    // A recording killed before is no longer in the way; the next recording's hidden file replaces it.
    writeTextFile(".keep.demo.K1ll3d", "a killed recording's");
    {
        DemoWriter writer;
        ASSERT_TRUE(writer.Open("keep.demo", "test", problem)) << problem;
        EXPECT_FALSE(std::filesystem::exists(".keep.demo.K1ll3d"));
    }

    // What is no place for a demo is refused before anything is played.
    DemoWriter writer;
    EXPECT_FALSE(writer.Open("/dev/full", "test", problem));
    EXPECT_EQ(problem, "/dev/full: not a regular file");
    EXPECT_FALSE(writer.Open("missing/keep.demo", "test", problem));
    EXPECT_EQ(problem, "missing/keep.demo: No such file or directory");
}

// A demo whose file cannot be written any further (a full disk; here a limit on the size of files) is one line,
// "Demo not saved: <file>: <reason>", and play goes on: the file keeps what the last level's end put there, and no
// hidden file is left. Once, such a disk left a file of 0 bytes and not a word.
TEST(DemoWriterTest, AWriteThatFailsIsOneLineAndTheFileKeepsTheLastLevelsEnd)
{
    const ScratchDir dir;
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    void (*const signalBefore)(int) = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the run
    struct rlimit small = before;
    small.rlim_cur = 4000;
    DemoWriter writer;
    std::string problem;
    ASSERT_TRUE(writer.Open("keep.demo", "test", problem)) << problem;
    recordLevel(writer, "QV1", 5, true);
    const std::string firstLevel = fileText("keep.demo");
    CaptureStdout();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    recordLevel(writer, "QV2", 3000, true);
    recordLevel(writer, "QVBOSS", 10, true);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);
    const std::string output = GetCapturedStdout();
    EXPECT_EQ(output, "Demo not saved: keep.demo: File too large\n");
    EXPECT_FALSE(writer.isOpen());
    EXPECT_EQ(fileText("keep.demo"), firstLevel);
    EXPECT_EQ(hiddenFileBeside("keep.demo"), "");
}
