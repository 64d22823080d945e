/*
 * Runs a full-screen editor for one level file: EditLevel opens the level, hands it to an
 * EditorScreen and returns when that screen ends. Events come in through Take, which turns keys
 * and clicks into changes of the LevelEdit, while Pass polls held keys and buttons to carry on
 * strokes, drags and arrow repeats between events. Draw first rechecks the level if its revision
 * has moved, then paints map, panel and boxes from that one state, and spokenFocus words the same
 * state for narration. Cells are addressed as (x, y) with x the row going down and y the column
 * going right, while screen places use x across and y down. A Game is set up before anything is
 * drawn, because the plan and the view take their pictures from it and PlayLevel plays in it.
 */
#include "Editor/Editor.h"

#include "Editor/FirstPersonView.h"
#include "Editor/LevelEdit.h"
#include "Editor/LevelPlan.h"
#include "Editor/Palette.h"
#include "HelperClasses/PictureSize.h"
#include "HelperClasses/Translate.h"
#include "Platform/Files.h"
#include "Platform/Sound.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"
#include "Settings/Settings.h"
#include "UI/Screen.h"
#include "World/LevelRules.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// The layout, in the design's 800 x 600 units: the map on the left, the panel on the right.
static constexpr int kTitleY = 8;
// DrawMap and cellAtPixel both start from these corner values, so the picture and the hit test
// move together when one of them changes.
static constexpr int kMapLeft = 8;
static constexpr int kMapTop = 28;
static constexpr int kMapSide = 540;
// Each side divides kMapSide exactly, giving 30, 20, 15 and 10 cells across; a side that did not
// would leave a strip of the map area unused.
static constexpr int kCellUnits[] = {18, 27, 36, 54}; // a cell's side at each zoom: the first shows the whole level
static constexpr int kZooms = static_cast<int>(std::size(kCellUnits));
static constexpr int kPanelLeft = 556;
static constexpr int kPanelWidth = 236;
static constexpr int kViewTop = 28;
// 236 * 3 / 4 = 177, so the view ends at 205, just above the tools at 212.
static constexpr int kViewHeight = kPanelWidth * 3 / 4;
static constexpr int kToolsY = 212;
static constexpr int kTabsY = 238;
// Five tabs and four gaps take 5 * 44 + 4 * 4 = 236, the whole panel width, so a sixth tab needs
// narrower ones.
static constexpr int kTabWidth = 44; // five side by side across the panel, tools and tabs alike
static constexpr int kTabGap = 4;
static constexpr int kTabHeight = 20;
static constexpr int kSwatchesY = 264;
static constexpr int kSwatchSide = 30;
static constexpr int kSwatchPitch = 34;
// Seven swatches take 6 * 34 + 30 = 234 of the panel's 236. Three rows end at 264 + 2 * 34 + 30 =
// 362, above the entry's name at 370; a fourth row would run into it.
static constexpr int kSwatchesPerRow = 7;
static constexpr int kEntryNameY = 370;
static constexpr int kParY = 390;
static constexpr int kFindingsY = 412;
static constexpr int kFindingLinesY = 434;
// Between 434 and kFindingsEnd there are 136 units, room for at most eleven lines of 12, fewer
// once the gaps are counted.
static constexpr int kFindingPitch = 12;
static constexpr int kFindingGap = 3; // between two findings, which may take more than a line each
static constexpr int kFindingsEnd = 570;
static constexpr int kHintY = 582;
static constexpr int kBoxLeft = 120; // the question before leaving, and the keys' help, over the map
static constexpr int kBoxTop = 150;
static constexpr int kBoxWidth = 400;
static constexpr int kBoxLine = 16;
static constexpr int kChoiceWidth = 120;
static constexpr int kChoiceHeight = 24;
static constexpr int kChoiceGap = 10;

static const TextStyle kTitleStyle{1.5, TextWeight::Bold};
static const TextStyle kLabelStyle{1.25, TextWeight::Regular};
static const TextStyle kSmallStyle{1.0, TextWeight::Regular};
static const TextStyle kHeadingStyle{1.5, TextWeight::Bold};

static const ColorRGB kBackground(18, 20, 28);
static const ColorRGB kPanel(32, 35, 46);
static const ColorRGB kTabColor(48, 52, 68);
static const ColorRGB kChosenTab(86, 74, 36);
static const ColorRGB kTextColor(230, 230, 220);
static const ColorRGB kDimText(150, 156, 170);
static const ColorRGB kChosenText(243, 211, 107);
static const ColorRGB kReadyColor(120, 230, 140);
static const ColorRGB kFaultText(255, 140, 120);
static const ColorRGB kBoxColor(24, 26, 36);
// The frame colours are plain pixel values, because framePixels writes them straight into the
// picture instead of going through the drawing calls that take a ColorRGB.
static constexpr Uint32 kCursorFrame = 0xFFFFFF;
static constexpr Uint32 kAnchorFrame = 0xFFDC3C;
static constexpr Uint32 kFaultFrame = 0xFF4A34;
static constexpr Uint32 kShapeFrame = 0x9ED8FF;
static constexpr Uint32 kChosenFrame = 0xF3D36B;

// MoveCursor sets this first, longer wait; RepeatArrows sets the shorter one from then on.
static constexpr unsigned long kRepeatDelayMs = 350; // an arrow held moves the cursor again after this, then
static constexpr unsigned long kRepeatMs = 60;       // every this long
static constexpr unsigned long kStatusMs = 4000;     // a message of the title bar shows this long
static constexpr int kParStep = 5;                   // seconds a press of , or . changes the par by
static constexpr int kFirstPar = 60;                 // where . begins a level that has none
static constexpr int kKeyPlus = '=';                 // where + is, unshifted, on most keyboards
static constexpr int kKeyKeypadMinus = 269;
static constexpr int kKeyKeypadPlus = 270;

