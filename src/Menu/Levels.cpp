/*
 * Shows a screen that lists the campaign levels reached so far, then the level files of the
 * player's folder, with best times and pars, and plays or edits the chosen one. ShowLevels runs it
 * until it is left. The two lists act as one run of rows, with a single chosen index that keys,
 * pointer and reloads all move. Playing or editing hands control to another part of the game and
 * returns here, after which the records and both lists are read afresh and the song is marked to
 * be started again. The difficulty is held in the player's settings, not in the screen, and
 * decides which best times the rows show.
 */
#include "Menu/Levels.h"

#include "Cutscene/Song.h"
#include "HelperClasses/PictureSize.h"
#include "Editor/Editor.h"
#include "Editor/LevelPlan.h"
#include "HelperClasses/Translate.h"
#include "Menu/Board.h"
#include "Menu/LevelsFolder.h"
#include "Menu/Options.h"
#include "Menu/Pause.h"
#include "Menu/SingleLevel.h"
#include "Platform/Sound.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"
#include "Settings/Settings.h"
#include "UI/Screen.h"
#include "UI/UI.h"
#include "World/Tally.h"
#include "World/TickInput.h"

#include <algorithm>
#include <iostream>
#include <string>

const char* const kLevelsPageFile = "Textures/UI/LevelsPage.png";
const char* const kLevelsButtonFile = "Textures/UI/Levels.png";

static constexpr int kDifficultyY = 100;
static constexpr int kHeadingsY = 140;
static constexpr int kFirstRowY = 176;
static constexpr int kRowPitch = 30;
static constexpr int kShownRows = 8; // down to the campaign's line; the choice scrolls the rest into view
static constexpr int kNameX = 40;
static constexpr int kBestX = 300;
static constexpr int kParX = 440;
static constexpr int kRowEndX = 540;
static constexpr int kHighlightMargin = 5;
static constexpr int kPreviewX = 580;
static constexpr int kPreviewCellPixels = 6; // the whole level, 180 pixels a side
static constexpr int kPreviewSide = kMapSize * kPreviewCellPixels;
// Under the plan, which starts at 176 and is 180 high: 176 + 180 + 12 gives 368.
static constexpr int kStateY = kFirstRowY + kPreviewSide + 12;
// At this pitch the eight lines of a reason take 112 pixels, which stays within the 180 of the
// plan they replace.
static constexpr int kStateLinePitch = 14;
static constexpr int kStateLines = 3;
static constexpr int kReasonLines = 8; // a broken file's reason, where its plan would be
static constexpr int kMoreX = kRowEndX - 16;
static constexpr int kCampaignY = 450;
static constexpr int kHintY = 516;
static constexpr int kButtonsY = 536;
static constexpr int kEditX = 140;
static constexpr int kNewX = 320;
static constexpr int kBackX = 500;
static const char* const kEditButtonFile = "Textures/UI/Edit.png";
static const char* const kNewButtonFile = "Textures/UI/New.png";
static const TextStyle kStateStyle{1.0, TextWeight::Regular};
// These three are stored untranslated and go through tr() where they are drawn or spoken.
static const char* const kLevelsTitle = trLater("Levels"); // the board's heading
static const char* const kNoLevelLine = trLater("No level reached yet: the campaign opens them");
static const char* const kCannotBePlayed = trLater("cannot be played");

// The pointers lead into kCampaign itself, so they stay good when the records are read again. The
// order is the campaign's, and the result is empty when no level has been reached.
std::vector<const CampaignLevel*> reachedLevels(const Records& records)
{
    std::vector<const CampaignLevel*> levels;
    for (const CampaignLevel& level : kCampaign)
        if (isReached(records, level.map)) levels.push_back(&level);
    return levels;
}

// A text too long for one line of the state, cut at words into at most this many lines; the last cut short.
static std::vector<std::string> stateLines(const std::string& text, int most)
{
    std::vector<std::string> lines = wrappedText(text, kPreviewSide, kStateStyle);
    if (static_cast<int>(lines.size()) > most) {
        for (size_t i = static_cast<size_t>(most); i < lines.size(); ++i)
            lines[static_cast<size_t>(most) - 1] += " " + lines[i];
        lines.resize(static_cast<size_t>(most));
    }
    for (std::string& line : lines) line = fittedText(line, kPreviewSide, kStateStyle);
    return lines;
}

