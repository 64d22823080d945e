#include "Game/Game.h"

#include "Cutscene/StoryFixtures.h"
#include "Objects/Pickup.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A player who dies ends the level with the game-over scenes, and the campaign stops. A level that is also
// emptied in that frame counts as won instead, and the next level begins with the player alive.
TEST(GameOverTest, DeathPlaysTheGameOverScenesAndQuits)
{
    struct DeathCase {
        bool levelEmptied; // the marker that keeps the level from being won goes in the frame the player dies
        bool gameOver;
    };
    for (const DeathCase c : {DeathCase{false, true}, DeathCase{true, false}}) {
        ScreenTestGuard guard;
        ScratchDir dir;
        // The marker far from the player keeps the level from being won at once.
        writeLevel("QV1", TestGrid().ring(1).floorAndCeiling(9, 2).enemy(2, 2, 49));
        writeStorySongs();
        const auto game = std::make_unique<Game>(800, 600);
        testing::internal::CaptureStdout();
        game->RunGame();
        testing::internal::GetCapturedStdout();
        // Between the first frame and the second: the rules of the second find the player dead.
        int frames = 0;
        testOnRedraw([&] {
            if (++frames != 1) return;
            game->world().mPlayer.TakeDamage(1000);
            if (c.levelEmptied) game->world().mObjects.clear();
        });

        const unsigned long start = getTicks();
        testing::internal::CaptureStdout();
        game->Play("QV1", DorvSong);
        const std::string out = testing::internal::GetCapturedStdout();
        testOnRedraw({});
        const std::vector<std::string> gameOverRun = {"playing cutscenes 20 to 33"};
        EXPECT_EQ(linesStartingWith(out, {"playing cutscenes"}), c.gameOver ? gameOverRun : std::vector<std::string>{})
            << out;
        EXPECT_EQ(game->mQuit, c.gameOver);
        EXPECT_EQ(game->levelEnd().markers, c.levelEmptied ? 0 : 1);
        // GAMEOVER1 to 3: 59, 59 and 40 characters of 20 ms, then 2000 ms each; GAMEOVER4: 3000 + 2000;
        // GAMEOVER5: 33 characters, then 2000.
        const unsigned long scenesMs = 1180 + 2000 + 1180 + 2000 + 800 + 2000 + 5000 + 660 + 2000;
        const unsigned long lasted = getTicks() - start;
        if (c.gameOver) {
            EXPECT_GE(lasted, scenesMs) << "the scenes ran their course";
        }
        EXPECT_LT(lasted, c.gameOver ? scenesMs + 100 : 100);
        if (c.gameOver) continue;

        // The design kept the dead flag into the next level, which then ended at once with the game-over scenes.
        testOnRedraw([&] { testHoldKey(kKey1, true); });
        testing::internal::CaptureStdout();
        game->Play("QV1", DorvSong);
        const std::string next = testing::internal::GetCapturedStdout();
        testOnRedraw({});
        testReleaseAllKeys();
        EXPECT_EQ(linesStartingWith(next, {"playing cutscenes"}), std::vector<std::string>{}) << next;
        EXPECT_FALSE(game->world().mPlayer.isDead());
        EXPECT_EQ(game->world().mPlayer.getHealth(), 100);
    }
}

} // namespace
