#include "Render/ViewColumn.h"

#include "Render/TextureRows.h"
#include "Render/VectorClones.h"
#include "Render/WorldTexture.h"
#include "HelperClasses/Raycast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

static constexpr Uint32 kHalfChannels = 0x7F7F7F;
// A wall touching the eye would be infinitely tall; it is drawn this tall instead, which already shows the
// middle texel rows across the whole column.
static constexpr int kMaxLineHeight = 1 << 24;

static Uint32 darken(Uint32 color)
{
    return (color >> 1) & kHalfChannels;
}

//--------------------------------------------------------------------------------------------------------------
// The ray
//--------------------------------------------------------------------------------------------------------------

int WallSlice::floorStart(int height) const
{
    return drawEnd < 0 ? height : drawEnd;
}

static int lineHeightAt(double focal, double distance)
{
    const double lineHeight = focal / distance;
    // Distance 0 (or -0) is a wall at the eye.
    if (!(lineHeight >= 0.0 && lineHeight < kMaxLineHeight)) return kMaxLineHeight;
    return static_cast<int>(lineHeight);
}

bool castColumn(const mapTile (&map)[kMapSize][kMapSize], const Vector2<double>& pos, const Vector2<double>& rayDir,
                int height, double focal, WallSlice& slice)
{
    const RayHit ray = castRay(map, pos, rayDir);
    slice.cell = ray.cell;
    slice.side = ray.side;
    slice.isWall = ray.isWall;
    slice.distance = ray.distance;
    if (!std::isfinite(slice.distance)) return false;

    slice.lineHeight = lineHeightAt(focal, slice.distance);
    slice.drawStart = std::max(-slice.lineHeight / 2 + height / 2, 0);
    slice.drawEnd = slice.lineHeight / 2 + height / 2;
    if (slice.drawEnd >= height) slice.drawEnd = height - 1;

    double wallX = slice.side == 0 ? pos.y + slice.distance * rayDir.y : pos.x + slice.distance * rayDir.x;
    wallX -= std::floor(wallX);
    slice.wallX = wallX;
    return true;
}

// The wall's texture column, mirrored where needed so that a texture reads left to right from either side.
int wallTextureColumn(const WallSlice& slice, const Vector2<double>& rayDir)
{
    int texX = static_cast<int>(slice.wallX * kTextureSize);
    if (slice.side == 0 && rayDir.x > 0) texX = kTextureSize - texX - 1;
    if (slice.side == 1 && rayDir.y < 0) texX = kTextureSize - texX - 1;
    return texX;
}

//--------------------------------------------------------------------------------------------------------------
// The wall
//--------------------------------------------------------------------------------------------------------------

template <bool kDarkened>
static Uint32 wallColor(const Uint32* texelColumn, int64_t texY)
{
    const Uint32 color = texelColumn[kTextureSize * texY];
    return kDarkened ? darken(color) : color;
}

// Walks the column down a pointer. The side test is made once per slice, not once per pixel. A slice taller
// than the texture shows each texel row on a run of screen rows, and the colour is read and darkened once per
// run; a shorter one skips texel rows and steps row by row.
template <bool kDarkened>
static void drawWallRows(Uint32* column, int pitch, int height, int seenRows, const WallSlice& slice,
                         const Uint32* texelColumn)
{
    int y = slice.drawStart;
    const int end = std::min(slice.drawEnd, seenRows);
    Uint32* pixel = column + static_cast<ptrdiff_t>(y) * pitch;
    if (slice.lineHeight > TextureRows::kStep) {
        for (TextureRowRuns runs(y, height, slice.lineHeight); y < end; runs.next()) {
            const Uint32 color = wallColor<kDarkened>(texelColumn, runs.texY());
            const int runEnd = static_cast<int>(std::min<int64_t>(runs.end(), end));
            for (; y < runEnd; ++y, pixel += pitch) *pixel = color;
        }
        return;
    }
    for (TextureRows rows(y, height, slice.lineHeight); y < end; ++y, pixel += pitch, rows.next())
        *pixel = wallColor<kDarkened>(texelColumn, rows.texY());
}

void drawWallSlice(Uint32* column, int pitch, int height, int seenRows, const WallSlice& slice, const Uint32* texels,
                   int texX)
{
    if (slice.drawStart >= std::min(slice.drawEnd, seenRows)) return;
    if (slice.side == 1) drawWallRows<true>(column, pitch, height, seenRows, slice, texels + texX);
    else drawWallRows<false>(column, pitch, height, seenRows, slice, texels + texX);
}

//--------------------------------------------------------------------------------------------------------------
// Floor and ceiling
//--------------------------------------------------------------------------------------------------------------

