#include "Game/ControllerInput.h"

#include "Game/GameFixture.h"
#include "Support/VirtualPad.h"
#include "Platform/quickcg_test_hooks.h"

#include <cmath>

namespace {

constexpr int kTurnTicks = 6;      // a tenth of a second
constexpr double kFullTurn = 0.25; // radians in kTurnTicks: the arrow keys' 2.5 per second
constexpr double kWalk = 0.45;     // cells in a step of 0.1 s
constexpr double kRun = kWalk * 1.75;

// The view's angle, counter-clockwise from +x.
double viewAngle(const Game& game)
{
    const Vector2<double> dir = game.world().mPlayer.getDirection();
    return std::atan2(dir.y, dir.x);
}

class ControllerPlayTest : public GameTest {
protected:
    ~ControllerPlayTest() override { mPad.centre(); }
    VirtualPad mPad;
};

} // namespace

// The right stick turns: nothing inside the dead zone, then in proportion up to the arrow keys' speed at full tilt,
// with the mouse's doubling as the keys have it. An arrow key held wins over the stick.
TEST_F(ControllerPlayTest, TheRightStickTurnsInProportionUpToTheKeysSpeed)
{
    struct Case {
        float stick;
        int key;
        int mouse;   // the pointer's motion in every tick
        double turn; // counter-clockwise, radians in kTurnTicks
    };
    const Case cases[] = {
        {0.0f, 0, 0, 0.0},
        {0.1f, 0, 0, 0.0},
        {-0.2f, 0, 0, 0.0},
        {0.6f, 0, 0, -kFullTurn / 2},
        {-0.6f, 0, 0, kFullTurn / 2},
        {1.0f, 0, 0, -kFullTurn},
        {-1.0f, 0, 0, kFullTurn},
        {1.0f, 0, 1, -2 * kFullTurn},
        {0.6f, kKeyLeft, 0, kFullTurn},
        {0.0f, kKeyRight, 0, -kFullTurn},
    };
    for (const Case& c : cases) {
        placePlayer(10.5, 10.5, 1, 0);
        mPad.setAxis(ControllerAxis::RightX, c.stick);
        readControllers();
        if (c.key != 0) testHoldKey(c.key, true);
        for (int tick = 0; tick < kTurnTicks; ++tick) {
            takeInput(c.mouse);
            game->UpdateRotation();
        }
        testReleaseAllKeys();
        EXPECT_NEAR(viewAngle(*game), c.turn, 1e-3) << c.stick << " key " << c.key << " mouse " << c.mouse;
    }
}

// The left stick walks and strafes at the keys' one speed, in the direction it points, once it is out of its
// round dead zone; its click runs.
TEST_F(ControllerPlayTest, TheLeftStickWalksAtTheKeysSpeedPastItsDeadZone)
{
    struct Case {
        float x, y;
        bool click;
        double dx, dy; // from (10.5, 10.5) facing (-1, 0); the view's left is -y
    };
    const double diagonal = kWalk / std::sqrt(2.0);
    const Case cases[] = {
        {0.0f, -1.0f, false, -kWalk, 0}, {0.0f, -0.3f, false, -kWalk, 0},
        {0.0f, -0.15f, false, 0, 0},     {0.14f, 0.14f, false, 0, 0},
        {0.0f, 1.0f, false, kWalk, 0},   {1.0f, 0.0f, false, 0, kWalk},
        {-0.5f, 0.0f, false, 0, -kWalk}, {0.7f, -0.7f, false, -diagonal, diagonal},
        {0.0f, -1.0f, true, -kRun, 0},   {0.0f, 0.0f, true, 0, 0},
    };
    for (const Case& c : cases) {
        placePlayer(10.5, 10.5, -1, 0);
        mPad.setAxis(ControllerAxis::LeftX, c.x);
        mPad.setAxis(ControllerAxis::LeftY, c.y);
        mPad.setButton(ControllerButton::LeftStick, c.click);
        readControllers();
        world.mFrameTime = 0.1;
        takeInput();
        game->UpdateMovement();
        EXPECT_NEAR(playerX(), 10.5 + c.dx, 1e-3) << c.x << "," << c.y << " click " << c.click;
        EXPECT_NEAR(playerY(), 10.5 + c.dy, 1e-3) << c.x << "," << c.y << " click " << c.click;
    }
}

// The right trigger sprays once pulled past half way.
TEST_F(ControllerPlayTest, TheRightTriggerSpraysPastHalfWay)
{
    for (const float pull : {0.0f, 0.4f, 0.6f, 1.0f}) {
        world.mPlayer.setAmmo(100);
        mPad.setAxis(ControllerAxis::RightTrigger, pull);
        readControllers();
        for (int tick = 0; tick < 30; ++tick) stepTick();
        EXPECT_EQ(world.mPlayer.getAmmo() < 100, pull > 0.5f) << pull;
    }
}

// The dead zone's edge is where turning starts from nothing, and full tilt is full speed.
TEST(ControllerInputTest, TheDeadZoneRescalesFromItsEdge)
{
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.2f, 0.0f}, {-0.2f, 0.0f}, {0.21f, 0.0125f},
                                             {0.6f, 0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}};
    for (const auto& [stick, share] : cases) EXPECT_NEAR(pastDeadZone(stick), share, 1e-5) << stick;
}
