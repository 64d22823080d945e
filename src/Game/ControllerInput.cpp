#include "Game/ControllerInput.h"

#include "Platform/quickcg.h"

#include <algorithm>
#include <cmath>

// A stick at rest rarely reads exactly 0, and a worn one may rest a tenth of the way out or more: inside a fifth
// of full scale it counts as at rest. Past that the reading is rescaled to start again from 0, so that turning
// begins smoothly at the edge of the dead zone rather than jumping to a fifth of full speed.
static constexpr float kDeadZone = 0.2f;
// The trigger sprays past half its travel, firmly pulled, as a click would be.
static constexpr float kTriggerPull = 0.5f;

float pastDeadZone(float value)
{
    const float reach = std::fabs(value);
    if (reach <= kDeadZone) return 0.0f;
    return std::copysign(std::min((reach - kDeadZone) / (1.0f - kDeadZone), 1.0f), value);
}

ControllerState currentControllerState()
{
    ControllerState state;
    state.leftX = controllerAxis(ControllerAxis::LeftX);
    state.leftY = controllerAxis(ControllerAxis::LeftY);
    state.rightX = controllerAxis(ControllerAxis::RightX);
    state.rightTrigger = controllerAxis(ControllerAxis::RightTrigger);
    state.leftStickDown = controllerButtonDown(ControllerButton::LeftStick);
    state.leftShoulder = controllerButtonDown(ControllerButton::LeftShoulder);
    state.rightShoulder = controllerButtonDown(ControllerButton::RightShoulder);
    state.x = controllerButtonDown(ControllerButton::X);
    state.y = controllerButtonDown(ControllerButton::Y);
    return state;
}

ControllerPlay controllerPlay(const ControllerState& state)
{
    ControllerPlay play;
    // The left stick's dead zone is a circle: a stick resting off centre on a diagonal is at rest too.
    const double reach = std::hypot(state.leftX, state.leftY);
    if (reach > kDeadZone) {
        play.forward = -state.leftY / reach;
        play.leftward = -state.leftX / reach;
    }
    play.turn = -pastDeadZone(state.rightX);
    play.run = state.leftStickDown;
    play.spray = state.rightTrigger > kTriggerPull;
    play.rewind = state.leftShoulder;
    play.quickSave = state.rightShoulder && state.x;
    play.quickLoad = state.rightShoulder && state.y;
    return play;
}
