#include "Game/InputSampler.h"

#include "Game/ControllerInput.h"
#include "Platform/quickcg.h"

void InputSampler::Sample(Controls& controls, int motionX)
{
    mHeld = TickInput();
    // Before the presses are asked, so that a toggle sees the run key's press.
    const bool running = controls.Running();
    for (int i = 0; i < kTickActionCount; ++i) {
        const Action action = static_cast<Action>(i);
        if (action == Action::Run ? running : controls.held(action)) mHeld.held |= TickInput::bit(action);
        // Every action is asked, so that each press is spent in the picture it is seen.
        if (controls.pressed(action)) mPressed |= TickInput::bit(action);
    }
    const ControllerPlay pad = controllerPlay(currentControllerState());
    mHeld.padForward = pad.forward;
    mHeld.padLeftward = pad.leftward;
    mHeld.padRun = pad.run;
    mHeld.padSpray = pad.spray;
    mHeld.turn = pad.turn; // the stick's share, resolved per tick below
    mMotionX += motionX;
    // Both are asked, so that neither is left to act later.
    const bool escape = keyPressed(kKeyEscape);
    const bool focus = focusLost();
    mPause = mPause || escape || focus;
}

TickInput InputSampler::NextTick(const Controls& controls)
{
    TickInput input = mHeld;
    input.turn = controls.turn(kTickSeconds, mMotionX, mHeld.turn);
    input.pressed = mPressed;
    input.pause = mPause;
    mPressed = 0;
    mMotionX = 0;
    mPause = false;
    return input;
}

double InputSampler::PendingPointerTurn(const Controls& controls) const
{
    return controls.mouseLook() ? controls.turn(0.0, mMotionX) : 0.0;
}

void InputSampler::Forget()
{
    mPressed = 0;
    mMotionX = 0;
    mPause = false;
}
