// The manual page's list of settings, made from the settings' own rows when the game is built, so that the page
// names every setting with its values and cannot miss one. The page's source keeps its prose; where the settings
// of a part go, it has a line of its own,
//
//     .\" settings: Sound
//
// the part being a section of the options screen ("Display", "Sound", ...), or "View" for the settings of play's
// picture, which the Display section holds too but the page describes apart.
#pragma once

#include "Settings/Settings.h"

#include <string>
#include <vector>

struct ManualPage {
    std::string text;
    std::vector<std::string> problems; // each a line naming what is wrong; the page is not to be used then
};

// The page with each part's line replaced by the entries of its settings, in the order of Setting. A setting no
// line lists, a part listed twice, and a part without settings are problems.
ManualPage withSettings(const std::string& page);
// One setting's entry: its key and values in bold, then what it does.
std::string manualEntry(const SettingDoc& doc);
