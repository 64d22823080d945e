/*
 * Changes the level in steps that can be taken back. PaintInto alters the grid at once and notes
 * the tiles before and after in a Step; Finish drops what came to nothing and puts the rest on
 * mDone. Undo and Redo move steps between mDone and mUndone and replay them through Apply, while
 * mSavedAt remembers how many steps were done when the file was last written. The shape functions
 * only list cells and change nothing.
 */
#include "Editor/LevelEdit.h"

#include "HelperClasses/Assets.h"
#include "Platform/Files.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// A new level looks like the classroom: painted block walls, the oak floor, the acoustic ceiling.
static constexpr std::int32_t kNewWall = DorvWall + 1;
// Codes are one above the texture's slot, which leaves 0 free to mean none.
static constexpr std::int32_t kNewFloor = Ground + 1;
static constexpr std::int32_t kNewCeiling = DorvCeiling + 1;
static constexpr double kCellMiddle = 0.5;

static bool sameTile(const mapTile& a, const mapTile& b)
{
    return a.floor == b.floor && a.wall == b.wall && a.enemy == b.enemy && a.ceiling == b.ceiling;
}

bool onGrid(GridCell cell)
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < kMapSize && cell.y < kMapSize;
}

// Steps by an integer error term, so no rounding builds up. From (0,0) to (3,1) the error starts
// at 3 - 1 = 2 and the cells are (0,0), (1,0), (2,1), (3,1). Equal ends give one cell. Nothing is
// clipped to the grid here; PaintInto skips cells outside it.
std::vector<GridCell> lineCells(GridCell from, GridCell to)
{
    std::vector<GridCell> cells;
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    for (GridCell at = from;;) {
        cells.push_back(at);
        if (at == to) return cells;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.y += sy;
        }
    }
}

// The corners may come in either order. Each cell is tested once, so a rectangle one cell wide
// lists no cell twice; 3 by 3 gives 8 cells as an outline and 9 filled.
std::vector<GridCell> rectangleCells(GridCell corner, GridCell opposite, bool filled)
{
    const int left = std::min(corner.x, opposite.x), right = std::max(corner.x, opposite.x);
    const int top = std::min(corner.y, opposite.y), bottom = std::max(corner.y, opposite.y);
    std::vector<GridCell> cells;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (filled || x == left || x == right || y == top || y == bottom) cells.push_back({x, y});
    return cells;
}

void paintTile(mapTile& tile, const Brush& brush)
{
    switch (brush.layer) {
    case Layer::Floor: tile.floor = brush.code; break;
    case Layer::Wall: tile.wall = brush.code; break;
    case Layer::Thing: tile.enemy = brush.code; break;
    case Layer::Ceiling: tile.ceiling = brush.code; break;
    case Layer::Start: break;
    }
}

static std::int32_t layerCode(const mapTile& tile, Layer layer)
{
    switch (layer) {
    case Layer::Floor: return tile.floor;
    case Layer::Wall: return tile.wall;
    case Layer::Thing: return tile.enemy;
    case Layer::Ceiling: return tile.ceiling;
    case Layer::Start: break;
    }
    return 0;
}

// Spreads breadth first, with cells serving as both the result and the queue.
std::vector<GridCell> fillCells(const LevelGrid& grid, GridCell from, Layer layer)
{
    if (!onGrid(from)) return {};
    if (layer == Layer::Start) return {from};
    const mapTile& first = grid[from.x][from.y];
    const auto alike = [&](const mapTile& tile) {
        return layerCode(tile, layer) == layerCode(first, layer) && tile.wall == first.wall;
    };
    bool reached[kMapSize][kMapSize] = {};
    std::vector<GridCell> cells = {from};
    reached[from.x][from.y] = true;
    static constexpr GridCell kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Goes by index because push_back may move the vector's storage, which would break an iterator
    // or reference into it.
    for (size_t next = 0; next < cells.size(); ++next) {
        for (const GridCell& step : kSteps) {
            const GridCell to{cells[next].x + step.x, cells[next].y + step.y};
            if (!onGrid(to) || reached[to.x][to.y] || !alike(grid[to.x][to.y])) continue;
            // Marked when queued, not when visited; otherwise two neighbours could both add the
            // same cell.
            reached[to.x][to.y] = true;
            cells.push_back(to);
        }
    }
    return cells;
}

LevelEdit::LevelEdit()
{
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            const bool ring = x == 0 || y == 0 || x == kMapSize - 1 || y == kMapSize - 1;
            mGrid[x][y] = {kNewFloor, ring ? kNewWall : 0, 0, kNewCeiling};
        }
    }
}

LevelEdit::LevelEdit(const std::string& fileText, std::vector<std::string>* problems)
    : mInfo(readLevelInfo(fileText, problems))
{
    const size_t unusable = readLevelGrid(fileText, mGrid).size();
    if (unusable > 0 && problems != nullptr)
        problems->push_back(std::to_string(unusable) + (unusable == 1 ? " value holds" : " values hold") +
                            " no number the game can use; left empty");
}

LevelStart LevelEdit::start() const
{
    return mInfo.start.value_or(kDesignStart);
}

Facing LevelEdit::facing() const
{
    return mInfo.facing.value_or(Facing::North);
}

std::string LevelEdit::fileText() const
{
    return levelFileText(mGrid, mInfo);
}

