#include "Game/GameFixture.h"
#include "Platform/quickcg_test_hooks.h"

#include <vector>

// The player at (20.5, 10.5) looks down the x axis towards smaller x, the gun ready.
class ShootingTest : public GameTest {
protected:
    ShootingTest() { placePlayer(20.5, 10.5, -1, 0); }

    // The trigger held, as the tick's input says.
    void holdTrigger()
    {
        testHoldKey(kKeyLCtrl, true);
        takeInput();
    }
    void readyGun() { world.mPlayer.getCurrentGun().Reset(); }
};

TEST_F(ShootingTest, HoldingCtrlFiresAtTheGunsCadenceNotEveryTick)
{
    testHoldKey(kKeyRCtrl, true);
    takeInput();
    for (int tick = 0; tick < 120; ++tick) game->CheckShoot();
    // Shots at ticks 0, 30, 60 and 90: two a second.
    EXPECT_EQ(world.mPlayer.getAmmo(), 96);
    game->CheckShoot();
    EXPECT_EQ(world.mPlayer.getAmmo(), 95);
}

TEST_F(ShootingTest, TheSprayHitsAnEnemyUnderTheCrosshairWithinRange)
{
    struct RangeCase {
        double enemyX;
        bool under;
        bool hit;
    };
    const RangeCase cases[] = {
        {13.5, true, true},   // 7.0 cells: squared distance 49
        {13.4, true, false},  // 7.1 cells: 50.41
        {17.5, false, false}, // not under the crosshair this frame
    };
    for (const RangeCase& c : cases) {
        Enemy* const spider = addEnemy(eSpider, c.enemyX, 10.5);
        underCrosshair(spider, c.under);
        holdTrigger();
        readyGun();
        game->CheckShoot();
        testReleaseAllKeys();
        EXPECT_EQ(spider->getHealth(), c.hit ? 8 : 10) << c.enemyX << " under " << c.under;
        EXPECT_EQ(world.mPlayer.getAmmo(), 99) << "a shot costs one unit, hit or miss";
        world.mObjects.clear();
        world.mNumEnemies = 0;
        world.mPlayer.setAmmo(100);
    }
}

TEST_F(ShootingTest, OneShotDamagesEveryEnemyUnderTheCrosshairAndRemovesTheDead)
{
    Enemy* const spider = addEnemy(eSpider, 14.5, 10.5);
    Enemy* const cockroach = addEnemy(eCockroach, 17.5, 10.5); // in front of the list and of the spider
    addPickup(3.5, 3.5);
    underCrosshair(spider);
    underCrosshair(cockroach);
    holdTrigger();
    game->CheckShoot();
    ASSERT_EQ(world.mNumEnemies, 1);
    EXPECT_EQ(world.mObjects.size(), 2);
    EXPECT_EQ(world.mObjects[0], spider) << "the spider moved up into the cockroach's place and was hit too";
    EXPECT_EQ(spider->getHealth(), 8);
}

TEST_F(ShootingTest, AKillGivesHalfTheEnemysFullHealthInAmmunitionCappedAt100)
{
    struct AmmoCase {
        int ammoBefore;
        int ammoAfter;
        bool killed;
    };
    const AmmoCase cases[] = {{50, 52, true}, {99, 99, true}, {1, 3, true}, {0, 0, false}};
    for (const AmmoCase& c : cases) {
        Enemy* const enemy = addEnemy(eWasp, 15.5, 10.5);
        enemy->setMaxHealth(6);
        enemy->setHealth(1);
        underCrosshair(enemy);
        world.mPlayer.setAmmo(c.ammoBefore);
        holdTrigger();
        readyGun();
        game->CheckShoot();
        testReleaseAllKeys();
        EXPECT_EQ(world.mPlayer.getAmmo(), c.ammoAfter) << c.ammoBefore;
        EXPECT_EQ(world.mNumEnemies, c.killed ? 0 : 1) << c.ammoBefore;
        world.mObjects.clear();
        world.mNumEnemies = 0;
    }
}

TEST_F(ShootingTest, WithoutAmmunitionTheTriggerIsSilentButTheSprayAnimationFinishes)
{
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    world.mPlayer.setAmmo(1);
    holdTrigger();
    game->CheckShoot();
    EXPECT_EQ(world.mPlayer.getAmmo(), 0);
    EXPECT_TRUE(sounds.started(sounds[Spray]));
    Gun& gun = world.mPlayer.getCurrentGun();
    EXPECT_TRUE(gun.isShooting());

    sounds.reset();
    int frames = 1;
    while (gun.isShooting() && frames < 100) {
        game->CheckShoot();
        ++frames;
    }
    EXPECT_EQ(frames, 21) << "the first spray's animation runs its 21 frames";
    EXPECT_EQ(gun.getCurrentTexture(), Raid);
    EXPECT_EQ(sounds.startedCount(), 0);
    EXPECT_EQ(world.mPlayer.getAmmo(), 0);
}

// The spray hits what the frame's picture shows under the crosshair: the rules' aim, then the trigger. The player
// looks along -x from (10.5, y); a bug at depth d spans 600 / d columns around its centre, and larger y lies to the
// right on screen. A wall cell nearer than a sprite always hides at least the sprite's width, so no wall can hide
// only a sprite's middle.
TEST_F(ShootingTest, TheSprayHitsABugWhereverItsSpriteIsDrawnUnderTheCrosshairButNeverThroughAWall)
{
    struct Bug {
        double x, y;
        bool hit;
    };
    struct PoseCase {
        const char* what;
        double y;         // the player's
        int wallX, wallY; // one wall cell, or -1
        std::vector<Bug> bugs;
    };
    const PoseCase cases[] = {
        {"a wall hides the right part", 15.9, 8, 16, {{6.5, 15.9, true}}},
        {"a wall hides the left part", 15.1, 8, 14, {{6.5, 15.1, true}}},
        {"the crosshair on the hidden part", 15.9, 8, 15, {{6.5, 16.4, false}}},
        {"the crosshair on a wall in front", 15.5, 8, 15, {{6.5, 15.5, false}}},
        {"two bugs in a row", 15.5, -1, -1, {{8.5, 15.5, true}, {5.5, 15.5, true}}},
        {"two in a row, the far one's right part hidden", 15.9, 8, 16, {{9.5, 15.9, true}, {6.5, 15.9, true}}},
    };
    for (const PoseCase& c : cases) {
        TestGrid grid;
        grid.ring(1);
        if (c.wallX >= 0) grid.wall(c.wallX, c.wallY, 1);
        grid.build(world.mMap);
        placePlayer(10.5, c.y, -1, 0);
        std::vector<Enemy*> spiders;
        for (const Bug& bug : c.bugs) spiders.push_back(addEnemy(eSpider, bug.x, bug.y));
        game->UpdateAim();
        holdTrigger();
        readyGun();
        game->CheckShoot();
        testReleaseAllKeys();
        for (size_t i = 0; i < c.bugs.size(); ++i)
            EXPECT_EQ(spiders[i]->getHealth(), c.bugs[i].hit ? 8 : 10) << c.what << ", bug " << i;
        world.mObjects.clear();
        world.mNumEnemies = 0;
    }
}