namespace {

// The lists are a snapshot that ReadLevels() replaces as a whole, at construction and after each
// level or editor session. Pointers and references into mFolder must not be used past that call.
class LevelsScreen : public Screen {
public:
    explicit LevelsScreen(Song& song)
        : mBoard(kLevelsPageFile), mEdit(Vector2<double>(kEditX, kButtonsY), nullptr, kEditButtonFile, "Edit"),
          mNew(Vector2<double>(kNewX, kButtonsY), nullptr, kNewButtonFile, "New"),
          mBack(Vector2<double>(kBackX, kButtonsY), nullptr, kBackButtonFile, "Back"), mSong(song),
          mPlan((loadPlanPictures(mPictures), mPictures)) // the pictures first: the plan keeps their texels
    {
        ReadLevels();
    }

    // Edit while a level of the folder is chosen: the campaign's levels are the game's own.
    std::vector<Button*> buttons() override
    {
        // A broken file gets the Edit button too: being in the folder is all that is asked.
        if (chosenFolderLevel() != nullptr) return {&mEdit, &mNew, &mBack};
        return {&mNew, &mBack};
    }
    bool hasFocusRing() const override { return false; } // the highlight is the screen's own

    void Pass() override
    {
        // A song that is already playing is left alone. The mark is cleared whether or not loading
        // succeeds, so one return to the list makes at most one attempt.
        if (mSongDue && !songPlaying() && mSong.Load()) mSong.Play();
        mSongDue = false;
    }

    void Clicked(Button& button) override
    {
        if (&button == &mEdit) EditChosen();
        if (&button == &mNew) EditNew();
        if (&button == &mBack) Leave();
    }

    void Take(const Event& event) override
    {
        if (event.kind == EventKind::MouseUp) {
            // A release on a row both chooses and plays it. Rows found by rowAt() are on view
            // already, so mChosen is set directly, without the scrolling of Choose().
            const int row = rowAt(event.x, event.y);
            if (row < 0) return;
            mChosen = row;
            PlayChosen();
            return;
        }
        if (event.kind != EventKind::KeyPress) return;
        // Taken before the check for an empty list, so that a new level can be made when there is
        // nothing to choose.
        if (event.key == kKeyN) EditNew();
        // The remaining keys need a row, and the steps below would otherwise divide by zero.
        if (rows() == 0) return;
        switch (event.key) {
        // Adding rows() before the remainder keeps the sum from going negative: from row 0 of 5,
        // (0 + 5 - 1) % 5 is 4, the last row.
        case kKeyUp: Choose((mChosen + rows() - 1) % rows()); break;
        case kKeyDown: Choose((mChosen + 1) % rows()); break;
        case kKeyLeft: StepDifficulty(-1); break;
        case kKeyRight: StepDifficulty(1); break;
        case kKeyReturn:
        case kKeyKeypadEnter:
        case kKeySpace: PlayChosen(); break;
        case kKeyE: EditChosen(); break;
        default: break;
        }
    }

    void Hover(int x, int y) override
    {
        // Leaving the rows keeps the last choice, so the pointer can travel to the Edit button
        // without losing the level it is for.
        const int row = rowAt(x, y);
        if (row >= 0) mChosen = row;
    }

    void Draw() override
    {
        mBoard.Draw();
        drawCentredText("<  " + settingValueText(Setting::Difficulty, playerSettings().current()) + "  >",
                        kDifficultyY, kChosenColor, kBoardTextScale);
        if (rows() == 0) {
            drawCentredText(tr(kNoLevelLine), kFirstRowY, kHintColor, 1);
        } else {
            drawText(trc("heading", "Level"), kNameX, kHeadingsY, kHintColor, kBoardTextScale);
            drawText(tr("Best time"), kBestX, kHeadingsY, kHintColor, kBoardTextScale);
            drawText(tr("Par"), kParX, kHeadingsY, kHintColor, kBoardTextScale);
        }
        for (int row = mFirstShown; row < std::min(rows(), mFirstShown + kShownRows); ++row) DrawRow(row);
        // The two marks tell that rows are hidden above or below. The lower one takes the place of
        // the row after the last shown, at 176 + 8 * 30 = 416.
        if (mFirstShown > 0) drawText("^", kMoreX, kHeadingsY, kHintColor, kBoardTextScale);
        if (mFirstShown + kShownRows < rows())
            drawText("v", kMoreX, rowY(mFirstShown + kShownRows), kHintColor, kBoardTextScale);
        if (const FolderLevel* level = chosenFolderLevel()) DrawPreview(*level);
        drawCentredText(campaignLine(), kCampaignY, kLabelColor, kBoardTextScale);
        drawCentredText(keysLine(), kHintY, kHintColor, 1);
    }

