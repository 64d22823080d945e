#include "Game/GameFixture.h"
#include "Platform/quickcg_test_hooks.h"

#include <cmath>
#include <initializer_list>

namespace {

struct KeyCase {
    std::initializer_list<int> keys;
    double dx, dy; // expected step from (10.5, 10.5) facing (-1, 0) in a frame of 0.1 s
};

constexpr double kWalk = 0.45; // 4.5 cells per second for 0.1 s
constexpr double kRun = kWalk * 1.75;
constexpr double kDiagonal = kWalk / 1.4142135623730951;

} // namespace

TEST_F(GameTest, KeysWalkStrafeAndRunAtTheSameSpeedInEveryDirection)
{
    const KeyCase cases[] = {
        {{kKeyW}, -kWalk, 0},
        {{kKeyUp}, -kWalk, 0},
        {{kKeyS}, kWalk, 0},
        {{kKeyDown}, kWalk, 0},
        {{kKeyA}, 0, -kWalk}, // left of the view: the camera plane points to +y
        {{kKeyD}, 0, kWalk},
        {{kKeyW, kKeyS}, 0, 0},
        {{kKeyA, kKeyD}, 0, 0},
        {{kKeyW, kKeyA}, -kDiagonal, -kDiagonal},
        {{kKeyW, kKeyLShift}, -kRun, 0},
        {{kKeyD, kKeyRShift}, 0, kRun},
        {{kKeyLShift}, 0, 0},
    };
    for (const KeyCase& c : cases) {
        placePlayer(10.5, 10.5, -1, 0);
        for (const int key : c.keys) testHoldKey(key, true);
        world.mFrameTime = 0.1;
        takeInput();
        game->UpdateMovement();
        testReleaseAllKeys();
        EXPECT_NEAR(playerX(), 10.5 + c.dx, 1e-6) << "first key " << *c.keys.begin() << ", " << c.keys.size();
        EXPECT_NEAR(playerY(), 10.5 + c.dy, 1e-6) << "first key " << *c.keys.begin() << ", " << c.keys.size();
    }
}

TEST_F(GameTest, EachTickWalksASixtiethOfASecondUpToTheWall)
{
    TestGrid().ring(1).wall(8, 10, 1).build(world.mMap);
    placePlayer(10.5, 10.5, -1, 0);
    testHoldKey(kKeyW, true);
    stepTick();
    EXPECT_NEAR(playerX(), 10.5 - 4.5 / 60, 1e-9);
    for (int tick = 0; tick < 120; ++tick) stepTick();
    EXPECT_GE(playerX(), 9.075) << "the player stops at the wall instead of going through it";
    EXPECT_EQ(static_cast<int>(playerX()), 9);
}

TEST_F(GameTest, ThePlayerNeverLeavesTheInnerGridEvenWhereTheRingIsOpen)
{
    TestGrid().build(world.mMap); // no walls at all
    struct EdgeCase {
        double x, y, dirX, dirY;
    };
    const EdgeCase cases[] = {
        {1.3, 15.5, -1, 0}, {28.7, 15.5, 1, 0}, {15.5, 1.3, 0, -1}, {15.5, 28.7, 0, 1}, {1.3, 1.3, -1, -1}};
    for (const EdgeCase& c : cases) {
        placePlayer(c.x, c.y, c.dirX, c.dirY);
        testHoldKey(kKeyW, true);
        testHoldKey(kKeyLShift, true);
        for (int tick = 0; tick < 60; ++tick) stepTick();
        testReleaseAllKeys();
        EXPECT_GE(playerX(), 1.0) << c.x << "," << c.y;
        EXPECT_LT(playerX(), 29.0) << c.x << "," << c.y;
        EXPECT_GE(playerY(), 1.0) << c.x << "," << c.y;
        EXPECT_LT(playerY(), 29.0) << c.x << "," << c.y;
    }
}

