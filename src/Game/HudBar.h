// The HUD bar lies over the bottom rows of the frame whenever its picture is loaded, and hides whatever the
// view, the sprites and the gun drew there: they leave those rows alone instead of drawing them for nothing.
#pragma once

#include "Game/Game.h"

// The rows 0 .. n - 1 that the HUD bar leaves in sight, of a frame height rows tall.
int rowsAboveHud(const Game& game, int height);
