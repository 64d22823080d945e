/*
 * Drives the flight of enemy shots one CheckHit call at a time and checks where they end: in the
 * player, in a wall, or still flying. addShot builds the fixture's shots, and each test then reads
 * the outcome from the player's health, the shot counter and the object list. The tests that loop
 * over cases empty the list by hand, because the world is shared between their rounds.
 */
#include "Game/GameFixture.h"

// Shots placed by hand behind the enemies, as the enemy fire appends them.
class ShotFlightTest : public GameTest {
protected:
    ShotFlightTest() { placePlayer(15.5, 15.5, -1, 0); }

    Projectile* addShot(double x, double y, double dirX, double dirY, int damage = 5, double speed = 1.0 / 3.0)
    {
        Projectile* const shot = new Projectile(x, y, dirX, dirY, speed, damage, breakpoint);
        world.mObjects.insertAtEnd(shot);
        // The counter rises with each insertion because CheckHit moves nothing while it is zero,
        // whatever the list holds.
        ++world.mNumProjectiles;
        return shot;
    }
};

TEST_F(ShotFlightTest, NothingMovesWhileNoShotIsCounted)
{
    Projectile* const shot = addShot(5.5, 5.5, 1, 0);
    world.mNumProjectiles = 0;
    game->CheckHit();
    EXPECT_EQ(shot->getPosition().x, 5.5);
}

TEST_F(ShotFlightTest, AShotHitsThePlayerWhenItsStepEndsWithin0Point6)
{
    struct DistanceCase {
        double distanceAfterStep;
        bool hit;
    };
    const DistanceCase cases[] = {{0.55, true}, {0.65, false}, {0.0, true}};
    for (const DistanceCase& c : cases) {
        world.mPlayer.setHealth(100);
        // Starts one full step short: for 0.55 the shot begins at x = 14.617, moves 1/3 and ends
        // at 14.95.
        addShot(15.5 - c.distanceAfterStep - 1.0 / 3.0, 15.5, 1, 0);
        game->CheckHit();
        EXPECT_EQ(world.mPlayer.getHealth(), c.hit ? 95 : 100) << c.distanceAfterStep;
        EXPECT_EQ(world.mNumProjectiles, c.hit ? 0 : 1) << c.distanceAfterStep;
        world.mObjects.clear();
        world.mNumProjectiles = 0;
    }
}

TEST_F(ShotFlightTest, TwoShotsReachingThePlayerTogetherBothHurtAndBothGo)
{
    addPickup(3.5, 3.5);
    // Both shots end 0.167 from the player, so 5 and 7 come off together. They are neighbours in
    // the list, which tests removing two in a row.
    addShot(15.0, 15.5, 1, 0, 5);
    addShot(15.5, 16.0, 0, -1, 7);
    Projectile* const far = addShot(5.5, 5.5, 1, 0);
    game->CheckHit();
    EXPECT_EQ(world.mPlayer.getHealth(), 88);
    EXPECT_EQ(world.mNumProjectiles, 1);
    ASSERT_EQ(world.mObjects.size(), 2);
    EXPECT_EQ(world.mObjects[1], far);
    EXPECT_NEAR(far->getPosition().x, 5.5 + 1.0 / 3.0, 1e-12) << "the shot behind the removed ones moved once";
}

TEST_F(ShotFlightTest, WallsStopShotsBeforeTheyReachThePlayer)
{
    // A wall cell right in front of the player: the shot's step ends inside it, within 0.6 of him.
    for (const int wallCode : {1, -1}) { // a negative code lets rays through, but not shots
        TestGrid().ring(1).wall(14, 15, wallCode).build(world.mMap);
        world.mPlayer.setPosition(15.1, 15.5);
        // The step ends at x = 14.733, only 0.367 from the player, so full health shows the wall
        // is tested first.
        addShot(14.4, 15.5, 1, 0);
        game->CheckHit();
        EXPECT_EQ(world.mNumProjectiles, 0) << wallCode;
        EXPECT_EQ(world.mPlayer.getHealth(), 100) << wallCode;
        world.mObjects.clear();
    }
}

TEST_F(ShotFlightTest, OnTheBossLevelShotsFollowThePlayer)
{
    world.mIsBossLevel = true;
    Projectile* const shot = addShot(5.5, 15.5, 1, 0, 10, 0.1);
    for (int frame = 0; frame < 20; ++frame) game->CheckHit();
    world.mPlayer.setPosition(15.5, 25.5); // he steps aside; the shot turns after him
    for (int frame = 0; frame < 10; ++frame) game->CheckHit();
    ASSERT_EQ(world.mNumProjectiles, 1);
    // A zero cross product means both vectors lie on one line; the later hit shows the shot flies
    // towards him.
    const Vector2<double> toPlayer = world.mPlayer.getPosition() - shot->getPosition();
    EXPECT_NEAR(shot->getDirection().x * toPlayer.y - shot->getDirection().y * toPlayer.x, 0.0, 1e-9)
        << "the shot points at the player";
    EXPECT_LT(ticksUntilNoShotIsLeft(), 1000);
    EXPECT_EQ(world.mPlayer.getHealth(), 90);
}

TEST_F(ShotFlightTest, OnOrdinaryLevelsShotsFlyStraightPastAPlayerWhoSteppedAside)
{
    addShot(5.5, 15.5, 1, 0);
    world.mPlayer.setPosition(15.5, 25.5);
    // After 70 steps the shot is at 28.83, and the 71st takes it to 29.17, inside the ring.
    EXPECT_EQ(ticksUntilNoShotIsLeft(), 71) << "from x = 5.5 to the ring at x = 29";
    EXPECT_EQ(world.mPlayer.getHealth(), 100);
}
