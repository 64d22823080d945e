// Inside QuickCG only: the game's key numbers (SDL 1.2's) against the keys of SDL 2.
#pragma once

#include <SDL_keycode.h>

SDL_Keycode sdlKeyOf(int key);      // SDLK_UNKNOWN for a number SDL 2 has no key for
int keyOfSdl(SDL_Keycode sdlKey);   // 0 for a key the game has no number for
