#include "Menu/Menu.h"

#include "Cutscene/StoryFixtures.h"
#include "Game/Game.h"
#include "Menu/Campaign.h"
#include "Menu/Progress.h"
#include "Menu/Records.h"
#include "HelperClasses/HelperFunctions.h"
#include "Settings/IniFile.h"
#include "Settings/Settings.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

const ColorRGB kTitleColor(230, 0, 230);
const ColorRGB kContinueColor(250, 180, 20);
constexpr int kContinueX = 115, kContinueY = 520; // inside the Continue button
const std::vector<std::string> kCampaignMarks = {"playing cutscenes", "Map Loaded",    "Dancing Dorv",
                                                 "Playing credits",   "Continuing at", "Progress not saved"};
const TestGrid kEmptyLevel = TestGrid().ring(1).floorAndCeiling(9, 2);
// The campaign's levels as the game lists them: a test walks them all, whatever their number.
const std::string kFirstLevel = kCampaign[0].map;
const std::string kSecondLevel = kCampaign[1].map;
const std::string kLastLevel = kCampaign[std::size(kCampaign) - 1].map;
// A marker left lying: the level is not won at once.
const TestGrid kLevelNotWonAtOnce = TestGrid().ring(1).floorAndCeiling(9, 2).enemy(4, 4, 18);

// The campaign's levels with nothing in them (each is won in its first frame), the title picture with the Continue button
// and the songs of the title and the scene runs; no progress saved before or after. The autosaves are off: each
// level's start is kept in the progress file, as the design kept it.
class CampaignTest : public ::testing::Test {
protected:
    CampaignTest()
    {
        Settings settings;
        settings.autosave = AutosaveMode::Off;
        playerSettings().Change(settings);
        for (const CampaignLevel& level : kCampaign) writeLevel(level.map, kEmptyLevel);
        writePng(kTitleImageFile, 800, 600, [](int, int) { return 0xFF000000u | RGBtoINT(kTitleColor); });
        writePng(kContinueButtonFile, 160, 50, [](int, int) { return 0xFF000000u | RGBtoINT(kContinueColor); });
        writeSilentWav("Music/CallMe8bit.wav", 200);
        writeStorySongs();
        std::filesystem::remove(progressFilePath());
        std::filesystem::remove(recordsFilePath());
    }
    ~CampaignTest() override
    {
        std::filesystem::remove(progressFilePath());
        std::filesystem::remove(recordsFilePath());
        playerSettings().Change(Settings());
    }

    ScreenTestGuard mGuard;
    ScratchDir mDir;
};

// Two key presses at each redraw of a scene: one completes a caption, the next ends the scene, even after a
// still scene's wait has dropped one queued event. The play loop reads two events a frame, so none pile up.
void pressKeysThroughScenes()
{
    testPushKeyPress(kKeySpace);
    testPushKeyPress(kKeySpace);
}

TEST_F(CampaignTest, WinningEveryLevelLeadsToTheClosingScenes)
{
    testOnRedraw(pressKeysThroughScenes);
    testing::internal::CaptureStdout();
    StartGame();
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::string> expected = {"playing cutscenes 1 to 6"};
    expected.insert(expected.end(), std::size(kCampaign), "Map Loaded");
    expected.insert(expected.end(), {"playing cutscenes 7 to 19", "Dancing Dorv ", "Playing credits "});
    EXPECT_EQ(linesStartingWith(out, kCampaignMarks), expected);
    EXPECT_FALSE(std::filesystem::exists(progressFilePath())) << "a finished campaign leaves nothing to continue";
}

// Each level won prints its tally and keeps its win, and each level is reached as it begins. A campaign played
// from its first level keeps its time, the sum of the levels' (each won in its first tick); one continued from a
// later level is no whole campaign.
TEST_F(CampaignTest, EachLevelWonIsTalliedAndAWholeCampaignKeepsItsTime)
{
    const auto records = [] {
        std::string text, failure;
        readTextFile(recordsFilePath(), text, failure);
        return parseRecords(text).records;
    };
    testOnRedraw(pressKeysThroughScenes);
    testing::internal::CaptureStdout();
    StartGame();
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::string> reached;
    const auto kept = records(); // findRecord points into it
    for (const CampaignLevel& level : kCampaign) {
        reached.push_back(level.map);
        const std::string line = std::string("Tally: ") + level.map + " time 0:00.01 par " +
                                 parText(level.parSeconds) + " bugs 0/0 markers 0/0 accuracy 0% damage 0\n";
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
        const LevelRecord* const record = findRecord(kept, {level.map, 0}, Difficulty::Normal);
        ASSERT_NE(record, nullptr) << level.map;
        EXPECT_EQ(record->won, 1) << level.map;
    }
    EXPECT_EQ(records().reached, reached);
    EXPECT_EQ(records().campaignTicks, (std::map<Difficulty, int>{{Difficulty::Normal, std::size(kCampaign)}}));

    std::filesystem::remove(recordsFilePath());
    Progress progress;
    progress.level = 1;
    ASSERT_TRUE(writeProgress(progress));
    testing::internal::CaptureStdout();
    ContinueGame();
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(records().campaignTicks.empty());
    EXPECT_EQ(records().levels.size(), std::size(kCampaign) - 1);
}

