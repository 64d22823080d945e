// What follows a level won: the Tally line, the record kept and the tally screen, through the ways a level is
// played (alone, and as a demo played back or timed), on the virtual clock.
#include "Menu/Tally.h"

#include "Cutscene/StoryFixtures.h"
#include "Game/Demo.h"
#include "Game/Game.h"
#include "HelperClasses/HelperFunctions.h"
#include "Menu/Campaign.h"
#include "Menu/Demos.h"
#include "Menu/Records.h"
#include "Menu/SingleLevel.h"
#include "Settings/Settings.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

const std::string kLevel = kCampaign[0].map;
const TestGrid kRoom = TestGrid().ring(1).floorAndCeiling(9, 2);
const TestGrid kWonAtOnce = kRoom;                                           // nothing in it: won in its first tick
const TestGrid kOneBug = TestGrid(kRoom).enemy(12, 15, 5);                   // a spider that stands its ground
const std::string kNotLoaded = std::string(kTallyPageFile) + ": not loaded"; // said as each tally screen opens

std::string recordsText()
{
    std::string text, failure;
    return readTextFile(recordsFilePath(), text, failure) ? text : "";
}

int countOf(const std::string& out, const std::string& line)
{
    int count = 0;
    for (size_t at = out.find(line + "\n"); at != std::string::npos; at = out.find(line + "\n", at + 1)) ++count;
    return count;
}

void useTally(bool on)
{
    Settings settings = playerSettings().current();
    settings.tally = on;
    playerSettings().Change(settings);
}

// Levels in a scratch folder, no records before, the tally on, and keys pressed on every redraw unless a test says
// otherwise.
class LevelEndTest : public ::testing::Test {
protected:
    LevelEndTest()
    {
        std::filesystem::remove(recordsFilePath());
        useTally(true);
    }
    ~LevelEndTest() override
    {
        std::filesystem::remove(recordsFilePath());
        useTally(true);
    }

    // The level played alone with the key held from the start (0: none), a key pressed at every redraw; what was
    // printed.
    std::string playAlone(const TestGrid& grid, int key)
    {
        writeLevel(kLevel, grid);
        if (key != 0) testHoldKey(key, true);
        testOnRedraw([] { testPushKeyPress(kKeySpace); });
        testing::internal::CaptureStdout();
        PlaySingleLevel(kLevel, kCampaign[0].song, LevelStart{15.5, 15.5});
        const std::string out = testing::internal::GetCapturedStdout();
        testOnRedraw({});
        testReleaseAllKeys();
        return out;
    }

    ScreenTestGuard mGuard;
    ScratchDir mDir;
};

} // namespace

// A level won prints its line and keeps its win, the screen or not; a level skipped or given up prints nothing of
// it and keeps nothing.
TEST_F(LevelEndTest, ALevelWonPrintsItsLineAndKeepsItsWinWhetherTheScreenIsShownOrNot)
{
    const std::string line = "Tally: " + kLevel + " time 0:00.01 par " + parText(kCampaign[0].parSeconds) +
                             " bugs 0/0 markers 0/0 accuracy 0% damage 0";
    struct EndCase {
        const char* what;
        TestGrid grid;
        int key;
        bool tally;
        int lines, screens;
        const char* recorded; // what records.ini says of the level afterwards
    };
    const EndCase cases[] = {
        {"won, the tally on", kWonAtOnce, 0, true, 1, 1, "level.normal = 1 1 0 0 QV1\n"},
        {"won, the tally off", kWonAtOnce, 0, false, 1, 0, "level.normal = 2 1 0 0 QV1\n"},
        {"skipped", kOneBug, kKey2, true, 0, 0, "level.normal = 2 1 0 0 QV1\n"},
        {"given up", kOneBug, kKey1, true, 0, 0, "level.normal = 2 1 0 0 QV1\n"},
    };
    for (const EndCase& c : cases) {
        useTally(c.tally);
        const std::string out = playAlone(c.grid, c.key);
        EXPECT_EQ(countOf(out, line), c.lines) << c.what << ":\n" << out;
        EXPECT_EQ(countOf(out, kNotLoaded), c.screens) << c.what;
        EXPECT_NE(recordsText().find(c.recorded), std::string::npos) << c.what << ":\n" << recordsText();
    }
}

