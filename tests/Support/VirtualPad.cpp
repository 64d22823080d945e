/*
 * Plugs a virtual SDL joystick into the running process and moves its axes and buttons for a test.
 * The setters change only the state SDL holds, so a test calls readControllers afterwards to let
 * QuickCG see it. Plugging in and unplugging do their own reads.
 */
#include "Support/VirtualPad.h"

#include "Platform/quickcg_internal.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <string>

// The virtual joystick of the standard layout numbers its buttons as SDL numbers a controller's.
static int buttonIndex(ControllerButton button)
{
    return static_cast<int>(button);
}

VirtualPad::VirtualPad()
{
    testControllersWithoutFocus();
    SDL_VirtualJoystickDesc description;
    // Fields not set below, the callbacks among them, stay zero.
    SDL_zero(description);
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "Test pad";
    mDeviceIndex = SDL_JoystickAttachVirtualEx(&description);
    if (mDeviceIndex < 0) throw std::runtime_error(std::string("no virtual joystick: ") + SDL_GetError());
    mpJoystick = SDL_JoystickOpen(mDeviceIndex);
    readControllers();
}

VirtualPad::~VirtualPad()
{
    unplug();
}

static bool isTrigger(int axis)
{
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// A trigger's axis spans the whole range from released to pulled, as a real controller's does.
static Sint16 rawValue(int axis, float value)
{
    // A trigger at 0 gives -32768 and at 1 gives 32767; a stick at -1 gives -32767. Values outside
    // the documented range would not fit Sint16.
    const long raw = isTrigger(axis) ? std::lround(SDL_JOYSTICK_AXIS_MIN + value * 65535.0f)
                                     : std::lround(value * SDL_JOYSTICK_AXIS_MAX);
    return static_cast<Sint16>(raw);
}

void VirtualPad::setAxis(ControllerAxis axis, float value)
{
    SDL_JoystickSetVirtualAxis(mpJoystick, sdlAxisOf(axis), rawValue(sdlAxisOf(axis), value));
}

void VirtualPad::setButton(ControllerButton button, bool down)
{
    SDL_JoystickSetVirtualButton(mpJoystick, buttonIndex(button), down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::centre()
{
    // Rest differs by axis: a raw 0 would leave a trigger half pulled.
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
        SDL_JoystickSetVirtualAxis(mpJoystick, axis, rawValue(axis, 0.0f));
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        SDL_JoystickSetVirtualButton(mpJoystick, button, SDL_RELEASED);
}

void VirtualPad::unplug()
{
    // Makes a second call harmless, such as the destructor's after a test has unplugged the pad.
    if (mpJoystick == nullptr) return;
    // Releasing everything and reading once lets QuickCG see the controls at rest before the
    // device goes; the last read shows it the removal.
    centre();
    readControllers();
    SDL_JoystickClose(mpJoystick);
    mpJoystick = nullptr;
    SDL_JoystickDetachVirtual(mDeviceIndex);
    readControllers();
}

void readControllers()
{
    // Called for the reading it does; its answer is dropped.
    closeRequested();
    testClearEvents();
}