// Quitting the first level skips the other levels and the closing scenes; the title screen comes back with its
// song.
TEST_F(CampaignTest, QuittingALevelEndsTheCampaignAndTheTitleSongReturns)
{
    testHoldKey(kKey1, true);
    bool leftTitle = false;
    bool songBack = false;
    bool continueBefore = true;
    bool continueAfter = false;
    int titlePassesSinceReturn = 0;
    testOnRedraw([&] {
        const bool onTitle = readPixel(10, 10) == kTitleColor;
        if (!leftTitle && onTitle) {
            leftTitle = true;
            continueBefore = readPixel(kContinueX, kContinueY) == kContinueColor;
            testPushMouseRelease(170, 440); // Start
        } else if (!onTitle) {
            pressKeysThroughScenes();
        } else if (++titlePassesSinceReturn == 3) {
            waitForSoundStarts();
            songBack = Mix_PlayingMusic() != 0;
            continueAfter = readPixel(kContinueX, kContinueY) == kContinueColor;
            testPushMouseRelease(620, 440); // Exit
        }
    });
    testing::internal::CaptureStdout();
    DisplayMenu();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(linesStartingWith(out, kCampaignMarks),
              (std::vector<std::string>{"playing cutscenes 1 to 6", "Map Loaded"}));
    EXPECT_TRUE(songBack);
    EXPECT_FALSE(continueBefore) << "nothing was saved before the campaign";
    EXPECT_TRUE(continueAfter) << "the title reads the progress again when a campaign returns";
}

// The level saved in the progress file, read in a redraw hook: the campaign has just begun that level.
std::string savedLevel()
{
    std::string text, failure;
    if (!readTextFile(progressFilePath(), text, failure)) return "";
    std::string problem;
    const std::optional<Progress> progress = parseProgress(text, problem);
    return progress ? kCampaign[progress->level].map : "";
}

// Given up in the second level: the file names it and holds what the player carried into it.
// Keys pressed while the story reads none are not taken by the screen that follows. Two Returns pressed at the
// last picture of the credits, or of the game-over scenes, would show the title's focus and then click Start on it.
TEST_F(CampaignTest, KeysPressedDuringTheLastScenesDoNotActOnTheTitle)
{
    for (const bool gameOver : {false, true}) {
        // Wasps all round the start: the player is dead within a few seconds.
        TestGrid deadly = TestGrid().ring(1).floorAndCeiling(9, 2);
        for (int x = 25; x <= 27; ++x)
            for (int y = 12; y <= 18; ++y) deadly.enemy(x, y, 6);
        writeLevel(kFirstLevel, gameOver ? deadly : kEmptyLevel);
        int titlePasses = 0;
        int campaigns = 0;
        bool onTitle = false;
        testOnRedraw([&] {
            const bool wasOnTitle = onTitle;
            onTitle = readPixel(10, 10) == kTitleColor;
            if (!onTitle) {
                pressKeysThroughScenes(); // the scenes that read keys take them; play drops them
                if (campaigns == 1) {
                    testPushKeyPress(kKeyReturn);
                    testPushKeyPress(kKeyReturn);
                }
                return;
            }
            if (!wasOnTitle) titlePasses = 0;
            if (++titlePasses == 1 && campaigns == 0) testPushMouseRelease(170, 440); // Start
            if (titlePasses == 1) ++campaigns;
            if (titlePasses == 30) testPushMouseRelease(620, 440); // Exit
        });
        testing::internal::CaptureStdout();
        DisplayMenu();
        const std::string out = testing::internal::GetCapturedStdout();
        testOnRedraw({});
        EXPECT_EQ(linesStartingWith(out, {"playing cutscenes 1 to 6"}).size(), 1u) << (gameOver ? "game over" : "won");
        EXPECT_EQ(linesStartingWith(out, {"playing cutscenes 20 to 33"}).size(), gameOver ? 1u : 0u);
    }
}

