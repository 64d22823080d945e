// The campaign's levels in order, shared by the game and by the tools that check and play its levels.
#pragma once

#include "HelperClasses/Assets.h"

// A level file, its song, and where the player stands when it begins. The first level begins where the player
// is set up; before each later one the campaign moves the player to its start, still facing the same way.
struct CampaignLevel {
    const char* map;
    Songs song;
    double startX;
    double startY;
};

inline constexpr CampaignLevel kCampaign[] = {
    {"QV1", DorvSong, 28, 15},
    {"QV2", BitFeel, 27, 2},
    {"QVBOSS", MachoBit, 27, 14},
};
