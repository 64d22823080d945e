// One level played alone, as the command line asks: no title, no scenes, no progress kept.
#pragma once

#include <string>

// Plays the level from the given start, with the first level's song, through the play loop the campaign uses.
// Returns the program's exit status: 0 when the level is won or skipped, 1 when it is lost or given up.
int PlaySingleLevel(const std::string& path, double startX, double startY);
