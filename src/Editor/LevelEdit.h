// The level being made in the editor: its grid, its start, facing and par, and every change made to it since it
// was opened, each undone and redone as one step, without limit. A change is a brush (what a cell gets: a wall, a
// floor, a ceiling, a thing standing on it, or the player's start) put down over a shape of cells, as a paint
// program puts a colour down. Plain data, so that the editing is tested without a screen.
#pragma once

#include "HelperClasses/MapTile.h"
#include "World/Level.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using LevelGrid = mapTile[kMapSize][kMapSize];

struct GridCell {
    int x;
    int y;
    bool operator==(const GridCell&) const = default;
};
bool onGrid(GridCell cell);

// The part of a cell a brush paints. A brush of the start puts the player's start in the middle of the cell, facing
// the way its code names (a Facing).
enum class Layer { Floor, Wall, Thing, Ceiling, Start };
struct Brush {
    Layer layer;
    std::int32_t code; // the level file's code in that layer, as the grid keeps it (a marker is 49)
    bool operator==(const Brush&) const = default;
};

// The tile as the brush paints it; a brush of the start leaves every tile as it is.
void paintTile(mapTile& tile, const Brush& brush);

// The cells of a shape, each once, in the order they are painted. A line is drawn as a pixel line is, from one end to
// the other, both included; a rectangle is its outline or, filled, every cell within; a fill is every cell that can
// be reached from the first by steps to the side, up or down through cells alike in the brush's layer and their
// wall (a bucket of floor fills the room's floor and stops at its walls).
std::vector<GridCell> lineCells(GridCell from, GridCell to);
std::vector<GridCell> rectangleCells(GridCell corner, GridCell opposite, bool filled);
std::vector<GridCell> fillCells(const LevelGrid& grid, GridCell from, Layer layer);

class LevelEdit {
public:
    // A new level: a ring of walls around an open room, a floor and a ceiling everywhere, and nothing else; its
    // player starts where the design's does.
    LevelEdit();
    // The level in a file's text, read onto an empty grid as the game's loader reads it when the level is played
    // alone, with the file's own start, facing and par; in problems, a few words for each line of its own that
    // cannot be read, and for values the loader cannot use, which are left out.
    explicit LevelEdit(const std::string& fileText, std::vector<std::string>* problems = nullptr);

    const LevelGrid& grid() const { return mGrid; }
    const LevelInfo& info() const { return mInfo; }
    LevelStart start() const;     // the file's own, or the design's
    Facing facing() const;        // the file's own, or the design's north
    std::string fileText() const; // the level file the game will read

    // Each of these is one step to undo, unless it changed nothing.
    void Paint(const std::vector<GridCell>& cells, const Brush& brush);
    void SetPar(std::optional<int> seconds);
    // A stroke: the cells painted one after the other as the pointer moves, one step in all.
    void BeginStroke();
    void Stroke(GridCell cell, const Brush& brush);
    void EndStroke();

    // The brush that would paint the cell as it is seen from above: the start standing there, else the thing, else
    // a wall, else its floor or, with ceilings shown, its ceiling.
    Brush Pick(GridCell cell, bool ceilings) const;

    bool Undo(); // false when there is nothing to undo
    bool Redo(); // false when there is nothing to redo
    bool canUndo() const { return !mDone.empty(); }
    bool canRedo() const { return !mUndone.empty(); }

    // Counts every change of the grid, start, facing or par, so that what is worked out from the level (the
    // checker's findings, the view) is worked out again only when it changed.
    std::uint64_t revision() const { return mRevision; }

    // Whether the level differs from the file last saved (or opened), as steps undone and redone land.
    bool modified() const;
    // The level's file replaced whole (a temporary file, then a rename); false, still modified, with failure saying
    // "<file>: <reason>" when it cannot be written.
    bool Save(const std::string& path, std::string& failure);

private:
    void MarkSaved();
    struct CellChange {
        GridCell cell;
        mapTile before, after;
    };
    struct Step {
        std::vector<CellChange> cells;
        LevelInfo infoBefore, infoAfter;
        bool empty() const { return cells.empty() && infoBefore == infoAfter; }
    };
    void PaintInto(Step& step, GridCell cell, const Brush& brush);
    void Finish(Step step); // done: kept for undo, and what was undone is gone
    void Apply(const Step& step, bool forward);

    LevelGrid mGrid = {};
    LevelInfo mInfo;
    std::vector<Step> mDone, mUndone;
    Step mStroke; // the stroke being painted, while mStroking
    bool mStroking = false;
    std::uint64_t mRevision = 0;
    std::optional<std::size_t> mSavedAt = 0; // mDone's size when saved; unset once that state cannot come back
};

// The level in the file at path, or a new one when nothing is there yet; false, with failure saying
// "<file>: <reason>", for a file that cannot be read (not a regular file, larger than a level can be, unreadable).
bool openLevel(const std::string& path, LevelEdit& level, std::string& failure,
               std::vector<std::string>* problems = nullptr);