// Keys pressed during the skip key's wait do not close the pause screen opened in the next level.
TEST_F(CampaignTest, KeysPressedDuringTheSkipWaitDoNotActOnThePauseScreen)
{
    writeLevel(kFirstLevel, kLevelNotWonAtOnce);
    writeLevel(kSecondLevel, kLevelNotWonAtOnce);
    int pausePasses = 0;
    testOnRedraw([&] {
        if (savedLevel().empty()) { // the opening scenes
            pressKeysThroughScenes();
            return;
        }
        if (savedLevel() == kFirstLevel) {
            testHoldKey(kKey2, true);
            for (int i = 0; i < 30; ++i) testPushKeyPress(kKeyEscape); // pressed during the wait
            return;
        }
        testHoldKey(kKey2, false);
        const bool inPlay = readPixel(400, 300) == ColorRGB(255, 0, 0); // the crosshair
        if (inPlay && pausePasses == 0) testHoldKey(kKeyEscape, true);  // the next frame opens the pause screen
        if (inPlay && pausePasses > 0) testHoldKey(kKey1, true);        // the pause screen closed: give up
        if (!inPlay && ++pausePasses == 5) {
            testHoldKey(kKeyEscape, false);
            testPushMouseRelease(150, 440); // Resume
        }
    });
    testing::internal::CaptureStdout();
    StartGame();
    testing::internal::GetCapturedStdout();
    testOnRedraw({});
    testReleaseAllKeys();
    EXPECT_GE(pausePasses, 6) << "the pause screen stays open until Resume, taken in its sixth pass";
}

TEST_F(CampaignTest, GivingUpKeepsTheLevelItEndedIn)
{
    writeLevel(kSecondLevel, kLevelNotWonAtOnce);
    testOnRedraw([&] {
        pressKeysThroughScenes();
        if (savedLevel() == kSecondLevel) testHoldKey(kKey1, true);
    });
    testing::internal::CaptureStdout();
    StartGame();
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    const std::optional<Progress> saved = readProgress();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->level, 1u);
    EXPECT_EQ(saved->ammo, 100);
    EXPECT_EQ(saved->direction.x, -1.0);
    EXPECT_EQ(saved->difficulty, Difficulty::Normal);
}

// Continue plays from the saved level without the opening scenes, the first level included, and on to the
// closing scenes, which remove the file.
TEST_F(CampaignTest, ContinuePlaysOnFromTheSavedLevel)
{
    for (size_t level = 0; level < std::size(kCampaign); ++level) {
        Progress progress;
        progress.level = level;
        progress.ammo = 40;
        ASSERT_TRUE(writeProgress(progress));
        testOnRedraw(pressKeysThroughScenes);
        testing::internal::CaptureStdout();
        ContinueGame();
        const std::string out = testing::internal::GetCapturedStdout();
        std::vector<std::string> expected = {std::string("Continuing at ") + kCampaign[level].map};
        expected.insert(expected.end(), std::size(kCampaign) - level, "Map Loaded");
        expected.insert(expected.end(), {"playing cutscenes 7 to 19", "Dancing Dorv ", "Playing credits "});
        EXPECT_EQ(linesStartingWith(out, kCampaignMarks), expected);
        EXPECT_FALSE(std::filesystem::exists(progressFilePath())) << kCampaign[level].map;
    }
}

// The saved ammunition, facing and difficulty are what the level begins with: the file written as it begins is
// the file continued from. The saved difficulty holds whatever the game would otherwise choose.
TEST_F(CampaignTest, ContinueRestoresWhatWasCarried)
{
    writeLevel(kSecondLevel, kLevelNotWonAtOnce);
    const std::string text = "# QUORVANE 3D writes this file as each level of the campaign begins, for the title's "
                             "Continue.\nlevel = " +
                             kSecondLevel +
                             "\nammo = 57\ndirection = 0.6, -0.8\nplane = -0.528, -0.396\n"
                             "difficulty = hard\n";
    writeTextFile(progressFilePath(), text);
    testHoldKey(kKey1, true);
    testing::internal::CaptureStdout();
    ContinueGame();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(linesStartingWith(out, kCampaignMarks),
              (std::vector<std::string>{"Continuing at " + kSecondLevel, "Map Loaded"}));
    std::string left, failure;
    ASSERT_TRUE(readTextFile(progressFilePath(), left, failure)) << failure;
    EXPECT_EQ(left, text);
}

