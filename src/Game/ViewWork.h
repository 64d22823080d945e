// The working memory of drawing the world, sized with the picture once rather than made afresh every frame: the
// floor's distance on each row, the floor points of a block of columns, and a sprite's runs of columns.
#pragma once

#include <vector>

// Where each floor row of a column lands: its cell (kOffGrid outside the grid) and its texel in that cell; one
// entry per row of the picture.
struct FloorPoints {
    std::vector<int> cell;
    std::vector<int> texel;
};

// The floor and ceiling of up to kFloorBlock neighbouring columns, drawn a row at a time across the block, so
// that one cache line takes the block's pixels of a row where a lone column would need a line per pixel.
// Column i draws its rows from first[i] on (a column with nothing to draw has first[i] == height).
static constexpr int kFloorBlock = 8;
struct FloorBlock {
    int columns = 0;
    int first[kFloorBlock] = {};
    FloorPoints points[kFloorBlock];
};

// Neighbouring columns of a sprite that show the same texture column: [start, end) of the picture's columns.
struct ColumnRun {
    int start, end;
    int texX;
};

struct ViewWork {
    std::vector<double> rowDistances; // per row below the horizon, the distance of the floor seen there
    FloorBlock block;
    std::vector<ColumnRun> spriteRuns; // at most one per column

    void resize(int width, int height) // a picture of this size
    {
        rowDistances.resize(static_cast<size_t>(height));
        for (FloorPoints& points : block.points) {
            points.cell.resize(static_cast<size_t>(height));
            points.texel.resize(static_cast<size_t>(height));
        }
        spriteRuns.resize(static_cast<size_t>(width));
    }
};
