// How hard the campaign is. Normal is the game's own numbers; easy and hard scale what the bugs and the boss do
// to the player and what a marker gives back. The names are what settings, the command line and the progress
// file store.
#pragma once

#include <string>

enum class Difficulty { Easy, Normal, Hard };
// Help the player may ask for at any difficulty, which a demo records. The aim assist: a bug beside the crosshair,
// near enough, is sprayed as if under it; off, within a few columns of the crosshair, or within more. The game's
// speed: the world's pace in percent, the design's first.
enum class AimAssist { Off, Light, Strong };
inline constexpr int kGameSpeeds[] = {100, 90, 75, 60, 50};

const char* aimAssistName(AimAssist assist);                     // "off", "light" or "strong"
bool parseAimAssist(const std::string& name, AimAssist& assist); // false, leaving it, for any other text
bool isGameSpeed(int percent);

const char* difficultyName(Difficulty difficulty);                     // "easy", "normal" or "hard"
bool parseDifficulty(const std::string& name, Difficulty& difficulty); // false, leaving it, for any other text

// The scaled numbers, from the normal ones.
int shotDamage(Difficulty difficulty, int damage);   // easy halves (rounded up), hard takes 1.5 times (half up)
int shotInterval(Difficulty difficulty, int frames); // frames between an enemy's shots: easy doubles, hard 2/3
int markerHeal(Difficulty difficulty, int heal);     // hard heals half (rounded up)
