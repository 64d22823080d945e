#include "Menu/Demos.h"

#include "Game/Demo.h"
#include "Game/Game.h"
#include "Game/SaveFile.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Levels recorded on the virtual clock, the quit key pressed at the given picture, then played back as
// --playdemo plays them.
class DemosTest : public ::testing::Test {
protected:
    void SetUp() override { testUseVirtualClock(100000); }
    void TearDown() override
    {
        testOnRedraw(nullptr);
        testReleaseAllKeys();
        testUseRealClock();
    }

    static std::string level() { return TestGrid().ring(1).floorAndCeiling(9, 2).enemy(20, 15, 5).toLevelFile(); }

    void record(const std::string& map, const std::string& demo, int quitAtPicture = 90)
    {
        recordPlaying(map, demo, [&](int picture, Game&) {
            testHoldKey(kKeyLeft, picture % 20 < 10);
            testHoldKey(kKey1, picture >= quitAtPicture);
        });
    }
    // Records the level played with keys: keys(picture, game) at each picture; what was printed. A save to begin
    // from makes the recording begin from it, as Continue does; ready(game) sets it up before the level begins.
    std::string recordPlaying(const std::string& map, const std::string& demo,
                              const std::function<void(int, Game&)>& keys, const SaveGame* from = nullptr,
                              const std::function<void(Game&)>& ready = {})
    {
        const auto game = std::make_unique<Game>(800, 600);
        CaptureStdout();
        game->LoadSounds(); // as the game records, and as the demo is played back
        game->InitPlayer();
        game->setPlayerPos(15.5, 15.5);
        DemoWriter writer;
        std::string problem;
        EXPECT_TRUE(writer.Open(demo, "test", problem)) << problem;
        game->setDemoRecorder(&writer);
        if (from != nullptr) game->setResume(*from, "a save");
        if (ready) ready(*game);
        int picture = 0;
        testOnRedraw([&] { keys(++picture, *game); });
        game->Play(map, DorvSong);
        game->WaitForSaves();
        testOnRedraw(nullptr);
        testReleaseAllKeys();
        writer.Close();
        return GetCapturedStdout();
    }

    // The exit status, and what was printed from the first "Demo" line on.
    std::pair<int, std::string> playBack(const std::string& demo, const std::string& levelFile = "")
    {
        CaptureStdout();
        const int status = PlayDemo(demo, levelFile, true);
        const std::string out = GetCapturedStdout();
        const size_t demoLines = out.find("Demo");
        return {status, demoLines == std::string::npos ? out : out.substr(demoLines)};
    }

    ScratchDir mDir;
};

} // namespace

// Any name a level file can have is one word of its demo, so the demo the game records of it plays: a blank, a
// line end or 245 characters once made one that was refused ("expected level <name> <hash>", "a line too long"),
// and a line end wrote lines of its own into the demo and into the end line.
TEST_F(DemosTest, ALevelOfAnyNameIsPlayedFromItsDemo)
{
    const std::pair<std::string, std::string> names[] = {
        {"my level.txt", "my%20level.txt"},
        {"two\nlines.txt", "two%0Alines.txt"},
        {"tab\tand 100%.txt", "tab%09and%20100%25.txt"},
        {std::string(241, 'L') + ".txt", std::string(241, 'L') + ".txt"},
    };
    for (const auto& [name, word] : names) {
        const std::string path = mDir.path() + "/" + name;
        writeTextFile(path, level());
        record(path, "named.demo");
        Demo demo;
        ASSERT_EQ(readDemoFile("named.demo", demo), "") << word;
        EXPECT_EQ(demo.levels[0].start.level, name);
        const auto [status, out] = playBack("named.demo", path);
        EXPECT_EQ(status, 0) << word << ": " << out;
        EXPECT_EQ(out.rfind("Demo level end: " + word + " tick ", 0), 0u) << out;
        EXPECT_EQ(out.find("\nTimedemo: "), out.find('\n')) << "the end line is one line: " << out;
    }
}

// A level recorded from a copy of a campaign level plays without --level, as the campaign's level of the same
// bytes; a level found neither by its name nor by its bytes is one line and status 2.
TEST_F(DemosTest, ACopyOfACampaignLevelPlaysAsTheCampaignsLevel)
{
    writeTextFile("Maps/QV1.txt", level());
    writeTextFile("copies/mine.txt", level());
    writeTextFile("copies/other.txt", level() + "\n");
    record(mDir.path() + "/copies/mine.txt", "copy.demo");
    record(mDir.path() + "/copies/other.txt", "other.demo");
    EXPECT_EQ(playBack("copy.demo").first, 0);
    const auto [status, out] = playBack("other.demo");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "other.demo: level other.txt is none of the campaign's: name its file with --level\n");
}

