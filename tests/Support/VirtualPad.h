// A game controller for tests: one of SDL's virtual joysticks laid out as a standard controller, which QuickCG
// opens as it would a real one the next time it reads the window system.
#pragma once

#include "Platform/quickcg.h"

#include <SDL_joystick.h>

class VirtualPad {
public:
    VirtualPad();  // plugged in and found by QuickCG
    ~VirtualPad(); // pulled out, if still plugged in
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void setAxis(ControllerAxis axis, float value); // -1 to 1 (triggers 0 to 1); seen after the next read
    void setButton(ControllerButton button, bool down);
    void centre(); // every axis at rest, every button up
    void unplug();

private:
    int mDeviceIndex = -1;
    SDL_Joystick* mpJoystick = nullptr;
};

// Lets QuickCG read the window system once, as a screen loop does, and forgets the events that brings.
void readControllers();
