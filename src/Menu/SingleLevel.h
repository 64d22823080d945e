// One level played alone, as the command line or the Levels screen asks: no title, no scenes, no progress kept.
#pragma once

#include "HelperClasses/Assets.h"

#include <string>

// Plays the level (named as Play names it) with that song, from the given start and a fresh one otherwise (full
// health, ammunition 100, the settings' difficulty), through the play loop the campaign uses; a level won shows its
// tally and keeps its record. Returns the program's exit status: 0 when the level is won or skipped, 1 when it is
// lost or given up.
int PlaySingleLevel(const std::string& map, Songs song, double startX, double startY);