// A demo whose recording stopped in a level (a signal, a closed window, a kill) plays that level to its last tick,
// with every check alike, and ends as recorded; one that goes another way there differs.
TEST_F(DemosTest, ALevelWhoseRecordingStoppedPlaysToWhereItStops)
{
    writeTextFile("Maps/QV1.txt", level());
    record("QV1", "full.demo", 200);
    std::ifstream in("full.demo", std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string cut = text.substr(0, text.rfind("\nend ") + 1);
    writeTextFile("cut.demo", cut);
    Demo demo;
    ASSERT_EQ(readDemoFile("cut.demo", demo), "");
    const size_t ticks = demo.levels[0].ticks.size();
    auto [status, out] = playBack("cut.demo");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Demo recording stops at tick " + std::to_string(ticks) + " of QV1\n"), std::string::npos)
        << out;

    std::string turned = cut;
    const size_t tick = turned.find("\nticks\n") + 7;
    turned.replace(tick, turned.find('\n', tick) - tick, "0 0 0x1p+1");
    writeTextFile("turned.demo", turned);
    std::tie(status, out) = playBack("turned.demo");
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("Demo differs: recorded to tick " + std::to_string(ticks) +
                       " of QV1; the state first "
                       "differed by tick 60\n"),
              std::string::npos)
        << out;
}

// A place no demo can be recorded into is refused before anything is played, in one line.
TEST_F(DemosTest, ARecordingThatCannotBeginIsOneLine)
{
    std::ostringstream out;
    EXPECT_FALSE(StartRecording("/dev/full", "test", out));
    EXPECT_EQ(out.str(), "Demo not saved: /dev/full: not a regular file\n");
}

