// What follows a level won: the Tally line on standard output, the record kept, and the tally screen, a chalkboard
// of the level's time against par, the bugs and markers of all, the accuracy, the damage taken and the best time at
// that difficulty. The campaign, a level played alone and a demo played back all end a level through here, so
// that every level won prints its line whether the screen is shown or not.
#pragma once

#include "Settings/Difficulty.h"
#include "World/Tally.h"

#include <optional>
#include <string>

class Game;

// How the level was played, which says what its end keeps and shows.
enum class TallyRun {
    Played,     // by the player: the record kept, the screen until a key or a button
    PlayedBack, // a demo played back: nothing kept, the screen for a few seconds or until a key
    Timed,      // a timed demo: the line alone
};

// After Play: for a level won, and not left with the skip key, the Tally line, then the record and the screen as
// the run and the tally setting ask. wholeCampaign: the level ended a campaign played whole from its first level,
// every level won, whose time (the game's run) is kept and shown too unless this level was played with help. The
// level's tally, or nothing when it was not won.
std::optional<LevelTally> TallyLevel(const Game& game, const std::string& mapName, TallyRun run,
                                     bool wholeCampaign = false);

// What the tally screen shows.
struct TallySheet {
    std::string level; // as demos name it
    Difficulty difficulty = Difficulty::Normal;
    LevelTally tally;
    int parSeconds = 0;           // 0: none
    std::optional<int> bestTicks; // the level's best at that difficulty, after this win was kept
    bool newBest = false;
    std::optional<int> campaignTicks; // the campaign's time, when this level ended one played whole
    bool newCampaignBest = false;
    std::string help; // the help the player asked for, in words ("game speed 75%, aim assist light"); "" for none
};
// Until a key or a button (after a moment in which presses still meant for play are let go), or, given seconds,
// that long at most.
void ShowTally(const TallySheet& sheet, double seconds = 0.0);

extern const char* const kTallyPageFile; // 800 x 600, the board the tally is written on
