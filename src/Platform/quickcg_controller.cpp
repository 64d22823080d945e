/*
 * Turns the game controllers SDL recognises into one combined pad and into key presses the rest of
 * the kit already understands. Each updateControllers call first brings the list of open devices
 * up to date, then compares every button with its state at the previous call and queues a press
 * for each that went down, and last looks for a flick of the left stick. The axis and button
 * queries read the same list directly, so they see a newly plugged device only after an update has
 * opened it. Nothing is opened until openControllers has started SDL's subsystem.
 */
#include "Platform/quickcg.h"
#include "Platform/quickcg_internal.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

static constexpr float kAxisFullScale = 32767.0f;
// A flick of the left stick is a press once the stick is pushed past half way, and the next one waits until it
// has come back near the middle: a stick held over, or shaking at the threshold, presses only once.
static constexpr float kFlickPress = 0.5f;
static constexpr float kFlickRearm = 0.3f;

// The buttons that stand for keys, held and pressed; the rest are presses of no key.
struct ButtonKey {
    ControllerButton button;
    int key;
};
// Looked up both ways: keyOfButton goes from button to key, controllerHoldsKey from key to
// buttons. A key may stand in several rows, as Escape does, but a button needs a single row, since
// keyOfButton stops at the first match.
static const ButtonKey kButtonKeys[] = {
    {ControllerButton::DpadUp, kKeyUp},
    {ControllerButton::DpadDown, kKeyDown},
    {ControllerButton::DpadLeft, kKeyLeft},
    {ControllerButton::DpadRight, kKeyRight},
    {ControllerButton::A, kKeyReturn},
    {ControllerButton::B, kKeyEscape},
    {ControllerButton::Start, kKeyEscape},
    {ControllerButton::Back, kKeyTab},
    // The shoulders page through the sections of a screen that has them (the options).
    {ControllerButton::LeftShoulder, kKeyPageUp},
    {ControllerButton::RightShoulder, kKeyPageDown},
};

// A button's place here is also its place in wasDown. A button left out would still answer
// controllerButtonDown but would never queue a press.
static constexpr ControllerButton kAllButtons[] = {
    ControllerButton::A,
    ControllerButton::B,
    ControllerButton::X,
    ControllerButton::Y,
    ControllerButton::Back,
    ControllerButton::Guide,
    ControllerButton::Start,
    ControllerButton::LeftStick,
    ControllerButton::RightStick,
    ControllerButton::LeftShoulder,
    ControllerButton::RightShoulder,
    ControllerButton::DpadUp,
    ControllerButton::DpadDown,
    ControllerButton::DpadLeft,
    ControllerButton::DpadRight,
};
static constexpr size_t kButtonCount = sizeof(kAllButtons) / sizeof(kAllButtons[0]);

// The controllers' side of QuickCG's state, the main thread's but for the note that the devices changed, which the
// event filter makes on whichever thread adds an event.
struct ControllerState {
    // Owned handles: followDevices opens them, and closes each before dropping it.
    std::vector<SDL_GameController*> open;
    // Starts true so that the first update scans for devices already plugged in.
    std::atomic<bool> devicesChanged{true};
    bool available = false; // SDL's controller subsystem runs
    // True while the next push of the left stick may count as a press; queueStickFlick clears it
    // on a press and sets it near the middle.
    bool stickCentred = true;
    bool wasDown[kButtonCount] = {};
};
static ControllerState gControllers;

SDL_GameControllerAxis sdlAxisOf(ControllerAxis axis)
{
    switch (axis) {
    case ControllerAxis::LeftX: return SDL_CONTROLLER_AXIS_LEFTX;
    case ControllerAxis::LeftY: return SDL_CONTROLLER_AXIS_LEFTY;
    case ControllerAxis::RightX: return SDL_CONTROLLER_AXIS_RIGHTX;
    case ControllerAxis::RightY: return SDL_CONTROLLER_AXIS_RIGHTY;
    case ControllerAxis::LeftTrigger: return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    case ControllerAxis::RightTrigger: return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    return SDL_CONTROLLER_AXIS_INVALID;
}

static SDL_GameControllerButton sdlButtonOf(ControllerButton button)
{
    switch (button) {
    case ControllerButton::A: return SDL_CONTROLLER_BUTTON_A;
    case ControllerButton::B: return SDL_CONTROLLER_BUTTON_B;
    case ControllerButton::X: return SDL_CONTROLLER_BUTTON_X;
    case ControllerButton::Y: return SDL_CONTROLLER_BUTTON_Y;
    case ControllerButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    case ControllerButton::Guide: return SDL_CONTROLLER_BUTTON_GUIDE;
    case ControllerButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case ControllerButton::LeftStick: return SDL_CONTROLLER_BUTTON_LEFTSTICK;
    case ControllerButton::RightStick: return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    case ControllerButton::LeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case ControllerButton::RightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case ControllerButton::DpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case ControllerButton::DpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case ControllerButton::DpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case ControllerButton::DpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

void openControllers()
{
    // A second call does nothing once the subsystem runs; after a failure it tries again. Until it
    // succeeds the list stays empty, so axes read 0 and buttons read as up.
    if (gControllers.available) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) < 0) {
        std::printf("Game controllers unavailable: %s\n", SDL_GetError());
        return;
    }
    gControllers.available = true;
    gControllers.devicesChanged = true;
}

void noteControllerDevicesChanged()
{
    // Only sets the flag, because this may run on another thread; the devices themselves are
    // opened and closed later, in followDevices.
    gControllers.devicesChanged = true;
}

static bool isOpen(SDL_JoystickID id)
{
    // Compares instance IDs, which stay with a device while it is connected, whereas device
    // indices shift as others come and go.
    return std::any_of(gControllers.open.begin(), gControllers.open.end(), [id](SDL_GameController* controller) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id;
    });
}

