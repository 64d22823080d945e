/*
 * Checks what CheckPickup takes from the floor and when a level ends. Each test places the player
 * and a few objects, then either calls one rule directly or runs whole ticks with stepTick, whose
 * result tells whether the level is won. Markers and enemies hold up the win, bottles do not, and
 * the quit key ends the level through mQuit without winning it.
 */
#include "Game/GameFixture.h"
#include "Objects/SprayBottle.h"
#include "Platform/quickcg_test_hooks.h"

namespace {

// Appended at the end of the list, so the order of the calls gives the index of each object.
SprayBottle* addBottle(Game& game, double x, double y)
{
    SprayBottle* const bottle = new SprayBottle(x, y, RaidBottle, 25);
    game.world().mObjects.insertAtEnd(bottle);
    return bottle;
}

} // namespace

TEST_F(GameTest, APickupWithinHalfACellHealsFiveWithNoUpperLimit)
{
    struct PickupCase {
        double distance;
        bool taken;
    };
    const PickupCase cases[] = {{0.49, true}, {0.51, false}, {0.0, true}};
    for (const PickupCase& c : cases) {
        placePlayer(10.5, 10.5, -1, 0);
        world.mPlayer.setHealth(100);
        addPickup(10.5 + c.distance, 10.5);
        game->CheckPickup();
        EXPECT_EQ(world.mPlayer.getHealth(), c.taken ? 105 : 100) << c.distance;
        EXPECT_EQ(world.mObjects.size(), c.taken ? 0 : 1) << c.distance;
        // A pickup out of reach is still in the list and would spoil the count of the next case.
        world.mObjects.clear();
    }
}

TEST_F(GameTest, StandingOnTwoPickupsTakesBoth)
{
    placePlayer(10.5, 10.5, -1, 0);
    world.mPlayer.setHealth(40);
    addEnemy(eSpider, 3.5, 3.5); // enemies before the pickups are passed over
    // The two within reach are neighbours in the list, so removing the first must not make the
    // same pass miss the second: 40 + 5 + 5 = 50.
    addPickup(10.5, 10.5);
    addPickup(10.6, 10.5);
    addPickup(20.5, 20.5);
    game->CheckPickup();
    EXPECT_EQ(world.mPlayer.getHealth(), 50);
    ASSERT_EQ(world.mObjects.size(), 2);
    EXPECT_NE(dynamic_cast<Enemy*>(world.mObjects[0]), nullptr);
    EXPECT_EQ(world.mObjects[1]->getPosition().x, 20.5);
}

TEST_F(GameTest, ALevelIsWonOnlyWhenEveryPickupIsTakenToo)
{
    placePlayer(10.5, 10.5, -1, 0);
    addPickup(8.5, 10.5);
    EXPECT_FALSE(stepTick()) << "no enemy is left, but a pickup still lies there";
    testHoldKey(kKeyW, true);
    bool won = false;
    // A tick walks 4.5 / 60 = 0.075 cells, so the 1.5 cells to the edge of reach take about 20
    // ticks; 60 leave ample room.
    for (int frame = 0; frame < 60 && !won; ++frame) won = stepTick();
    EXPECT_TRUE(won);
    EXPECT_EQ(world.mPlayer.getHealth(), 105);
}

// A bottle refills the can by 25 up to 100 with its sound; at 100 it stays where it lies, silent.
TEST_F(GameTest, ABottleRefillsTheCanUpTo100AndLiesOnWhileTheCanIsFull)
{
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    struct BottleCase {
        int ammoBefore, ammoAfter;
        double distance;
        bool taken;
    };
    // 80 + 25 is cut to 100, and at 99 the bottle is used up for a single unit. The health of 60
    // must not move, since a bottle does not heal.
    const BottleCase cases[] = {
        {0, 25, 0.0, true},   {50, 75, 0.49, true},   {80, 100, 0.0, true},
        {99, 100, 0.0, true}, {100, 100, 0.0, false}, {50, 50, 0.51, false},
    };
    for (const BottleCase& c : cases) {
        placePlayer(10.5, 10.5, -1, 0);
        world.mPlayer.setAmmo(c.ammoBefore);
        world.mPlayer.setHealth(60);
        addBottle(*game, 10.5 + c.distance, 10.5);
        game->CheckPickup();
        EXPECT_EQ(world.mPlayer.getAmmo(), c.ammoAfter) << c.ammoBefore << " at " << c.distance;
        EXPECT_EQ(world.mPlayer.getHealth(), 60) << c.ammoBefore;
        EXPECT_EQ(world.mObjects.size(), c.taken ? 0 : 1) << c.ammoBefore << " at " << c.distance;
        EXPECT_EQ(sounds.started(sounds[RaidPickup]), c.taken) << c.ammoBefore << " at " << c.distance;
        // Without the reset, the sound of a taken bottle would still count as started in the next
        // case.
        sounds.reset();
        world.mObjects.clear();
    }
}

TEST_F(GameTest, BottlesLeftLyingDoNotHoldUpTheWin)
{
    placePlayer(10.5, 10.5, -1, 0);
    world.mPlayer.setAmmo(100);
    addBottle(*game, 10.5, 10.5); // under his feet, but the can is full
    addBottle(*game, 20.5, 20.5);
    addPickup(20.5, 10.5);
    EXPECT_FALSE(stepTick()) << "a marker still lies there";
    // Index 2 is the marker, added after the two bottles.
    world.mObjects.deleteAt(2);
    EXPECT_TRUE(stepTick());
    EXPECT_EQ(world.mObjects.size(), 2);
}

TEST_F(GameTest, TheQuitKeyEndsTheLevel)
{
    // A living enemy keeps the level from being won at once, so the ticks below show the key
    // alone.
    addEnemy(eSpider, 3.5, 3.5);
    EXPECT_FALSE(stepTick());
    EXPECT_FALSE(game->mQuit);
    testHoldKey(kKey1, true);
    EXPECT_FALSE(stepTick()) << "quitting is no win";
    EXPECT_TRUE(game->mQuit);
}

TEST_F(GameTest, TheSkipKeyWinsAnyLevel)
{
    addEnemy(eSpider, 3.5, 3.5);
    testHoldKey(kKey2, true);
    // CheckWin is called without a tick, so the held key has to be taken in first.
    takeInput();
    EXPECT_TRUE(game->CheckWin());
}
