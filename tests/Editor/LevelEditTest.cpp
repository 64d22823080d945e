// The editor's editing, without a screen: the shapes a brush is put down over, each change undone and redone as one
// step, what the right button picks up, whether the level differs from its file, and a level saved and opened again.
#include "Editor/LevelEdit.h"

#include "Platform/Files.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr Brush kGlass{Layer::Wall, -1};
constexpr Brush kWindowWall{Layer::Wall, 4};
constexpr Brush kOpen{Layer::Wall, 0};
constexpr Brush kSpider{Layer::Thing, 5};
constexpr Brush kMarker{Layer::Thing, 49};
constexpr Brush kGridFloor{Layer::Floor, 11};
constexpr Brush kCableCeiling{Layer::Ceiling, 12};

std::set<std::pair<int, int>> asSet(const std::vector<GridCell>& cells)
{
    std::set<std::pair<int, int>> set;
    for (const GridCell& cell : cells) set.insert({cell.x, cell.y});
    return set;
}

bool sameGrids(const LevelGrid& a, const LevelGrid& b)
{
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y)
            if (a[x][y].floor != b[x][y].floor || a[x][y].wall != b[x][y].wall || a[x][y].enemy != b[x][y].enemy ||
                a[x][y].ceiling != b[x][y].ceiling)
                return false;
    return true;
}

// Each cell once, and each after the last a step away from it.
bool unbroken(const std::vector<GridCell>& cells)
{
    for (size_t i = 1; i < cells.size(); ++i)
        if (std::abs(cells[i].x - cells[i - 1].x) > 1 || std::abs(cells[i].y - cells[i - 1].y) > 1) return false;
    return asSet(cells).size() == cells.size();
}

} // namespace

TEST(LevelEditTest, ShapesCoverTheirCellsOnce)
{
    struct ShapeCase {
        const char* what;
        std::vector<GridCell> cells;
        size_t count;
        std::vector<GridCell> among;
        bool line;
    };
    const ShapeCase cases[] = {
        {"a line along a row", lineCells({2, 3}, {2, 7}), 5, {{2, 3}, {2, 5}, {2, 7}}, true},
        {"a diagonal line", lineCells({1, 1}, {4, 4}), 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, true},
        {"a steep line, one cell a row", lineCells({0, 0}, {2, 5}), 6, {{0, 0}, {2, 5}}, true},
        {"a line drawn back up", lineCells({9, 8}, {3, 1}), 8, {{9, 8}, {3, 1}}, true},
        {"a line of one cell", lineCells({4, 4}, {4, 4}), 1, {{4, 4}}, true},
        {"a rectangle's outline", rectangleCells({1, 1}, {3, 4}, false), 10, {{1, 1}, {3, 4}, {2, 1}, {1, 3}}, false},
        {"a filled rectangle, corners either way", rectangleCells({3, 4}, {1, 1}, true), 12, {{2, 2}, {2, 3}}, false},
        {"a rectangle one cell thin", rectangleCells({5, 2}, {5, 6}, false), 5, {{5, 4}}, false},
    };
    for (const ShapeCase& c : cases) {
        EXPECT_EQ(c.cells.size(), c.count) << c.what;
        EXPECT_EQ(asSet(c.cells).size(), c.cells.size()) << c.what << ": a cell twice";
        for (const GridCell& cell : c.among)
            EXPECT_TRUE(asSet(c.cells).count({cell.x, cell.y})) << c.what << ": (" << cell.x << ", " << cell.y << ")";
        if (c.line) {
            EXPECT_TRUE(unbroken(c.cells)) << c.what;
        }
    }
    EXPECT_FALSE(asSet(rectangleCells({1, 1}, {3, 4}, false)).count({2, 2}));
}

// A bucket fills the room it is put down in, and stops at its walls: the wall across the room at x = 10, with a
// door at y = 5, keeps the far side out until the door is open.
TEST(LevelEditTest, AFillStopsAtWallsAndAtCellsUnlikeTheFirst)
{
    LevelEdit level;
    level.Paint(lineCells({10, 1}, {10, 28}), kWindowWall);
    const LevelGrid& grid = level.grid();
    const std::vector<GridCell> near = fillCells(grid, {20, 20}, Layer::Floor);
    EXPECT_EQ(near.size(), 18u * 28u);
    EXPECT_FALSE(asSet(near).count({5, 5}));
    EXPECT_FALSE(asSet(near).count({10, 5}));

    level.Paint({{10, 5}}, kOpen);
    EXPECT_EQ(fillCells(grid, {20, 20}, Layer::Floor).size(), 28u * 28u - 27u);
    // The walls alike are a region of their own: the ring, without the wall across it, which has another picture.
    EXPECT_EQ(fillCells(grid, {0, 0}, Layer::Wall).size(), 4u * 29u);
    // A floor painted otherwise is unlike the rest.
    level.Paint({{20, 20}}, kGridFloor);
    EXPECT_EQ(fillCells(grid, {20, 20}, Layer::Floor).size(), 1u);
    EXPECT_TRUE(fillCells(grid, {-1, 3}, Layer::Floor).empty());
}

