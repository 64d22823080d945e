// One screen column of the 3-D view: the ray that finds its wall, the wall's textured slice, and the floor and
// mirrored ceiling below it. The pieces draw into a column of the frame buffer, given as a pointer to its
// pixel in row 0 (row y lies y * pitch pixels further, pitch the buffer's width).
#pragma once

#include "HelperClasses/Assets.h"
#include "HelperClasses/MapTile.h"
#include "HelperClasses/Vector2.h"
#include "Platform/quickcg.h"
#include "Render/TextureRows.h"
#include "Render/VectorClones.h"
#include "Render/ViewWork.h"
#include "Render/WorldTexture.h"

#include <vector>

// What one column's ray met: the first wall cell, or, when the ray left the grid, the cell just outside it.
struct WallSlice {
    bool isWall = false; // false when the ray left the grid: no wall to draw, only floor up to the edge
    Vector2<int> cell{0, 0};
    int side = 0;          // 0: the ray crossed a line x = constant last; 1: y = constant
    double distance = 0.0; // perpendicular distance from the camera plane
    double wallX = 0.0;    // where the ray met the face, 0 to 1 along it
    int lineHeight = 0;
    int drawStart = 0;                // first screen row of the slice
    int drawEnd = 0;                  // one past its last row, as the floor pass starts there
    int floorStart(int height) const; // first floor row
};

// Walks one ray; false when it yields no usable distance (a degenerate camera with a zero direction). A wall one
// unit away stands focal rows tall, centred on the horizon of a picture height rows high.
bool castColumn(const mapTile (&map)[kMapSize][kMapSize], const Vector2<double>& pos, const Vector2<double>& rayDir,
                int height, double focal, WallSlice& slice);
// The slice's rows from the texture, 1 << shift texels square, at its column texX (from wallTextureColumn), halved
// on sides met across y. Like the floor and ceiling, it draws only rows above seenRows: the rows below are covered
// (by the HUD bar).
void drawWallSlice(Uint32* column, int pitch, int height, int seenRows, const WallSlice& slice, const Uint32* texels,
                   int texX, int shift = kTextureShift);
int wallTextureColumn(const WallSlice& slice, const Vector2<double>& rayDir, int shift = kTextureShift);

// The floor and ceiling texels of every cell, looked up once per frame, both null when either code names no
// texture; one more entry, kOffGrid, stands for every point outside the grid.
struct CellTextures {
    const Uint32* floor;
    const Uint32* ceiling;
};
static constexpr int kOffGrid = kMapSize * kMapSize;
using CellTable = CellTextures[kOffGrid + 1];
void lookUpCellTextures(const mapTile (&map)[kMapSize][kMapSize], const TextureSet& textures, CellTable& cells);

// The distance of the floor seen on each screen row below the horizon, the same for every column: rows[y] for
// the height rows of the picture.
void measureRows(int height, double focal, double* rows);
// With pictures of several levels, the level each floor row below the horizon shows (levels.level[y]) and where
// that level starts (levels.offset[y]), from the rows' distances.
void measureRowLevels(int height, double focal, const double* rows, const TextureSet& textures, RowLevels& levels);

// What locating the floor of a column takes from its ray (ViewWork.h).
FloorRay floorRay(const WallSlice& slice, const Vector2<double>& rayDir);
// Where the floor rows from to before to of a column land (ViewWork.h), in the design's pictures, or, given the
// rows' levels, in the detailed ones; worked out by the build asked for.
void locateFloorPoints(const double* rows, int from, int to, const FloorRay& ray, const Vector2<double>& pos,
                       FloorPoints& points, const RowLevels* levels, VectorBuild build);

// The block's floor rows from to before to and their mirrored ceiling rows, into the columns from left on; a point
// without texels makes its two pixels black, but where its ceiling pixel is its wall's. Each column's walls must
// be drawn first, and its points of those rows located.
void drawFloorAndCeiling(Uint32* left, int pitch, int height, int seenRows, const CellTable& cells,
                         const FloorBlock& block, int from, int to);
