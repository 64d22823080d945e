// What the numbers of a level file mean: four blocks of 30 x 30 values (floor, wall, enemy, ceiling), texture codes
// in three of them and in the enemy block what stands on the cell as the level begins. The level loader, the level
// checker and the scripted player read them here; the kinds of bug come from their rows (Character/Enemy.h).
#pragma once

#include "Character/Enemy.h"
#include "HelperClasses/MapTile.h"

#include <cstdint>

inline constexpr int kLevelBlocks = 4;
inline constexpr int kEnemyBlock = 2;
inline constexpr int kBlockValues = kMapSize * kMapSize;
inline constexpr int kLevelValues = kLevelBlocks * kBlockValues;
extern const char* const kLevelBlockNames[kLevelBlocks]; // "floor", "wall", "enemy", "ceiling"

// A level file writes a marker pickup as 18, and the grid keeps it as 49, which a file may write too.
inline constexpr std::int32_t kFileMarkerCode = 18;
inline constexpr std::int32_t kMarkerCode = 49;
inline constexpr std::int32_t kBottleCode = 19;

enum class Placed { Nothing, Enemy, Boss, Marker, Bottle, Unknown };
struct Placement {
    Placed what;
    Enemies kind; // for an enemy or the boss
};
// What an enemy code of the grid (as the grid keeps it) places on its cell.
Placement placedBy(std::int32_t code);
// The code the grid keeps for a value of the enemy block as the file writes it.
std::int32_t storedEnemyCode(std::int32_t fileValue);
// Whether a floor, wall or ceiling code draws one of the world's pictures: code k draws texture k - 1, and the
// slots that hold none (the HUD bar's, and the last, which is never loaded) draw black.
bool drawsTexture(std::int32_t code);
