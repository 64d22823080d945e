// One level played alone, as the command line or the Levels screen asks: no title, no scenes, no progress kept.
#pragma once

#include "HelperClasses/Assets.h"
#include "World/Level.h"

#include <optional>
#include <string>

// Plays the level (named as Play names it) with that song, through the play loop the campaign uses, the player
// fresh (full health, ammunition 100, the settings' difficulty) from the start given, or else from the one its
// file gives, or else from the design's, facing as its file says, or as the design's player does; a level won
// shows its tally and keeps its record. Returns the program's exit status: 0 when the level is won or skipped, 1
// when it is lost or given up.
int PlaySingleLevel(const std::string& map, Songs song, std::optional<LevelStart> start = std::nullopt);
