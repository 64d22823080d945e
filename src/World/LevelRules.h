// The rules a level file must keep for the game to draw it, play it and let it be won. The checker program
// applies them to the grid that the game's own loader read, the editor to the level as it is being made, the tests
// to small grids.
#pragma once

#include "HelperClasses/MapTile.h"
#include "HelperClasses/Translate.h"
#include "World/Level.h"

#include <string>
#include <vector>

enum class LevelRule {
    Format,      // the file does not hold four blocks of 30 x 30 values
    Ring,        // an outer cell that is not a positive wall: rays and shots would leave the grid
    WallCode,    // a wall drawn with a texture that is missing or a blank slot
    FloorCode,   // a floor texture code out of range, or none under an open cell
    CeilingCode, // the same for the ceiling
    EnemyCode,   // a start content the game does not know
    Start,       // the player's start point lies in or touches a wall
    Sprayable,   // an enemy that no reachable cell can spray
    Reachable,   // a marker that cannot be walked onto, so the level cannot be won, or a bottle out of reach
    Boss,        // a second boss, or an enemy scanned after the boss
    Empty,       // nothing to spray or take: the level is won as it begins
};

struct LevelProblem {
    LevelRule rule;
    int x; // the cell, or -1 when the problem concerns the whole file
    int y;
    LaterText text; // what is wrong, without the file name: shown in the player's language, printed in English
};

// Counts the values of a level file as the loader splits them (text up to each comma) and reports a file
// that does not hold exactly one value per field, or whose lines do not end in a comma; the loader would
// shift or keep fields silently. A file that cannot be read is one problem, naming why.
std::vector<LevelProblem> checkLevelFormat(const std::string& path);
// Where a finding is shown beside its cell: "cell (3, 4): a wall touches..." in the player's language.
std::string shownProblem(const LevelProblem& problem);
std::vector<LevelProblem> checkLevelText(const std::string& text);

// Every broken rule of a loaded grid, cell by cell, in scan order within each rule.
std::vector<LevelProblem> checkLevel(const mapTile (&map)[kMapSize][kMapSize], const LevelStart& start);

// Open cells the player can walk to from the start point (4-connected: the player's wall probe never lets
// him through a corner between two diagonal walls).
std::vector<std::vector<bool>> reachableCells(const mapTile (&map)[kMapSize][kMapSize], const LevelStart& start);
