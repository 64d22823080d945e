#include "Character/Boss.h"
#include "Game/GameFixture.h"

// A boss level with the boss at (15.5, 15.5), the clock running virtually.
class BossStepTest : public GameTest {
protected:
    BossStepTest() : clock(100000)
    {
        placePlayer(25.5, 15.5, -1, 0);
        testing::internal::CaptureStdout();
        TestGrid().ring(1).enemy(15, 15, 8).build(game->mMap);
        game->LoadEnemies("BOSS");
        testing::internal::GetCapturedStdout();
    }

    // Kills the boss and steps frames of 1/60 s until the level is won; returns the seconds that took.
    double secondsToWinAfterKill(Boss& boss)
    {
        boss.TakeDamage(50);
        const unsigned long start = getTicks();
        for (int frame = 0; frame < 1000; ++frame) {
            clock.advance(16);
            if (stepFrame()) return (getTicks() - start) / 1000.0;
        }
        return -1.0;
    }

    VirtualClock clock;
};

TEST_F(BossStepTest, TheFrameInWhichTheDeathSequenceEndsRemovesTheBossAndWins)
{
    Boss* const boss = game->mpBoss;
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(stepFrame());
    const double seconds = secondsToWinAfterKill(*boss);
    EXPECT_GT(seconds, 3.0) << "three death frames, each more than a second after the one before";
    EXPECT_LT(seconds, 4.1);
    EXPECT_EQ(game->mpBoss, nullptr);
    EXPECT_EQ(game->mNumEnemies, 0);
    EXPECT_TRUE(game->mObjects.isEmpty());
    stepFrame(); // with the boss gone the step does nothing
}

TEST_F(BossStepTest, AnEnemyScannedAfterTheBossIsNeverTakenForIt)
{
    Enemy* const guard = addEnemy(eSpider, 20.5, 20.5); // in front of the boss, as a later scan would put it
    Boss* const boss = game->mpBoss;
    ASSERT_EQ(game->mObjects[1], boss);
    boss->TakeDamage(20);
    stepFrame();
    EXPECT_EQ(boss->getStage(), 2);
    EXPECT_NE(boss->getTexture(), nerd) << "the boss shows a hurt face";
    EXPECT_EQ(guard->getTexture(), spider);

    boss->TakeDamage(30);
    for (int frame = 0; frame < 600 && game->mpBoss != nullptr; ++frame) {
        clock.advance(16);
        EXPECT_FALSE(stepFrame());
    }
    EXPECT_EQ(game->mpBoss, nullptr);
    EXPECT_EQ(game->mNumEnemies, 1);
    ASSERT_EQ(game->mObjects.size(), 1 + game->mNumProjectiles);
    EXPECT_EQ(game->mObjects[0], guard);
}

TEST_F(BossStepTest, NoBossStepOutsideTheBossLevel)
{
    game->mIsBossLevel = false;
    Boss* const boss = game->mpBoss;
    clock.advance(20000);
    game->CheckBoss();
    EXPECT_EQ(boss->getTexture(), nerd);
}
