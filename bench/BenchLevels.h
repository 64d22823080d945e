// Levels set up for the frame benchmarks: a Game with the real textures and a real level, and the fixed camera
// poses that every frame benchmark of that level cycles through.
#pragma once

#include "Game/Game.h"

#include <memory>
#include <string>
#include <vector>

struct BenchPose {
    double x, y, dirX, dirY;
};

struct BenchLevel {
    std::unique_ptr<Game> game;
    std::vector<BenchPose> poses;
    void usePose(size_t frame); // the camera of pose frame % poses.size()
};

// The design's view drawn by one thread: what every frame benchmark draws unless it says otherwise.
inline constexpr ViewSettings kOneThread{ViewAspect::Original, 0, false, 1};
// The game's view and picture size as the settings would make them in play.
void useView(Game& game, const ViewSettings& view, int width, int height);

// The shipped level as the game loads it, with its own bugs and markers.
BenchLevel& shippedLevel(const std::string& name);
// The grid of QV1 with about kCrowdedObjects enemies, markers and shots standing in its open cells, seen from
// the same poses as QV1.
BenchLevel& crowdedLevel();

static constexpr int kCrowdedObjects = 850;
