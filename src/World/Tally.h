// What a level was worth: its time, the bugs and markers of all it held, the accuracy of the spray and the damage
// taken, read from the counts the rules keep (World.h), with the line the game prints for a level won and the
// times as a player reads them.
#pragma once

#include <string>

class World;

struct LevelTally {
    int ticks = 0; // the level's time, in ticks of the rules
    int bugsSprayed = 0, bugs = 0;
    int markersTaken = 0, markers = 0;
    int sprays = 0, spraysOnBugs = 0;
    int damage = 0;
    bool assisted = false; // never a best
    bool operator==(const LevelTally&) const = default;
};

LevelTally levelTally(const World& world);
int accuracyPercent(const LevelTally& tally); // sprays that hit a bug of all, rounded down; 0 without a spray

// A time of ticks as minutes, seconds and hundredths (0:47.38), cut rather than rounded, so that a time shown is
// never better than the one played.
std::string clockText(int ticks);
std::string parText(int seconds); // 1:30; "-" for 0, a level without a par

// "Tally: QV1 time 0:47.38 par 1:00 bugs 12/12 markers 5/5 accuracy 87% damage 12", " assisted" at its end for a
// level played with help. level is named as demos name it; parSeconds is 0 for a level without a par.
std::string tallyLine(const std::string& level, const LevelTally& tally, int parSeconds);
