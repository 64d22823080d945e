// A long run of the real play loop, for the sanitizers and valgrind to watch (./test.sh --sanitize runs it under
// LeakSanitizer): thousands of frames of a level whose bugs fire all the time, with the pause screen opened and
// closed, the player walking, turning and spraying. In every build it shows that nothing piles up: the object
// list never holds more than the level's objects and the shots that can be in flight.
#include "Game/Game.h"
#include "Menu/Pause.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

static constexpr int kSoakFrames = 2000;
static constexpr int kPauseEvery = 250; // frames between two openings of the pause screen
static constexpr int kWalkPhase = 90;   // frames of walking, then as many of standing
static constexpr int kTurnPhase = 200;  // frames of turning, then as many of looking ahead
static constexpr int kWallRow = 18;     // a wall across the level, between the player and the crowd

TEST(SoakTest, ThousandsOfFramesOfFireAndPausesLeaveNothingBehind)
{
    const ScratchDir dir;
    const VirtualClock clock(100000);
    testReleaseAllKeys();
    const auto game = std::make_unique<Game>(800, 600);
    game->setPauseScreen(ShowPauseScreen);
    testing::internal::CaptureStdout();
    game->LoadTextures();
    game->InitPlayer();
    game->world().mPlayer.setAmmo(100);

    // The crowd's shots all end on the wall; two cockroaches on the player's side hit him now and then.
    TestGrid grid;
    grid.ring(1).floorAndCeiling(9, 2);
    for (int j = 1; j < kMapSize - 1; ++j) grid.wall(kWallRow, j, 3);
    for (int i = 3; i < kWallRow - 2; i += 3)
        for (int j = 2; j < kMapSize - 2; j += 3) grid.enemy(i, j, 1 + (i + j) % 7);
    grid.enemy(23, 8, 1).enemy(23, 22, 1).enemy(25, 15, 49);
    writeLevel("Soak", grid);

    int frame = 0;
    int pausePasses = 0;
    int pauses = 0;
    int mostObjects = 0;
    testOnRedraw([&] {
        if (game->world()
                .mPause) { // Escape is let go on the pause screen's first pass and pressed again on its second
            if (pausePasses++ == 0) ++pauses;
            testHoldKey(kKeyEscape, false);
            if (pausePasses == 2) testPushKeyPress(kKeyEscape);
            return;
        }
        pausePasses = 0;
        mostObjects = std::max(mostObjects, game->world().mObjects.size());
        ++frame;
        testHoldKey(kKeyEscape, frame % kPauseEvery == 0);
        testHoldKey(kKeyW, (frame / kWalkPhase) % 2 == 0);
        testHoldKey(kKeyLeft, (frame / kTurnPhase) % 2 == 1);
        testHoldKey(kKeyLCtrl, true);
        testHoldKey(kKey1, frame >= kSoakFrames);
    });
    game->Play("Soak", DorvSong);
    testOnRedraw({});
    testReleaseAllKeys();
    testing::internal::GetCapturedStdout();

    const int enemiesAtStart = 2 + ((kWallRow - 2 - 3 + 2) / 3) * ((kMapSize - 2 - 2 + 2) / 3);
    EXPECT_GE(frame, kSoakFrames) << "the level ran to the quit key";
    EXPECT_TRUE(game->mQuit);
    EXPECT_FALSE(game->world().mPlayer.isDead());
    EXPECT_EQ(pauses, kSoakFrames / kPauseEvery) << "the last opening comes with the quit key, which ends the level "
                                                    "once the pause screen closes";
    EXPECT_LE(mostObjects, 2 * enemiesAtStart + 1) << "each bug has at most one shot in flight at a time";
    EXPECT_LT(game->world().mPlayer.getAmmo(), 100) << "the player sprayed";
    // How the level stood as it ended: given up, with the crowd behind its wall, the marker never reached, and the
    // player hurt by the two on his side but alive.
    const DemoLevelEnd& end = game->levelEnd();
    EXPECT_GT(end.tick, kSoakFrames) << "every picture ran at least its tick";
    EXPECT_GT(end.bugs, enemiesAtStart / 2);
    EXPECT_LT(end.bugs, enemiesAtStart) << "the spray killed some of them";
    EXPECT_EQ(end.markers, 1);
    EXPECT_GT(end.health, 0);
    EXPECT_LT(end.health, 100);
}