static void followDevices()
{
    // The flag is cleared before the scan, not after, so a change noted during the scan causes
    // another one at the next update.
    if (!gControllers.devicesChanged.exchange(false)) return;
    gControllers.open.erase(std::remove_if(gControllers.open.begin(), gControllers.open.end(),
                                           [](SDL_GameController* controller) {
                                               if (SDL_GameControllerGetAttached(controller)) return false;
                                               SDL_GameControllerClose(controller);
                                               return true;
                                           }),
                            gControllers.open.end());
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index) || isOpen(SDL_JoystickGetDeviceInstanceID(index))) continue;
        SDL_GameController* const controller = SDL_GameControllerOpen(index);
        // A device that fails to open is skipped, and is tried again only after another change is
        // noted.
        if (controller != nullptr) gControllers.open.push_back(controller);
    }
}

int controllerCount()
{
    return static_cast<int>(gControllers.open.size());
}

float controllerAxis(ControllerAxis axis)
{
    float furthest = 0.0f;
    for (SDL_GameController* controller : gControllers.open) {
        // SDL's axis values run from -32768 to 32767, so a stick fully left gives slightly less
        // than -1 and is clamped.
        const float value =
            std::clamp(SDL_GameControllerGetAxis(controller, sdlAxisOf(axis)) / kAxisFullScale, -1.0f, 1.0f);
        // Compares distance from the middle but keeps the sign: readings of 0.2 and -0.7 give
        // -0.7.
        if (std::fabs(value) > std::fabs(furthest)) furthest = value;
    }
    return furthest;
}

bool controllerButtonDown(ControllerButton button)
{
    return std::any_of(gControllers.open.begin(), gControllers.open.end(), [button](SDL_GameController* controller) {
        return SDL_GameControllerGetButton(controller, sdlButtonOf(button)) != 0;
    });
}

static int keyOfButton(ControllerButton button)
{
    for (const ButtonKey& pair : kButtonKeys)
        if (pair.button == button) return pair.key;
    return 0;
}

bool controllerHoldsKey(int key)
{
    // Goes on past a matching row whose button is up: with Start held and B released, Escape still
    // counts as held.
    for (const ButtonKey& pair : kButtonKeys)
        if (pair.key == key && controllerButtonDown(pair.button)) return true;
    return false;
}

static void queueStickFlick()
{
    const float x = controllerAxis(ControllerAxis::LeftX);
    const float y = controllerAxis(ControllerAxis::LeftY);
    const float reach = std::max(std::fabs(x), std::fabs(y));
    if (reach < kFlickRearm) gControllers.stickCentred = true;
    // With pushes of 0.6, 0.4, 0.6, 0.2 and 0.6 in turn, only the first and the last are presses:
    // 0.4 is not below the rearm level, 0.2 is.
    if (!gControllers.stickCentred || reach <= kFlickPress) return;
    gControllers.stickCentred = false;
    // The longer direction wins and a tie goes to the horizontal, so a diagonal push queues one
    // arrow key, not two.
    if (std::fabs(x) >= std::fabs(y)) queueKeyPress(x > 0.0f ? kKeyRight : kKeyLeft);
    else queueKeyPress(y > 0.0f ? kKeyDown : kKeyUp);
}

void updateControllers()
{
    if (!gControllers.available) return;
    followDevices();
    for (size_t i = 0; i < kButtonCount; ++i) {
        const bool down = controllerButtonDown(kAllButtons[i]);
        // Only the change from up to down queues a press. As the state is shared by all
        // controllers, pressing a button already held on another one adds none.
        if (down && !gControllers.wasDown[i]) queueKeyPress(keyOfButton(kAllButtons[i]));
        gControllers.wasDown[i] = down;
    }
    queueStickFlick();
}

void testControllersWithoutFocus()
{
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}