namespace {

// Draw paints cell by cell for as long as a key or button is held, Fill paints at once, and the
// other three wait for a second end, kept in mAnchor meanwhile.
enum class Tool { Draw, Line, Rectangle, Box, Fill };
// One row serves the key, the tab's place, its label and the spoken name, so a new tool is added
// here and in the switches of shapeCells and UseToolAt.
struct ToolRow {
    Tool tool;
    const char* name;
    int key;
};
// The order is that of the tabs from left to right. The names are just marked here and looked up
// with trc under the same "tool" context, which must match for the translation to be found.
constexpr ToolRow kTools[] = {
    {Tool::Draw, trLaterIn("tool", "Draw"), kKeyD},      {Tool::Line, trLaterIn("tool", "Line"), kKeyL},
    {Tool::Rectangle, trLaterIn("tool", "Rect"), kKeyR}, {Tool::Box, trLaterIn("tool", "Box"), kKeyB},
    {Tool::Fill, trLaterIn("tool", "Fill"), kKeyF},
};

// Marked for translation here and translated with tr each time they are drawn or spoken. Fourteen
// lines make a box from 138 to 390, well inside the map.
const char* const kHelpLines[] = {
    trLater("Arrows or the pointer: the cursor"),
    trLater("Space or Enter, or the left button: use the tool there"),
    trLater("  (Line, Rect and Box: once at each end, or drag)"),
    trLater("D L R B F: draw, line, rectangle, box, fill"),
    trLater("Right button or I: pick up what the cell holds"),
    trLater("Page Up / Page Down: walls, floors, ceilings, things, start"),
    trLater("[ and ], or 1 to 9: what to paint in the group"),
    trLater("Q and E: turn the view, and the start put down"),
    trLater("+ and -: zoom; middle button: drag the map"),
    trLater("C: floors or ceilings   Delete: clear the cell"),
    trLater(", and .: the par, five seconds at a time"),
    trLater("Ctrl+Z undo   Ctrl+Y redo   Ctrl+S save"),
    trLater("P: play from the start (Esc pauses, Exit comes back)"),
    trLater("Esc: leave (asks first when there are changes)"),
};

// Where a pointer's place is kept between passes, to tell a move from rest.
struct Pointer {
    int x = -1, y = -1;
};

// The one place that turns two ends into cells, used for the preview and for the painting, so what
// is framed is what gets painted. Draw and Fill have no second end and yield the cell itself.
std::vector<GridCell> shapeCells(Tool tool, GridCell from, GridCell to)
{
    switch (tool) {
    case Tool::Line: return lineCells(from, to);
    case Tool::Rectangle: return rectangleCells(from, to, false);
    case Tool::Box: return rectangleCells(from, to, true);
    case Tool::Draw:
    case Tool::Fill: break;
    }
    return {to};
}

// Seconds are padded to two digits: 65 gives "1:05" and 60 gives "1:00". A level without a par
// gives the word for none.
std::string parText(const std::optional<int>& seconds)
{
    if (!seconds) return trc("par", "none");
    const int s = *seconds;
    return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}

// The left and top edges belong to the box, the right and bottom ones do not, so two boxes that
// touch can't both claim a click.
bool inside(int x, int y, int left, int top, int width, int height)
{
    return x >= left && y >= top && x < left + width && y < top + height;
}

bool ctrlHeld()
{
    return keyDown(kKeyLCtrl) || keyDown(kKeyRCtrl);
}

bool shiftHeld()
{
    return keyDown(kKeyLShift) || keyDown(kKeyRShift);
}

// A frame of thickness pixels just inside the square, in the picture's pixels.
void framePixels(int left, int top, int side, int thickness, Uint32 color)
{
    // The ranges below are cut to the picture's own size, so a frame partly outside it is drawn in
    // part rather than written past the pixels. Pixels lie row after row, hence y * w + x.
    Uint32* const picture = picturePixels();
    if (picture == nullptr) return;
    for (int y = std::max(top, 0); y < std::min(top + side, h); ++y) {
        const bool edgeRow = y < top + thickness || y >= top + side - thickness;
        for (int x = std::max(left, 0); x < std::min(left + side, w); ++x)
            if (edgeRow || x < left + thickness || x >= left + side - thickness) picture[y * w + x] = color;
    }
}

// Holds the level being edited together with everything that lasts between events: cursor, zoom,
// chosen brush, and the stroke, shape or drag under way. At most one source holds a stroke and at
// most one shape is open; the flags below say which input began them, since that decides what ends
// them.
class EditorScreen : public Screen {
public:
    EditorScreen(std::string path, LevelEdit level, PauseScreen pauseScreen);

    // The tabs, swatches and answers are not Button objects: TakeMouseDown and TakeQuestion test
    // their places themselves.
    std::vector<Button*> buttons() override { return {}; }
    bool hasFocusRing() const override { return false; } // the cursor is the editor's own
    void Pass() override;
    void Take(const Event& event) override;
    void Hover(int x, int y) override;
    void Back() override;
    void Closing() override;
    void Draw() override;
    std::string spokenName() const override { return mName; }
    SpokenFocus spokenFocus() const override;

private:
    // What the keys and the buttons do.
    void TakeKey(int key);
    void TakeMouseDown(const Event& event);
    void TakeMouseUp(const Event& event);
    void TakeQuestion(const Event& event);
    void MoveCursor(int dx, int dy);
    void UseToolAt(GridCell cell, bool byMouse);
    void FinishShape(GridCell cell);
    void CancelShape();
    void PickAt(GridCell cell);
    void Choose(PaletteGroup group, int entry);
    void Zoom(int steps);
    void StepPar(int direction);
    void Save();
    void AskToLeave();
    void PlayLevel();
    void Say(const std::string& message);
    void KeepCursorInView();
    void FollowStroke();
    void FollowPan();
    void RepeatArrows();

    // Places on the screen.
    int cellUnits() const { return kCellUnits[mZoom]; }
    int visibleCells() const { return kMapSide / cellUnits(); }
    // At least 1, because cellAtPixel and FollowPan divide by it.
    int cellPixels() const { return std::max(1, layoutToPicture(cellUnits())); }
    bool cellAtPixel(int px, int py, GridCell& cell) const;
    bool cellAtLayout(int x, int y, GridCell& cell) const;
    Brush brush() const;
    std::vector<GridCell> pendingShape() const;

    // The picture.
    void DrawMap();
    void DrawPanel();
    void DrawTools();
    void DrawPalette();
    void DrawFindings();
    // One written line of a finding. The pointer leads into mProblems and holds until Recheck
    // replaces that list, so these are made afresh for each use and not kept. The lines of a long
    // finding share one problem, which makes each of them clickable.
    struct FindingLine {
        const LevelProblem* problem;
        std::string text;
        int y;
    };
    // The findings that fit under the heading, each over as many lines as its words need.
    std::vector<FindingLine> FindingLines() const;
    void DrawTitle();
    void DrawBox(const std::vector<std::string>& lines, bool choices);
    void Recheck();
    // What is written, for the picture and for narration alike.
    std::string hintLine() const;
    std::vector<std::string> questionLines() const;
    std::string entryName() const;
    std::string findingsHeading() const;
    std::string cursorLine() const { return "(" + std::to_string(mCursor.x) + ", " + std::to_string(mCursor.y) + ")"; }
    bool statusShown() const { return !mStatus.empty() && getTicks() < mStatusUntil; }

    std::string mPath;
    std::string mName; // the file's, as the title shows it
    LevelEdit mLevel;
    PauseScreen mpPauseScreen;
    // Declared before mSetUp, mPlan and mView because they are built from it: members are
    // initialised in this order, whatever the constructor's list says, and destroyed in reverse.
    std::unique_ptr<Game> mGame; // the world's pictures and sounds, and play from here
    World mSetUp;                // the game's world as RunGame left it: the player with his can, to play afresh
    LevelPlan mPlan;
    FirstPersonView mView;

    // x is the row and y the column. Starts in the middle, which stands if the level's own start
    // is off the grid.
    GridCell mCursor{kMapSize / 2, kMapSize / 2};
    GridCell mTopLeft{0, 0}; // the cell at the map's top left corner
    int mZoom = 0;
    Tool mTool = Tool::Draw;
    PaletteGroup mGroup = PaletteGroup::Walls;
    // One choice for each group, so coming back to a group finds what was last chosen there.
    std::array<int, kPaletteGroups> mEntry{};
    Facing mFacing = Facing::North; // of the view, and of the start put down
    bool mCeilings = false;

