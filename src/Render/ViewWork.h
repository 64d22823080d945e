// The working memory of drawing the world, sized with the picture and the drawing threads once rather than made
// afresh every frame: the floor's distance on each row, each thread's floor points of a block of columns and runs
// of a sprite's columns, and the frame's sprites in the order they are drawn.
#pragma once

#include "HelperClasses/SpriteProjection.h"
#include "HelperClasses/Vector2.h"
#include "Platform/quickcg.h"

#include <algorithm>
#include <vector>

class Object;

// Where each floor row of a column lands: its cell (kOffGrid outside the grid) and its texel in that cell, in one
// word (cell << kPointTexelBits | texel), one per row of the picture. One stream of words a column rather than two
// keeps a tall block's points in the nearest cache between their making and their drawing.
static constexpr int kPointTexelBits = 17; // room for every texel of the detailed pictures' levels
struct FloorPoints {
    std::vector<int> point;
};

// What locating a column's floor points takes from its ray: the distance of its wall, and where the floor meets
// the wall's foot.
struct FloorRay {
    double distance = 0.0;
    Vector2<double> foot{0.0, 0.0};
};

// The level of the detailed pictures each floor row shows, and where in the picture that level starts; one entry
// per row of the picture.
struct RowLevels {
    std::vector<int> level;
    std::vector<int> offset;
};

// The floor and ceiling of up to kFloorBlock neighbouring columns, drawn a row at a time across the block, so
// that one cache line takes the block's pixels of a row where a lone column would need a line per pixel. A block
// is a whole cache line wide: with half a line, each line of the picture was fetched for two blocks, and on a
// picture 2560 or 3840 pixels wide, whose rows fall on only a few sets of the first cache, the half written first
// was mostly gone again by the second (2560 x 1440: 3.3 -> 2.5 ms a frame on one thread).
// Column i draws its rows from first[i] on (a column with nothing to draw has first[i] == height); its wall covers
// rows wallTop[i] to before wallEnd[i].
static constexpr int kFloorBlock = 16;
// Each thread has its own, on cache lines of its own: two threads' blocks sharing a line would pass it back and
// forth at every column.
struct alignas(64) FloorBlock {
    int columns = 0;
    int first[kFloorBlock] = {};
    int wallTop[kFloorBlock] = {};
    int wallEnd[kFloorBlock] = {};
    FloorRay rays[kFloorBlock];
    FloorPoints points[kFloorBlock];
    std::vector<Uint32> tile; // the block's walls, kFloorBlock pixels a row, a row for each of the picture's
};
// A block's floor points are located and drawn this many rows at a time, so that between the two they stay in the
// nearest cache: a whole column's are too many on a tall picture (16 columns of 1440 rows: 92 KB).
static constexpr int kFloorStrip = 256;
// The columns a drawing thread takes at a time: enough blocks that a band's work outweighs handing it out, few
// enough that two threads end a frame together.
static constexpr int kBandColumns = 4 * kFloorBlock;
struct ColumnBand {
    int left, right; // the columns left to before right
};
inline int columnBands(int width) // how many bands a picture this wide has
{
    return (width + kBandColumns - 1) / kBandColumns;
}
inline ColumnBand columnBand(int band, int width)
{
    return {band * kBandColumns, std::min(width, (band + 1) * kBandColumns)};
}

// Neighbouring columns of a sprite that show the same texture column: [start, end) of the picture's columns.
struct ColumnRun {
    int start, end;
    int texX;
};

// A sprite of the frame, projected into the picture, with the texels it shows.
struct DrawnSprite {
    SpriteProjection place;
    const Uint32* texels; // of the level it shows
    int shift;            // which is 1 << shift texels square
};

struct ViewWork {
    std::vector<double> rowDistances;               // per row below the horizon, the distance of the floor seen there
    RowLevels rowLevels;                            // per row below the horizon, with the detailed pictures
    std::vector<FloorBlock> blocks;                 // one per drawing thread
    std::vector<std::vector<ColumnRun>> spriteRuns; // one per drawing thread, room for a run a column
    // The sprite pass's own: the objects in list order, their squared distances and drawing order, and the
    // sprites that show, farthest first.
    std::vector<const Object*> objects;
    std::vector<double> spriteDistance;
    std::vector<int> spriteOrder;
    std::vector<DrawnSprite> sprites;

    void resize(int width, int height, int threads) // a picture of this size, drawn by so many threads
    {
        rowDistances.resize(static_cast<size_t>(height));
        rowLevels.level.resize(static_cast<size_t>(height));
        rowLevels.offset.resize(static_cast<size_t>(height));
        blocks.resize(static_cast<size_t>(threads));
        for (FloorBlock& block : blocks) {
            block.tile.resize(static_cast<size_t>(kFloorBlock) * height);
            for (FloorPoints& points : block.points) points.point.resize(static_cast<size_t>(height));
        }
        spriteRuns.resize(static_cast<size_t>(threads));
        for (std::vector<ColumnRun>& runs : spriteRuns) runs.resize(static_cast<size_t>(width));
    }
};