// The revision rises for a cell on the grid even if the brush leaves it as it was. A start brush
// touches only mInfo, so its step carries no cell change.
void LevelEdit::PaintInto(Step& step, GridCell cell, const Brush& brush)
{
    if (!onGrid(cell)) return;
    ++mRevision;
    if (brush.layer == Layer::Start) {
        mInfo.start = LevelStart{cell.x + kCellMiddle, cell.y + kCellMiddle};
        // The remainder of a negative number is negative in C++, so kFacings is added and the
        // remainder taken again: with 4 facings, -1 becomes 3.
        mInfo.facing = static_cast<Facing>(((brush.code % kFacings) + kFacings) % kFacings);
        step.infoAfter = mInfo;
        return;
    }
    mapTile& tile = mGrid[cell.x][cell.y];
    const mapTile before = tile;
    paintTile(tile, brush);
    // A stroke may cross itself, yet a step keeps one change per cell, with the first before and
    // the latest after. With two entries, undoing in list order would leave the cell at the middle
    // tile.
    const auto earlier = std::find_if(step.cells.begin(), step.cells.end(),
                                      [&](const CellChange& change) { return change.cell == cell; });
    if (earlier != step.cells.end()) earlier->after = tile;
    else if (!sameTile(before, tile)) step.cells.push_back({cell, before, tile});
}

void LevelEdit::Paint(const std::vector<GridCell>& cells, const Brush& brush)
{
    // Both infos start equal, so a step that never touches the start, facing or par counts as
    // empty once it has no cells.
    Step step{{}, mInfo, mInfo};
    for (const GridCell& cell : cells) PaintInto(step, cell, brush);
    Finish(std::move(step));
}

void LevelEdit::SetPar(std::optional<int> seconds)
{
    Step step{{}, mInfo, mInfo};
    mInfo.parSeconds = seconds;
    ++mRevision;
    step.infoAfter = mInfo;
    Finish(std::move(step));
}

void LevelEdit::BeginStroke()
{
    // A stroke still open is finished first, so that its changes reach mDone and are not
    // overwritten.
    EndStroke();
    mStroke = Step{{}, mInfo, mInfo};
    mStroking = true;
}

void LevelEdit::Stroke(GridCell cell, const Brush& brush)
{
    if (!mStroking) BeginStroke();
    PaintInto(mStroke, cell, brush);
}

// Does nothing without an open stroke, so the other methods can call it freely before they look at
// the history.
void LevelEdit::EndStroke()
{
    if (!mStroking) return;
    mStroking = false;
    Finish(std::move(mStroke));
    mStroke = Step{};
}

void LevelEdit::Finish(Step step)
{
    // A cell painted and painted back within one step is no change.
    std::erase_if(step.cells, [](const CellChange& change) { return sameTile(change.before, change.after); });
    // Returning before mUndone is cleared means that an edit without effect does not cost the user
    // the steps to redo.
    if (step.empty()) return;
    // Has to run before the push. Saved at 5 steps, undone to 3 and then edited twice, the count
    // would be 5 again and a different level would pass as saved.
    if (mSavedAt && *mSavedAt > mDone.size()) mSavedAt.reset(); // the saved state was among the steps undone
    mUndone.clear();
    mDone.push_back(std::move(step));
}

// Cells may be written in any order, as each appears once in a step. The info is replaced whole.
void LevelEdit::Apply(const Step& step, bool forward)
{
    ++mRevision;
    for (const CellChange& change : step.cells)
        mGrid[change.cell.x][change.cell.y] = forward ? change.after : change.before;
    mInfo = forward ? step.infoAfter : step.infoBefore;
}

// An open stroke is closed first and, if it changed anything, is the very step undone.
bool LevelEdit::Undo()
{
    EndStroke();
    if (mDone.empty()) return false;
    Apply(mDone.back(), false);
    mUndone.push_back(std::move(mDone.back()));
    mDone.pop_back();
    return true;
}

// Closing an open stroke that changed something empties mUndone, so there is then nothing to redo.
bool LevelEdit::Redo()
{
    EndStroke();
    if (mUndone.empty()) return false;
    Apply(mUndone.back(), true);
    mDone.push_back(std::move(mUndone.back()));
    mUndone.pop_back();
    return true;
}

// Off the grid it gives the brush that clears a wall. The start's position is cut to whole
// numbers, so 5.5 and 5.0 both belong to cell 5.
Brush LevelEdit::Pick(GridCell cell, bool ceilings) const
{
    if (!onGrid(cell)) return {Layer::Wall, 0};
    const LevelStart at = start();
    if (static_cast<int>(at.x) == cell.x && static_cast<int>(at.y) == cell.y)
        return {Layer::Start, static_cast<std::int32_t>(facing())};
    const mapTile& tile = mGrid[cell.x][cell.y];
    if (tile.enemy != 0) return {Layer::Thing, tile.enemy};
    if (tile.wall != 0) return {Layer::Wall, tile.wall};
    return ceilings ? Brush{Layer::Ceiling, tile.ceiling} : Brush{Layer::Floor, tile.floor};
}

// An open stroke counts before it is finished, even one whose cells have been painted back, since
// only Finish drops those.
bool LevelEdit::modified() const
{
    return !mSavedAt || *mSavedAt != mDone.size() || (mStroking && !mStroke.empty());
}

void LevelEdit::MarkSaved()
{
    EndStroke();
    mSavedAt = mDone.size();
}

bool LevelEdit::Save(const std::string& path, std::string& failure)
{
    // Ended before the text is made, so that the stroke is a step of its own and is counted in the
    // saved mark, which is set only once the write succeeds.
    EndStroke();
    if (!writeFileAtomically(path, fileText(), failure)) return false;
    MarkSaved();
    return true;
}

// The level is assigned only after a successful read, so on failure the caller keeps the old one.
// Success replaces its history too.
bool openLevel(const std::string& path, LevelEdit& level, std::string& failure, std::vector<std::string>* problems)
{
    if (nothingAt(path)) {
        level = LevelEdit();
        return true;
    }
    std::string text;
    if (!readFileWhole(path, kMaxLevelFileBytes, text, failure)) return false;
    level = LevelEdit(text, problems);
    return true;
}
