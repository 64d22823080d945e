// The level from above: each cell's square where the design's map puts it (x down, y across), a wall in its
// picture, a floor darker, an invisible wall tinted, a thing filling its square over the floor, the start an arrow
// pointing the way the player faces, a small square in its picture's mean colour, and nothing outside the place.
#include "Editor/LevelPlan.h"

#include "Game/Game.h"
#include "Support/RenderSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr Uint32 kWallColor = 0xFF3060C0;
constexpr Uint32 kFloorColor = 0xFF80A040;
constexpr Uint32 kMarkerColor = 0xFFE02010;
constexpr int kCell = 12;
constexpr int kLeft = 100, kTop = 50;

Uint32 at(const std::vector<Uint32>& picture, int x, int y)
{
    return picture[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
}

// The middle of a cell's square, x being the row.
Uint32 cellMiddle(const std::vector<Uint32>& picture, int x, int y)
{
    return at(picture, kLeft + y * kCell + kCell / 2, kTop + x * kCell + kCell / 2);
}

} // namespace

TEST(LevelPlanTest, CellsAreDrawnAsTheyLookFromAbove)
{
    setPictureSize(800, 600);
    const auto game = std::make_unique<Game>(800, 600);
    fillTexture(*game, DorvWall, kWallColor);
    fillTexture(*game, Ground, kFloorColor);
    // A marker whose picture is a small opaque patch in its bottom rows, as pickups lie on the floor.
    std::vector<Uint32>& marker = game->renderer().textures()[RedMarker];
    marker.assign(kTextureSize * kTextureSize, 0);
    for (int y = 48; y < 64; ++y)
        for (int x = 24; x < 40; ++x) marker[y * kTextureSize + x] = kMarkerColor;

    LevelEdit level;
    level.Paint({{3, 1}}, {Layer::Wall, -1});
    level.Paint({{2, 4}}, {Layer::Thing, 49});
    level.Paint({{3, 3}}, {Layer::Start, static_cast<int>(Facing::East)});
    const LevelPlan plan(game->renderer().textures());
    cls(RGB_Black);
    const PlanPlace place{kLeft, kTop, kCell, {0, 0}, kLeft, kTop, kLeft + 6 * kCell, kTop + 5 * kCell};
    plan.Draw(level.grid(), level.start(), level.facing(), place, false);
    const std::vector<Uint32> picture = readPicture();

    EXPECT_EQ(cellMiddle(picture, 0, 3), kWallColor & 0xFFFFFF) << "the ring's wall";
    const Uint32 floor = cellMiddle(picture, 1, 1);
    EXPECT_LT(floor & 0xFF, kFloorColor & 0xFF) << "a floor is darker";
    EXPECT_GT(floor & 0xFF, 0u);
    EXPECT_NE(cellMiddle(picture, 3, 1), floor) << "an invisible wall is tinted";
    EXPECT_EQ(cellMiddle(picture, 2, 4), kMarkerColor & 0xFFFFFF) << "the marker fills its square";
    // The arrow points east, to the right: right of the start's middle is the arrow, left of it the floor.
    EXPECT_EQ(at(picture, kLeft + 3 * kCell + kCell - 3, kTop + 3 * kCell + kCell / 2), 0xFFDC3Cu);
    EXPECT_EQ(at(picture, kLeft + 3 * kCell + 1, kTop + 3 * kCell + 1), floor);
    // Nothing beyond the place: the sixth column and the sixth row are left black.
    EXPECT_EQ(at(picture, kLeft + 6 * kCell + 1, kTop + 2), 0u);
    EXPECT_EQ(at(picture, kLeft + 2, kTop + 5 * kCell + 1), 0u);

    // A small square shows its picture's mean colour; a thing a dot within its square.
    cls(RGB_Black);
    const PlanPlace small{kLeft, kTop, 4, {0, 0}, kLeft, kTop, kLeft + 30 * 4, kTop + 30 * 4};
    plan.Draw(level.grid(), level.start(), level.facing(), small, false);
    const std::vector<Uint32> preview = readPicture();
    EXPECT_EQ(at(preview, kLeft + 3 * 4 + 2, kTop + 0 * 4 + 2), kWallColor & 0xFFFFFF);
    EXPECT_EQ(at(preview, kLeft + 4 * 4 + 2, kTop + 2 * 4 + 2), kMarkerColor & 0xFFFFFF);
}
