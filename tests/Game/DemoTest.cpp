#include "Game/Demo.h"
#include "Game/Game.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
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
        {replaced("format 1", "format 2"), "demo format 2, this game reads format 1"},
        {replaced("rules 1", "rules 7"), "recorded with rules 7, this game plays rules 1"},
        {replaced("difficulty normal", "difficulty nightmare"), "line 6: expected \"difficulty easy|normal|hard\""},
        {replaced("map off", "map maybe"), "line 12: expected \"map on|off\""},
        {replaced("\nticks\n", "\nticks\n0 0 nan 0x0p+0 0x0p+0 0\n"),
         "line 14: expected a tick, a check or an end line"},
        {replaced("\nticks\n", "\nticks\n=\n"), "line 14: a repeat before any tick"},
        {replaced("\nticks\n", "\nticks\n1\n"), "line 14: expected a tick, a check or an end line"},
        {replaced("\nticks\n", "\nticks\n1 0 0 0 0 0 0\n"), "line 14: expected a tick, a check or an end line"},
        {replaced("\nticks\n", "\nticks\nffff 0 0x0p+0 0x0p+0 0x0p+0 0\n"),
         "line 14: expected a tick, a check or an end line"},
        {replaced("check 60 ", "check 61 "), ""},
        {good.substr(0, good.rfind("end ")), "cut short: level Arena has no end line"},
        {good + std::string(300, 'x') + "\n", ""},
    };
    for (const BrokenCase& c : cases) {
        std::istringstream in(c.text);
        const std::string problem = readDemo(in, demo);
        EXPECT_FALSE(problem.empty()) << c.text.substr(0, 80);
        if (!c.problem.empty()) {
            EXPECT_EQ(problem, c.problem);
        }
    }
    // Cut anywhere before its end line, the demo is refused.
    for (size_t cut = 0; cut < good.rfind("end "); cut += 97) {
        std::istringstream in(good.substr(0, cut));
        EXPECT_NE(readDemo(in, demo), "") << "cut at " << cut;
    }
    // More ticks than two hours of play is refused before the memory fills.
    std::string huge = good.substr(0, good.find("\nticks\n") + 7) + "0 0\n";
    huge.reserve(huge.size() + 2 * 433000);
    for (int i = 0; i < 433000; ++i) huge += "=\n";
    std::istringstream in(huge);
    EXPECT_NE(readDemo(in, demo).find("more ticks than a level may hold"), std::string::npos);
}
