#include "Game/DetailedMap.h"

#include "Character/Enemy.h"
#include "Game/Game.h"
#include "Objects/Pickup.h"
#include "Objects/SprayBottle.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"

#include <cmath>

// Rows of the table are in the order of MapMark; one missing does not build.
constexpr std::array<MapColor, kMapMarkCount> kMapColors = {{
    {16, 16, 24},    // the backing, nearly black
    {100, 100, 100}, // walls, mid grey
    {230, 40, 20},   // bugs, red
    {40, 120, 255},  // markers, blue
    {255, 230, 60},  // bottles, yellow
    {180, 255, 255}, // the player, pale cyan
}};

// The map is drawn larger than the design's, whose five-pixel cells are hard to read: a cell is kCellPixels square,
// the world x axis running down the screen as on the design's map.
static constexpr int kCellPixels = 8;
static constexpr int kMargin = 4;
static constexpr int kBugPixels = 6; // a square a little smaller than the cell
static constexpr int kMarkerPixels = 4;
static constexpr int kBottlePixels = 4;
static constexpr int kPlayerPixels = 4;
static constexpr int kFacingPixels = 10; // the line from the player's middle the way he faces

static ColorRGB colorOf(MapMark mark)
{
    const MapColor& color = kMapColors[static_cast<size_t>(mark)];
    return ColorRGB(color.r, color.g, color.b);
}

// A square of the given size in the middle of the place's spot on the map.
static void markAt(double worldX, double worldY, int size, MapMark mark)
{
    const int middleX = kMargin + static_cast<int>(std::floor(worldY * kCellPixels));
    const int middleY = kMargin + static_cast<int>(std::floor(worldX * kCellPixels));
    fillRect(middleX - size / 2, middleY - size / 2, size, size, colorOf(mark));
}

void drawDetailedMap(Game& game)
{
    fillRect(0, 0, kMapSize * kCellPixels + 2 * kMargin, kMapSize * kCellPixels + 2 * kMargin,
             colorOf(MapMark::Backing));
    for (int i = 0; i < kMapSize; ++i)
        for (int j = 0; j < kMapSize; ++j)
            if (game.mMap[i][j].wall != 0)
                fillRect(kMargin + j * kCellPixels, kMargin + i * kCellPixels, kCellPixels, kCellPixels,
                         colorOf(MapMark::Wall));

    for (int i = 0; i < game.mObjects.size(); ++i) {
        const Object* const object = game.mObjects[i];
        const Vector2<double> at = object->getPosition();
        if (dynamic_cast<const Enemy*>(object) != nullptr) markAt(at.x, at.y, kBugPixels, MapMark::Bug);
        else if (dynamic_cast<const Pickup*>(object) != nullptr) markAt(at.x, at.y, kMarkerPixels, MapMark::Marker);
        else if (dynamic_cast<const SprayBottle*>(object) != nullptr)
            markAt(at.x, at.y, kBottlePixels, MapMark::Bottle);
    }

    const Vector2<double> pos = game.mPlayer.getPosition();
    const Vector2<double> dir = game.mPlayer.getDirection();
    if (!(pos.x >= 0.0 && pos.x < kMapSize && pos.y >= 0.0 && pos.y < kMapSize)) return;
    markAt(pos.x, pos.y, kPlayerPixels, MapMark::Player);
    const double length = std::hypot(dir.x, dir.y);
    if (!(length > 0.0)) return;
    for (int step = 0; step <= kFacingPixels; ++step) {
        const double along = static_cast<double>(step) / kCellPixels / length;
        const int x = kMargin + static_cast<int>(std::floor((pos.y + dir.y * along) * kCellPixels));
        const int y = kMargin + static_cast<int>(std::floor((pos.x + dir.x * along) * kCellPixels));
        fillRect(x - 1, y - 1, 2, 2, colorOf(MapMark::Player));
    }
}
