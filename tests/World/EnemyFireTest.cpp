#include "Game/GameFixture.h"
#include "Platform/quickcg_test_hooks.h"

#include <cmath>

namespace {

Projectile* shotAt(Game& game, int index)
{
    return dynamic_cast<Projectile*>(game.world().mObjects[index]);
}

} // namespace

TEST_F(GameTest, EveryEnemyFiresOnItsSecondFrameThenEvery87Frames)
{
    placePlayer(20.5, 10.5, -1, 0);
    addEnemy(eWasp, 5.5, 10.5);
    addEnemy(eWorm, 20.5, 4.5); // in front of the list
    addPickup(3.5, 3.5);

    game->CheckShoot();
    EXPECT_EQ(world.mNumProjectiles, 0);
    game->CheckShoot();
    ASSERT_EQ(world.mNumProjectiles, 2);
    ASSERT_EQ(world.mObjects.size(), 5) << "shots go to the end, behind the pickup";

    // In list order: the worm's shot, then the wasp's; each aimed at the player, with its enemy's damage.
    struct ShotCase {
        int index;
        double x, y, dirX, dirY;
        int damage;
    };
    const ShotCase cases[] = {{3, 20.5, 4.5, 0, 1, 3}, {4, 5.5, 10.5, 1, 0, 5}};
    for (const ShotCase& c : cases) {
        const Projectile* const shot = shotAt(*game, c.index);
        ASSERT_NE(shot, nullptr) << c.index;
        EXPECT_EQ(shot->getPosition().x, c.x) << c.index;
        EXPECT_EQ(shot->getPosition().y, c.y) << c.index;
        EXPECT_DOUBLE_EQ(shot->getDirection().x, c.dirX) << c.index;
        EXPECT_DOUBLE_EQ(shot->getDirection().y, c.dirY) << c.index;
        EXPECT_DOUBLE_EQ(shot->getSpeed(), 1.0 / 3.0) << c.index;
        EXPECT_EQ(shot->getDamage(), c.damage) << c.index;
        EXPECT_EQ(shot->getTexture(), breakpoint) << c.index;
    }

    for (int frame = 1; frame <= 86; ++frame) game->CheckShoot();
    EXPECT_EQ(world.mNumProjectiles, 2);
    game->CheckShoot();
    EXPECT_EQ(world.mNumProjectiles, 4);
}

TEST_F(GameTest, ShotsOnTheBossLevelAreSlow)
{
    world.mIsBossLevel = true;
    placePlayer(20.5, 10.5, -1, 0);
    addEnemy(eSpider, 5.5, 10.5);
    game->CheckShoot();
    game->CheckShoot();
    ASSERT_EQ(world.mNumProjectiles, 1);
    EXPECT_DOUBLE_EQ(shotAt(*game, 1)->getSpeed(), 0.1);
}

TEST_F(GameTest, AStraightShotEndsWhereItCutsTheCornerOfTheWallCellItsLineMeets)
{
    // The line from the enemy to the player passes the corner (8, 8) just above it, going towards +x and -y:
    // it touches wall cell (8, 8), while the shot's steps jump from cell (7, 8) straight to the open (8, 7).
    TestGrid().ring(1).wall(8, 8, 1).build(world.mMap);
    placePlayer(12.5, 3.51, -1, 0);
    addEnemy(eCockroach, 5.5, 10.51);
    game->CheckShoot();
    game->CheckShoot();
    game->CheckHit(); // the first step, in the frame the shot was fired
    ASSERT_EQ(world.mNumProjectiles, 1);
    for (int step = 2; step <= 10; ++step) game->CheckHit();
    ASSERT_EQ(world.mNumProjectiles, 1);
    const Vector2<double> before = shotAt(*game, 1)->getPosition();
    EXPECT_EQ(static_cast<int>(before.x), 7);
    EXPECT_EQ(static_cast<int>(before.y), 8);
    game->CheckHit();
    EXPECT_EQ(world.mNumProjectiles, 0);
    EXPECT_EQ(world.mPlayer.getHealth(), 100);
}

TEST_F(GameTest, AShotWithNoWallAheadFliesUntilTheGridsEdge)
{
    TestGrid().build(world.mMap); // no ring: the line meets no wall inside the grid
    placePlayer(20.5, 10.5, -1, 0);
    addEnemy(eCockroach, 10.5, 10.5);
    game->CheckShoot();
    game->CheckShoot();
    world.mPlayer.setPosition(20.5, 15.5); // the player steps aside
    EXPECT_EQ(ticksUntilNoShotIsLeft(), 59)
        << "from x = 10.5 at a third of a cell per frame, the shot leaves the grid at x = 30";
    EXPECT_EQ(world.mPlayer.getHealth(), 100);
}

TEST_F(GameTest, AnEnemyStandingOnThePlayerFiresAShotThatVanishesHarmlessly)
{
    placePlayer(10.5, 10.5, -1, 0);
    addEnemy(eSpider, 10.5, 10.5);
    game->CheckShoot();
    game->CheckShoot();
    ASSERT_EQ(world.mNumProjectiles, 1);
    EXPECT_TRUE(std::isnan(shotAt(*game, 1)->getDirection().x));
    game->CheckHit();
    EXPECT_EQ(world.mNumProjectiles, 0);
    EXPECT_EQ(world.mPlayer.getHealth(), 100);
}

TEST(EnemyFire, APlayerWithNoGunCannotSprayButIsStillShotAt)
{
    const auto game = std::make_unique<Game>(800, 600);
    World& world = game->world();
    world.mPlayer.setPosition(10.5, 10.5);
    world.mPlayer.setAmmo(10);
    world.mObjects.insertAtFront(new Enemy(eSpider, 5.5, 10.5, game->sounds()));
    world.mNumEnemies = 1;
    testHoldKey(kKeyLCtrl, true);
    game->CheckShoot();
    game->CheckShoot();
    testReleaseAllKeys();
    EXPECT_EQ(world.mPlayer.getAmmo(), 10);
    EXPECT_EQ(world.mNumProjectiles, 1);
}
