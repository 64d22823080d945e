#include "Character/Boss.h"
#include "Game/GameFixture.h"

// A boss level with the boss at (15.5, 15.5), the clock running virtually.
class BossStepTest : public GameTest {
protected:
    BossStepTest()
    {
        placePlayer(25.5, 15.5, -1, 0);
        testing::internal::CaptureStdout();
        TestGrid().ring(1).enemy(15, 15, 8).build(world.mMap);
        game->LoadEnemies("BOSS");
        testing::internal::GetCapturedStdout();
    }

    // Kills the boss and steps ticks until the level is won; returns how many that took.
    int ticksToWinAfterKill(Boss& boss)
    {
        boss.TakeDamage(50);
        for (int tick = 1; tick <= 1000; ++tick)
            if (stepTick()) return tick;
        return -1;
    }
};

TEST_F(BossStepTest, TheFrameInWhichTheDeathSequenceEndsRemovesTheBossAndWins)
{
    Boss* const boss = world.mpBoss;
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(stepTick());
    EXPECT_EQ(ticksToWinAfterKill(*boss), 4 * 61)
        << "three death frames, each 61 ticks after the one before, and the end";
    EXPECT_EQ(world.mpBoss, nullptr);
    EXPECT_EQ(world.mNumEnemies, 0);
    EXPECT_TRUE(world.mObjects.isEmpty());
    stepTick(); // with the boss gone the step does nothing
}

TEST_F(BossStepTest, AnEnemyScannedAfterTheBossIsNeverTakenForIt)
{
    Enemy* const guard = addEnemy(eSpider, 20.5, 20.5); // in front of the boss, as a later scan would put it
    Boss* const boss = world.mpBoss;
    ASSERT_EQ(world.mObjects[1], boss);
    boss->TakeDamage(20);
    stepTick();
    EXPECT_EQ(boss->getStage(), 2);
    EXPECT_NE(boss->getTexture(), nerd) << "the boss shows a hurt face";
    EXPECT_EQ(guard->getTexture(), spider);

    boss->TakeDamage(30);
    for (int tick = 0; tick < 600 && world.mpBoss != nullptr; ++tick) EXPECT_FALSE(stepTick());
    EXPECT_EQ(world.mpBoss, nullptr);
    EXPECT_EQ(world.mNumEnemies, 1);
    ASSERT_EQ(world.mObjects.size(), 1 + world.mNumProjectiles);
    EXPECT_EQ(world.mObjects[0], guard);
}

TEST_F(BossStepTest, NoBossStepOutsideTheBossLevel)
{
    world.mIsBossLevel = false;
    Boss* const boss = world.mpBoss;
    for (int tick = 0; tick < 1200; ++tick) game->CheckBoss();
    EXPECT_EQ(boss->getTexture(), nerd);
}
