// Inside QuickCG only: what its units share and the game must not see.
#pragma once

#include "Platform/quickcg.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <SDL_render.h>
#include <SDL_video.h>

// The game's key numbers (SDL 1.2's) against the keys of SDL 2.
SDL_Keycode sdlKeyOf(int key);    // SDLK_UNKNOWN for a number SDL 2 has no key for
int keyOfSdl(SDL_Keycode sdlKey); // 0 for a key the game has no number for

// The renderer that costs the least processor time where the window is shown.
SDL_Renderer* createRenderer(SDL_Window* window, Uint32 flags);
// Once the X server is gone, SDL must not be shut down on the way out: its X code would wait for an answer that
// never comes, at full speed, for ever. watchDisplay has the loss of the server reported in one line and noted by
// noteDisplayLost before the program ends.
void watchDisplay();
void noteDisplayLost();

// Controllers (quickcg_controller.cpp), looked after on the main thread each time QuickCG reads the window system.
void openControllers();              // once SDL runs: controllers are not needed to play, so a failure is one line
void noteControllerDevicesChanged(); // a joystick was plugged in or pulled out (any thread)
void updateControllers();            // opens and closes controllers, queues their presses as key presses
bool controllerHoldsKey(int key);    // a button standing for the key is held
void queueKeyPress(int key);         // as the keyboard's presses are queued
SDL_GameControllerAxis sdlAxisOf(ControllerAxis axis); // also how the tests' virtual pads number their axes
