#include "BenchLevels.h"

#include "Character/Enemy.h"
#include "Objects/Pickup.h"
#include "Objects/Projectile.h"
#include "Quiet.h"
#include "Support/RenderSupport.h"

#include <cmath>
#include <map>

static constexpr int kPoseCount = 8;
static constexpr double kPoseTurn = 2.0 * M_PI / kPoseCount; // each pose looks a further eighth of a turn round
static constexpr double kPoseFirstAngle = 0.3;               // off the grid axes, as a player mostly looks
static constexpr double kCellCentre = 0.5;
static constexpr double kBesideCentre = 0.25; // markers and shots stand beside a cell's bug
static constexpr int kBugKinds = eBoss;       // every kind but the boss

void BenchLevel::usePose(size_t frame)
{
    const BenchPose& pose = poses[frame % poses.size()];
    placeCamera(*game, pose.x, pose.y, pose.dirX, pose.dirY);
}

static bool openCell(const Game& game, int i, int j)
{
    return game.world().mMap[i][j].wall == 0;
}

// Poses at the centres of empty open cells spread evenly over the level, each turned further than the last.
static std::vector<BenchPose> posesOf(const Game& game)
{
    std::vector<std::pair<int, int>> empty;
    for (int i = 1; i < kMapSize - 1; ++i)
        for (int j = 1; j < kMapSize - 1; ++j)
            if (openCell(game, i, j) && game.world().mMap[i][j].enemy == 0) empty.emplace_back(i, j);
    std::vector<BenchPose> poses;
    for (int k = 0; k < kPoseCount && !empty.empty(); ++k) {
        const auto& cell = empty[(2 * k + 1) * empty.size() / (2 * kPoseCount)];
        const double angle = kPoseFirstAngle + k * kPoseTurn;
        poses.push_back({cell.first + kCellCentre, cell.second + kCellCentre, std::cos(angle), std::sin(angle)});
    }
    return poses;
}

void useView(Game& game, const ViewSettings& view, int width, int height)
{
    Settings settings;
    settings.view = view;
    game.UseSettings(settings);
    game.renderer().SetPictureSize(width, height);
}

static std::unique_ptr<Game> loadedGame(const std::string& name, bool withObjects)
{
    const QuietOutput quiet;
    auto game = std::make_unique<Game>(800, 600);
    useView(*game, kOneThread, 800, 600);
    game->LoadTextures();
    game->InitPlayer();
    game->LoadMap(name);
    if (withObjects) game->LoadEnemies(name);
    return game;
}

BenchLevel& shippedLevel(const std::string& name)
{
    static std::map<std::string, BenchLevel> levels;
    BenchLevel& level = levels[name];
    if (!level.game) {
        level.game = loadedGame(name, true);
        level.poses = posesOf(*level.game);
    }
    return level;
}

static bool standsOnPose(const std::vector<BenchPose>& poses, int i, int j)
{
    for (const BenchPose& pose : poses)
        if (static_cast<int>(pose.x) == i && static_cast<int>(pose.y) == j) return true;
    return false;
}

// A bug in every open cell but the poses' own, then markers and shots beside them until the list is full.
// The shots have no speed, so the rules that move them leave the level as it was from frame to frame.
static void crowd(Game& game, const std::vector<BenchPose>& poses)
{
    std::vector<std::pair<int, int>> cells;
    for (int i = 1; i < kMapSize - 1; ++i)
        for (int j = 1; j < kMapSize - 1; ++j)
            if (openCell(game, i, j) && !standsOnPose(poses, i, j)) cells.emplace_back(i, j);

    for (size_t k = 0; k < cells.size() && game.world().mObjects.size() < kCrowdedObjects; ++k) {
        const Enemies kind = static_cast<Enemies>(k % kBugKinds);
        game.world().mObjects.insertAtFront(
            new Enemy(kind, cells[k].first + kCellCentre, cells[k].second + kCellCentre, game.sounds()));
        ++game.world().mNumEnemies;
    }
    for (size_t k = 0; game.world().mObjects.size() < kCrowdedObjects; ++k) {
        const double x = cells[k % cells.size()].first + kBesideCentre;
        const double y = cells[k % cells.size()].second + kBesideCentre;
        if (k % 2 == 0) {
            game.world().mObjects.insertAtEnd(new Pickup(x, y, BlackMarker + static_cast<int>(k / 2 % 3), 5, 0));
        } else {
            game.world().mObjects.insertAtEnd(new Projectile(x, y, 1.0, 0.0, 0.0, 1, breakpoint));
            ++game.world().mNumProjectiles;
        }
    }
}

BenchLevel& crowdedLevel()
{
    static BenchLevel level;
    if (!level.game) {
        level.game = loadedGame("QV1", false);
        level.poses = shippedLevel("QV1").poses;
        crowd(*level.game, level.poses);
    }
    return level;
}