    // Holding a value means that a shape is under way. Tool, group and entry changes made by key,
    // click or pick-up cancel it, apart from [ ] and the digits, which just change what the shape
    // will be painted with.
    std::optional<GridCell> mAnchor; // the first end of a line, rectangle or box being made
    // Begun by the mouse, a shape ends at the button's release; begun by a key, it ends at a
    // second press.
    bool mShapeByMouse = false;
    bool mStrokeByMouse = false, mStrokeByKey = false;
    int mStrokeKey = 0;
    // The cell a mouse stroke reached last, from which the next piece of the sweep is drawn.
    GridCell mLastStroke{0, 0};
    bool mPanning = false;
    // The pointer in picture pixels and, below, the map's corner, both as they were when the drag
    // began.
    Pointer mPanFrom;
    GridCell mPanTopLeft{0, 0};
    // The arrow being repeated, or 0 for none; mRepeatAt is the tick at which it next moves the
    // cursor.
    int mRepeatKey = 0;
    unsigned long mRepeatAt = 0;

    bool mBackFromPlay = false; // and the pointer where play let it go
    bool mAsking = false;       // whether to save before leaving
    bool mHelp = false;
    std::string mStatus;
    unsigned long mStatusUntil = 0;

    // Starts at the largest 64-bit value rather than 0, so that a level still at revision 0 is
    // checked the first time too.
    std::uint64_t mCheckedRevision = ~std::uint64_t(0);
    std::vector<LevelProblem> mProblems;
    // Indexed [x][y] like the grid, and filled from mProblems by Recheck, so that DrawMap need not
    // search the list for each cell.
    bool mFault[kMapSize][kMapSize] = {};
};

// The game is set up first, for its pictures: the plan and the view draw from them.
std::unique_ptr<Game> setUpGame(PauseScreen pauseScreen)
{
    // RunGame comes last: the world it leaves is what the constructor copies into mSetUp, so
    // settings, pause screen and the ban on saves are given before it.
    auto game = std::make_unique<Game>(kPictureWidth, kPictureHeight);
    game->UseSettings(playerSettings().current());
    game->setPauseScreen(pauseScreen);
    game->ForbidSaves();
    game->RunGame();
    return game;
}

// The name is taken from mPath and not from path, which has been moved from by then. mSetUp is a
// copy of the world made before any play, which is what lets PlayLevel begin afresh each time.
EditorScreen::EditorScreen(std::string path, LevelEdit level, PauseScreen pauseScreen)
    : mPath(std::move(path)), mName(std::filesystem::path(mPath).filename().string()), mLevel(std::move(level)),
      mpPauseScreen(pauseScreen), mGame(setUpGame(pauseScreen)), mSetUp(mGame->world()),
      mPlan(mGame->renderer().textures()), mView(mGame->renderer(), mSetUp)
{
    const LevelStart start = mLevel.start();
    // The start is a point inside a cell, and cutting off its fraction gives the cell: 3.5 lies in
    // cell 3.
    if (insideGrid(start.x, start.y)) mCursor = {static_cast<int>(start.x), static_cast<int>(start.y)};
    mFacing = mLevel.facing();
    mEntry[static_cast<size_t>(PaletteGroup::Walls)] = 2;  // the first picture of a wall, after open and invisible
    mEntry[static_cast<size_t>(PaletteGroup::Things)] = 1; // the first bug
}

//--------------------------------------------------------------------------------------------------------------
// Input
//--------------------------------------------------------------------------------------------------------------

bool EditorScreen::cellAtPixel(int px, int py, GridCell& cell) const
{
    // The side is counted in whole cells of whole pixels, as DrawMap does it, so rounding can't
    // make the two disagree by a cell.
    const int left = layoutToPicture(kMapLeft), top = layoutToPicture(kMapTop), pixels = cellPixels();
    const int side = visibleCells() * pixels;
    // Tested before dividing, because integer division rounds towards zero: a pointer a few pixels
    // left of the map would otherwise count as its first column.
    if (px < left || py < top || px >= left + side || py >= top + side) return false;
    // Down gives x and across gives y. With cells of 18 pixels and the corner at (2, 4), a pointer
    // 40 pixels right and 20 down is in (2 + 1, 4 + 2) = (3, 6).
    cell = {mTopLeft.x + (py - top) / pixels, mTopLeft.y + (px - left) / pixels};
    return onGrid(cell);
}

bool EditorScreen::cellAtLayout(int x, int y, GridCell& cell) const
{
    // Half a unit is added to take the middle of the layout unit, since its edge could round into
    // the neighbouring cell.
    return cellAtPixel(layoutToPicture(x + 0.5), layoutToPicture(y + 0.5), cell);
}

Brush EditorScreen::brush() const
{
    // A copy, so that putting the current facing into the start's code leaves the palette's own
    // entry alone.
    Brush chosen = paletteEntries(mGroup)[static_cast<size_t>(mEntry[static_cast<size_t>(mGroup)])].brush;
    if (chosen.layer == Layer::Start) chosen.code = static_cast<std::int32_t>(mFacing);
    return chosen;
}

std::vector<GridCell> EditorScreen::pendingShape() const
{
    if (!mAnchor) return {};
    return shapeCells(mTool, *mAnchor, mCursor);
}

void EditorScreen::Say(const std::string& message)
{
    // A new message replaces the one showing and gets the full four seconds.
    mStatus = message;
    mStatusUntil = getTicks() + kStatusMs;
}

void EditorScreen::Pass()
{
    // The state of keys and buttons is polled here, between events. An arrow repeated at the end
    // of this pass moves the cursor, and a stroke held by key paints the new cell on the next
    // pass.
    FollowStroke();
    FollowPan();
    RepeatArrows();
    // A release the loop never saw (let go outside the window) still ends a drag.
    if (mAnchor && mShapeByMouse && !mouseButtonDown(kMouseLeft)) FinishShape(mCursor);
}

void EditorScreen::FollowStroke()
{
    if (mStrokeByMouse) {
        if (!mouseButtonDown(kMouseLeft)) {
            // Closes what UseToolAt opened with BeginStroke, for a release noticed here before or
            // without a MouseUp event.
            mLevel.EndStroke();
            mStrokeByMouse = false;
            return;
        }
        int px = 0, py = 0;
        getMouseState(px, py);
        GridCell cell{0, 0};
        // Outside the map, or still in the same cell, the stroke stays open with nothing painted.
        // Coming back in, it goes on in a straight line from the last cell it reached.
        if (!cellAtPixel(px, py, cell) || cell == mLastStroke) return;
        // A quick sweep crosses cells between two passes: they are painted too.
        for (const GridCell& between : lineCells(mLastStroke, cell)) mLevel.Stroke(between, brush());
        mLastStroke = cell;
        mCursor = cell;
    }
    if (mStrokeByKey) {
        if (!keyDown(mStrokeKey)) {
            mLevel.EndStroke();
            mStrokeByKey = false;
            return;
        }
        // Painted on each pass while the key is down, so moving the cursor with the arrows draws a
        // trail.
        mLevel.Stroke(mCursor, brush());
    }
}

void EditorScreen::FollowPan()
{
    if (!mPanning) return;
    if (!mouseButtonDown(kMouseMiddle)) {
        mPanning = false;
        return;
    }
    int px = 0, py = 0;
    getMouseState(px, py);
    // The furthest corner that still fills the map with cells; 0 when the whole level shows, and
    // then a drag moves nothing.
    const int most = kMapSize - visibleCells();
    // Measured from where the drag began and not from the last pass, so parts of a cell are not
    // lost on a slow drag. With cells of 36 pixels, 80 pixels to the right is 80 / 36 = 2 columns,
    // and the corner goes back by 2: the map follows the pointer.
    mTopLeft.y = std::clamp(mPanTopLeft.y - (px - mPanFrom.x) / cellPixels(), 0, most);
    mTopLeft.x = std::clamp(mPanTopLeft.x - (py - mPanFrom.y) / cellPixels(), 0, most);
}

// Key repeats never reach a screen: an arrow held down repeats here, as a cursor does in any editor.
void EditorScreen::RepeatArrows()
{
    static constexpr int kArrows[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
    if (mRepeatKey != 0 && !keyDown(mRepeatKey)) mRepeatKey = 0;
    if (mRepeatKey == 0 || getTicks() < mRepeatAt || mAsking) return;
    // Set before TakeKey is called. MoveCursor leaves the time alone for the key that is already
    // repeating, so the steps stay 60 ms apart instead of falling back to the first wait.
    mRepeatAt = getTicks() + kRepeatMs;
    for (const int key : kArrows)
        if (key == mRepeatKey) TakeKey(key);
}

void EditorScreen::Hover(int x, int y)
{
    // Play lets the pointer go in the middle of the picture: until it moves from there, the cursor stays where it
    // was when play began.
    if (mBackFromPlay && std::abs(x - kPictureWidth / 2) <= 1 && std::abs(y - kPictureHeight / 2) <= 1) return;
    // Once the pointer has moved away from the middle, it leads the cursor again until the next
    // play.
    mBackFromPlay = false;
    int px = 0, py = 0;
    getMouseState(px, py);
    GridCell cell{0, 0};
    if (!mAsking && cellAtPixel(px, py, cell)) mCursor = cell;
}

void EditorScreen::Take(const Event& event)
{
    // While the question is open it gets all events, so no key or click can change the level
    // behind it.
    if (mAsking) {
        TakeQuestion(event);
        return;
    }
    switch (event.kind) {
    case EventKind::KeyPress: TakeKey(event.key); break;
    case EventKind::MouseDown: TakeMouseDown(event); break;
    case EventKind::MouseUp: TakeMouseUp(event); break;
    case EventKind::None:
    case EventKind::Close: break;
    }
}

void EditorScreen::TakeKey(int key)
{
    // The key that closes the help still does its own work below. H and F1 are left out because
    // their case toggles the help; closing it here would make that case open it again.
    if (mHelp && key != kKeyH && key != kKeyF1) mHelp = false;
    // Ctrl with a key ends here whether or not it means something, so that Ctrl with a tool's
    // letter does not change the tool.
    if (ctrlHeld()) {
        // Shift is tested first, since plain Ctrl+Z in the next branch would match the same key.
        if ((key == kKeyZ && shiftHeld()) || key == kKeyY) {
            mStrokeByKey = mStrokeByMouse = false;
            if (!mLevel.Redo()) Say(tr("Nothing to redo"));
        } else if (key == kKeyZ) {
            // The key or button may still be down in a stroke; without dropping the flags,
            // FollowStroke would paint over what was just undone.
            mStrokeByKey = mStrokeByMouse = false;
            if (!mLevel.Undo()) Say(tr("Nothing to undo"));
        } else if (key == kKeyS) {
            Save();
        }
        return;
    }
    for (const ToolRow& row : kTools) {
        if (key != row.key) continue;
        // The open shape belongs to the old tool: kept, its anchor would be read as an end of the
        // new one.
        CancelShape();
        mTool = row.tool;
        return;
    }
    const int entries = static_cast<int>(paletteEntries(mGroup).size());
    // A reference, so the brackets and digits below change the group's remembered choice directly.
    int& entry = mEntry[static_cast<size_t>(mGroup)];
    switch (key) {
    case kKeyUp: MoveCursor(-1, 0); break;
    case kKeyDown: MoveCursor(1, 0); break;
    case kKeyLeft: MoveCursor(0, -1); break;
    case kKeyRight: MoveCursor(0, 1); break;
    case kKeySpace:
    case kKeyReturn:
    case kKeyKeypadEnter:
        // Three keys use the tool, so the one pressed is noted for FollowStroke, which ends the
        // stroke when that very key is up.
        mStrokeKey = key;
        UseToolAt(mCursor, false);
        break;
    case kKeyPageUp:
        // The number of groups is added before taking 1 away, to keep the remainder from going
        // negative: from the first of five, (0 + 5 - 1) % 5 = 4, the last. The -1 keeps the entry
        // last chosen in that group.
        Choose(static_cast<PaletteGroup>((static_cast<int>(mGroup) + kPaletteGroups - 1) % kPaletteGroups), -1);
        break;
    case kKeyPageDown: Choose(static_cast<PaletteGroup>((static_cast<int>(mGroup) + 1) % kPaletteGroups), -1); break;
    // Wraps at both ends by the same sum; the group must have at least one entry, or the remainder
    // would divide by zero.
    case '[': entry = (entry + entries - 1) % entries; break;
    case ']': entry = (entry + 1) % entries; break;
    case kKeyI: PickAt(mCursor); break;
    case kKeyQ: mFacing = turnedFacing(mFacing, -1); break;
    case kKeyE: mFacing = turnedFacing(mFacing, 1); break;
    case kKeyPlus:
    case kKeyKeypadPlus: Zoom(1); break;
    case '-':
    case kKeyKeypadMinus: Zoom(-1); break;
    case kKeyC: mCeilings = !mCeilings; break;
    case kKeyDelete:
    case kKeyBackspace:
        // Code 0 is painted into the thing layer and then the wall layer, through the same Paint
        // as any brush; no floor or ceiling brush is used.
        mLevel.Paint({mCursor}, {Layer::Thing, 0});
        mLevel.Paint({mCursor}, {Layer::Wall, 0});
        break;
    case ',': StepPar(-1); break;
    case '.': StepPar(1); break;
    case kKeyP: PlayLevel(); break;
    case kKeyH:
    case kKeyF1: mHelp = !mHelp; break;
    default:
        // 1 means entry 0 and 9 means entry 8; a digit beyond the group's entries does nothing.
        // Later entries are reached with the brackets or the pointer.
        if (key >= kKey1 && key <= kKey9 && key - kKey1 < entries) entry = key - kKey1;
        break;
    }
}

void EditorScreen::MoveCursor(int dx, int dy)
{
    // At the edge of the level the cursor stops and does not wrap round.
    mCursor = {std::clamp(mCursor.x + dx, 0, kMapSize - 1), std::clamp(mCursor.y + dy, 0, kMapSize - 1)};
    KeepCursorInView();
    // The direction is turned back into its key to start the repeat. A second arrow pressed while
    // one is held takes over, with the long wait again; the key already repeating is skipped.
    for (const int key : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight}) {
        const bool thisKey = (key == kKeyUp && dx < 0) || (key == kKeyDown && dx > 0) || (key == kKeyLeft && dy < 0) ||
                             (key == kKeyRight && dy > 0);
        if (!thisKey || key == mRepeatKey) continue;
        mRepeatKey = key;
        mRepeatAt = getTicks() + kRepeatDelayMs;
    }
}

void EditorScreen::KeepCursorInView()
{
    // The inner clamp moves the corner just far enough to show the cursor, the outer one keeps it
    // within the level. With 10 rows visible, the cursor at 14 and the corner at 3, the corner
    // must lie in 5 to 14 and becomes 5, with the cursor in the last row.
    const int visible = visibleCells(), most = kMapSize - visible;
    mTopLeft.x = std::clamp(std::clamp(mTopLeft.x, mCursor.x - visible + 1, mCursor.x), 0, most);
    mTopLeft.y = std::clamp(std::clamp(mTopLeft.y, mCursor.y - visible + 1, mCursor.y), 0, most);
}

void EditorScreen::Zoom(int steps)
{
    mZoom = std::clamp(mZoom + steps, 0, kZooms - 1);
    // The cursor's cell stays in the middle of what is shown.
    const int visible = visibleCells(), most = kMapSize - visible;
    // With 10 cells visible and the cursor at 12 the corner goes to 12 - 5 = 7. Near an edge the
    // level's limit wins: at 2 it would be -3 and becomes 0, and the cursor is off the middle.
    mTopLeft = {std::clamp(mCursor.x - visible / 2, 0, most), std::clamp(mCursor.y - visible / 2, 0, most)};
}

void EditorScreen::UseToolAt(GridCell cell, bool byMouse)
{
    // Called for keys and for the left button alike; byMouse decides how a stroke or a shape will
    // end.
    const Brush chosen = brush();
    if (chosen.layer == Layer::Start) { // one start, wherever a shape would end
        CancelShape();
        mLevel.Paint({cell}, chosen);
        return;
    }
    switch (mTool) {
    case Tool::Draw:
        // The stroke must be open before its first cell is painted. That cell is painted here and
        // not by FollowStroke, so even a press shorter than a pass leaves its mark.
        mLevel.BeginStroke();
        mLevel.Stroke(cell, chosen);
        mLastStroke = cell;
        // Both flags are written, so a new stroke takes over from one begun by the other input.
        mStrokeByMouse = byMouse;
        mStrokeByKey = !byMouse;
        break;
    // The area is worked out in full for the brush's layer before any of it is painted.
    case Tool::Fill: mLevel.Paint(fillCells(mLevel.grid(), cell, chosen.layer), chosen); break;
    case Tool::Line:
    case Tool::Rectangle:
    case Tool::Box:
        // A second key press closes the shape. A mouse press instead sets a new first end, even
        // over one put down by key, and the release closes it.
        if (mAnchor && !byMouse) {
            FinishShape(cell);
            break;
        }
        mAnchor = cell;
        mShapeByMouse = byMouse;
        break;
    }
}

void EditorScreen::FinishShape(GridCell cell)
{
    // The release event and Pass can both ask for the end; whichever comes second finds no anchor
    // and paints nothing.
    if (!mAnchor) return;
    // The cells go to the level in a single Paint call, before the anchor they are measured from
    // is cleared.
    mLevel.Paint(shapeCells(mTool, *mAnchor, cell), brush());
    mAnchor.reset();
    mShapeByMouse = false;
}

void EditorScreen::CancelShape()
{
    // There is nothing to undo in the level: until FinishShape, a shape exists just as an anchor
    // and a preview on a copy.
    mAnchor.reset();
    mShapeByMouse = false;
}

void EditorScreen::PickAt(GridCell cell)
{
    // mCeilings says whether the floors or the ceilings are on show, and so which of them may be
    // picked up.
    const Brush picked = mLevel.Pick(cell, mCeilings);
    PaletteGroup group = PaletteGroup::Walls;
    int entry = 0;
    // An unknown code leaves group, entry and any open shape as they were, and the message gives
    // the number.
    if (!paletteEntryOf(picked, group, entry)) {
        Say(formatText(tr("Code %d is none of the palette's"), static_cast<int>(picked.code)));
        return;
    }
    // Needed because brush() takes the start's facing from mFacing; otherwise a start picked up
    // would be put down facing the old way.
    if (picked.layer == Layer::Start) mFacing = static_cast<Facing>(picked.code);
    Choose(group, entry);
}

void EditorScreen::Choose(PaletteGroup group, int entry)
{
    CancelShape();
    mGroup = group;
    // A negative entry changes the group alone.
    if (entry >= 0) mEntry[static_cast<size_t>(group)] = entry;
}

void EditorScreen::StepPar(int direction)
{
    const std::optional<int> par = mLevel.info().parSeconds;
    // Without a par, . begins at one minute and , does nothing.
    if (!par) {
        if (direction > 0) mLevel.SetPar(kFirstPar);
        return;
    }
    const int next = *par + direction * kParStep;
    // From 5 seconds one step down gives 0, which is less than a step and so means no par at all;
    // . then begins again at 60. Going up stops at kMaxParSeconds.
    mLevel.SetPar(next < kParStep ? std::nullopt : std::optional<int>(std::min(next, kMaxParSeconds)));
}

void EditorScreen::TakeMouseDown(const Event& event)
{
    GridCell cell{0, 0};
    if (cellAtLayout(event.x, event.y, cell)) {
        // Each button moves the cursor to the clicked cell, and a click on the map goes no further
        // than this block.
        mCursor = cell;
        if (event.button == kMouseLeft) UseToolAt(cell, true);
        if (event.button == kMouseRight) PickAt(cell);
        if (event.button == kMouseMiddle) {
            mPanning = true;
            // Taken in picture pixels, the measure FollowPan compares with, and not from the
            // event, whose place is in layout units.
            getMouseState(mPanFrom.x, mPanFrom.y);
            mPanTopLeft = mTopLeft;
        }
        return;
    }
    if (event.button != kMouseLeft) return;
    for (int i = 0; i < static_cast<int>(std::size(kTools)); ++i) {
        // The same sum as in DrawTools; one must not change without the other.
        if (inside(event.x, event.y, kPanelLeft + i * (kTabWidth + kTabGap), kToolsY, kTabWidth, kTabHeight)) {
            CancelShape();
            mTool = kTools[i].tool;
        }
    }
    for (int g = 0; g < kPaletteGroups; ++g)
        if (inside(event.x, event.y, kPanelLeft + g * (kTabWidth + kTabGap), kTabsY, kTabWidth, kTabHeight))
            Choose(static_cast<PaletteGroup>(g), -1);
    const int entries = static_cast<int>(paletteEntries(mGroup).size());
    for (int i = 0; i < entries; ++i) {
        // Entry 9 is in column 9 % 7 = 2 and row 9 / 7 = 1, so at x = 556 + 68 = 624 and y = 264 +
        // 34 = 298. DrawPalette places the swatches the same way.
        const int x = kPanelLeft + i % kSwatchesPerRow * kSwatchPitch,
                  y = kSwatchesY + i / kSwatchesPerRow * kSwatchPitch;
        if (inside(event.x, event.y, x, y, kSwatchSide, kSwatchSide)) Choose(mGroup, i);
    }
    // A finding clicked takes the cursor to its cell.
    for (const FindingLine& line : FindingLines()) {
        // A finding about the level as a whole has a negative x and leads nowhere.
        if (line.problem->x >= 0 && inside(event.x, event.y, kPanelLeft, line.y, kPanelWidth, kFindingPitch)) {
            mCursor = {line.problem->x, line.problem->y};
            // The cell may lie outside the part shown at this zoom.
            KeepCursorInView();
        }
    }
}

void EditorScreen::TakeMouseUp(const Event& event)
{
    if (event.button != kMouseLeft) return;
    if (mStrokeByMouse) {
        mLevel.EndStroke();
        mStrokeByMouse = false;
    }
    if (mAnchor && mShapeByMouse) {
        // Released outside the map, the shape ends at the cursor, which is the last cell the
        // pointer was over.
        GridCell cell = mCursor;
        cellAtLayout(event.x, event.y, cell);
        FinishShape(cell);
    }
}

//--------------------------------------------------------------------------------------------------------------
// Saving, leaving and playing
//--------------------------------------------------------------------------------------------------------------

void EditorScreen::Save()
{
    // Nothing is returned: a caller that must know whether it worked asks mLevel.modified()
    // afterwards, as TakeQuestion does.
    std::string failure;
    if (!mLevel.Save(mPath, failure)) {
        std::cout << "Not saved: " << failure << '\n';
        Say(formatText(tr("Not saved: %s"), failure.c_str()));
        return;
    }
    std::cout << "Saved: " << mPath << '\n';
    Say(tr("Saved"));
}

// The question's three answers, side by side under its lines.
static int choiceX(int i)
{
    // Three answers and two gaps take 380 of the box's 400, leaving 10 on each side: they begin at
    // 130, 260 and 390.
    return kBoxLeft + (kBoxWidth - 3 * kChoiceWidth - 2 * kChoiceGap) / 2 + i * (kChoiceWidth + kChoiceGap);
}
// 150 + 48 + 8 = 206, with room for three lines above. With the question's two lines DrawBox fills
// from 138 to 230, exactly the answers' lower edge, so a longer question needs this sum looked at
// again.
static constexpr int kChoicesY = kBoxTop + 3 * kBoxLine + 8;
// The order gives the numbers TakeQuestion works with: 0 saves, 1 leaves without saving, 2 goes
// back to editing.
static const char* const kChoices[] = {trLater("Save (S)"), trLater("Don't save (N)"), trLater("Keep editing (Esc)")};

void EditorScreen::AskToLeave()
{
    // A half-made shape was not painted, so it is dropped and does not count as a change to be
    // saved.
    CancelShape();
    if (mLevel.modified()) mAsking = true;
    else Leave();
}

void EditorScreen::TakeQuestion(const Event& event)
{
    int choice = -1;
    if (event.kind == EventKind::KeyPress) {
        if (event.key == kKeyS || event.key == kKeyY) choice = 0;
        if (event.key == kKeyN || event.key == kKeyD) choice = 1;
    }
    // Taken at the release and not at the press, so the press alone decides nothing.
    if (event.kind == EventKind::MouseUp)
        for (int i = 0; i < 3; ++i)
            if (inside(event.x, event.y, choiceX(i), kChoicesY, kChoiceWidth, kChoiceHeight)) choice = i;
    // Anything that is not an answer leaves the question open.
    if (choice < 0) return;
    mAsking = false;
    if (choice == 0) {
        Save();
        // If saving failed, the level still counts as modified: the editor stays open with the
        // failure in the title bar, and nothing is lost.
        if (!mLevel.modified()) Leave();
    }
    if (choice == 1) Leave();
}

void EditorScreen::Back()
{
    // Each call undoes one thing: the help first, then the question, then a shape, and with none
    // of them open it asks to leave.
    if (mHelp) mHelp = false;
    else if (mAsking) mAsking = false;
    else if (mAnchor) CancelShape();
    else AskToLeave();
}

// The window is closing, and nothing can be asked any more: what was not saved is kept beside the file instead of
// being lost, where the levels' list does not take it for a level.
void EditorScreen::Closing()
{
    // The level's own file is not written, since the player has not agreed to save. The screen is
    // left whether or not the copy could be written.
    if (mLevel.modified()) {
        const std::string kept = mPath + ".unsaved";
        std::string failure;
        if (writeFileAtomically(kept, mLevel.fileText(), failure))
            std::cout << "Not saved: " << mPath << ": the window was closed; the changes are in " << kept << '\n';
        else std::cout << "Not saved: " << failure << '\n';
    }
    Leave();
}

// Played as it stands, from a copy in a folder of its own that goes when play ends; the player starts afresh each
// time, with his can full, where the level says.
void EditorScreen::PlayLevel()
{
    CancelShape();
    // Play runs until it returns to this method, so the stroke is closed first; the release of its
    // key or button may happen during play, unseen here.
    mLevel.EndStroke();
    mStrokeByKey = mStrokeByMouse = false;
    std::error_code error;
    // mkdtemp replaces the six X in place with letters that make the name unique, which is why
    // folder is not const and is used as the real path afterwards.
    std::string folder = (std::filesystem::temp_directory_path(error) / "quorvane3d-play-XXXXXX").string();
    std::string failure;
    const bool made = !error && ::mkdtemp(folder.data()) != nullptr;
    if (!made) failure = folder + ": " + std::strerror(errno);
    // The copy keeps the file's name; a path that ends without one gets level.txt.
    const std::string copy = folder + "/" + (mName.empty() ? "level.txt" : mName);
    // With no folder made, failure is already set and the write is skipped, so the test below
    // covers both ways of failing.
    if (made) writeFileAtomically(copy, mLevel.fileText(), failure);
    if (!failure.empty()) {
        std::cout << "Not played: " << failure << '\n';
        Say(formatText(tr("Not played: %s"), failure.c_str()));
        if (made) std::filesystem::remove_all(folder, error);
        return;
    }
    saveSettingsChanges();
    // The whole world is put back first: done after the next lines, it would overwrite the place
    // and the facing they set.
    mGame->world() = mSetUp;
    const LevelStart start = mLevel.start();
    mGame->setPlayerPos(start.x, start.y);
    mGame->world().FacePlayer(mLevel.facing());
    mGame->Play(copy, DorvSong);
    haltEffects();
    mBackFromPlay = true;
    // After Play has returned, because the copy must exist while it is being played. Given an
    // error code, remove_all reports a failure there instead of throwing, and one is passed over.
    std::filesystem::remove_all(folder, error);
}

//--------------------------------------------------------------------------------------------------------------
// The picture
//--------------------------------------------------------------------------------------------------------------

void EditorScreen::Recheck()
{
    // Draw calls this for each picture, and the full check runs just when the level has changed
    // since the last one.
    if (mLevel.revision() == mCheckedRevision) return;
    mCheckedRevision = mLevel.revision();
    // Replacing the list ends the life of the problems that earlier FindingLines point to.
    mProblems = checkLevel(mLevel.grid(), mLevel.start());
    // Old marks are wiped first, or a mended cell would keep its frame. Problems without a cell of
    // their own stay in the list and mark nothing.
    for (auto& column : mFault) std::fill(std::begin(column), std::end(column), false);
    for (const LevelProblem& problem : mProblems)
        if (problem.x >= 0 && problem.y >= 0 && problem.x < kMapSize && problem.y < kMapSize)
            mFault[problem.x][problem.y] = true;
}

void EditorScreen::Draw()
{
    // The check comes first, so that the frames on the map and the findings in the panel describe
    // the same level.
    Recheck();
    cls(kBackground);
    DrawMap();
    DrawPanel();
    DrawTitle();
    drawText(hintLine(), kMapLeft, kHintY, kDimText, kSmallStyle);
    if (mHelp) {
        std::vector<std::string> lines;
        for (const char* line : kHelpLines) lines.push_back(tr(line));
        DrawBox(lines, false);
    }
    // Drawn last, over everything else, as it is what the next event answers.
    if (mAsking) DrawBox(questionLines(), true);
}

std::string EditorScreen::hintLine() const
{
    return mAnchor ? tr("Space, Enter or release: the other end   Esc: no shape")
                   : tr("H: the keys   P: play   Ctrl+S: save   Esc: leave");
}

std::vector<std::string> EditorScreen::questionLines() const
{
    return {formatText(tr("Save the changes to %s?"), mName.c_str()), tr("Leaving without saving loses them.")};
}

void EditorScreen::DrawMap()
{
    const int left = layoutToPicture(kMapLeft), top = layoutToPicture(kMapTop), pixels = cellPixels();
    const int side = visibleCells() * pixels;
    const PlanPlace place{left, top, pixels, mTopLeft, left, top, left + side, top + side};
    // A shape being made shows as it would be painted, on a copy of the level.
    const std::vector<GridCell> pending = pendingShape();
    if (pending.empty()) {
        mPlan.Draw(mLevel.grid(), mLevel.start(), mLevel.facing(), place, mCeilings);
    } else {
        // The grid is copied as one run of kMapSize * kMapSize tiles. paintTile then puts the
        // brush on the copy, and mLevel with its revision stays untouched.
        LevelGrid shown;
        std::copy(&mLevel.grid()[0][0], &mLevel.grid()[0][0] + kMapSize * kMapSize, &shown[0][0]);
        for (const GridCell& cell : pending) paintTile(shown[cell.x][cell.y], brush());
        mPlan.Draw(shown, mLevel.start(), mLevel.facing(), place, mCeilings);
    }
    // Columns go across and rows go down, so the left edge comes from y and the top edge from x.
    const auto cellLeft = [&](int y) { return left + (y - mTopLeft.y) * pixels; };
    const auto cellTop = [&](int x) { return top + (x - mTopLeft.x) * pixels; };
    // Cells of 36 pixels get frames of 2 and 4; the minimums keep frames visible on very small
    // cells.
    const int thin = std::max(1, pixels / 16), thick = std::max(2, pixels / 8);
    for (int x = mTopLeft.x; x < mTopLeft.x + visibleCells(); ++x)
        for (int y = mTopLeft.y; y < mTopLeft.y + visibleCells(); ++y)
            if (mFault[x][y]) framePixels(cellLeft(y), cellTop(x), pixels, thin, kFaultFrame);
    for (const GridCell& cell : pending) framePixels(cellLeft(cell.y), cellTop(cell.x), pixels, thin, kShapeFrame);
    if (mAnchor) framePixels(cellLeft(mAnchor->y), cellTop(mAnchor->x), pixels, thick, kAnchorFrame);
    // After the other frames, so that the cursor shows on top where they share a cell.
    framePixels(cellLeft(mCursor.y), cellTop(mCursor.x), pixels, thick, kCursorFrame);
}

void EditorScreen::DrawTitle()
{
    // The star marks changes not yet saved.
    std::string title = mName + (mLevel.modified() ? " *" : "");
    drawText(fittedText(title, kMapSide / 2, kTitleStyle), kMapLeft, kTitleY, kTextColor, kTitleStyle);
    drawText(cursorLine(), kMapLeft + kMapSide / 2 + 10, kTitleY + 2, kDimText, kLabelStyle);
    if (statusShown()) {
        const int width = kPanelWidth + 60;
        const std::string shown = fittedText(mStatus, width, kLabelStyle);
        // Set from the right edge at 792, so a short message ends with the panel. It may be 60
        // units wider than the panel, reaching left to 496.
        drawText(shown, kPanelLeft + kPanelWidth - textWidth(shown, kLabelStyle), kTitleY + 2, kChosenText,
                 kLabelStyle);
    }
}

void EditorScreen::DrawPanel()
{
    // The ground goes first, four units wider than the content on each side, and the rest is drawn
    // over it.
    fillRect(kPanelLeft - 4, kViewTop - 4, kPanelWidth + 8, kFindingsEnd - kViewTop + 8, kPanel);
    // Width and height are differences of converted edges. Converting 236 and 177 by themselves
    // could round differently and leave the view a pixel off the panel's edges.
    mView.Draw(mLevel, mCursor, mFacing, layoutToPicture(kPanelLeft), layoutToPicture(kViewTop),
               layoutToPicture(kPanelLeft + kPanelWidth) - layoutToPicture(kPanelLeft),
               layoutToPicture(kViewTop + kViewHeight) - layoutToPicture(kViewTop));
    DrawTools();
    DrawPalette();
    const std::string par = formatText(tr("Par: %s   (, and .)"), parText(mLevel.info().parSeconds).c_str());
    drawText(par, kPanelLeft, kParY, kTextColor, kLabelStyle);
    DrawFindings();
}

void EditorScreen::DrawTools()
{
    for (int i = 0; i < static_cast<int>(std::size(kTools)); ++i) {
        const int x = kPanelLeft + i * (kTabWidth + kTabGap);
        const bool chosen = kTools[i].tool == mTool;
        fillRect(x, kToolsY, kTabWidth, kTabHeight, chosen ? kChosenTab : kTabColor);
        const std::string name = trc("tool", kTools[i].name);
        drawText(name, x + (kTabWidth - textWidth(name, kSmallStyle)) / 2, kToolsY + 6,
                 chosen ? kChosenText : kTextColor, kSmallStyle);
    }
}

void EditorScreen::DrawPalette()
{
    for (int g = 0; g < kPaletteGroups; ++g) {
        const int x = kPanelLeft + g * (kTabWidth + kTabGap);
        const bool chosen = g == static_cast<int>(mGroup);
        fillRect(x, kTabsY, kTabWidth, kTabHeight, chosen ? kChosenTab : kTabColor);
        const std::string name =
            fittedText(trc("palette", paletteGroupName(static_cast<PaletteGroup>(g))), kTabWidth - 2, kSmallStyle);
        drawText(name, x + (kTabWidth - textWidth(name, kSmallStyle)) / 2, kTabsY + 6,
                 chosen ? kChosenText : kTextColor, kSmallStyle);
    }
    const std::vector<PaletteEntry>& entries = paletteEntries(mGroup);
    const int chosen = mEntry[static_cast<size_t>(mGroup)];
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const int x = kPanelLeft + i % kSwatchesPerRow * kSwatchPitch,
                  y = kSwatchesY + i / kSwatchesPerRow * kSwatchPitch;
        const int left = layoutToPicture(x), top = layoutToPicture(y);
        // Again the difference of two converted edges, so rounding is the same as for the places
        // themselves.
        const int side = layoutToPicture(x + kSwatchSide) - left;
        Brush shown = entries[static_cast<size_t>(i)].brush;
        // Turned as brush() turns it, so the swatch shows the start as it would be put down.
        if (shown.layer == Layer::Start) shown.code = static_cast<std::int32_t>(mFacing);
        mPlan.DrawBrush(shown, mFacing, left, top, side);
        // Two pixels wide and begun two pixels outside, the frame surrounds the swatch without
        // covering any of it.
        if (i == chosen) framePixels(left - 2, top - 2, side + 4, 2, kChosenFrame);
    }
    drawText(fittedText(entryName(), kPanelWidth, kLabelStyle), kPanelLeft, kEntryNameY, kChosenText, kLabelStyle);
}

