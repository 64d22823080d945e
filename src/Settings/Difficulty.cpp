/*
 * Converts difficulties and aim assists to and from their text names, and scales an enemy's
 * damage, its firing interval and a marker's healing by difficulty. Names come from two constant
 * tables, one searched by value, the other indexed by the enum. The scaling is integer arithmetic
 * on the normal numbers and keeps no state between calls.
 */
#include "Settings/Difficulty.h"

#include "HelperClasses/Translate.h"

#include <algorithm>
#include <iterator>

// The names are the files' words; marked too, since the saves screen shows them.
struct DifficultyRow {
    Difficulty difficulty;
    const char* name;
};
static constexpr DifficultyRow kDifficulties[] = {
    {Difficulty::Easy, trLaterIn("difficulty", "easy")},
    {Difficulty::Normal, trLaterIn("difficulty", "normal")},
    {Difficulty::Hard, trLaterIn("difficulty", "hard")},
};
static_assert(std::size(kDifficulties) == static_cast<size_t>(Difficulty::Hard) + 1, "one row per difficulty");

const char* difficultyName(Difficulty difficulty)
{
    for (const DifficultyRow& row : kDifficulties)
        if (row.difficulty == difficulty) return row.name;
    // A value outside the enum gets normal's name. The table is indexed by the enum here, so
    // normal's row must keep its place.
    return kDifficulties[static_cast<int>(Difficulty::Normal)].name;
}

bool parseDifficulty(const std::string& name, Difficulty& difficulty)
{
    for (const DifficultyRow& row : kDifficulties) {
        if (name == row.name) {
            difficulty = row.difficulty;
            return true;
        }
    }
    return false;
}

// Whole-number halves and thirds, rounded as the rules say, for the small positive numbers they scale.
static int halfRoundedUp(int value)
{
    // 5 gives 3 and 1 stays 1, so a positive number never shrinks to 0.
    return (value + 1) / 2;
}

int shotDamage(Difficulty difficulty, int damage)
{
    switch (difficulty) {
    case Difficulty::Easy: return halfRoundedUp(damage);
    case Difficulty::Hard: return (3 * damage + 1) / 2; // 1.5 times, halves rounded up
    default: return damage;
    }
}

int shotInterval(Difficulty difficulty, int frames)
{
    switch (difficulty) {
    case Difficulty::Easy: return 2 * frames;
    // 10 frames give 21 / 3 = 7, and 1 frame stays 1, so a positive interval never becomes 0.
    case Difficulty::Hard: return (2 * frames + 1) / 3; // two thirds, to the nearest frame
    default: return frames;
    }
}

int markerHeal(Difficulty difficulty, int heal)
{
    return difficulty == Difficulty::Hard ? halfRoundedUp(heal) : heal;
}

// In the order of AimAssist, since the functions below turn index into enum and back by a cast.
static const char* const kAimAssistNames[] = {"off", "light", "strong"};
static_assert(std::size(kAimAssistNames) == static_cast<size_t>(AimAssist::Strong) + 1, "one name per assist");

const char* aimAssistName(AimAssist assist)
{
    return kAimAssistNames[static_cast<int>(assist)];
}

bool parseAimAssist(const std::string& name, AimAssist& assist)
{
    for (int i = 0; i < static_cast<int>(std::size(kAimAssistNames)); ++i) {
        if (name != kAimAssistNames[i]) continue;
        assist = static_cast<AimAssist>(i);
        return true;
    }
    return false;
}

bool isGameSpeed(int percent)
{
    return std::find(std::begin(kGameSpeeds), std::end(kGameSpeeds), percent) != std::end(kGameSpeeds);
}
