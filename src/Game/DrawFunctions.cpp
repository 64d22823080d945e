// The 3-D view: one ray per screen column finds the wall it meets, draws that wall's textured slice, and then
// fills the column below it with the floor and, mirrored about the horizon, the ceiling.
#include "Game/Game.h"

#include "Game/WorldTexture.h"
#include "HelperClasses/HelperFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

static constexpr double kNoWall = std::numeric_limits<double>::infinity(); // depth of a column with no wall
static constexpr Uint32 kHalfChannels = 0x7F7F7F;
// Texture rows are found in integers scaled by these two factors, so that every row of a slice maps to the
// same texel whatever its height.
static constexpr int64_t kRowScale = 128;
static constexpr int64_t kRowUnscale = 256;
// A wall touching the eye would be infinitely tall; it is drawn this tall instead, which already shows the
// middle texel rows across the whole column.
static constexpr int kMaxLineHeight = 1 << 24;

// What one column's ray met: the first wall cell, or, when the ray left the grid, the cell just outside it.
struct WallSlice {
    bool isWall = false;     // false when the ray left the grid: no wall to draw, only floor up to the edge
    Vector2<int> cell{0, 0};
    int side = 0;            // 0: the ray crossed a line x = constant last; 1: y = constant
    double distance = 0.0;   // perpendicular distance from the camera plane
    double wallX = 0.0;      // where the ray met the face, 0 to 1 along it
    int lineHeight = 0;
    int drawStart = 0;       // first screen row of the slice
    int drawEnd = 0;         // one past its last row, as the floor pass starts there
};

static Uint32 darken(Uint32 color)
{
    return (color >> 1) & kHalfChannels;
}

static bool insideGrid(double x, double y)
{
    return x >= 0.0 && x < kMapSize && y >= 0.0 && y < kMapSize;
}

static int lineHeightAt(int height, double distance)
{
    const double lineHeight = height / distance;
    // Distance 0 (or -0) is a wall at the eye.
    if (!(lineHeight >= 0.0 && lineHeight < kMaxLineHeight)) return kMaxLineHeight;
    return static_cast<int>(lineHeight);
}

// Walks one ray; false when it yields no usable distance (a degenerate camera with a zero direction).
static bool castColumn(mapTile (&map)[kMapSize][kMapSize], const Vector2<double>& pos, const Vector2<double>& rayDir,
                       int height, WallSlice& slice)
{
    Vector2<double> step(0.0, 0.0);
    int hit = 0;
    slice.cell = Raycast(map, pos, rayDir, step, hit, slice.side);
    slice.isWall = hit == 1;

    slice.distance = slice.side == 0 ? (slice.cell.x - pos.x + (1 - step.x) / 2) / rayDir.x
                                     : (slice.cell.y - pos.y + (1 - step.y) / 2) / rayDir.y;
    if (!std::isfinite(slice.distance)) return false;

    slice.lineHeight = lineHeightAt(height, slice.distance);
    slice.drawStart = std::max(-slice.lineHeight / 2 + height / 2, 0);
    slice.drawEnd = slice.lineHeight / 2 + height / 2;
    if (slice.drawEnd >= height) slice.drawEnd = height - 1;

    double wallX = slice.side == 0 ? pos.y + slice.distance * rayDir.y : pos.x + slice.distance * rayDir.x;
    wallX -= std::floor(wallX);
    slice.wallX = wallX;
    return true;
}

// The wall's texture column, mirrored where needed so that a texture reads left to right from either side.
static int wallTextureColumn(const WallSlice& slice, const Vector2<double>& rayDir)
{
    int texX = static_cast<int>(slice.wallX * kTextureSize);
    if (slice.side == 0 && rayDir.x > 0) texX = kTextureSize - texX - 1;
    if (slice.side == 1 && rayDir.y < 0) texX = kTextureSize - texX - 1;
    return texX;
}

static void drawWallSlice(Uint32 (&buffer)[kBufferHeight][kBufferWidth], int x, int height, const WallSlice& slice,
                          const Uint32* texels, int texX)
{
    for (int y = slice.drawStart; y < slice.drawEnd; ++y) {
        const int64_t d = (2 * int64_t(y) - height + slice.lineHeight) * kRowScale;
        const int64_t texY = d * kTextureSize / slice.lineHeight / kRowUnscale;
        const Uint32 color = texels[kTextureSize * texY + texX];
        buffer[y][x] = slice.side == 1 ? darken(color) : color;
    }
}