TEST_F(GameTest, AWallAheadIsProbedAndThePlayerSlidesAlongIt)
{
    // A wall along x = 9 (cells (9, y)), the player just in front of it.
    TestGrid grid;
    grid.ring(1);
    for (int y = 1; y < 29; ++y) grid.wall(9, y, 1);
    grid.build(world.mMap);

    struct SlideCase {
        double x, y, dirX, dirY;
        bool run;
        double endX, endY;
    };
    const double slide = 0.1 / 1.4142135623730951; // the along-wall component of a 45-degree unit direction
    const SlideCase cases[] = {
        // Face-on: 0.05 cells from the wall is refused (the 0.075 probe enters it), and nothing slides.
        {10.2, 10.5, -1, 0, false, 10.2, 10.5},
        // At 45 degrees the player slides 0.1 times the along-wall component, running or not.
        {10.1, 10.5, -1, -1, false, 10.1, 10.5 - slide},
        {10.1, 10.5, -1, -1, true, 10.1, 10.5 - slide},
        {10.1, 10.5, -1, 1, false, 10.1, 10.5 + slide},
        // Walking away from the wall is free.
        {10.1, 10.5, 1, 0, false, 10.1 + 0.15, 10.5},
    };
    for (const SlideCase& c : cases) {
        placePlayer(c.x, c.y, c.dirX, c.dirY);
        testHoldKey(kKeyW, true);
        if (c.run) testHoldKey(kKeyLShift, true);
        world.mFrameTime = 0.15 / 4.5; // a walking step of 0.15 cells
        takeInput();
        game->UpdateMovement();
        testReleaseAllKeys();
        EXPECT_NEAR(playerX(), c.endX, 1e-6) << c.x << "," << c.y << " dir " << c.dirX << "," << c.dirY;
        EXPECT_NEAR(playerY(), c.endY, 1e-6) << c.x << "," << c.y << " dir " << c.dirX << "," << c.dirY;
    }
}

TEST_F(GameTest, CornersDecideTheSlide)
{
    struct CornerCase {
        const char* name;
        TestGrid grid;
        double endX, endY;
    };
    // The player at (10.05, 10.05) walks diagonally towards (-1, -1).
    const double slide = 0.1 / 1.4142135623730951;
    const CornerCase cases[] = {
        {"a lone corner post stops him", TestGrid().ring(1).wall(9, 9, 1), 10.05, 10.05},
        {"an inner corner with its diagonal walled stops him",
         TestGrid().ring(1).wall(9, 9, 1).wall(9, 10, 1).wall(10, 9, 1), 10.05, 10.05},
        {"an inner corner with its diagonal open lets him through it",
         TestGrid().ring(1).wall(9, 10, 1).wall(10, 9, 1), 10.05 - slide, 10.05 - slide},
        {"a wall on one side lets him slide along it", TestGrid().ring(1).wall(9, 9, 1).wall(9, 10, 1), 10.05,
         10.05 - slide},
    };
    for (const CornerCase& c : cases) {
        c.grid.build(world.mMap);
        placePlayer(10.05, 10.05, -1, -1);
        testHoldKey(kKeyW, true);
        world.mFrameTime = 0.01; // the step ends at (10.018, 10.018), its probes reaching into the cells around
        takeInput();
        game->UpdateMovement();
        testReleaseAllKeys();
        EXPECT_NEAR(playerX(), c.endX, 1e-6) << c.name;
        EXPECT_NEAR(playerY(), c.endY, 1e-6) << c.name;
    }
}

TEST_F(GameTest, ArrowsTurnTheViewAndPointerMotionDoublesTheTurn)
{
    // The pointer's motion in each tick of the case.
    struct TurnCase {
        std::initializer_list<int> keys;
        int motionX;
        int ticks;
        double angle; // counter-clockwise, radians
    };
    const TurnCase cases[] = {
        {{kKeyLeft}, 0, 6, 0.25},
        {{kKeyRight}, 0, 6, -0.25},
        {{kKeyLeft, kKeyRight}, 0, 6, -0.25},
        {{kKeyLeft}, 4, 6, 0.5},
        {{kKeyRight}, -4, 3, -0.25},
        {{}, 500, 6, 0.0}, // the pointer alone never turns the view
    };
    for (const TurnCase& c : cases) {
        placePlayer(10.5, 10.5, -1, 0);
        world.mPlayer.setCameraPlane(0.0, 0.66);
        for (const int key : c.keys) testHoldKey(key, true);
        for (int tick = 0; tick < c.ticks; ++tick) {
            takeInput(c.motionX);
            game->UpdateRotation();
        }
        testReleaseAllKeys();
        const Vector2<double> dir = world.mPlayer.getDirection();
        const Vector2<double> plane = world.mPlayer.getCameraPlane();
        EXPECT_NEAR(dir.x, -std::cos(c.angle), 1e-9) << c.angle;
        EXPECT_NEAR(dir.y, -std::sin(c.angle), 1e-9) << c.angle;
        EXPECT_NEAR(plane.x, -0.66 * std::sin(c.angle), 1e-9) << c.angle;
        EXPECT_NEAR(plane.y, 0.66 * std::cos(c.angle), 1e-9) << c.angle;
    }
}