// On the title: the Continue button, clicked, and the key C only while the file can be used. A broken file is
// named once as the title opens and left as it is.
TEST_F(CampaignTest, TheTitleOffersContinueOnlyForAUsableFile)
{
    struct Case {
        bool usable;
        bool byKey; // else by a click on the button
    };
    for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        const bool usable = c.usable;
        const bool byKey = c.byKey;
        Progress progress;
        progress.level = std::size(kCampaign) - 1;
        ASSERT_TRUE(writeProgress(progress));
        if (!usable) writeTextFile(progressFilePath(), "level = NoSuchLevel\n");
        bool shown = !usable;
        bool shownAfter = true;
        int titlePasses = 0;
        testOnRedraw([&] {
            if (readPixel(10, 10) != kTitleColor) {
                pressKeysThroughScenes();
                return;
            }
            ++titlePasses;
            if (titlePasses == 1) {
                shown = readPixel(kContinueX, kContinueY) == kContinueColor;
                if (byKey) testPushKeyPress(kKeyC);
                else testPushMouseRelease(kContinueX, kContinueY);
            } else if (titlePasses == 3) {
                shownAfter = readPixel(kContinueX, kContinueY) == kContinueColor;
                testPushMouseRelease(620, 440); // Exit
            }
        });
        testing::internal::CaptureStdout();
        DisplayMenu();
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string named = progressFilePath() + ": line 1: no level \"NoSuchLevel\" in the campaign; ignored";
        SCOPED_TRACE(byKey ? "the key C" : "a click on Continue");
        if (usable) {
            EXPECT_TRUE(shown);
            EXPECT_EQ(linesStartingWith(out, kCampaignMarks),
                      (std::vector<std::string>{"Continuing at " + kLastLevel, "Map Loaded",
                                                "playing cutscenes 7 to 19", "Dancing Dorv ", "Playing credits "}));
            EXPECT_FALSE(shownAfter) << "the finished campaign removed the file";
        } else {
            EXPECT_FALSE(shown);
            EXPECT_FALSE(shownAfter);
            EXPECT_EQ(linesStartingWith(out, kCampaignMarks), std::vector<std::string>{});
            EXPECT_EQ(linesStartingWith(out, {progressFilePath()}), std::vector<std::string>{named});
            EXPECT_TRUE(std::filesystem::exists(progressFilePath()));
        }
    }
}

// A data folder that cannot be made: each level says once that its progress was not saved, and the campaign
// plays on to its end.
TEST_F(CampaignTest, TheCampaignPlaysOnWhenItsProgressCannotBeSaved)
{
    writeTextFile("not-a-folder", "a file");
    const std::string previous = std::getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", (mDir.path() + "/not-a-folder/data").c_str(), 1);
    testOnRedraw(pressKeysThroughScenes);
    testing::internal::CaptureStdout();
    StartGame();
    const std::string out = testing::internal::GetCapturedStdout();
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
    const std::vector<std::string> marks = linesStartingWith(out, kCampaignMarks);
    ASSERT_EQ(marks.size(), 10u) << out;
    for (const size_t notSaved : {1, 3, 5}) EXPECT_EQ(marks[notSaved].rfind("Progress not saved: ", 0), 0u);
    EXPECT_EQ(marks.back(), "Playing credits ");
}

// The campaign never moves the player before the first level, so the table's first start (which the level tools
// use) must be where the player is set up.
TEST_F(CampaignTest, TheFirstLevelStartsWhereThePlayerIsSetUp)
{
    Game game(800, 600);
    testing::internal::CaptureStdout();
    game.RunGame();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.world().mPlayer.getPosition().x, kCampaign[0].startX);
    EXPECT_EQ(game.world().mPlayer.getPosition().y, kCampaign[0].startY);
}

using CampaignDeathTest = CampaignTest;

// The campaign's own waits read no keys: the skip key's second (a first level with a marker left, so that it is
// not won at once) and the half second between levels (every level empty). A request to close the window ends
// the program during either with status 1 within a tenth of a second. Play draws no frame before either wait: the
// request comes once the clock has gone on a while past the last picture shown.
TEST_F(CampaignDeathTest, ClosingTheWindowDuringTheCampaignsWaitsEndsItAtOnce)
{
    for (const bool skipping : {true, false}) {
        EXPECT_EXIT(
            {
                reportCloseDelayAtExit();
                if (skipping) {
                    writeLevel(kFirstLevel, TestGrid().ring(1).floorAndCeiling(9, 2).enemy(4, 4, 18));
                    testHoldKey(kKey2, true);
                }
                testOnRedraw([] {
                    closeWindowAt(getTicks() + 300);
                    pressKeysThroughScenes();
                });
                testing::internal::CaptureStdout();
                StartGame();
                std::exit(3);
            },
            ::testing::ExitedWithCode(1), kEndedWithinATenth)
            << (skipping ? "the skip key's wait" : "the wait between levels");
    }
}

} // namespace
