// One cell of a level's grid. The ray walk and the level both use it, so it stands on its own.
#pragma once

#include <cstdint>

static constexpr int kMapSize = 30; // a level is kMapSize x kMapSize cells, indexed [x][y]

// Whether a point of the world lies on the grid; NaN lies outside.
inline bool insideGrid(double x, double y)
{
    return x >= 0.0 && x < kMapSize && y >= 0.0 && y < kMapSize;
}

struct mapTile {
    int32_t floor;   // floor texture code: 0 none, k = texture k - 1
    int32_t wall;    // 0 open; > 0 a wall drawn with texture k - 1; < 0 blocks but is never drawn
    int32_t enemy;   // start content: 0 nothing, 1..7 an enemy kind + 1, 8 the boss, 49 a marker pickup
    int32_t ceiling; // ceiling texture code, coded like floor
};
