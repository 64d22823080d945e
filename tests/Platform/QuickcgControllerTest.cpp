#include "Support/VirtualPad.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The key presses waiting for a screen, in order.
std::vector<int> takeKeyPresses()
{
    std::vector<int> keys;
    Event event;
    while (pollEvent(event))
        if (event.kind == EventKind::KeyPress) keys.push_back(event.key);
    return keys;
}

class QuickcgControllerTest : public ::testing::Test {
protected:
    QuickcgControllerTest() { testClearEvents(); }
    ~QuickcgControllerTest() override { testClearEvents(); }
};

} // namespace

// Plugged in, read, pulled out and plugged in again while the game runs: a controller counts while it is there,
// and with none everything reads as at rest.
TEST_F(QuickcgControllerTest, FoundWhenPluggedInAndForgottenWhenPulledOut)
{
    EXPECT_EQ(controllerCount(), 0);
    for (int round = 0; round < 2; ++round) {
        VirtualPad pad;
        EXPECT_EQ(controllerCount(), 1) << round;
        pad.setAxis(ControllerAxis::RightX, 1.0f);
        pad.setAxis(ControllerAxis::LeftY, -0.5f);
        pad.setAxis(ControllerAxis::RightTrigger, 1.0f);
        pad.setButton(ControllerButton::LeftStick, true);
        readControllers();
        EXPECT_FLOAT_EQ(controllerAxis(ControllerAxis::RightX), 1.0f);
        EXPECT_NEAR(controllerAxis(ControllerAxis::LeftY), -0.5f, 0.001f);
        EXPECT_FLOAT_EQ(controllerAxis(ControllerAxis::RightTrigger), 1.0f);
        EXPECT_FLOAT_EQ(controllerAxis(ControllerAxis::LeftTrigger), 0.0f) << "a released trigger rests at 0";
        EXPECT_TRUE(controllerButtonDown(ControllerButton::LeftStick));
        EXPECT_FALSE(controllerButtonDown(ControllerButton::A));

        pad.unplug();
        EXPECT_EQ(controllerCount(), 0) << round;
        EXPECT_FLOAT_EQ(controllerAxis(ControllerAxis::RightX), 0.0f);
        EXPECT_FALSE(controllerButtonDown(ControllerButton::LeftStick));
    }
}

// Every button is a press for a screen once per press; those that stand for keys are also held as those keys.
TEST_F(QuickcgControllerTest, ButtonsAreTheKeysScreensUnderstand)
{
    struct Case {
        ControllerButton button;
        int key;
    };
    const Case cases[] = {
        {ControllerButton::DpadUp, kKeyUp},
        {ControllerButton::DpadDown, kKeyDown},
        {ControllerButton::DpadLeft, kKeyLeft},
        {ControllerButton::DpadRight, kKeyRight},
        {ControllerButton::A, kKeyReturn},
        {ControllerButton::B, kKeyEscape},
        {ControllerButton::Start, kKeyEscape},
        {ControllerButton::Back, kKeyTab},
        {ControllerButton::X, 0},
        {ControllerButton::Y, 0},
        {ControllerButton::LeftShoulder, kKeyPageUp},
        {ControllerButton::RightShoulder, kKeyPageDown},
        {ControllerButton::LeftStick, 0},
    };
    VirtualPad pad;
    for (const Case& c : cases) {
        pad.setButton(c.button, true);
        EXPECT_EQ(takeKeyPresses(), std::vector<int>{c.key}) << static_cast<int>(c.button);
        EXPECT_EQ(takeKeyPresses(), std::vector<int>{}) << "held is still one press";
        EXPECT_TRUE(c.key == 0 || keyDown(c.key)) << c.key;
        pad.setButton(c.button, false);
        takeKeyPresses();
        EXPECT_FALSE(c.key != 0 && keyDown(c.key)) << c.key;
    }
}

// A flick of the left stick is one arrow press in its main direction; the next waits for the stick to come back
// near the middle. A small push does nothing.
TEST_F(QuickcgControllerTest, StickFlicksAreArrowPresses)
{
    struct Step {
        float x, y;
        std::vector<int> presses;
    };
    const Step steps[] = {
        {0.4f, 0.0f, {}},         {0.9f, 0.2f, {kKeyRight}}, {1.0f, 0.0f, {}},          {0.4f, 0.0f, {}},
        {0.8f, 0.0f, {}},         {0.0f, 0.0f, {}},          {-0.3f, -0.7f, {kKeyUp}},  {0.0f, 0.1f, {}},
        {0.2f, 0.6f, {kKeyDown}}, {0.0f, 0.0f, {}},          {-0.6f, 0.0f, {kKeyLeft}},
    };
    VirtualPad pad;
    for (const Step& step : steps) {
        pad.setAxis(ControllerAxis::LeftX, step.x);
        pad.setAxis(ControllerAxis::LeftY, step.y);
        EXPECT_EQ(takeKeyPresses(), step.presses) << step.x << ", " << step.y;
    }
    EXPECT_FALSE(keyDown(kKeyLeft)) << "a stick is never a held arrow key: in play it walks and turns";
}