std::string EditorScreen::entryName() const
{
    const std::vector<PaletteEntry>& entries = paletteEntries(mGroup);
    const char* const entry =
        trc("palette", entries[static_cast<size_t>(mEntry[static_cast<size_t>(mGroup)])].name.c_str());
    // The start alone has a facing to name; both parts are translated before they are put into the
    // sentence.
    return mGroup == PaletteGroup::Start ? formatText(tr("%s, facing %s"), entry, trc("facing", facingName(mFacing)))
                                         : entry;
}

std::string EditorScreen::findingsHeading() const
{
    if (mProblems.empty()) return tr("Ready to play");
    // The count is given twice: trn picks the singular or plural wording by it, and formatText
    // writes it.
    return formatText(
        trn("Unfinished: %d problem", "Unfinished: %d problems", static_cast<unsigned long>(mProblems.size())),
        static_cast<int>(mProblems.size()));
}

void EditorScreen::DrawFindings()
{
    if (mProblems.empty()) {
        drawText(findingsHeading(), kPanelLeft, kFindingsY, kReadyColor, kHeadingStyle);
        return;
    }
    drawText(findingsHeading(), kPanelLeft, kFindingsY, kFaultText, kHeadingStyle);
    for (const FindingLine& line : FindingLines())
        drawText(fittedText(line.text, kPanelWidth, kSmallStyle), kPanelLeft, line.y, kTextColor, kSmallStyle);
}

