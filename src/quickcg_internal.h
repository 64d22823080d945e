// Inside QuickCG only: what its units share and the game must not see.
#pragma once

#include <SDL_keycode.h>
#include <SDL_render.h>
#include <SDL_video.h>

// The game's key numbers (SDL 1.2's) against the keys of SDL 2.
SDL_Keycode sdlKeyOf(int key);      // SDLK_UNKNOWN for a number SDL 2 has no key for
int keyOfSdl(SDL_Keycode sdlKey);   // 0 for a key the game has no number for

// The renderer that costs the least processor time where the window is shown.
SDL_Renderer* createRenderer(SDL_Window* window, Uint32 flags);