// Held, the rewind key goes back over ticks played; the demo keeps them and says how far back the player went, and
// plays back the same: the ticks gone back over counted among its ticks, every check and its end of the world as
// it stood after. A rewind replayed another way goes another way.
TEST_F(DemosTest, ARewindInARecordingIsPlayedBackAsItWasPlayed)
{
    writeTextFile("Maps/QV1.txt", level());
    int tickAtEnd = 0;
    recordPlaying("QV1", "rewound.demo", [&](int picture, Game& game) {
        testHoldKey(kKeyW, picture < 60);
        testHoldKey(kKeyLeft, picture > 20 && picture < 50);
        testHoldKey(kKeyBackspace, picture >= 70 && picture < 90);
        testHoldKey(kKeyLCtrl, picture > 100 && picture < 130);
        testHoldKey(kKey1, picture >= 190);
        tickAtEnd = game.world().mTick;
    });
    Demo demo;
    ASSERT_EQ(readDemoFile("rewound.demo", demo), "");
    const DemoLevel& recorded = demo.levels.at(0);
    ASSERT_EQ(recorded.rewinds.size(), 1u);
    EXPECT_GT(recorded.rewinds[0].ticks, 30) << "about two ticks back a tick held";
    EXPECT_EQ(recorded.end.tick, static_cast<int>(recorded.ticks.size()));
    EXPECT_EQ(recorded.end.tick, tickAtEnd + 1 + recorded.rewinds[0].ticks)
        << "the ticks played, those gone back over too";
    auto [status, out] = playBack("rewound.demo");
    EXPECT_EQ(status, 0) << out;

    std::ifstream in("rewound.demo", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const std::string line = "\nrewind " + std::to_string(recorded.rewinds[0].ticks) + "\n";
    text.replace(text.find(line), line.size(), "\nrewind " + std::to_string(recorded.rewinds[0].ticks - 1) + "\n");
    writeTextFile("other.demo", text);
    std::tie(status, out) = playBack("other.demo");
    EXPECT_EQ(status, 1) << out;
}

// A quickload while recording leaves the level where it stood and begins it again from the save's world, which
// the demo holds; played back, both parts end as recorded. A recording begun from a save (Continue) begins from its
// world too.
TEST_F(DemosTest, ARecordingAfterALoadBeginsFromTheSavesWorld)
{
    writeTextFile("Maps/QV1.txt", level());
    SaveGame saved;
    const std::string out = recordPlaying("QV1", "loaded.demo", [&](int picture, Game& game) {
        testHoldKey(kKeyW, picture < 40);
        if (picture == 30) {
            testPushKeyPress(kKeyF1 + 4); // F5
            saved = game.Snapshot();
        }
        testHoldKey(kKeyLeft, picture > 30 && picture < 60);
        if (picture == 70) testPushKeyPress(kKeyF1 + 8); // F9
        testHoldKey(kKeyLCtrl, picture > 80 && picture < 120);
        testHoldKey(kKey1, picture >= 150);
    });
    EXPECT_NE(out.find("Loaded: "), std::string::npos) << out;
    Demo demo;
    ASSERT_EQ(readDemoFile("loaded.demo", demo), "");
    ASSERT_EQ(demo.levels.size(), 2u);
    EXPECT_TRUE(demo.levels[0].end.left);
    EXPECT_TRUE(demo.levels[0].world.empty());
    EXPECT_FALSE(demo.levels[1].end.left);
    World begun;
    begun.setSounds(saved.world.sounds());
    std::istringstream world(demo.levels[1].world);
    ASSERT_EQ(begun.Read(world), "");
    EXPECT_EQ(begun.mTick, saved.world.mTick) << "the world as it was quicksaved";
    EXPECT_EQ(begun, saved.world);
    auto [status, played] = playBack("loaded.demo");
    EXPECT_EQ(status, 0) << played;
    EXPECT_EQ(played.rfind("Demo level end: QV1 tick ", 0), 0u) << played;
    EXPECT_NE(played.find("\nDemo level end: QV1 tick "), std::string::npos) << "one line for each part: " << played;

    recordPlaying(
        "QV1", "continued.demo",
        [](int picture, Game&) {
            testHoldKey(kKeyW, picture < 30);
            testHoldKey(kKey1, picture >= 60);
        },
        &saved);
    ASSERT_EQ(readDemoFile("continued.demo", demo), "");
    ASSERT_EQ(demo.levels.size(), 1u);
    EXPECT_FALSE(demo.levels[0].world.empty());
    std::tie(status, played) = playBack("continued.demo");
    EXPECT_EQ(status, 0) << played;
}

// A level recorded with help is played back with that help, whatever the player's settings are then: the aim
// assist sprays a cockroach 51 columns beside the crosshair (strong reaches it), and at half speed the same ticks
// take twice the pictures. The demo says so in its help line; without it the same ticks go another way.
TEST_F(DemosTest, TheHelpALevelWasRecordedWithIsPlayedBackWithIt)
{
    // From (15.5, 15.5) facing -x the cockroach at (9.5, 16.5) stands 6 cells ahead and one to the right, within
    // the spray's reach; the spider behind the player keeps the level going.
    writeTextFile("Maps/QV1.txt",
                  TestGrid().ring(1).floorAndCeiling(9, 2).enemy(9, 16, 1).enemy(20, 15, 5).toLevelFile());
    const auto recordWith = [&](AimAssist assist, int speed, const std::string& demo) {
        unsigned long began = 0;
        recordPlaying(
            "QV1", demo,
            [&](int picture, Game&) {
                if (picture == 1) began = getTicks();
                testHoldKey(kKeyLCtrl, picture > 5 && picture < 60);
                testHoldKey(kKey1, picture >= 120);
            },
            nullptr,
            [&](Game& game) {
                Settings settings;
                settings.aimAssist = assist;
                settings.gameSpeed = speed;
                game.UseSettings(settings);
                game.world().mPlayer.setAmmo(100);
            });
        return getTicks() - began;
    };
    const unsigned long helpedMs = recordWith(AimAssist::Strong, 50, "helped.demo");
    const unsigned long plainMs = recordWith(AimAssist::Off, 100, "plain.demo");
    Demo helped, plain;
    ASSERT_EQ(readDemoFile("helped.demo", helped), "");
    ASSERT_EQ(readDemoFile("plain.demo", plain), "");
    EXPECT_EQ(helped.levels.at(0).start.aimAssist, AimAssist::Strong);
    EXPECT_EQ(helped.levels.at(0).start.gameSpeed, 50);
    EXPECT_EQ(helped.levels.at(0).end.bugs, 1) << "the cockroach sprayed by the assist";
    EXPECT_EQ(plain.levels.at(0).end.bugs, 2);
    EXPECT_EQ(helped.levels.at(0).ticks.size(), plain.levels.at(0).ticks.size()) << "a tick a picture";
    EXPECT_NEAR(static_cast<double>(helpedMs), 2.0 * plainMs, 40.0) << "each tick twice as long in time";
    std::ifstream in("plain.demo", std::ios::binary);
    const std::string plainText(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(plainText.find("\nhelp "), std::string::npos) << "a level without help is recorded as it always was";

    for (const bool timed : {true, false}) {
        const unsigned long before = getTicks();
        CaptureStdout();
        const int status = PlayDemo("helped.demo", "", timed);
        const std::string out = GetCapturedStdout();
        EXPECT_EQ(status, 0) << out;
        if (!timed) {
            EXPECT_NEAR(static_cast<double>(getTicks() - before), static_cast<double>(helpedMs), 60.0)
                << "played back at half speed";
        }
    }

    std::ifstream again("helped.demo", std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(again), {});
    text.erase(text.find("help strong 50\n"), 15);
    writeTextFile("unhelped.demo", text);
    EXPECT_EQ(playBack("unhelped.demo").first, 1);
}