    std::string spokenName() const override
    {
        return formatText(trc("spoken screen", "%s. %s"), tr(kLevelsTitle), campaignLine().c_str());
    }

    // The difficulty, then the chosen level as its row writes it, with what is written beside a level of the
    // folder, and the line of keys.
    SpokenFocus spokenFocus() const override
    {
        SpokenFocus focus{settingValueText(Setting::Difficulty, playerSettings().current()), tr(kNoLevelLine), "", "",
                          keysLine()};
        if (rows() == 0) return focus;
        const RowText row = rowText(mChosen);
        focus.place = row.name;
        // Only a folder's row is ever marked broken, so chosenFolderLevel() is not null inside
        // this branch.
        if (row.broken) {
            focus.value = tr(kCannotBePlayed);
            focus.about = shownProblem(*chosenFolderLevel()->broken);
            return focus;
        }
        focus.value = formatText(tr("Best time %s, Par %s"), row.best.c_str(), row.par.c_str());
        if (const FolderLevel* level = chosenFolderLevel()) focus.about = stateLine(*level);
        return focus;
    }

private:
    // What a row writes.
    struct RowText {
        std::string name, best = "-", par;
        bool underPar = false, broken = false;
    };

    std::string campaignLine() const
    {
        // Whole-campaign times are kept by difficulty, so the line changes as soon as the
        // difficulty is stepped; a dash stands for none.
        const auto campaign = mRecords.campaignTicks.find(playerSettings().current().difficulty);
        return formatText(tr("Whole campaign: %s"),
                          (campaign != mRecords.campaignTicks.end() ? clockText(campaign->second) : "-").c_str());
    }
    std::string keysLine() const
    {
        return chosenFolderLevel() != nullptr
                   ? tr("Up/Down: choose   Enter: play   E: edit   N: new   Left/Right: difficulty   Esc: back")
                   : tr("Up/Down: choose   Enter: play   N: new level   Left/Right: difficulty   Esc: back");
    }
    // For a file that could be read: both callers deal with a broken one first. The count is
    // passed twice, once to pick the singular or plural text and once to fill it in.
    static std::string stateLine(const FolderLevel& level)
    {
        if (level.problems == 0) return tr("Ready to play");
        return formatText(trn("Unfinished: %d finding of the checker (E to edit)",
                              "Unfinished: %d findings of the checker (E to edit)",
                              static_cast<unsigned long>(level.problems)),
                          level.problems);
    }

    // Campaign rows come first, then the folder's. With 3 campaign levels and 2 files there are 5
    // rows, and row 4 is mFolder[1].
    int rows() const { return static_cast<int>(mCampaign.size() + mFolder.size()); }

    // Null for a campaign level's row.
    const FolderLevel* chosenFolderLevel() const
    {
        // Negative for a campaign row. The upper bound also covers an empty list, where mChosen is
        // 0 but there is no row 0.
        const int folderRow = mChosen - static_cast<int>(mCampaign.size());
        return folderRow >= 0 && folderRow < static_cast<int>(mFolder.size())
                   ? &mFolder[static_cast<size_t>(folderRow)]
                   : nullptr;
    }

    RowText rowText(int row) const
    {
        const Difficulty difficulty = playerSettings().current().difficulty;
        RowText text;
        // Fills in the best time when this difficulty has one; otherwise the dash stays. A par of
        // 0 or less counts as no par and is never beaten, while a time exactly on par does count:
        // for a par of 90 seconds the limit is 90 * kTicksPerSecond ticks, inclusive.
        const auto bestOf = [&text, difficulty, this](const RecordedLevel& recorded, int parSeconds) {
            const LevelRecord* const record = findRecord(mRecords, recorded, difficulty);
            if (record == nullptr || !record->hasBests) return;
            text.best = clockText(record->bestTicks);
            text.underPar = parSeconds > 0 && record->bestTicks <= parSeconds * kTicksPerSecond;
        };
        if (row < static_cast<int>(mCampaign.size())) {
            const CampaignLevel& level = *mCampaign[static_cast<size_t>(row)];
            text.name = level.map;
            text.par = parText(level.parSeconds);
            bestOf(recordedLevel(level.map), level.parSeconds);
        } else {
            // mFolderRecords runs parallel to mFolder, so the same index serves both.
            const FolderLevel& level = mFolder[static_cast<size_t>(row) - mCampaign.size()];
            text.name = level.name;
            text.broken = level.broken.has_value();
            text.par = parText(level.info.parSeconds.value_or(0));
            if (!text.broken)
                bestOf(mFolderRecords[static_cast<size_t>(row) - mCampaign.size()], level.info.parSeconds.value_or(0));
        }
        return text;
    }