// A finding is shown whole or not at all: the heading counts them all, and a half sentence would mislead.
std::vector<EditorScreen::FindingLine> EditorScreen::FindingLines() const
{
    // Used for drawing and for clicks alike, so a click meets the finding that is written there. A
    // finding of two lines stands at 434 and 446, and the next begins at 446 + 12 + 3 = 461.
    std::vector<FindingLine> lines;
    int y = kFindingLinesY;
    for (const LevelProblem& problem : mProblems) {
        const std::vector<std::string> words = wrappedText(shownProblem(problem), kPanelWidth, kSmallStyle);
        // The first finding that does not fit ends the list, even if a shorter one after it would,
        // so that the order is kept without gaps.
        if (y + static_cast<int>(words.size()) * kFindingPitch > kFindingsEnd) break;
        for (const std::string& text : words) {
            lines.push_back({&problem, text, y});
            y += kFindingPitch;
        }
        y += kFindingGap;
    }
    return lines;
}

void EditorScreen::DrawBox(const std::vector<std::string>& lines, bool choices)
{
    // The height follows the number of lines, but the answers stand at the fixed kChoicesY: a box
    // with choices has room for three lines at most.
    const int height = static_cast<int>(lines.size()) * kBoxLine + (choices ? kChoiceHeight + 24 : 16);
    fillRect(kBoxLeft, kBoxTop - 12, kBoxWidth, height + 12, kBoxColor);
    int y = kBoxTop;
    for (const std::string& line : lines) {
        drawText(fittedText(line, kBoxWidth - 24, kLabelStyle), kBoxLeft + 12, y, kTextColor, kLabelStyle);
        y += kBoxLine;
    }
    if (!choices) return;
    for (int i = 0; i < 3; ++i) {
        fillRect(choiceX(i), kChoicesY, kChoiceWidth, kChoiceHeight, kTabColor);
        const std::string text = fittedText(tr(kChoices[i]), kChoiceWidth - 4, kSmallStyle);
        drawText(text, choiceX(i) + (kChoiceWidth - textWidth(text, kSmallStyle)) / 2, kChoicesY + 8, kChosenText,
                 kSmallStyle);
    }
}

