#include "Game/Game.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

// Walls, floor and ceiling on coded textures: every pixel tells which slot and texel it came from.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadCodedTextures(*mGame);
        mGame->renderer().hudBar().clear(); // no HUD bar over the floor rows
        mGrid.ring(1).floorAndCeiling(9, 2);
    }
    void render()
    {
        mGrid.build(mGame->world().mMap);
        mGame->Render();
    }
    Sample sample(int x, int y) const { return decodeTexel(mGame->renderer().buffer()[y][x]); }
    Uint32 pixel(int x, int y) const { return mGame->renderer().buffer()[y][x] & 0xFFFFFF; }

    std::unique_ptr<Game> mGame = std::make_unique<Game>(800, 600);
    TestGrid mGrid;
};

static constexpr int kFloorSlot = 8;   // code 9
static constexpr int kCeilingSlot = 1; // code 2

// A wall 2.5 cells ahead stands 240 rows tall around the horizon; column 400 looks straight along the view.
TEST_F(RenderTest, AWallSliceCoversItsRowsWithTheWholeTextureColumn)
{
    mGrid.wall(2, 5, 3);
    placeCamera(*mGame, 5.5, 5.5, -1.0, 0.0);
    render();

    EXPECT_EQ(mGame->renderer().zBuffer()[400], 2.5);
    struct RowCase {
        int row, slot, tx, ty;
        bool halved;
    }; // tx -1: any texel
    const RowCase rows[] = {
        {179, kCeilingSlot, -1, -1, false}, // above the wall: ceiling
        {180, kCeilingSlot, -1, -1, false}, // the wall's top row, overwritten by the first mirrored ceiling row
        {181, 2, 32, 0, false},
        {300, 2, 32, 32, false},
        {419, 2, 32, 63, false},
        {420, kFloorSlot, -1, -1, true}, // the floor starts right below the wall
    };
    for (const RowCase& c : rows) {
        const Sample s = sample(400, c.row);
        EXPECT_EQ(s.slot, c.slot) << "row " << c.row;
        EXPECT_EQ(s.halved, c.halved) << "row " << c.row;
        if (c.tx >= 0) {
            EXPECT_EQ(s.tx, c.tx) << "row " << c.row;
            EXPECT_EQ(s.ty, c.ty) << "row " << c.row;
        }
    }
    EXPECT_EQ(mGame->renderer().buffer()[300][400], codedTexel(2, 32, 32)) << "a lit wall keeps its texel whole";
}

// Faces met across a y grid line are halved, across an x line lit; textures are mirrored on x faces seen
// looking +x and on y faces seen looking -y, so that every face reads left to right on screen.
TEST_F(RenderTest, SidesAreDarkenedAndMirroredSoThatTexturesReadLeftToRight)
{
    struct FaceCase {
        double dirX, dirY;
        int wallX, wallY;
        bool halved;
        int centreTexX;
    };
    const FaceCase cases[] = {
        {-1.0, 0.0, 2, 5, false, 32},
        {1.0, 0.0, 8, 5, false, 31},
        {0.0, -1.0, 5, 2, true, 31},
        {0.0, 1.0, 5, 8, true, 32},
    };
    for (const FaceCase& c : cases) {
        mGrid = TestGrid();
        mGrid.ring(1).floorAndCeiling(9, 2).wall(c.wallX, c.wallY, 3);
        placeCamera(*mGame, 5.5, 5.5, c.dirX, c.dirY);
        render();
        const Sample centre = sample(400, 300);
        EXPECT_EQ(centre.slot, 2) << c.dirX << "," << c.dirY;
        EXPECT_EQ(centre.halved, c.halved) << c.dirX << "," << c.dirY;
        EXPECT_EQ(centre.tx, c.centreTexX) << c.dirX << "," << c.dirY;
        EXPECT_LT(sample(320, 300).tx, sample(480, 300).tx) << c.dirX << "," << c.dirY;
    }
}

// At a distance of 1 or less the slice runs from row 0 to 598; the floor pass then writes row 599 and its
// mirror, row 1, so one ceiling row shows over the wall.
TEST_F(RenderTest, AWallAtArmsLengthFillsTheColumnButForRowsOneAndLast)
{
    mGrid.wall(2, 5, 3);
    for (const double x : {3.5, 4.0}) {
        placeCamera(*mGame, x, 5.5, -1.0, 0.0);
        render();
        EXPECT_EQ(sample(400, 0).slot, 2) << x;
        EXPECT_EQ(sample(400, 1).slot, kCeilingSlot) << x;
        EXPECT_EQ(sample(400, 2).slot, 2) << x;
        EXPECT_EQ(sample(400, 598).slot, 2) << x;
        EXPECT_EQ(sample(400, 599).slot, kFloorSlot) << x;
        EXPECT_TRUE(sample(400, 599).halved) << x;
    }
}