    void DrawRow(int row) const
    {
        const bool chosen = row == mChosen;
        const int y = rowY(row);
        // The bar reaches 5 pixels past the row on either side, from 35 to 545, the same span that
        // rowAt() accepts.
        if (chosen)
            fillRect(kNameX - kHighlightMargin, y - kHighlightMargin, kRowEndX - kNameX + 2 * kHighlightMargin,
                     kBoardGlyphHeight + 2 * kHighlightMargin, kHighlight);
        const RowText text = rowText(row);
        const TextStyle board{static_cast<double>(kBoardTextScale), TextWeight::Regular};
        // Names are cut to 250 pixels, which leaves a gap of 10 before the best time. The warning
        // colour of a broken file wins over the colour of the choice.
        drawText(fittedText(text.name, kBestX - kNameX - 10, board), kNameX, y,
                 text.broken ? kWarningColor : (chosen ? kChosenColor : kLabelColor), kBoardTextScale);
        if (text.broken) {
            drawText(tr(kCannotBePlayed), kBestX, y, kWarningColor, kBoardTextScale);
            return;
        }
        drawText(text.best, kBestX, y, text.underPar ? kChosenColor : kValueColor, kBoardTextScale);
        drawText(text.par, kParX, y, kValueColor, kBoardTextScale);
    }

    // The level from above, and under it whether it can be played as it is.
    void DrawPreview(const FolderLevel& level) const
    {
        std::vector<std::string> lines;
        ColorRGB color = kWarningColor;
        // A file that cannot be played is no plan of anything: the reason stands in its place.
        if (level.broken) {
            lines = stateLines(shownProblem(*level.broken), kReasonLines);
            for (size_t i = 0; i < lines.size(); ++i)
                drawText(lines[i], kPreviewX, kFirstRowY + static_cast<int>(i) * kStateLinePitch, color, kStateStyle);
            return;
        }
        // The plan is placed in picture pixels, whereas the text calls here are given layout
        // coordinates.
        const int left = layoutToPicture(kPreviewX), top = layoutToPicture(kFirstRowY);
        // A cell is a whole number of pixels and at least one, however small the picture. The side
        // is then built from the cells rather than scaled by itself, so that the clipping edge
        // falls exactly on the last cell: cells of 9 pixels give 30 * 9 = 270.
        const int pixels = std::max(1, layoutToPicture(kPreviewCellPixels));
        const int side = pixels * kMapSize;
        const PlanPlace place{left, top, pixels, GridCell{0, 0}, left, top, left + side, top + side};
        // A file that names no start or facing is drawn with the design's start and facing north.
        mPlan.Draw(level.grid, level.info.start.value_or(kDesignStart), level.info.facing.value_or(Facing::North),
                   place, false);
        lines = stateLines(stateLine(level), kStateLines);
        if (level.problems == 0) color = kValueColor;
        for (size_t i = 0; i < lines.size(); ++i)
            drawText(lines[i], kPreviewX, kStateY + static_cast<int>(i) * kStateLinePitch, color, kStateStyle);
    }

    void ReadLevels()
    {
        // The records come first, because they decide which campaign levels are listed.
        mRecords = readRecords(true);
        mCampaign = reachedLevels(mRecords);
        mFolder = listLevelsFolder(levelsFolder());
        mFolderRecords.clear();
        // Rebuilt in the order of mFolder, which rowText() relies on when it uses one index for
        // both.
        for (const FolderLevel& level : mFolder) mFolderRecords.push_back(recordedLevel(level.path));
        // The choice is kept by row number and pulled back into the list if that has shrunk: row 5
        // of a list now 4 long becomes row 3. The inner max keeps the upper bound at 0 for an
        // empty list, as std::clamp needs bounds in order.
        Choose(std::clamp(mChosen, 0, std::max(0, rows() - 1)));
    }

