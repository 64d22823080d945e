// The 3-D view: one ray per screen column finds the wall it meets, draws that wall's textured slice, and then
// fills the column below it with the floor and, mirrored about the horizon, the ceiling (ViewColumn.cpp).
// Rows that the HUD bar will cover are left alone: a quarter of the screen that nobody would see.
#include "Game/Game.h"

#include "Game/HudBar.h"
#include "Game/ViewColumn.h"
#include "Game/WorldTexture.h"

#include <algorithm>
#include <limits>

static constexpr double kNoWall = std::numeric_limits<double>::infinity(); // depth of a column with no wall

static bool insideGrid(double x, double y)
{
    return x >= 0.0 && x < kMapSize && y >= 0.0 && y < kMapSize;
}

// The camera, read once per frame.
struct Camera {
    Vector2<double> pos, dir, plane;
};

// One column of the view; the depth buffer learns the wall's distance.
static void drawColumn(Game& game, const Camera& camera, const CellTable& cells, const RowDistances& rows, int x,
                       int width, int height, int seenRows)
{
    const Vector2<double>& pos = camera.pos;
    const Vector2<double>& dir = camera.dir;
    const Vector2<double>& plane = camera.plane;
    const double cameraX = 2.0 * x / width - 1.0;
    const Vector2<double> rayDir(dir.x + plane.x * cameraX, dir.y + plane.y * cameraX);
    WallSlice slice;
    if (!castColumn(game.mMap, pos, rayDir, height, slice)) return;

    Uint32* const column = &game.mBuffer[0][x];
    if (slice.isWall) {
        // A wall code outside the table blocks the view like any wall but shows black.
        const Uint32* texels = mapTexture(game.mTextures, game.mMap[slice.cell.x][slice.cell.y].wall);
        if (texels != nullptr) drawWallSlice(column, height, seenRows, slice, texels, wallTextureColumn(slice, rayDir));
        game.mZBuffer[x] = slice.distance;
    }
    FloorPoints points;
    locateFloorPoints(rows, height, slice, pos, rayDir, points);
    drawFloorAndCeiling(column, height, seenRows, slice, cells, points);
}

void Game::Render()
{
    const int width = std::clamp(getWidth(), 0, kBufferWidth);
    const int height = std::clamp(getHeight(), 0, kBufferHeight);
    std::fill_n(mZBuffer, width, kNoWall);
    // A camera outside the grid has nothing around it to see.
    const Camera camera{mPlayer.getPosition(), mPlayer.getDirection(), mPlayer.getCameraPlane()};
    if (insideGrid(camera.pos.x, camera.pos.y)) {
        CellTable cells;
        lookUpCellTextures(*this, cells);
        RowDistances rows;
        measureRows(height, rows);
        const int seenRows = rowsAboveHud(*this, height);
        for (int x = 0; x < width; ++x) drawColumn(*this, camera, cells, rows, x, width, height, seenRows);
    }

    DrawSprites();
    DrawUI();
}
