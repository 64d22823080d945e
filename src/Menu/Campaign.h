// The campaign's levels in order, shared by the game and by the tools that check and play its levels.
#pragma once

#include "HelperClasses/Assets.h"
#include "World/Level.h"

#include <cstddef>
#include <iterator>
#include <string_view>

// A level file, its song, where the player stands when it begins, and its par. The first level begins where the
// player is set up; before each later one the campaign moves the player to its start, still facing the same way.
struct CampaignLevel {
    const char* map;
    Songs song;
    double startX;
    double startY;
    // A good player's time, in seconds: the scripted player's (build/playtest, which clears every room, takes
    // every marker and never hurries) at its slowest of the three difficulties, in the campaign's run or played
    // alone from a fresh start, rounded up to the next five seconds. A player who clears the level as thoroughly
    // meets it; one who runs past what he need not spray beats it well.
    int parSeconds;
};

// Measured with `../playtest [--difficulty D] [LEVEL]` from build/game: QV1 0:42 to 0:58, QV2 1:34 to 1:45.75, the
// boss's 1:01 to 1:29.
inline constexpr CampaignLevel kCampaign[] = {
    {"QV1", DorvSong, 28, 15, 60},
    {"QV2", BitFeel, 27, 2, 110},
    {"QVBOSS", MachoBit, 27, 14, 90},
};

// The campaign's level of that name (QV1), or null for any other.
inline const CampaignLevel* campaignLevel(std::string_view map)
{
    for (const CampaignLevel& level : kCampaign)
        if (map == level.map) return &level;
    return nullptr;
}

inline std::size_t campaignIndex(const CampaignLevel& level)
{
    return static_cast<std::size_t>(&level - std::begin(kCampaign));
}

// Where the campaign puts the player on the named level; false for a name the campaign does not play.
inline bool campaignStart(std::string_view name, LevelStart& start)
{
    const CampaignLevel* const level = campaignLevel(name);
    if (level != nullptr) start = {level->startX, level->startY};
    return level != nullptr;
}
