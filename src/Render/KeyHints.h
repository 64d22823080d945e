// The HUD bar's picture names the default keys of spraying, the map, pausing and running. A player who rebinds
// them would read keys that no longer do anything: he gets the bar drawn without them instead, and the game writes
// his own keys where they stood.
#pragma once

#include "Render/HudLayout.h"
#include "Settings/Controls.h"

#include <string>
#include <vector>

struct KeyHint {
    std::string key;  // the key's name in capitals, as the picture writes them, cut to fit the bar
    const char* word; // in the player's language
};

// None while the keys the picture names are the ones bound; otherwise all four, in the picture's order.
std::vector<KeyHint> keyHints(const KeyBindings& keys);
// Onto the picture, where the layout puts the bar's own hints: keys, then their words in a column, within the bar's
// middle between the portrait and the ammunition box.
void drawKeyHints(const std::vector<KeyHint>& hints, const HudLayout& layout);
