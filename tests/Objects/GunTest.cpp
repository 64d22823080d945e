/*
 * Drives a gun by two separate clocks: update() ticks, which decide when it may fire again, and
 * animate() calls, which step its texture. Each test gets a fresh gun, and the fixture's helpers
 * advance the first clock or record the textures shown by the second.
 */
#include "Objects/Gun.h"

#include <gtest/gtest.h>

#include <vector>

class GunTest : public ::testing::Test {
protected:
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) mGun.update();
    }
    // The texture shown after each of `calls` animate() calls, as the frame loop drives it.
    std::vector<int> run(int calls)
    {
        std::vector<int> shown;
        for (int i = 0; i < calls; ++i) {
            if (mGun.isShooting()) mGun.animate();
            shown.push_back(mGun.getCurrentTexture());
        }
        return shown;
    }
    // Expands {texture, count} pairs into one entry per call: {{0, 3}, {1, 1}} becomes 0, 0, 0, 1.
    static std::vector<int> repeat(std::initializer_list<std::pair<int, int>> runs)
    {
        std::vector<int> result;
        for (const auto& [texture, count] : runs) result.insert(result.end(), count, texture);
        return result;
    }

    Gun mGun{150, 275, 2, 1000, 0};
};

TEST_F(GunTest, CadenceIsThirtyTicksWhateverTheShotDelayAndAResetGunIsReady)
{
    EXPECT_TRUE(mGun.canShoot()) << "a new gun fires at once";
    ticks(10);
    mGun.shoot();
    ticks(29);
    EXPECT_FALSE(mGun.canShoot());
    ticks(1);
    EXPECT_TRUE(mGun.canShoot());

    mGun.shoot();
    ticks(3);
    EXPECT_FALSE(mGun.canShoot());
    mGun.Reset();
    EXPECT_TRUE(mGun.canShoot());
    EXPECT_FALSE(mGun.isShooting());
}

TEST_F(GunTest, ScreenPositionAndTexturesOfAnIdleGun)
{
    EXPECT_EQ(mGun.getScreenPos().x, 150);
    EXPECT_EQ(mGun.getScreenPos().y, 275);
    EXPECT_EQ(mGun.getDamage(), 2);
    EXPECT_EQ(mGun.getCurrentTexture(), 0);
    EXPECT_EQ(mGun.getDefaultTexture(), 0);
    EXPECT_FALSE(mGun.isShooting());
}

TEST_F(GunTest, FirstShotShowsFiveDefaultFramesThenEachAnimationFrameForFive)
{
    for (int frame : {1, 2, 3}) mGun.addAnimationFrame(frame);
    ticks(30);
    mGun.shoot();
    // The texture changes on calls 6, 11 and 16; call 21 finds no frame left, goes back to the
    // default and ends the shot.
    EXPECT_EQ(run(21), repeat({{0, 5}, {1, 5}, {2, 5}, {3, 5}, {0, 1}}));
    EXPECT_FALSE(mGun.isShooting());

    ticks(30);
    mGun.shoot();
    EXPECT_EQ(run(16), repeat({{1, 5}, {2, 5}, {3, 5}, {0, 1}}));
    EXPECT_FALSE(mGun.isShooting());
}

TEST_F(GunTest, ShootingDuringAnAnimationRestartsItAtTheDefaultTexture)
{
    for (int frame : {1, 2, 3}) mGun.addAnimationFrame(frame);
    ticks(30);
    mGun.shoot();
    run(12); // now in the second animation frame
    EXPECT_EQ(mGun.getCurrentTexture(), 2);
    // No tick has passed since the last shot, so shoot() itself does not wait for canShoot(). It
    // resets the texture but not the call count: after 12 calls the next change still falls on
    // call 16, leaving three calls at 0.
    mGun.shoot();
    EXPECT_TRUE(mGun.isShooting());
    EXPECT_EQ(mGun.getCurrentTexture(), 0);
    EXPECT_EQ(run(4), repeat({{0, 3}, {1, 1}}));
}

TEST_F(GunTest, AGunWithoutFramesEndsItsAnimationAtOnce)
{
    ticks(30);
    mGun.shoot();
    // By the sixth call, where a first frame would appear, the shot is over.
    const std::vector<int> shown = run(6);
    EXPECT_EQ(shown, repeat({{0, 6}}));
    EXPECT_FALSE(mGun.isShooting());
}
