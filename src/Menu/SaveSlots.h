// The saves screen: every slot with its picture, its level, difficulty, health, ammunition, time played and date, on
// the options screen's chalkboard. From the pause screen it saves into one of the player's slots, or loads any save;
// from the title it loads. Enter or a click acts on the slot chosen, Delete (or Delete's button, or a controller's
// X) removes one after asking, Esc goes back.
#pragma once

#include "Game/SaveSlots.h"

#include <optional>
#include <string>
#include <vector>

class Game;

extern const char* const kSaveButtonFile; // the pause screen's ways here
extern const char* const kLoadButtonFile; // and the title's

// The title's Load: the save chosen, read and checked against the level files as they are now, with its file; none
// when the player went back.
struct ChosenSave {
    SaveGame save;
    std::string file;
};
std::optional<ChosenSave> ChooseSaveToLoad(const std::vector<Mix_Chunk*>& sounds);
// The pause screen's Save and Load, for the game being played; true when a save was loaded (play goes on from it).
void ShowSaveScreen(Game& game);
bool ShowLoadScreen(Game& game);
// Why a save cannot be played with the levels as they are now ("" when it can): its place in the campaign is no
// longer that level, or its level file changed since.
std::string saveLevelProblem(const SaveGame& save);
