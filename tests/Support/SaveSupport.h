// Saves made as a player makes them: a shipped demo played to a tick and saved there, by a game of its own.
#pragma once

#include "Game/SaveFile.h"

#include <string>

// Run from the game's folder, so that the save's picture shows the level's own pictures.
SaveGame saveOfShippedDemo(const std::string& level, int tick);
