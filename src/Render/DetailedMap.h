// The detailed map (map = detailed): the level on a dark backing with the bugs, the markers, the bottles and the
// player with his facing, each in a colour of its own and a shape of its own. The colours stay apart for players
// who see colours differently: every two are at least CIEDE2000 20 apart under each of the three colour-vision
// simulations the tests apply.
#pragma once

#include <array>

class World;
struct HudLayout;

enum class MapMark { Backing, Wall, Bug, Marker, Bottle, Player, Count };
static constexpr int kMapMarkCount = static_cast<int>(MapMark::Count);

struct MapColor {
    int r, g, b;
};
extern const std::array<MapColor, kMapMarkCount> kMapColors; // indexed by MapMark

void drawDetailedMap(const World& world, const HudLayout& layout); // onto the screen, top left, as the design's map
