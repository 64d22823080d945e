/*
 * Checks what ends a level and what pickups do on the way there. CheckPickup and CheckWin are
 * called directly where one rule is tested, and stepFrame runs whole frames with keys held through
 * the test hooks, returning true once the level is won.
 */
#include "Game/GameFixture.h"

TEST_F(GameTest, APickupWithinHalfACellHealsFiveWithNoUpperLimit)
{
    struct PickupCase {
        double distance;
        bool taken;
    };
    const PickupCase cases[] = {{0.49, true}, {0.51, false}, {0.0, true}};
    for (const PickupCase& c : cases) {
        placePlayer(10.5, 10.5, -1, 0);
        game->mPlayer.setHealth(100);
        addPickup(10.5 + c.distance, 10.5);
        game->CheckPickup();
        EXPECT_EQ(game->mPlayer.getHealth(), c.taken ? 105 : 100) << c.distance;
        EXPECT_EQ(game->mObjects.size(), c.taken ? 0 : 1) << c.distance;
        // Drops the pickup that was out of reach, which would otherwise be counted in the next
        // case.
        game->mObjects.clear();
    }
}

TEST_F(GameTest, StandingOnTwoPickupsTakesBoth)
{
    placePlayer(10.5, 10.5, -1, 0);
    game->mPlayer.setHealth(40);
    addEnemy(eSpider, 3.5, 3.5); // enemies before the pickups are passed over
    addPickup(10.5, 10.5);
    addPickup(10.6, 10.5);
    addPickup(20.5, 20.5);
    game->CheckPickup();
    EXPECT_EQ(game->mPlayer.getHealth(), 50);
    ASSERT_EQ(game->mObjects.size(), 2);
    // Both pickups taken were neighbours in the list, so removing the first must not make the walk
    // skip the second.
    EXPECT_NE(dynamic_cast<Enemy*>(game->mObjects[0]), nullptr);
    EXPECT_EQ(game->mObjects[1]->getPosition().x, 20.5);
}

TEST_F(GameTest, ALevelIsWonOnlyWhenEveryPickupIsTakenToo)
{
    placePlayer(10.5, 10.5, -1, 0);
    addPickup(8.5, 10.5);
    EXPECT_FALSE(stepFrame()) << "no enemy is left, but a pickup still lies there";
    testHoldKey(kKeyW, true);
    bool won = false;
    // The pickup is 2 cells ahead and is taken within half a cell; at 4.5 / 60 a tick that is
    // about 20 ticks, well inside the limit.
    for (int frame = 0; frame < 60 && !won; ++frame) won = stepFrame();
    EXPECT_TRUE(won);
    EXPECT_EQ(game->mPlayer.getHealth(), 105);
}

TEST_F(GameTest, TheQuitKeyEndsTheLevel)
{
    addEnemy(eSpider, 3.5, 3.5);
    EXPECT_FALSE(stepFrame());
    EXPECT_FALSE(game->mQuit);
    testHoldKey(kKey1, true);
    EXPECT_FALSE(stepFrame()) << "quitting is no win";
    EXPECT_TRUE(game->mQuit);
}

TEST_F(GameTest, TheSkipKeyWinsAnyLevelAfterASecond)
{
    const VirtualClock clock(5000);
    addEnemy(eSpider, 3.5, 3.5);
    testHoldKey(kKey2, true);
    // The bug is still alive, so the win comes from the key alone, and CheckWin itself moves the
    // clock on by 1000 ms.
    EXPECT_TRUE(game->CheckWin());
    EXPECT_EQ(getTicks(), 6000ul);
}
