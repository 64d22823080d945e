// A plain renderer of a whole frame, written to be read and checked rather than to be fast: every pixel is
// worked out the long way from the game's state. Tests compare the game's frame with it pixel for pixel, so
// that speed work on the game's renderer cannot change a single pixel a player sees.
#pragma once

#include "Game/Game.h"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

struct ReferenceFrame {
    std::vector<Uint32> screen; // 800 x 600, row-major, 0xRRGGBB: the screen after one frame's drawing steps
    std::vector<double> depth;  // per column, the depth buffer the walls leave
    // Per object list entry: an enemy whose sprite was drawn over the crosshair column, with at least one row there.
    std::vector<bool> underCrosshair;
};

// The frame the play loop draws from the game's present state (Render, DrawCrosshair, PrintHUD, and DrawMap
// when the minimap is on). Reads the game and changes nothing in it; the screen's picture is left as the game's
// PrintHUD printed it on black, which is how the reference takes the HUD's numbers.
ReferenceFrame referenceFrame(Game& game);