// Scripts of edits on a new level, each followed by what must hold.
TEST(LevelEditTest, EditsUndoAndRedoAsSteps)
{
    const LevelEdit fresh;
    struct EditCase {
        const char* what;
        std::function<void(LevelEdit&)> edits;
        std::function<void(const LevelEdit&)> check;
        bool modified;
        bool canRedo;
    };
    const EditCase cases[] = {
        {"a wall painted",
         [](LevelEdit& l) {
             l.Paint({{5, 5}}, kWindowWall);
         },
         [](const LevelEdit& l) { EXPECT_EQ(l.grid()[5][5].wall, 4); }, true, false},
        {"painted and undone",
         [](LevelEdit& l) {
             l.Paint({{5, 5}}, kWindowWall);
             EXPECT_TRUE(l.Undo());
             EXPECT_FALSE(l.Undo());
         },
         [&](const LevelEdit& l) { EXPECT_TRUE(sameGrids(l.grid(), fresh.grid())); }, false, true},
        {"undone and redone",
         [](LevelEdit& l) {
             l.Paint(lineCells({3, 3}, {3, 8}), kSpider);
             l.Undo();
             EXPECT_TRUE(l.Redo());
             EXPECT_FALSE(l.Redo());
         },
         [](const LevelEdit& l) {
             for (int y = 3; y <= 8; ++y) EXPECT_EQ(l.grid()[3][y].enemy, 5) << y;
         },
         true, false},
        {"a stroke is one step",
         [](LevelEdit& l) {
             l.Paint({{7, 7}}, kGlass);
             l.BeginStroke();
             for (int y = 1; y < 6; ++y) l.Stroke({2, y}, kGlass);
             l.EndStroke();
             l.Undo();
         },
         [](const LevelEdit& l) {
             EXPECT_EQ(l.grid()[2][3].wall, 0);
             EXPECT_EQ(l.grid()[7][7].wall, -1);
             EXPECT_TRUE(l.canUndo());
         },
         true, true},
        {"what is there already is no step",
         [](LevelEdit& l) {
             l.Paint(rectangleCells({0, 0}, {29, 29}, false), {Layer::Wall, 1});
             l.BeginStroke();
             l.Stroke({4, 4}, kGlass);
             l.Stroke({4, 4}, kOpen); // and back within the stroke
             l.EndStroke();
         },
         [](const LevelEdit& l) { EXPECT_FALSE(l.canUndo()); }, false, false},
        {"a new step after an undo drops what was undone",
         [](LevelEdit& l) {
             l.Paint({{5, 5}}, kWindowWall);
             l.Paint({{6, 6}}, kWindowWall);
             l.Undo();
             l.Paint({{7, 7}}, kMarker);
             l.Undo();
         },
         [](const LevelEdit& l) {
             EXPECT_EQ(l.grid()[5][5].wall, 4);
             EXPECT_EQ(l.grid()[6][6].wall, 0);
             EXPECT_EQ(l.grid()[7][7].enemy, 0);
         },
         true, true},
        {"the start put down, facing the brush's way, and picked up",
         [](LevelEdit& l) {
             l.Paint({{3, 4}}, {Layer::Start, static_cast<int>(Facing::East)});
         },
         [](const LevelEdit& l) {
             EXPECT_EQ(l.start(), (LevelStart{3.5, 4.5}));
             EXPECT_EQ(l.facing(), Facing::East);
             EXPECT_EQ(l.Pick({3, 4}, false), (Brush{Layer::Start, static_cast<int>(Facing::East)}));
         },
         true, false},
        {"the start undone goes back to the design's",
         [](LevelEdit& l) {
             l.Paint({{3, 4}}, {Layer::Start, static_cast<int>(Facing::South)});
             l.Undo();
         },
         [](const LevelEdit& l) {
             EXPECT_EQ(l.info().start, std::nullopt);
             EXPECT_EQ(l.start(), kDesignStart);
             EXPECT_EQ(l.facing(), Facing::North);
         },
         false, true},
        {"the par set and cleared",
         [](LevelEdit& l) {
             l.SetPar(90);
             l.SetPar(std::nullopt);
             l.Undo();
         },
         [](const LevelEdit& l) { EXPECT_EQ(l.info().parSeconds, 90); }, true, true},
        {"the right button picks up what the cell shows",
         [](LevelEdit& l) {
             l.Paint({{5, 5}}, kSpider);
             l.Paint({{5, 5}}, kGlass);
             l.Paint({{6, 6}}, kGridFloor);
             l.Paint({{6, 6}}, kCableCeiling);
         },
         [](const LevelEdit& l) {
             EXPECT_EQ(l.Pick({5, 5}, false), kSpider);
             EXPECT_EQ(l.Pick({0, 3}, false), (Brush{Layer::Wall, 1}));
             EXPECT_EQ(l.Pick({6, 6}, false), kGridFloor);
             EXPECT_EQ(l.Pick({6, 6}, true), kCableCeiling);
             EXPECT_EQ(l.Pick({28, 15}, false).layer, Layer::Start); // the design's start, unmoved
         },
         true, false},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelEdit level;
        c.edits(level);
        c.check(level);
        EXPECT_EQ(level.modified(), c.modified);
        EXPECT_EQ(level.canRedo(), c.canRedo);
    }
}

