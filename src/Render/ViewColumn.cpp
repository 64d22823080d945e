#include "Render/ViewColumn.h"

#include "Render/VectorClones.h"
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
int wallTextureColumn(const WallSlice& slice, const Vector2<double>& rayDir, int shift)
{
    const int size = 1 << shift;
    int texX = static_cast<int>(slice.wallX * size);
    if (slice.side == 0 && rayDir.x > 0) texX = size - texX - 1;
    if (slice.side == 1 && rayDir.y < 0) texX = size - texX - 1;
    return texX;
}

//--------------------------------------------------------------------------------------------------------------
// The wall
//--------------------------------------------------------------------------------------------------------------

template <bool kDarkened>
static Uint32 wallColor(const Uint32* texelColumn, int64_t texY, int shift)
{
    const Uint32 color = texelColumn[texY << shift];
    return kDarkened ? darken(color) : color;
}

// Walks the column down a pointer. The side test is made once per slice, not once per pixel. A slice taller
// than the texture shows each texel row on a run of screen rows, and the colour is read and darkened once per
// run; a shorter one skips texel rows and steps row by row.
template <bool kDarkened>
static void drawWallRows(Uint32* column, int pitch, int height, int seenRows, const WallSlice& slice,
                         const Uint32* texelColumn, int shift)
{
    int y = slice.drawStart;
    const int end = std::min(slice.drawEnd, seenRows);
    Uint32* pixel = column + static_cast<ptrdiff_t>(y) * pitch;
    if (slice.lineHeight > (1 << shift)) {
        for (TextureRowRuns runs(y, height, slice.lineHeight, shift); y < end; runs.next()) {
            const Uint32 color = wallColor<kDarkened>(texelColumn, runs.texY(), shift);
            const int runEnd = static_cast<int>(std::min<int64_t>(runs.end(), end));
            for (; y < runEnd; ++y, pixel += pitch) *pixel = color;
        }
        return;
    }
    for (TextureRows rows(y, height, slice.lineHeight, shift); y < end; ++y, pixel += pitch, rows.next())
        *pixel = wallColor<kDarkened>(texelColumn, rows.texY(), shift);
}

void drawWallSlice(Uint32* column, int pitch, int height, int seenRows, const WallSlice& slice, const Uint32* texels,
                   int texX, int shift)
{
    if (slice.drawStart >= std::min(slice.drawEnd, seenRows)) return;
    if (slice.side == 1) drawWallRows<true>(column, pitch, height, seenRows, slice, texels + texX, shift);
    else drawWallRows<false>(column, pitch, height, seenRows, slice, texels + texX, shift);
}

//--------------------------------------------------------------------------------------------------------------
// Floor and ceiling
//--------------------------------------------------------------------------------------------------------------

