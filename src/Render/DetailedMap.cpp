#include "Render/DetailedMap.h"

#include "Character/Enemy.h"
#include "Objects/Pickup.h"
#include "Objects/SprayBottle.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"
#include "Render/HudLayout.h"
#include "World/World.h"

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

// A square of the given size in the middle of the place's spot on the map, on a map whose cells are cell pixels
// wide and whose pixels are scale of the design's.
static void markAt(double worldX, double worldY, int size, MapMark mark, int scale)
{
    const int cell = kCellPixels * scale, margin = kMargin * scale;
    const int middleX = margin + static_cast<int>(std::floor(worldY * cell));
    const int middleY = margin + static_cast<int>(std::floor(worldX * cell));
    fillRect(middleX - size * scale / 2, middleY - size * scale / 2, size * scale, size * scale, colorOf(mark));
}

void drawDetailedMap(const World& world, const HudLayout& layout)
{
    const int scale = layout.wholeScale; // whole pixels, like the design's map on a larger picture
    const int cell = kCellPixels * scale, margin = kMargin * scale;
    fillRect(0, 0, kMapSize * cell + 2 * margin, kMapSize * cell + 2 * margin, colorOf(MapMark::Backing));
    for (int i = 0; i < kMapSize; ++i)
        for (int j = 0; j < kMapSize; ++j)
            if (world.mMap[i][j].wall != 0)
                fillRect(margin + j * cell, margin + i * cell, cell, cell, colorOf(MapMark::Wall));

    for (Node<Object*>* node = world.mObjects.getHead(); node != nullptr; node = node->getNext()) {
        const Object* const object = node->getData();
        const Vector2<double> at = object->getPosition();
        if (dynamic_cast<const Enemy*>(object) != nullptr) markAt(at.x, at.y, kBugPixels, MapMark::Bug, scale);
        else if (dynamic_cast<const Pickup*>(object) != nullptr)
            markAt(at.x, at.y, kMarkerPixels, MapMark::Marker, scale);
        else if (dynamic_cast<const SprayBottle*>(object) != nullptr)
            markAt(at.x, at.y, kBottlePixels, MapMark::Bottle, scale);
    }

    const Vector2<double> pos = world.mPlayer.getPosition();
    const Vector2<double> dir = world.mPlayer.getDirection();
    if (!insideGrid(pos.x, pos.y)) return;
    markAt(pos.x, pos.y, kPlayerPixels, MapMark::Player, scale);
    const double length = std::hypot(dir.x, dir.y);
    if (!(length > 0.0)) return;
    for (int step = 0; step <= kFacingPixels * scale; ++step) {
        const double along = static_cast<double>(step) / cell / length;
        const int x = margin + static_cast<int>(std::floor((pos.y + dir.y * along) * cell));
        const int y = margin + static_cast<int>(std::floor((pos.x + dir.x * along) * cell));
        fillRect(x - scale, y - scale, 2 * scale, 2 * scale, colorOf(MapMark::Player));
    }
}
