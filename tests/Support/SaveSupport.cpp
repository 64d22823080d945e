/*
 * Replays a demo's first level in a separate game and takes a snapshot from the redraw hook when
 * the wanted tick is on screen.
 */
#include "Support/SaveSupport.h"

#include "Game/Game.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <optional>

SaveGame saveOfShippedDemo(const std::string& level, int tick)
{
    const std::string folder = QUORVANE_GAME_DIR;
    Demo demo;
    EXPECT_EQ(readDemoFile(folder + "/demos/" + level + ".demo", demo), "");
    Game game(800, 600);
    testing::internal::CaptureStdout();
    game.RunGame();
    std::optional<SaveGame> saved;
    game.setDemoPlayback(&demo.levels.at(0), true);
    testOnRedraw([&] {
        // A tick can be redrawn more than once; the first redraw's snapshot is kept.
        if (!saved && game.world().mTick == tick) saved = game.Snapshot();
    });
    game.Play(folder + "/Maps/" + level + ".txt", DorvSong);
    // The hook refers to this function's locals, so it must go before they do.
    testOnRedraw({});
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(saved.has_value()) << level << " never showed tick " << tick;
    return saved.value_or(SaveGame());
}
