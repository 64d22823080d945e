/*
 * Drives the gun through CheckShoot, one call standing for one frame, with time moved by hand
 * through a virtual clock. The tests place enemies, set whether each is drawn and at which column,
 * hold Ctrl and then read health, ammunition, the object list and the sounds. Cases that share one
 * game object must undo what they changed, since ammunition, objects and the enemy count carry
 * over.
 */
#include "Game/GameFixture.h"

// The player at (20.5, 10.5) looks down the x axis towards smaller x, the clock well past the gun's first
// cadence.
class ShootingTest : public GameTest {
protected:
    ShootingTest() : clock(100000) { placePlayer(20.5, 10.5, -1, 0); }

    void holdTrigger() { testHoldKey(kKeyLCtrl, true); }

    VirtualClock clock;
};

TEST_F(ShootingTest, HoldingCtrlFiresAtTheGunsCadenceNotEveryFrame)
{
    // The right Ctrl key is held here and the left one in holdTrigger, so both triggers are
    // covered.
    testHoldKey(kKeyRCtrl, true);
    // After a shot, 31 frames make 496 ms, which is too soon; the 32nd makes 512 and fires.
    for (int frame = 0; frame < 120; ++frame) { // 1.92 s at 16 ms a frame
        game->CheckShoot();
        clock.advance(16);
    }
    // Shots at 0, 512, 1024 and 1536 ms: each more than 500 ms after the one before.
    EXPECT_EQ(game->mPlayer.getAmmo(), 96);
}

TEST_F(ShootingTest, TheSprayHitsAnEnemyUnderTheCrosshairWithinRange)
{
    struct RangeCase {
        double enemyX;
        bool visible;
        int cameraX;
        bool hit;
    };
    const RangeCase cases[] = {
        {13.5, true, 0, true},    // 7.0 cells: squared distance 49
        {13.4, true, 0, false},   // 7.1 cells: 50.41
        {17.5, false, 0, false},  // not drawn this frame
        {17.5, true, 1, false},   // drawn, but one column off the crosshair (a wall hides the rest)
    };
    for (const RangeCase& c : cases) {
        Enemy* const spider = addEnemy(eSpider, c.enemyX, 10.5);
        underCrosshair(spider, c.visible, c.cameraX);
        holdTrigger();
        // Longer than the 500 ms cadence, so the previous case's shot cannot hold this one back.
        clock.advance(1000);
        game->CheckShoot();
        testReleaseAllKeys();
        EXPECT_EQ(spider->getHealth(), c.hit ? 8 : 10) << c.enemyX << " visible " << c.visible << " x " << c.cameraX;
        EXPECT_EQ(game->mPlayer.getAmmo(), 99) << "a shot costs one unit, hit or miss";
        // The enemy count is a separate field from the list, so both are reset; spider must not be
        // used after this.
        game->mObjects.clear();
        game->mNumEnemies = 0;
        game->mPlayer.setAmmo(100);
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
    // An assertion that stops the test, because the lines below read the first object.
    ASSERT_EQ(game->mNumEnemies, 1);
    EXPECT_EQ(game->mObjects.size(), 2);
    EXPECT_EQ(game->mObjects[0], spider) << "the spider moved up into the cockroach's place and was hit too";
    EXPECT_EQ(spider->getHealth(), 8);
}

TEST_F(ShootingTest, AKillGivesHalfTheEnemysFullHealthInAmmunitionCappedAt100)
{
    struct AmmoCase {
        int ammoBefore;
        int ammoAfter;
        bool killed;
    };
    // The gain of 3 is added and capped before the shot is paid for: 50 + 3 - 1 = 52, while 99 + 3
    // is cut to 100 and leaves 99. With 0 no shot is fired, so the enemy lives.
    const AmmoCase cases[] = {{50, 52, true}, {99, 99, true}, {1, 3, true}, {0, 0, false}};
    for (const AmmoCase& c : cases) {
        Enemy* const enemy = addEnemy(eWasp, 15.5, 10.5);
        enemy->setMaxHealth(6);
        // A hit takes 2, so one shot kills.
        enemy->setHealth(1);
        underCrosshair(enemy);
        game->mPlayer.setAmmo(c.ammoBefore);
        holdTrigger();
        clock.advance(1000);
        game->CheckShoot();
        testReleaseAllKeys();
        EXPECT_EQ(game->mPlayer.getAmmo(), c.ammoAfter) << c.ammoBefore;
        EXPECT_EQ(game->mNumEnemies, c.killed ? 0 : 1) << c.ammoBefore;
        game->mObjects.clear();
        game->mNumEnemies = 0;
    }
}

TEST_F(ShootingTest, WithoutAmmunitionTheTriggerIsSilentButTheSprayAnimationFinishes)
{
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    game->mPlayer.setAmmo(1);
    holdTrigger();
    game->CheckShoot();
    EXPECT_EQ(game->mPlayer.getAmmo(), 0);
    EXPECT_TRUE(sounds.started(sounds[Spray]));
    Gun& gun = game->mPlayer.getCurrentGun();
    EXPECT_TRUE(gun.isShooting());

    // Forgets the first shot's sound, so the count below covers only the calls made without
    // ammunition.
    sounds.reset();
    // Starts at 1 because the call that fired already counts as a frame.
    int frames = 1;
    // The bound of 100 ends the loop even if the animation never does.
    while (gun.isShooting() && frames < 100) {
        // Each step outlasts the cadence with Ctrl still held, so only the lack of ammunition can
        // keep the gun silent.
        clock.advance(600);
        game->CheckShoot();
        ++frames;
    }
    EXPECT_EQ(frames, 21) << "the first spray's animation runs its 21 frames";
    EXPECT_EQ(gun.getCurrentTexture(), Raid);
    EXPECT_EQ(sounds.startedCount(), 0);
    EXPECT_EQ(game->mPlayer.getAmmo(), 0);
}