// The question or the keys' help while one is open; otherwise the tool, what it paints and the checker's heading
// (said again as a stroke changes it), the cursor's cell, and the title bar's message or the line of keys.
SpokenFocus EditorScreen::spokenFocus() const
{
    if (mAsking) {
        std::string question;
        // Built from the same lines and answers as the drawn box, joined into one text so that it
        // is spoken as a whole.
        for (const std::string& line : questionLines()) question += line + " ";
        for (size_t i = 0; i < std::size(kChoices); ++i)
            question += (i == 0 ? "" : ", ") + std::string(tr(kChoices[i]));
        return {"", question, "", "", ""};
    }
    if (mHelp) {
        std::string lines;
        for (const char* line : kHelpLines) lines += (lines.empty() ? "" : ". ") + std::string(tr(line));
        return {"", lines, "", "", ""};
    }
    const char* tool = "";
    for (const ToolRow& row : kTools)
        if (row.tool == mTool) tool = trc("tool", row.name);
    // The heading rests on mProblems as the last Draw left it, so a change is heard once the
    // picture has been drawn again.
    return {std::string(tool) + ", " + entryName() + ". " + findingsHeading(), cursorLine(), "", "",
            statusShown() ? mStatus : hintLine()};
}

} // namespace

// Returns false if the level can't be opened, and then no screen is shown; true means that the
// editor ran, not that anything was saved.
bool EditLevel(const std::string& path, PauseScreen pauseScreen)
{
    LevelEdit level;
    std::string failure;
    std::vector<std::string> problems;
    if (!openLevel(path, level, failure, &problems)) {
        std::cout << "Not edited: " << failure << '\n';
        return false;
    }
    // These do not keep the level from being edited; they are written out, one to a line.
    for (const std::string& problem : problems) std::cout << path << ": " << problem << '\n';
    std::cout << (nothingAt(path) ? "Editing a new level: " : "Editing: ") << path << '\n';
    haltEffects();
    // The level is moved in, so the local one must not be used after this. The editor and its game
    // live until this function returns.
    EditorScreen editor(path, std::move(level), pauseScreen);
    RunScreen(editor);
    return true;
}