    // Scrolls no further than it takes to show the row. With rows 0 to 7 on view, choosing row 8
    // makes row 1 the first shown; wrapping round to row 0 brings the top back. The row is not
    // checked here, so callers pass one within the list, or 0 when it is empty.
    void Choose(int row)
    {
        mChosen = row;
        if (mChosen < mFirstShown) mFirstShown = mChosen;
        if (mChosen >= mFirstShown + kShownRows) mFirstShown = mChosen - kShownRows + 1;
    }

    // Alone, from a fresh start, as the command line plays a level; the song of the title comes back after it. A
    // folder's level starts where its file says.
    void PlayChosen()
    {
        if (rows() == 0) return;
        // A difficulty stepped on this screen is saved before the level begins.
        saveSettingsChanges();
        if (const FolderLevel* level = chosenFolderLevel()) {
            // Nothing was played, so the song is not marked and the lists are not read again.
            if (level->broken) return;
            PlaySingleLevel(level->path, kCampaign[0].song);
        } else {
            const CampaignLevel& campaign = *mCampaign[static_cast<size_t>(mChosen)];
            PlaySingleLevel(campaign.map, campaign.song, LevelStart{campaign.startX, campaign.startY});
        }
        mSongDue = true;
        // The level may have set a new best or opened another level. From here on the level
        // pointer above is no longer valid.
        ReadLevels();
    }

    // A file that cannot be read is said on its line by the editor, and the list stays.
    void EditChosen()
    {
        if (const FolderLevel* level = chosenFolderLevel()) Edit(level->path);
    }
    void EditNew()
    {
        const std::string folder = levelsFolder();
        if (folder.empty()) {
            std::cout << "No levels folder: neither XDG_DATA_HOME nor HOME is set" << '\n';
            return;
        }
        // Kept in a local string, because it is still needed after the lists have been replaced.
        const std::string path = newLevelPath(folder);
        Edit(path);
        // The row of the new level, once it has been saved.
        ReadLevels();
        // Found by its path, since the place of a new file in the list is not known beforehand. If
        // nothing was saved, no path matches and the choice stays as it was.
        for (size_t i = 0; i < mFolder.size(); ++i)
            if (mFolder[i].path == path) Choose(static_cast<int>(mCampaign.size() + i));
    }
    // path may belong to an entry of mFolder, so it has to be used before ReadLevels() replaces
    // that list.
    void Edit(const std::string& path)
    {
        saveSettingsChanges();
        EditLevel(path, ShowPauseScreen);
        mSongDue = true;
        ReadLevels();
    }

    // Works on a copy and hands it back through Change(). The rows look the difficulty up each
    // time they are drawn, so nothing needs reading again.
    static void StepDifficulty(int direction)
    {
        Settings settings = playerSettings().current();
        stepSetting(Setting::Difficulty, direction, settings);
        playerSettings().Change(settings);
    }

    int rowY(int row) const { return kFirstRowY + (row - mFirstShown) * kRowPitch; }

    // The row under a point, or -1. Each row owns a band of a full pitch, 5 pixels above its text
    // to 24 below, so there are no dead gaps between rows: the first spans 171 to 200 and the next
    // begins at 201.
    int rowAt(int x, int y) const
    {
        if (x < kNameX - kHighlightMargin || x >= kRowEndX + kHighlightMargin) return -1;
        for (int row = mFirstShown; row < std::min(rows(), mFirstShown + kShownRows); ++row)
            if (y >= rowY(row) - kHighlightMargin && y < rowY(row) - kHighlightMargin + kRowPitch) return row;
        return -1;
    }

    Board mBoard;
    Button mEdit, mNew, mBack;
    Song& mSong;
    // Has to stay declared above mPlan: members are built in this order and destroyed in reverse,
    // so the vectors exist when mPlan's initializer fills them and are still there when mPlan
    // goes.
    std::vector<Uint32> mPictures[kTextureSlots]; // the plan's, which must outlive it
    LevelPlan mPlan;
    Records mRecords;
    std::vector<const CampaignLevel*> mCampaign;
    std::vector<FolderLevel> mFolder;
    std::vector<RecordedLevel> mFolderRecords; // of each file as it is now
    // A row across both lists, not an index into either; 0 when there are no rows.
    int mChosen = 0;
    int mFirstShown = 0;
    bool mSongDue = false;
};

} // namespace

void ShowLevels(Song& song)
{
    LevelsScreen levels(song);
    RunScreen(levels);
    // Covers a difficulty changed here when the player leaves without playing or editing anything.
    saveSettingsChanges();
}
