// The 3-D view: one ray per screen column finds the wall it meets and draws that wall's textured slice; the
// floor below it and, mirrored about the horizon, the ceiling are drawn for a few columns at a time, row by row
// (ViewColumn.cpp). The columns are shared out in bands among the drawing threads; a column's pixels depend on
// nothing but its own ray, so any number of threads draws the same picture.
// Rows that the HUD bar will cover are left alone: a quarter of the screen that nobody would see.
#include "Render/Renderer.h"

#include "Render/ViewColumn.h"
#include "Render/WorldTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

static constexpr double kNoWall = std::numeric_limits<double>::infinity(); // depth of a column with no wall

// What every band of a frame's view reads and writes.
struct WorldFrame {
    const World& world;
    const TextureSet& textures;
    const RowLevels* levels; // the floor rows' levels, with pictures of several
    VectorBuild build;       // of the floor's loop
    FrameBuffer& buffer;
    std::vector<double>& zBuffer;
    Camera camera; // the drawing camera: the plane as wide as the view
    const double* rows;
    const CellTable& cells;
    int width, height, seenRows;
    double focal;
};

// A block's walls are drawn first into a tile of its own, kFloorBlock pixels to a row: a tall picture's columns are
// so far apart in memory that a wall drawn straight down one would wait on the memory at every pixel, where the
// tile stays in the nearest cache and goes to the picture a whole row of the block at a time. Only the rows that
// hold some column's wall go across; what else they hold is covered by the floor and ceiling after them.
// Every pixel in sight is written, black where the design's buffer, cleared before each frame, showed black:
// a wall that shows nothing (a code outside the table, the grid's edge, no ray at all), a point of the floor
// without texels, and row 0 above a wall that does not reach it (the mirrored ceiling ends at row 1). So no frame
// needs clearing first.
static void drawTileColumn(const WorldFrame& frame, int x, FloorBlock& block, int i, Uint32* tile)
{
    const Vector2<double>& pos = frame.camera.pos;
    const Vector2<double>& dir = frame.camera.dir;
    const Vector2<double>& plane = frame.camera.plane;
    const double cameraX = 2.0 * x / frame.width - 1.0;
    const Vector2<double> rayDir(dir.x + plane.x * cameraX, dir.y + plane.y * cameraX);
    Uint32* const column = tile + i;
    block.first[i] = frame.height;
    WallSlice slice;
    if (!castColumn(frame.world.mMap, pos, rayDir, frame.height, frame.focal, slice)) {
        block.wallTop[i] = 0;
        block.wallEnd[i] = frame.seenRows;
        for (int y = 0; y < frame.seenRows; ++y) column[y * kFloorBlock] = 0;
        return;
    }
    block.wallTop[i] = slice.drawStart;
    block.wallEnd[i] = std::min(slice.drawEnd, frame.seenRows);
    const Uint32* const texels =
        slice.isWall ? frame.textures.mapTexture(frame.world.mMap[slice.cell.x][slice.cell.y].wall) : nullptr;
    if (texels != nullptr) {
        const int level = frame.textures.levelFor(slice.lineHeight);
        const int shift = frame.textures.shift - level;
        drawWallSlice(column, kFloorBlock, frame.height, frame.seenRows, slice, texels + frame.textures.offset[level],
                      wallTextureColumn(slice, rayDir, shift), shift);
    } else
        for (int y = slice.drawStart; y < block.wallEnd[i]; ++y) column[y * kFloorBlock] = 0;
    if (slice.isWall) frame.zBuffer[x] = slice.distance;
    block.rays[i] = floorRay(slice, rayDir);
    block.first[i] = slice.floorStart(frame.height);
}

