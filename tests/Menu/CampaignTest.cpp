#include "Menu/Menu.h"

#include "Cutscene/StoryFixtures.h"
#include "Game/Game.h"
#include "Menu/Campaign.h"
#include "HelperClasses/HelperFunctions.h"
#include "Support/TestSupport.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace {

const ColorRGB kTitleColor(230, 0, 230);
const std::vector<std::string> kCampaignMarks = {"playing cutscenes", "Map Loaded", "Dancing Dorv", "Playing credits"};

// Three levels with nothing in them (each is won in its first frame), the title picture and the songs of the
// title and the scene runs.
class CampaignTest : public ::testing::Test {
protected:
    CampaignTest()
    {
        const TestGrid empty = TestGrid().ring(1).floorAndCeiling(9, 2);
        for (const char* level : {"QV1", "QV2", "QVBOSS"}) writeLevel(level, empty);
        writePng(kTitleImageFile, 800, 600, [](int, int) { return 0xFF000000u | RGBtoINT(kTitleColor); });
        writeSilentWav("Music/CallMe8bit.wav", 200);
        writeStorySongs();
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
    EXPECT_EQ(linesStartingWith(out, kCampaignMarks),
              (std::vector<std::string>{"playing cutscenes 1 to 6", "Map Loaded", "Map Loaded", "Map Loaded",
                                        "playing cutscenes 7 to 19", "Dancing Dorv ", "Playing credits "}));
}

// Quitting the first level skips the other levels and the closing scenes; the title screen comes back with its
// song.
TEST_F(CampaignTest, QuittingALevelEndsTheCampaignAndTheTitleSongReturns)
{
    testHoldKey(kKey1, true);
    bool leftTitle = false;
    bool songBack = false;
    int titlePassesSinceReturn = 0;
    testOnRedraw([&] {
        const bool onTitle = readPixel(10, 10) == kTitleColor;
        if (!leftTitle && onTitle) {
            leftTitle = true;
            testPushMouseRelease(170, 440); // Start
        } else if (!onTitle) {
            pressKeysThroughScenes();
        } else if (++titlePassesSinceReturn == 3) {
            waitForSoundStarts();
            songBack = Mix_PlayingMusic() != 0;
            testPushMouseRelease(620, 440); // Exit
        }
    });
    testing::internal::CaptureStdout();
    DisplayMenu();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(linesStartingWith(out, kCampaignMarks),
              (std::vector<std::string>{"playing cutscenes 1 to 6", "Map Loaded"}));
    EXPECT_TRUE(songBack);
}

// The campaign never moves the player before the first level, so the table's first start (which the level tools
// use) must be where the player is set up.
TEST_F(CampaignTest, TheFirstLevelStartsWhereThePlayerIsSetUp)
{
    Game game(800, 600);
    testing::internal::CaptureStdout();
    game.RunGame();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.mPlayer.getPosition().x, kCampaign[0].startX);
    EXPECT_EQ(game.mPlayer.getPosition().y, kCampaign[0].startY);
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
                    writeLevel("QV1", TestGrid().ring(1).floorAndCeiling(9, 2).enemy(4, 4, 18));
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