// A level won with the aim assist or below the full speed is won with help: its line says so and it is no best.
TEST_F(LevelEndTest, ALevelWonWithTheAimAssistOrSlowerIsWonWithHelp)
{
    struct HelpCase {
        AimAssist assist;
        int speed;
        bool helped;
    };
    const HelpCase cases[] = {{AimAssist::Off, 100, false}, {AimAssist::Light, 100, true}, {AimAssist::Off, 60, true}};
    const Settings before = playerSettings().current();
    for (const HelpCase& c : cases) {
        std::filesystem::remove(recordsFilePath());
        Settings settings = before;
        settings.aimAssist = c.assist;
        settings.gameSpeed = c.speed;
        playerSettings().Change(settings);
        const std::string out = playAlone(kWonAtOnce, 0);
        playerSettings().Change(before);
        const size_t line = out.find("Tally: " + kLevel + " ");
        ASSERT_NE(line, std::string::npos) << out;
        const std::string tally = out.substr(line, out.find('\n', line) - line);
        EXPECT_EQ(tally.size() > 9 && tally.substr(tally.size() - 9) == " assisted", c.helped) << tally;
        EXPECT_EQ(recordsText().find(" 1 1 0 0 QV1\n") != std::string::npos, !c.helped) << recordsText();
    }
}

// The screen stays until a key or a button is released after its first moment, the presses of that moment still
// the play's; played back, it goes on by itself after five seconds.
TEST_F(LevelEndTest, TheScreenWaitsForAKeyAfterAMomentOrGoesOnByItselfInAPlayback)
{
    struct WaitCase {
        const char* what;
        double seconds;
        std::function<void(unsigned long sinceOpened)> input;
        unsigned long leftAfterMs; // about
    };
    const WaitCase cases[] = {
        {"a key pressed at once, and again after a second", 0.0,
         [](unsigned long since) {
             if (since < 100 || (since >= 1000 && since < 1020)) testPushKeyPress(kKeyLCtrl);
         },
         1000},
        {"a button pressed, then released after two seconds", 0.0,
         [](unsigned long since) {
             if (since >= 1000 && since < 1020) testPushMousePress(400, 300);
             if (since >= 2000 && since < 2020) testPushMouseRelease(400, 300);
         },
         2000},
        {"nothing, in a playback", 5.0, [](unsigned long) {}, 5000},
    };
    for (const WaitCase& c : cases) {
        const unsigned long opened = getTicks();
        testOnRedraw([&] { c.input(getTicks() - opened); });
        testing::internal::CaptureStdout();
        ShowTally(TallySheet(), c.seconds);
        testing::internal::GetCapturedStdout();
        testOnRedraw({});
        EXPECT_NEAR(static_cast<double>(getTicks() - opened), c.leftAfterMs, 40.0) << c.what;
    }
}

// A demo is the proof of a time: played back, each level won prints the line of the time recorded, and shows the
// tally (timed, never); it keeps nothing in the records, whatever it shows.
TEST_F(LevelEndTest, ADemoPlayedBackPrintsTheLineAndKeepsNothing)
{
    writeLevel(kLevel, kWonAtOnce);
    const std::string demo = mDir.path() + "/won.demo";
    {
        DemoWriter writer;
        std::string problem;
        ASSERT_TRUE(writer.Open(demo, "test", problem)) << problem;
        const std::unique_ptr<Game> game = std::make_unique<Game>(800, 600);
        game->setDemoRecorder(&writer);
        testing::internal::CaptureStdout();
        game->RunGame();
        game->Play(kLevel, kCampaign[0].song);
        testing::internal::GetCapturedStdout();
    }
    const std::string line = "Tally: " + kLevel + " time 0:00.01 par " + parText(kCampaign[0].parSeconds) +
                             " bugs 0/0 markers 0/0 accuracy 0% damage 0";
    for (const bool timed : {false, true}) {
        const unsigned long began = getTicks();
        testing::internal::CaptureStdout();
        EXPECT_EQ(PlayDemo(demo, "", timed), 0);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(countOf(out, line), 1) << out;
        EXPECT_EQ(countOf(out, kNotLoaded), timed ? 0 : 1) << out;
        if (!timed) {
            EXPECT_GE(getTicks() - began, 5000u) << "the tally stood five seconds";
        }
        EXPECT_FALSE(std::filesystem::exists(recordsFilePath())) << "a demo played back keeps nothing";
    }
}
