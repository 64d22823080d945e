// The player's records, kept between runs in records.ini in the player's data folder: for each level won and each
// difficulty, the best time, the best accuracy, the least damage and the times won; the best whole campaign at
// each difficulty; and the campaign's levels reached, which the Levels screen offers. Plain `key = value` lines
// that a player may read; the game rewrites the file whole. A demo played back, and a level left with the skip
// key, never change it.
#pragma once

#include "Settings/Difficulty.h"
#include "Settings/IniFile.h"
#include "World/Tally.h"

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A level as the records know it: a campaign level by its name, so that its record outlives a change of its file;
// any other level file by its name and the hash of its bytes, so that another level of the same name is another
// record.
struct RecordedLevel {
    std::string name;       // QV1, or a level file's name (Arena.txt)
    std::uint64_t hash = 0; // of a level file that is not the campaign's; 0 for a campaign level
    auto operator<=>(const RecordedLevel&) const = default;
};
RecordedLevel recordedLevel(const std::string& mapName); // a level named as Play names it

struct LevelRecord {
    int won = 0;           // times won, with help or without
    bool hasBests = false; // won once without help: a win with help is never a best
    int bestTicks = 0;
    int bestAccuracy = 0; // percent
    int leastDamage = 0;
    bool operator==(const LevelRecord&) const = default;
};

struct Records {
    std::map<std::pair<RecordedLevel, Difficulty>, LevelRecord> levels;
    std::map<Difficulty, int> campaignTicks; // the best whole campaign, the sum of its levels' times
    std::vector<std::string> reached;        // campaign levels by name, in the order they were first reached
    std::vector<IniEntry> unknown;           // lines of keys this game does not know, written back as they were
    bool operator==(const Records&) const = default;
};

const LevelRecord* findRecord(const Records& records, const RecordedLevel& level, Difficulty difficulty);
bool isReached(const Records& records, const std::string& map);

// A win kept: counted, and its time, accuracy and damage taken where they beat the level's bests, unless it was
// played with help. What the record's best time is now, and whether this win set it (a first win does).
struct KeptWin {
    std::optional<int> bestTicks;
    bool newBest = false;
};
KeptWin keepWin(Records& records, const RecordedLevel& level, Difficulty difficulty, const LevelTally& tally);
bool keepCampaign(Records& records, Difficulty difficulty, int ticks); // true when it beat the best, or set it
bool markReached(Records& records, const std::string& map);            // true when it was not reached before

std::string recordsFilePath(); // playerDataFolder()/records.ini; "" when no folder is known

std::string recordsText(const Records& records); // the whole file
struct RecordsText {
    Records records; // every line that could be used
    std::vector<IniProblem> problems;
};
RecordsText parseRecords(const std::string& text);

// The player's records; none when there is no file. A file that cannot be used whole (not a regular file, too
// large, a line that is no record) gets one line naming it and what is wrong; with repair it is then moved aside
// (records.ini.broken, or .broken-2 and on when that is taken) and what could be read of it written anew, so that
// nothing is lost in silence; without repair (a demo played back) it is left as it is.
Records readRecords(bool repair);
bool writeRecords(const Records& records); // replaced whole or not at all; false after one line saying why