// The floor point at the foot of the wall, where the floor pass starts interpolating towards the camera.
static Vector2<double> floorAtWall(const WallSlice& slice, const Vector2<double>& rayDir)
{
    const double mapX = slice.cell.x;
    const double mapY = slice.cell.y;
    if (slice.side == 0 && rayDir.x > 0) return Vector2<double>(mapX, mapY + slice.wallX);
    if (slice.side == 0 && rayDir.x < 0) return Vector2<double>(mapX + 1.0, mapY + slice.wallX);
    if (slice.side == 1 && rayDir.y > 0) return Vector2<double>(mapX + slice.wallX, mapY);
    return Vector2<double>(mapX + slice.wallX, mapY + 1.0);
}

// Rows from the wall's foot down to the bottom of the screen show the floor, always darkened; the same texel
// of the ceiling goes to the mirrored row h - y. The first mirrored row can overwrite the wall's top row, and
// row 0 is never reached. A point whose cell lacks either code, or lies outside the grid (the far rows of a
// distant wall can reach past it), leaves both pixels black.
static void drawFloorAndCeiling(Game& game, int x, int height, const WallSlice& slice, const Vector2<double>& pos,
                         const Vector2<double>& rayDir)
{
    const Vector2<double> floorWall = floorAtWall(slice, rayDir);
    const int drawEnd = slice.drawEnd < 0 ? height : slice.drawEnd;
    for (int y = drawEnd; y < height; ++y) {
        const double currentDist = height / (2.0 * y - height);
        const double weight = currentDist / slice.distance;
        const double currentFloorX = weight * floorWall.x + (1.0 - weight) * pos.x;
        const double currentFloorY = weight * floorWall.y + (1.0 - weight) * pos.y;
        if (!insideGrid(currentFloorX, currentFloorY)) continue;

        const mapTile& tile = game.mMap[static_cast<int>(currentFloorX)][static_cast<int>(currentFloorY)];
        const Uint32* floorTexels = mapTexture(game.mTextures, tile.floor);
        const Uint32* ceilingTexels = mapTexture(game.mTextures, tile.ceiling);
        if (floorTexels == nullptr || ceilingTexels == nullptr) continue;

        const int floorTexX = static_cast<int>(currentFloorX * kTextureSize) % kTextureSize;
        const int floorTexY = static_cast<int>(currentFloorY * kTextureSize) % kTextureSize;
        const int texel = kTextureSize * floorTexY + floorTexX;
        game.mBuffer[y][x] = darken(floorTexels[texel]);
        game.mBuffer[height - y][x] = ceilingTexels[texel];
    }
}

void Game::Render()
{
    const int width = std::clamp(getWidth(), 0, kBufferWidth);
    const int height = std::clamp(getHeight(), 0, kBufferHeight);
    const Vector2<double> pos = mPlayer.getPosition();
    const Vector2<double> dir = mPlayer.getDirection();
    const Vector2<double> plane = mPlayer.getCameraPlane();
    // A camera outside the grid has nothing around it to see.
    const bool cameraInGrid = insideGrid(pos.x, pos.y);

    for (int x = 0; x < width; ++x) {
        mZBuffer[x] = kNoWall;
        if (!cameraInGrid) continue;
        const double cameraX = 2.0 * x / width - 1.0;
        const Vector2<double> rayDir(dir.x + plane.x * cameraX, dir.y + plane.y * cameraX);
        WallSlice slice;
        if (!castColumn(mMap, pos, rayDir, height, slice)) continue;

        if (slice.isWall) {
            // A wall code outside the table blocks the view like any wall but shows black.
            const Uint32* texels = mapTexture(mTextures, mMap[slice.cell.x][slice.cell.y].wall);
            if (texels != nullptr) drawWallSlice(mBuffer, x, height, slice, texels, wallTextureColumn(slice, rayDir));
            mZBuffer[x] = slice.distance;
        }
        drawFloorAndCeiling(*this, x, height, slice, pos, rayDir);
    }

    DrawSprites();
    DrawUI();
}
