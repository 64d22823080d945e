// Demos recorded by earlier builds keep playing: a demo of the first format, as the game wrote it before the world
// was a value of its own, replays to its recorded end with every check alike, checked with that format's hash.
#include "Game/Demo.h"
#include "Game/Game.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const std::string kFixtures = QUORVANE_SOURCE_DIR "/tests/fixtures/";

// Plays the demo's one level, timed; the game afterwards.
std::unique_ptr<Game> replay(const Demo& demo)
{
    auto game = std::make_unique<Game>(800, 600);
    testing::internal::CaptureStdout();
    game->InitPlayer();
    game->setDemoPlayback(&demo.levels.at(0), true);
    game->Play(kFixtures + "Maps/OneBug.txt", DorvSong);
    game->setDemoPlayback(nullptr, false);
    testing::internal::GetCapturedStdout();
    return game;
}

} // namespace

TEST(DemoFormatsTest, AFirstFormatDemoPlaysToItsEndWithEveryCheckAlike)
{
    testUseVirtualClock(100000);
    Demo demo;
    ASSERT_EQ(readDemoFile(kFixtures + "Demos/OneBug-format1.demo", demo), "");
    ASSERT_EQ(demo.levels.size(), 1u);
    ASSERT_GE(demo.levels[0].checks.size(), 3u) << "the fixture checks the state three times";
    const auto game = replay(demo);
    EXPECT_EQ(game->levelEnd(), demo.levels[0].end);
    EXPECT_EQ(game->firstDifferingCheck(), -1);

    // The checks are really compared: one changed is found at its tick.
    demo.levels[0].checks[1].state ^= 1;
    EXPECT_EQ(replay(demo)->firstDifferingCheck(), demo.levels[0].checks[1].tick);
    testUseRealClock();
}
