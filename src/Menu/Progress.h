// The campaign's progress, kept between runs so that the title can offer Continue: the level to start from and
// what the player carries into it. The campaign writes it as each level begins and removes it once the last level
// is won; a campaign given up or lost keeps it. It is the file progress.ini in the player's data folder, one
// `key = value` line per field, which the player may read but has no need to edit.
#pragma once

#include "Settings/Difficulty.h"
#include "HelperClasses/Vector2.h"

#include <cstddef>
#include <optional>
#include <string>

struct Progress {
    size_t level = 0;                          // index into kCampaign; the file names it by its map
    int ammo = 0;                              // 0 to 100
    Vector2<double> direction = {-1.0, 0.0};   // a unit vector
    Vector2<double> cameraPlane = {0.0, 0.66}; // the direction turned a quarter clockwise, 0.66 long
    Difficulty difficulty = Difficulty::Normal;
};

std::string progressFilePath(); // playerDataFolder()/progress.ini; "" when no folder is known

std::string progressText(const Progress& progress); // the whole file, numbers written so that they read back exactly
// The progress the text holds; nothing when it cannot be used, with problem saying why in a few words
// ("line 3: ammo \"250\" is not a whole number from 0 to 100"). Keys it does not know are passed over.
std::optional<Progress> parseProgress(const std::string& text, std::string& problem);

// The saved progress: nothing when there is none, and nothing after one line naming the file when it cannot be
// used. The file is left as it is either way.
std::optional<Progress> readProgress();
bool writeProgress(const Progress& progress); // replaced whole or not at all; false after one line saying why
void removeProgress();                        // a file that cannot be removed gets one line