// A band's columns, a block at a time: the block's rays and walls into the tile, the tile's rows of wall into the
// picture, then the floor and ceiling row by row across the block, a strip of rows at a time.
static void drawWorldBand(const WorldFrame& frame, int band, FloorBlock& block)
{
    FrameBuffer& buffer = frame.buffer;
    const ColumnBand columns = columnBand(band, frame.width);
    Uint32* const tile = block.tile.data();
    for (int first = columns.left; first < columns.right; first += kFloorBlock) {
        block.columns = std::min(kFloorBlock, columns.right - first);
        for (int i = 0; i < block.columns; ++i) drawTileColumn(frame, first + i, block, i, tile);
        const int from = *std::min_element(block.wallTop, block.wallTop + block.columns);
        const int to = *std::max_element(block.wallEnd, block.wallEnd + block.columns);
        // A whole block's row in one copy of a known size, which the compiler makes a single vector move.
        if (block.columns == kFloorBlock)
            for (int y = from; y < to; ++y)
                std::memcpy(&buffer[y][first], tile + y * kFloorBlock, sizeof(Uint32) * kFloorBlock);
        else
            for (int y = from; y < to; ++y) std::copy_n(tile + y * kFloorBlock, block.columns, &buffer[y][first]);
        if (frame.seenRows > 0)
            for (int i = 0; i < block.columns; ++i)
                if (block.wallTop[i] > 0) buffer[0][first + i] = 0;
        const int top = *std::min_element(block.first, block.first + block.columns);
        for (int from = top; from < frame.height; from += kFloorStrip) {
            const int to = std::min(from + kFloorStrip, frame.height);
            for (int i = 0; i < block.columns; ++i)
                if (block.first[i] < to)
                    locateFloorPoints(frame.rows, std::max(from, block.first[i]), to, block.rays[i], frame.camera.pos,
                                      block.points[i], frame.levels, frame.build);
            drawFloorAndCeiling(&buffer[0][first], buffer.width(), frame.height, frame.seenRows, frame.cells, block,
                                from, to);
        }
    }
}

void Renderer::Render(const World& world, const Camera& view, double blend)
{
    mPool.Prepare(DrawingHelpers()); // woken now, the threads are there when the bands are handed out
    BorrowPicture();
    mHudArt.Fit(mLayout); // the bar's height says which rows are in sight
    const int width = std::clamp(getWidth(), 0, mBuffer.width());
    const int height = std::clamp(getHeight(), 0, mBuffer.height());
    std::fill_n(mZBuffer.begin(), width, kNoWall);
    const int seenRows = rowsAboveHud(height);
    const Camera camera = drawingCamera(view); // read once per frame
    // A camera outside the grid has nothing around it to see.
    const bool inside = insideGrid(camera.pos.x, camera.pos.y);
    CellTable cells;
    double* const rows = mViewWork.rowDistances.data();
    const TextureSet& textures = FrameTextures();
    const RowLevels* levels = textures.levels > 1 ? &mViewWork.rowLevels : nullptr;
    if (inside) {
        lookUpCellTextures(world.mMap, textures, cells);
        measureRows(height, mProjection.focal, rows);
        if (levels != nullptr) measureRowLevels(height, mProjection.focal, rows, textures, mViewWork.rowLevels);
    } else {
        for (int y = 0; y < seenRows; ++y) std::fill_n(mBuffer[y], width, 0u);
    }
    const bool sprites = PlaceSprites(world, view, blend);
    const WorldFrame frame{world, textures, levels, mVectorBuild, mBuffer,  mZBuffer,         camera,
                           rows,  cells,    width,  height,       seenRows, mProjection.focal};
    // Each band its columns of the view, then the sprites over them (a column's sprites need only its own wall),
    // the brightness over the level's picture, then, with several threads, the gun and the HUD bar over those:
    // every part of the picture is shared out alike. One thread draws the gun and the bar whole afterwards, a row
    // in one go rather than a band's piece.
    const int helpers = DrawingHelpers(), viewBands = columnBands(width);
    auto band = [this, &frame, &world, inside, sprites, viewBands, helpers, width, seenRows](int part, int worker) {
        if (inside && part < viewBands) drawWorldBand(frame, part, mViewWork.blocks[worker]);
        if (sprites && part < viewBands) DrawSpritesInBand(part, worker);
        if (!mBrightness.identity() && part < viewBands) {
            const ColumnBand columns = columnBand(part, width);
            for (int y = 0; y < seenRows; ++y)
                mBrightness.Apply(mBuffer[y] + columns.left, columns.right - columns.left);
        }
        if (helpers > 0) {
            const ColumnBand columns = columnBand(part, mBuffer.width());
            DrawUIInColumns(world, columns.left, columns.right);
        }
    };
    mPool.Run(std::max(viewBands, columnBands(mBuffer.width())), band, helpers);
    if (helpers == 0) DrawUIInColumns(world, 0, mBuffer.width());
}