// Modified is against the file: undoing back to it is not, and the file's state gone from the steps (undone, then
// another step taken) never comes back by undoing.
TEST(LevelEditTest, ModifiedFollowsTheSavedFileThroughUndoAndRedo)
{
    const ScratchDir dir;
    std::string failure;
    LevelEdit level;
    level.Paint({{5, 5}}, kWindowWall);
    ASSERT_TRUE(level.Save("a.txt", failure)) << failure;
    EXPECT_FALSE(level.modified());
    level.Undo();
    EXPECT_TRUE(level.modified());
    level.Redo();
    EXPECT_FALSE(level.modified());
    level.Undo();
    level.Paint({{6, 6}}, kWindowWall);
    level.Undo();
    EXPECT_TRUE(level.modified());
    EXPECT_FALSE(level.Undo());
    EXPECT_TRUE(level.modified());
}

TEST(LevelEditTest, ALevelSavedOpensAgainEqual)
{
    const ScratchDir dir;
    LevelEdit level;
    level.Paint(rectangleCells({3, 3}, {8, 9}, false), kWindowWall);
    level.Paint(fillCells(level.grid(), {5, 5}, Layer::Floor), kGridFloor);
    level.Paint({{5, 6}}, kMarker);
    level.Paint({{20, 20}, {21, 20}}, kSpider);
    level.Paint({{14, 3}}, {Layer::Start, static_cast<int>(Facing::SouthWest)});
    level.SetPar(45);
    std::string failure;
    ASSERT_TRUE(level.Save("Levels/mine.txt", failure)) << failure;

    LevelEdit opened;
    ASSERT_TRUE(openLevel("Levels/mine.txt", opened, failure)) << failure;
    EXPECT_TRUE(sameGrids(opened.grid(), level.grid()));
    EXPECT_EQ(opened.info(), level.info());
    EXPECT_FALSE(opened.modified());
    EXPECT_FALSE(opened.canUndo());
    EXPECT_EQ(opened.fileText(), level.fileText());

    // Nothing there yet is a new level, which is not the file until it is saved.
    ASSERT_TRUE(openLevel("Levels/new.txt", opened, failure));
    EXPECT_TRUE(sameGrids(opened.grid(), LevelEdit().grid()));
    EXPECT_TRUE(nothingAt("Levels/new.txt"));
    // What cannot be read, or written, is refused with its reason and leaves the level as it was.
    EXPECT_FALSE(openLevel("Levels", opened, failure));
    EXPECT_EQ(failure, "Levels: it is a folder");
    writeTextFile("Plain", "a file where a folder would be");
    level.Paint({{1, 1}}, kGlass);
    EXPECT_FALSE(level.Save("Plain/mine.txt", failure));
    EXPECT_EQ(failure.rfind("Plain", 0), 0u) << failure;
    EXPECT_TRUE(level.modified());
}
