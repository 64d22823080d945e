// The player's own levels: every level file (*.txt) in the levels folder, $XDG_DATA_HOME/quorvane3d/levels/ (or
// ~/.local/share/quorvane3d/levels/), each read as the game would play it alone, with what the Levels screen shows
// of it: its name, its grid for a preview, its par, whether the checker finds it unfinished, and, for a file that
// cannot be played, why.
#pragma once

#include "Editor/LevelEdit.h"
#include "World/Level.h"
#include "World/LevelRules.h"

#include <optional>

#include <string>
#include <vector>

struct FolderLevel {
    std::string path;
    std::string name;                   // the file's name, without .txt
    std::optional<LevelProblem> broken; // why it cannot be played (shownProblem words it); none when it can
    LevelGrid grid = {};                // as the loader reads it onto an empty grid
    LevelInfo info;                     // its own start, facing and par
    int problems = 0; // the level checker's findings on one that is not broken: above 0, it is unfinished
};

// The levels folder; "" when no data folder is known.
std::string levelsFolder();
// The levels of the folder, by name, at most kMaxFolderLevels of them; none for a folder that is not there.
// Hidden files (a game killed while it saved one leaves its temporary file) and folders are passed over.
inline constexpr int kMaxFolderLevels = 500;
std::vector<FolderLevel> listLevelsFolder(const std::string& folder);
// Whether the folder holds a level file, without reading one: the title asks on each return to it.
bool hasFolderLevels(const std::string& folder);
// A file of the folder for a new level, whose name no file there has yet: level1.txt, level2.txt and on.
std::string newLevelPath(const std::string& folder);