void lookUpCellTextures(const mapTile (&map)[kMapSize][kMapSize], const std::vector<Uint32> (&textures)[kTextureSlots],
                        CellTable& cells)
{
    for (int i = 0; i < kMapSize; ++i) {
        for (int j = 0; j < kMapSize; ++j) {
            const Uint32* floor = mapTexture(textures, map[i][j].floor);
            const Uint32* ceiling = mapTexture(textures, map[i][j].ceiling);
            const bool both = floor != nullptr && ceiling != nullptr;
            cells[kMapSize * i + j] = {both ? floor : nullptr, both ? ceiling : nullptr};
        }
    }
    cells[kOffGrid] = {nullptr, nullptr};
}

void measureRows(int height, double focal, double* rows)
{
    for (int y = 0; y < height; ++y) rows[y] = focal / (2.0 * y - height);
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

// Every floor row's point from the foot of the wall (weight 1) towards the eye (weight 0), worked out exactly
// as the plain weighted mean, in a loop of pure arithmetic that the compiler turns into vector instructions
// (the division is most of a floor pixel's cost) as wide as the processor has. Scaling by 64 is exact, so the
// point's texel coordinates also name its cell: one truncation per axis.
QUORVANE_VECTOR_CLONES
static void locatePoints(const double* __restrict rows, int first, int height, double distance, double wallX,
                         double wallY, double eyeX, double eyeY, int* __restrict cells, int* __restrict texels)
{
    for (int y = first; y < height; ++y) {
        const double weight = rows[y] / distance;
        const double floorX = weight * wallX + (1.0 - weight) * eyeX;
        const double floorY = weight * wallY + (1.0 - weight) * eyeY;
        // Bitwise tests and selects, not branches, keep the loop vectorisable; a point off the grid is never
        // converted to an integer, which could overflow. Through int, which has a vector conversion, then
        // unsigned, which divides by shifting.
        const bool inside = (floorX >= 0.0) & (floorX < kMapSize) & (floorY >= 0.0) & (floorY < kMapSize);
        const unsigned texelX = static_cast<unsigned>(static_cast<int>(inside ? floorX * kTextureSize : 0.0));
        const unsigned texelY = static_cast<unsigned>(static_cast<int>(inside ? floorY * kTextureSize : 0.0));
        const int cell = kMapSize * static_cast<int>(texelX / kTextureSize) + static_cast<int>(texelY / kTextureSize);
        cells[y] = inside ? cell : kOffGrid;
        texels[y] = static_cast<int>(kTextureSize * (texelY % kTextureSize) + texelX % kTextureSize);
    }
}

void locateFloorPoints(const double* rows, int height, const WallSlice& slice, const Vector2<double>& pos,
                       const Vector2<double>& rayDir, FloorPoints& points)
{
    const Vector2<double> foot = floorAtWall(slice, rayDir);
    locatePoints(rows, slice.floorStart(height), height, slice.distance, foot.x, foot.y, pos.x, pos.y,
                 points.cell.data(), points.texel.data());
}

// The floor is always darkened and the ceiling never. A column's first mirrored row can overwrite its wall's top
// row, and row 0 is never reached. A point without texels leaves its pixels black (the wall's as they were).
void drawFloorAndCeiling(Uint32* left, int pitch, int height, int seenRows, const CellTable& cells,
                         const FloorBlock& block)
{
    const int top = *std::min_element(block.first, block.first + block.columns);
    const int ceilingFrom = height - seenRows + 1; // the mirrored row h - y is in sight from this y on
    for (int y = top; y < height; ++y) {
        Uint32* const floorRow = left + static_cast<ptrdiff_t>(y) * pitch;
        Uint32* const ceilingRow = left + static_cast<ptrdiff_t>(height - y) * pitch;
        const bool floorSeen = y < seenRows, ceilingSeen = y >= ceilingFrom;
        for (int i = 0; i < block.columns; ++i) {
            if (y < block.first[i]) continue;
            // Copied out first: a pixel store could otherwise alias them and force them to be read again.
            const CellTextures cell = cells[block.points[i].cell[y]];
            const int texel = block.points[i].texel[y];
            if (cell.floor == nullptr) {
                // Black as the cleared buffer was, but for the wall's own rows, which the design leaves as drawn.
                if (floorSeen) floorRow[i] = 0;
                if (ceilingSeen && height - y < block.wallTop[i]) ceilingRow[i] = 0;
                continue;
            }
            if (floorSeen) floorRow[i] = darken(cell.floor[texel]);
            if (ceilingSeen) ceilingRow[i] = cell.ceiling[texel];
        }
    }
}