// Every floor pixel is a halved floor texel; the pixel mirrored about the horizon is the same texel of the
// ceiling, at full brightness.
TEST_F(RenderTest, TheFloorIsAlwaysHalvedAndTheCeilingMirrorsItUnhalved)
{
    placeCamera(*mGame, 15.5, 15.5, -1.0, 0.0);
    render();
    for (int x = 0; x < 800; ++x) {
        for (int y = 330; y < 600; ++y) {
            const Sample floor = sample(x, y);
            const Sample ceiling = sample(x, 600 - y);
            ASSERT_TRUE(floor.slot == kFloorSlot && floor.halved) << x << "," << y;
            ASSERT_TRUE(ceiling.slot == kCeilingSlot && !ceiling.halved) << x << "," << 600 - y;
            ASSERT_TRUE(floor.tx == ceiling.tx && floor.ty == ceiling.ty) << x << "," << y;
        }
        ASSERT_EQ(pixel(x, 0), 0u) << "row 0 is never written";
    }
}

// A floor point whose cell lacks a usable floor or ceiling code leaves both its pixels black.
TEST_F(RenderTest, AMissingFloorOrCeilingCodeBlacksOutBothPixels)
{
    struct CodeCase {
        int floor, ceiling;
    };
    const CodeCase cases[] = {{0, 2},         {9, 0},  {-3, 2},
                              {INT32_MIN, 2}, {60, 2}, {9, 54} /* slot 53 holds no texture */};
    for (const CodeCase& c : cases) {
        mGrid = TestGrid();
        mGrid.ring(1).floorAndCeiling(c.floor, c.ceiling);
        placeCamera(*mGame, 15.5, 15.5, -1.0, 0.0);
        render();
        for (int x = 0; x < 800; ++x) {
            for (int y = 330; y < 600; ++y) {
                ASSERT_EQ(pixel(x, y), 0u) << c.floor << "/" << c.ceiling << " at " << x << "," << y;
                ASSERT_EQ(pixel(x, 600 - y), 0u) << c.floor << "/" << c.ceiling << " at " << x << "," << 600 - y;
            }
        }
        mGame->DrawCrosshair(); // clears the buffer for the next case
    }
}

// A wall code with no texture behind it still stops the ray and hides what is behind, but shows black.
TEST_F(RenderTest, AWallCodeWithoutATextureIsABlackWall)
{
    for (const int code : {60, 54, 49, 0x7FFFFFFF}) {
        mGrid.wall(2, 5, code);
        placeCamera(*mGame, 5.5, 5.5, -1.0, 0.0);
        render();
        for (int y = 181; y < 420; ++y) ASSERT_EQ(pixel(400, y), 0u) << code << " row " << y;
        EXPECT_EQ(mGame->renderer().zBuffer()[400], 2.5) << code;
        EXPECT_EQ(sample(400, 420).slot, kFloorSlot) << code;
        mGame->DrawCrosshair();
    }
}

// The far rows below a distant wall measure the floor past the wall; in a long hall that point lies outside
// the grid, and those rows stay black instead of reading cells that do not exist.
TEST_F(RenderTest, FloorRowsThatReachPastTheGridStayBlack)
{
    placeCamera(*mGame, 28.5, 15.5, -1.0, 0.0);
    render();
    EXPECT_EQ(mGame->renderer().zBuffer()[400], 27.5);
    EXPECT_EQ(pixel(400, 310), 0u) << "floor point beyond the wall's far side, outside the grid";
    EXPECT_EQ(sample(400, 290).slot, 0) << "the wall's top row is not overwritten by a ceiling row";
    EXPECT_EQ(sample(400, 311).slot, kFloorSlot);
    EXPECT_EQ(sample(400, 289).slot, kCeilingSlot);
}

// A grid with an open border: the ray leaves it and the column has no wall (its depth is unbounded), but the
// floor still runs out to the edge.
TEST_F(RenderTest, ARayLeavingTheGridDrawsNoWall)
{
    mGrid = TestGrid();
    mGrid.floorAndCeiling(9, 2);
    placeCamera(*mGame, 2.5, 15.5, -1.0, 0.0);
    render();
    EXPECT_TRUE(std::isinf(mGame->renderer().zBuffer()[400]));
    for (int y = 181; y < 420; ++y) ASSERT_EQ(pixel(400, y), 0u) << "row " << y;
    EXPECT_EQ(sample(400, 420).slot, kFloorSlot);
    EXPECT_EQ(sample(400, 180).slot, kCeilingSlot);
}

// A camera outside the grid, or one with no direction at all, sees nothing, and no column has a wall.
TEST_F(RenderTest, ACameraThatCannotSeeLeavesTheFrameBlack)
{
    struct CameraCase {
        double x, y, dirX, dirY, planeX, planeY;
    };
    const CameraCase cases[] = {
        {-3.0, 5.0, -1.0, 0.0, 0.0, 0.66}, {15.5, 40.0, 0.0, 1.0, 0.66, 0.0}, {15.5, 15.5, 0.0, 0.0, 0.0, 0.0}};
    for (const CameraCase& c : cases) {
        mGame->world().mPlayer.setPosition(c.x, c.y);
        mGame->world().mPlayer.setDirection(c.dirX, c.dirY);
        mGame->world().mPlayer.setCameraPlane(c.planeX, c.planeY);
        render();
        for (int x = 0; x < 800; ++x) {
            ASSERT_TRUE(std::isinf(mGame->renderer().zBuffer()[x])) << c.x << "," << c.y << " column " << x;
            for (int y = 0; y < 600; ++y) ASSERT_EQ(mGame->renderer().buffer()[y][x], 0u) << c.x << "," << c.y;
        }
    }
}
