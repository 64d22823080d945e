// The level editor, a screen of the one loop: the level from above (a square a cell, zoomed and scrolled), the
// palette of what can be painted, the tools (draw, line, rectangle, box, fill), the view from the cell under the
// cursor, and the level checker's findings as the level changes, its cells at fault marked. The mouse paints and
// the right button picks up what a cell holds; the keyboard alone does all of it too. Ctrl+Z and Ctrl+Y undo and
// redo without limit, Ctrl+S saves, P plays the level as it stands from its start and comes back here, and leaving
// with changes unsaved asks first.
#pragma once

#include "Game/Game.h"

#include <string>

// Opens the level file at path, or a new level to be saved there when nothing is there yet, and returns once the
// editor is left. Play from the editor opens this pause screen. False, after one line naming the file and why, for
// a file that cannot be read.
bool EditLevel(const std::string& path, PauseScreen pauseScreen);