void lookUpCellTextures(const mapTile (&map)[kMapSize][kMapSize], const TextureSet& textures, CellTable& cells)
{
    for (int i = 0; i < kMapSize; ++i) {
        for (int j = 0; j < kMapSize; ++j) {
            const Uint32* floor = textures.mapTexture(map[i][j].floor);
            const Uint32* ceiling = textures.mapTexture(map[i][j].ceiling);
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

// A unit of floor at distance d spans focal / d pixels across the picture and, the eye standing half a unit above
// it, focal / (2 d^2) rows in depth. The level is chosen for the mean of the two (as a square of the floor shows,
// in area), and never for less than the pixels across: a floor seen at a slant is then neither blurred into one
// colour nor shimmering at a distance.
void measureRowLevels(int height, double focal, const double* rows, const TextureSet& textures, RowLevels& levels)
{
    for (int y = 0; y < height; ++y) {
        const double distance = rows[y];
        const double across = distance > 0.0 ? focal / distance : focal;
        const int level = textures.levelFor(across / std::max(1.0, std::sqrt(2.0 * std::max(distance, 0.0))));
        levels.level[y] = level;
        levels.offset[y] = textures.offset[level];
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

// Every floor row's point from the foot of the wall (weight 1) towards the eye (weight 0), worked out exactly
// as the plain weighted mean, in a loop of pure arithmetic that the compiler turns into vector instructions
// (the division is most of a floor pixel's cost) as wide as the processor has. Scaling by the texture's size, a
// power of two, is exact, so the point's texel coordinates also name its cell: one truncation per axis. With
// levels, the texel is that of the row's level, found from level 0's by shifts.
template <int kShift, bool kLevels>
[[gnu::always_inline]] static inline void locatePointsOf(const double* __restrict rows, int first, int height,
                                                         double distance, double wallX, double wallY, double eyeX,
                                                         double eyeY, const int* __restrict levels,
                                                         const int* __restrict offsets, int* __restrict points)
{
    constexpr unsigned kSize = 1u << kShift;
    for (int y = first; y < height; ++y) {
        const double weight = rows[y] / distance;
        const double floorX = weight * wallX + (1.0 - weight) * eyeX;
        const double floorY = weight * wallY + (1.0 - weight) * eyeY;
        // Bitwise tests and selects, not branches, keep the loop vectorisable; a point off the grid is never
        // converted to an integer, which could overflow. Through int, which has a vector conversion, then
        // unsigned, which divides by shifting.
        const bool inside = (floorX >= 0.0) & (floorX < kMapSize) & (floorY >= 0.0) & (floorY < kMapSize);
        const unsigned texelX = static_cast<unsigned>(static_cast<int>(inside ? floorX * kSize : 0.0));
        const unsigned texelY = static_cast<unsigned>(static_cast<int>(inside ? floorY * kSize : 0.0));
        const int cell = kMapSize * static_cast<int>(texelX / kSize) + static_cast<int>(texelY / kSize);
        int texel = static_cast<int>(kSize * (texelY % kSize) + texelX % kSize);
        if constexpr (kLevels) {
            const unsigned level = static_cast<unsigned>(levels[y]);
            texel = offsets[y] +
                    static_cast<int>((((texelY % kSize) >> level) << (kShift - level)) + ((texelX % kSize) >> level));
        }
        points[y] = (inside ? cell : kOffGrid) << kPointTexelBits | texel;
    }
}

[[gnu::always_inline]] static inline void locateDesignPoints(const double* __restrict rows, int first, int height,
                                                             double distance, double wallX, double wallY, double eyeX,
                                                             double eyeY, const int* __restrict levels,
                                                             const int* __restrict offsets, int* __restrict points)
{
    locatePointsOf<kTextureShift, false>(rows, first, height, distance, wallX, wallY, eyeX, eyeY, levels, offsets,
                                         points);
}

[[gnu::always_inline]] static inline void locateDetailedPoints(const double* __restrict rows, int first, int height,
                                                               double distance, double wallX, double wallY,
                                                               double eyeX, double eyeY, const int* __restrict levels,
                                                               const int* __restrict offsets, int* __restrict points)
{
    locatePointsOf<kDetailedTextureShift, true>(rows, first, height, distance, wallX, wallY, eyeX, eyeY, levels,
                                                offsets, points);
}

FloorRay floorRay(const WallSlice& slice, const Vector2<double>& rayDir)
{
    return {slice.distance, floorAtWall(slice, rayDir)};
}

void locateFloorPoints(const double* rows, int from, int to, const FloorRay& ray, const Vector2<double>& pos,
                       FloorPoints& points, const RowLevels* levels, VectorBuild build)
{
    const auto locate = levels == nullptr ? VectorClones<locateDesignPoints>::of(build)
                                          : VectorClones<locateDetailedPoints>::of(build);
    locate(rows, from, to, ray.distance, ray.foot.x, ray.foot.y, pos.x, pos.y,
           levels != nullptr ? levels->level.data() : nullptr, levels != nullptr ? levels->offset.data() : nullptr,
           points.point.data());
}

// The floor is always darkened and the ceiling never. A column's first mirrored row can overwrite its wall's top
// row, and row 0 is never reached. A point without texels leaves its pixels black (the wall's as they were).
void drawFloorAndCeiling(Uint32* left, int pitch, int height, int seenRows, const CellTable& cells,
                         const FloorBlock& block, int from, int to)
{
    const int top = std::max(from, *std::min_element(block.first, block.first + block.columns));
    const int ceilingFrom = height - seenRows + 1; // the mirrored row h - y is in sight from this y on
    for (int y = top; y < to; ++y) {
        Uint32* const floorRow = left + static_cast<ptrdiff_t>(y) * pitch;
        Uint32* const ceilingRow = left + static_cast<ptrdiff_t>(height - y) * pitch;
        const bool floorSeen = y < seenRows, ceilingSeen = y >= ceilingFrom;
        for (int i = 0; i < block.columns; ++i) {
            if (y < block.first[i]) continue;
            // Copied out first: a pixel store could otherwise alias them and force them to be read again.
            const int point = block.points[i].point[y];
            const CellTextures cell = cells[point >> kPointTexelBits];
            const int texel = point & ((1 << kPointTexelBits) - 1);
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
