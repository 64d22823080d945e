#include "Settings/Controls.h"

#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <cmath>

class ControlsTest : public ::testing::Test {
protected:
    void TearDown() override { testReleaseAllKeys(); }
};

// The game's own keys, as it always had them.
TEST_F(ControlsTest, DefaultsAreTheGamesKeys)
{
    const KeyBindings keys = defaultKeyBindings();
    EXPECT_EQ(keysText(keys, Action::Forward), "W, Up");
    EXPECT_EQ(keysText(keys, Action::Back), "S, Down");
    EXPECT_EQ(keysText(keys, Action::StrafeLeft), "A");
    EXPECT_EQ(keysText(keys, Action::StrafeRight), "D");
    EXPECT_EQ(keysText(keys, Action::TurnLeft), "Left");
    EXPECT_EQ(keysText(keys, Action::TurnRight), "Right");
    EXPECT_EQ(keysText(keys, Action::Run), "Left Shift, Right Shift");
    EXPECT_EQ(keysText(keys, Action::Spray), "Left Ctrl, Right Ctrl");
    EXPECT_EQ(keysText(keys, Action::Map), "Tab");
    EXPECT_EQ(keysText(keys, Action::GiveUp), "1");
    EXPECT_EQ(keysText(keys, Action::SkipLevel), "2");
}

// Each action answers to its new key and no longer to the key it gave up.
TEST_F(ControlsTest, EveryActionAnswersToItsNewKeyAlone)
{
    const int newKeys[kActionCount] = {kKeyI, kKeyK, kKeyJ, kKeyL, kKeyU, kKeyO, kKeySpace,
                                       kKeyF, kKeyM, kKeyQ, kKeyE, kKeyZ, kKeyX, kKeyC};
    for (int i = 0; i < kActionCount; ++i) {
        const Action action = static_cast<Action>(i);
        KeyBindings keys = defaultKeyBindings();
        const int old = keys[i][0];
        ASSERT_TRUE(bindKey(keys, action, 0, newKeys[i])) << actionName(action);
        const Controls controls(keys, false, 10);
        testHoldKey(old, true);
        EXPECT_FALSE(controls.held(action)) << actionName(action) << " still answers to " << keyName(old);
        EXPECT_FALSE(controls.pressed(action)) << actionName(action);
        testHoldKey(old, false);
        testHoldKey(newKeys[i], true);
        EXPECT_TRUE(controls.held(action)) << actionName(action);
        EXPECT_TRUE(controls.pressed(action)) << actionName(action);
        EXPECT_FALSE(controls.pressed(action)) << "once per press";
        testHoldKey(newKeys[i], false);
    }
}

// A key bound elsewhere moves and its old action keeps its other key; a key already the action's swaps slots;
// the game's own keys are refused.
TEST_F(ControlsTest, BindingMovesAKeyBetweenActions)
{
    KeyBindings keys = defaultKeyBindings();
    ASSERT_TRUE(bindKey(keys, Action::Back, 1, kKeyW));
    EXPECT_EQ(keysText(keys, Action::Back), "S, W");
    EXPECT_EQ(keysText(keys, Action::Forward), "Up") << "forward keeps its other key, first";

    ASSERT_TRUE(bindKey(keys, Action::Map, 1, kKeyA));
    EXPECT_EQ(keysText(keys, Action::StrafeLeft), "") << "its only key gone";
    EXPECT_EQ(keysText(keys, Action::Map), "Tab, A");

    ASSERT_TRUE(bindKey(keys, Action::Map, 0, kKeyA));
    EXPECT_EQ(keysText(keys, Action::Map), "A, Tab");

    ASSERT_TRUE(bindKey(keys, Action::StrafeLeft, 1, kKeyZ));
    EXPECT_EQ(keys[static_cast<int>(Action::StrafeLeft)][0], kKeyZ) << "an action's only key is its first";

    for (const int key : {kKeyEscape, kKeyF11, kKeyF12, 0, kKeyCount}) {
        const KeyBindings before = keys;
        EXPECT_FALSE(bindKey(keys, Action::Spray, 0, key)) << key;
        EXPECT_EQ(keys, before);
    }
}

// Without mouse look the pointer only doubles a turn key's turn and no button sprays; with it the motion alone
// turns the view (right for motion to the right), in proportion to the sensitivity, and the left button sprays.
TEST_F(ControlsTest, MouseLookTurnsByMotionAndSpraysWithTheLeftButton)
{
    const Controls plain;
    EXPECT_DOUBLE_EQ(plain.turn(0.1, 300), 0.0);
    testHoldKey(kKeyLeft, true);
    EXPECT_DOUBLE_EQ(plain.turn(0.1, 3), 0.5);
    testHoldKey(kKeyLeft, false);
    testHoldMouseButton(kMouseLeft, true);
    EXPECT_FALSE(plain.held(Action::Spray));

    const Controls look(defaultKeyBindings(), true, 10);
    const Controls fast(defaultKeyBindings(), true, 20);
    EXPECT_TRUE(look.held(Action::Spray));
    testHoldMouseButton(kMouseLeft, false);
    EXPECT_FALSE(look.held(Action::Spray));
    EXPECT_DOUBLE_EQ(look.turn(0.1, 0), 0.0);
    EXPECT_LT(look.turn(0.1, 100), 0.0);
    EXPECT_NEAR(look.turn(0.1, -5455), 2 * M_PI, 0.01) << "a full turn for about 5,500 counts at 10";
    EXPECT_DOUBLE_EQ(fast.turn(0.1, 100), 2 * look.turn(0.1, 100));
    testHoldKey(kKeyLeft, true);
    EXPECT_DOUBLE_EQ(look.turn(0.1, 0), 0.25) << "the turn keys still turn, at their own speed";
}

// Frame by frame, the run key down or up, and whether the player runs under each run mode.
TEST_F(ControlsTest, TheRunKeyRunsAsTheRunModeTakesIt)
{
    constexpr size_t kFrames = 7;
    const bool keyDown[kFrames] = {false, true, true, false, false, true, false};
    struct ModeCase {
        RunMode mode;
        bool running[kFrames];
    };
    const ModeCase cases[] = {
        {RunMode::Hold, {false, true, true, false, false, true, false}},
        {RunMode::Toggle, {false, true, true, true, true, false, false}},
        {RunMode::Always, {true, false, false, true, true, false, true}},
    };
    for (const ModeCase& c : cases) {
        Controls controls(defaultKeyBindings(), false, 10, c.mode);
        bool down = false;
        for (size_t frame = 0; frame < std::size(keyDown); ++frame) {
            if (keyDown[frame] != down) testHoldKey(kKeyLShift, keyDown[frame]);
            down = keyDown[frame];
            EXPECT_EQ(controls.Running(), c.running[frame]) << static_cast<int>(c.mode) << " frame " << frame;
        }
        testReleaseAllKeys();
    }
}
