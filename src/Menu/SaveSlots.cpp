/*
 * Lists the save slots on one chalkboard screen and lets the player save, load or delete there.
 * Three entry functions each open a SlotsScreen with a mode and a handler; the handler does the
 * real save or load and its result decides whether the screen leaves. The screen reads every slot
 * when it is built and again after a deletion, and checks each readable save against the level
 * files. Keys, clicks and the controller all work on one chosen row, and a question pending on
 * that row must be confirmed before anything is deleted or overwritten.
 */
#include "Menu/SaveSlots.h"

#include "Game/Game.h"
#include "Menu/Board.h"
#include "HelperClasses/SharpPictures.h"
#include "HelperClasses/PictureSize.h"
#include "HelperClasses/Translate.h"
#include "Menu/Campaign.h"
#include "Menu/Options.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"
#include "Settings/Settings.h"
#include "UI/Screen.h"
#include "UI/UI.h"
#include "World/Level.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>

// A const at namespace scope is private to its file unless an earlier declaration says extern, so
// the header's declarations, included above, are what let other files link to these two. The
// static names below stay here.
const char* const kSaveButtonFile = "Textures/UI/Save.png";
const char* const kLoadButtonFile = "Textures/UI/Load.png";
static const char* const kSavesPageFile = "Textures/UI/SavesPage.png";
static const char* const kDeleteButtonFile = "Textures/UI/Delete.png";

// Rows start at 124 and are 28 apart, so 13 of them end at 488, above the hint at 500; a
// fourteenth would reach 516 and run into it.
static constexpr int kTitleY = 84;
static constexpr int kFirstRowY = 124;
static constexpr int kRowPitch = 28;
static constexpr int kNameX = 56;
static constexpr int kSummaryX = 244;
static constexpr int kRowEndX = 534;
static constexpr int kPictureX = 556;
static constexpr int kPictureY = 124;
static constexpr int kDetailsY = 290;
static constexpr int kDetailsPitch = 20;
static constexpr int kHintY = 500;
static constexpr int kHighlightMargin = 4;
static constexpr int kButtonsY = 536;
static constexpr int kDeleteX = 170;
static constexpr int kBackX = 470;
static constexpr int kButtonWidth = 160;
static constexpr int kButtonHeight = 50;
static constexpr int kFrameThickness = 3;

static const ColorRGB kDimColor(120, 150, 135);
static const ColorRGB kPictureFrame(20, 34, 27);

// Gives the first problem found, in an order that matters: the campaign place, then whether the
// level file can be used, then its hash.
std::string saveLevelProblem(const SaveGame& save)
{
    std::string path = save.levelFile;
    if (save.campaignLevel >= 0) {
        // The range is tested before kCampaign is indexed, since the number comes from a file and
        // the campaign may have become shorter. The name is compared as well, because a reordered
        // campaign would put another level at the same number.
        if (save.campaignLevel >= static_cast<int>(std::size(kCampaign)) ||
            kCampaign[save.campaignLevel].map != save.start.level)
            return "its level " + save.start.level + " is no longer that place of the campaign";
        // A campaign level is found by its name, not by the path stored in the save, which serves
        // only levels outside the campaign.
        path = levelFilePath(save.start.level);
    }
    const std::string problem = levelFileProblem(path);
    if (!problem.empty()) return problem;
    if (levelFileHash(path) != save.start.levelHash) return "its level file " + path + " changed since it was saved";
    return "";
}

// "1:02:03" or "2:03": hours only when there are some.
static std::string playedText(long ticks)
{
    // Whole seconds, the rest of the ticks dropped. 3723 seconds give 3723 / 3600 = 1, 62 % 60 = 2
    // and 3723 % 60 = 3, so "1:02:03"; 123 seconds give "2:03".
    const long seconds = ticks / kTicksPerSecond;
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof(text), "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else std::snprintf(text, sizeof(text), "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

// "2027-01-04 10:20 UTC" from the save's 2027-01-04T10:20:30Z; a date of another form as it is.
static std::string dateText(const std::string& iso)
{
    // The length is tested first, so that positions 10 and 19 exist when they are read. Five
    // characters from position 11 are the hours and minutes; the seconds are left out.
    if (iso.size() != 20 || iso[10] != 'T' || iso[19] != 'Z') return iso;
    return iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC";
}

namespace {

enum class SlotsMode { Save, Load };

// The slots as the screen shows them; the chosen one acts through the handler the screen was opened with.
class SlotsScreen : public Screen {
public:
    using Handler = std::function<bool(const SavedSlot&)>; // true when the screen is to leave

    SlotsScreen(SlotsMode mode, const std::vector<Mix_Chunk*>& sounds, Handler act)
        : mMode(mode), mSounds(sounds), mAct(std::move(act)),
          mDelete(Vector2<double>(kDeleteX, kButtonsY), nullptr, kDeleteButtonFile, "Delete"),
          mBack(Vector2<double>(kBackX, kButtonsY), nullptr, kBackButtonFile, "Back")
    {
        // Read here so that the first Draw already has a chosen row to show.
        ReadSlots();
    }

    std::vector<Button*> buttons() override { return {&mDelete, &mBack}; }
    bool hasFocusRing() const override { return false; } // the highlight is the screen's own

    void Pass() override
    {
        // A controller's X is the Delete key here: it speaks no key of its own.
        const bool x = controllerButtonDown(ControllerButton::X);
        // Acts only on the change from up to down, so holding X asks once rather than at every
        // pass.
        if (x && !mPadDeleteHeld) AskToDelete();
        mPadDeleteHeld = x;
    }

    void Clicked(Button& button) override
    {
        if (&button == &mBack) Leave();
        if (&button == &mDelete) AskToDelete();
    }

    void Back() override
    {
        // With a question pending, going back only withdraws it; a second time leaves the screen.
        if (mAsking != Asking::Nothing) mAsking = Asking::Nothing;
        else Leave();
    }

    void Take(const Event& event) override
    {
        if (event.kind == EventKind::KeyPress) TakeKey(event.key);
        if (event.kind == EventKind::MouseUp && event.button == kMouseLeft) {
            const int row = rowAt(event.x, event.y);
            if (row >= 0) {
                mRow = row;
                Act();
            }
        }
    }

    void Hover(int x, int y) override
    {
        // The highlight stays put while a question is pending, because the question names the
        // chosen row and Confirm acts on it.
        if (mAsking != Asking::Nothing) return;
        const int row = rowAt(x, y);
        if (row >= 0) mRow = row;
    }

    void Draw() override
    {
        mBoard.Draw();
        drawCentredText(spokenName(), kTitleY, kChosenColor, kBoardTextScale);
        for (int row = 0; row < static_cast<int>(mSlots.size()); ++row) DrawRow(row);
        DrawDetails(mSlots[static_cast<size_t>(mRow)]);
        const std::string line = hint();
        drawText(line, (kPictureWidth - textWidth(line, 1)) / 2, kHintY, mWarning.empty() ? kHintColor : kWarningColor,
                 1);
    }

    std::string spokenName() const override
    {
        return mMode == SlotsMode::Save ? tr("Save into a slot of yours") : tr("Load a save");
    }

    // The slot, its line, what the details beside the rows say of it, and the line of keys or the question.
    SpokenFocus spokenFocus() const override
    {
        std::string details;
        for (const std::string& line : detailLines(chosen())) details += (details.empty() ? "" : ", ") + line;
        return {"", saveSlotName(chosen().slot), summaryOf(chosen()), details, hint()};
    }

private:
    enum class Asking { Nothing, Delete, Overwrite };

    // Replaces every slot, so a reference from chosen() must not be used after this call. mRow is
    // kept, and the highlight stays at the same place in the list.
    void ReadSlots()
    {
        mSlots.clear();
        for (const SaveSlot& slot : saveSlots()) {
            SavedSlot read = readSaveSlot(slot, mSounds);
            // The level check needs the contents of the save, so it runs only on one that was read
            // without a problem; an earlier problem is never replaced by this one.
            if (read.exists && read.problem.empty()) read.problem = saveLevelProblem(read.save);
            mSlots.push_back(std::move(read));
        }
    }

    const SavedSlot& chosen() const { return mSlots[static_cast<size_t>(mRow)]; }
    // Saving goes into the player's own slots only: the quicksave and the autosaves are the game's.
    bool writable(const SavedSlot& slot) const { return slot.slot.kind == SaveSlotKind::Own; }
    bool usable(const SavedSlot& slot) const
    {
        // When saving, a slot's problem does not count: a save that cannot be loaded may still be
        // overwritten.
        return mMode == SlotsMode::Save ? writable(slot) : slot.exists && slot.problem.empty();
    }

    void TakeKey(int key)
    {
        const int rows = static_cast<int>(mSlots.size());
        // A pending question takes every key that arrives here: Enter or Y confirms, and any other
        // key withdraws the question without also moving the row.
        if (mAsking != Asking::Nothing) {
            if (key == kKeyReturn || key == kKeyKeypadEnter || key == kKeyY) Confirm();
            else mAsking = Asking::Nothing;
            return;
        }
        mWarning.clear();
        switch (key) {
        // Adding rows before the remainder keeps the result from going negative: with 10 rows, up
        // from row 0 gives (0 + 9) % 10 = 9. Both directions need at least one slot.
        case kKeyUp: mRow = (mRow + rows - 1) % rows; break;
        case kKeyDown: mRow = (mRow + 1) % rows; break;
        case kKeyReturn:
        case kKeyKeypadEnter:
        case kKeySpace: Act(); break;
        case kKeyDelete: AskToDelete(); break;
        default: break;
        }
    }

    void Act()
    {
        mWarning.clear();
        const SavedSlot& slot = chosen();
        if (!usable(slot)) {
            const std::string name = saveSlotName(slot.slot);
            // The reason a save cannot be loaded is the one standard output gives, in English.
            mWarning = mMode == SlotsMode::Save ? formatText(tr("%s is the game's own: choose a slot"), name.c_str())
                       : !slot.exists           ? formatText(tr("%s is empty"), name.c_str())
                                      : formatText(tr("%s cannot be loaded: %s"), name.c_str(), slot.problem.c_str());
            return;
        }
        // An empty slot is saved into at once; only one that holds something is asked about first.
        if (mMode == SlotsMode::Save && slot.exists) {
            mAsking = Asking::Overwrite;
            return;
        }
        if (mAct(slot)) Leave();
    }

    void AskToDelete()
    {
        mWarning.clear();
        // Looks only at whether the slot holds something, so the game's own slots and saves that
        // cannot be loaded can be deleted too.
        if (chosen().exists) mAsking = Asking::Delete;
        else mWarning = formatText(tr("%s is empty"), saveSlotName(chosen().slot).c_str());
    }

    void Confirm()
    {
        // The question is withdrawn before acting, so that if the handler refuses and the screen
        // stays, the next key is not taken as another answer.
        const Asking asked = mAsking;
        mAsking = Asking::Nothing;
        if (asked == Asking::Overwrite) {
            if (mAct(chosen())) Leave();
            return;
        }
        std::string failure;
        if (!removeSaveSlot(chosen().slot, failure)) {
            std::cout << "Save not removed: " << failure << '\n';
            mWarning = formatText(tr("Not removed: %s"), failure.c_str());
        }
        // Read again even after a failure, so that the rows show what is there now; the warning
        // survives this and stays on the hint line.
        ReadSlots();
    }

    std::string hint() const
    {
        // A warning comes before the question, which stays visible because Act and AskToDelete
        // clear the warning before they ask.
        if (!mWarning.empty()) return mWarning;
        const std::string name = saveSlotName(chosen().slot);
        switch (mAsking) {
        case Asking::Delete: return formatText(tr("Delete %s?   Enter: delete   Esc: keep it"), name.c_str());
        case Asking::Overwrite: return formatText(tr("Save over %s?   Enter: save   Esc: keep it"), name.c_str());
        case Asking::Nothing: break;
        }
        return mMode == SlotsMode::Save ? tr("Up/Down: choose   Enter: save   Delete: delete   Esc: back")
                                        : tr("Up/Down: choose   Enter: load   Delete: delete   Esc: back");
    }

    static int rowY(int row) { return kFirstRowY + row * kRowPitch; }

    // Gives -1 outside the rows. The bands touch without gaps: row 0 covers y 120 to 147 and row 1
    // starts at 148, so moving down the list always has a row under the pointer.
    int rowAt(int x, int y) const
    {
        if (x < kNameX - kHighlightMargin || x >= kRowEndX) return -1;
        for (int row = 0; row < static_cast<int>(mSlots.size()); ++row)
            if (y >= rowY(row) - kHighlightMargin && y < rowY(row) - kHighlightMargin + kRowPitch) return row;
        return -1;
    }

    void DrawRow(int row) const
    {
        const SavedSlot& slot = mSlots[static_cast<size_t>(row)];
        const int y = rowY(row);
        const bool here = row == mRow;
        if (here)
            fillRect(kNameX - kHighlightMargin, y - kHighlightMargin, kRowEndX - kNameX + 2 * kHighlightMargin,
                     kBoardGlyphHeight + 2 * kHighlightMargin, kHighlight);
        // The name's colour tells whether the slot can be used in this mode, the summary's whether
        // its save can be loaded. When saving, an empty slot of the player's thus has a bright
        // name and a dim summary.
        drawText(saveSlotName(slot.slot), kNameX, y,
                 here           ? kChosenColor
                 : usable(slot) ? kLabelColor
                                : kDimColor,
                 kBoardTextScale);
        drawText(summaryOf(slot), kSummaryX, y, slot.exists && slot.problem.empty() ? kValueColor : kDimColor,
                 kBoardTextScale);
    }

    static std::string summaryOf(const SavedSlot& slot)
    {
        if (slot.exists && !slot.problem.empty()) return tr("cannot be loaded");
        if (slot.exists) return slot.save.start.level + "  " + playedText(slot.save.ticksPlayed);
        return tr("empty");
    }

    // Beside the saved view: what the save holds, or why it cannot be loaded.
    static std::vector<std::string> detailLines(const SavedSlot& slot)
    {
        if (!slot.exists) return {};
        if (!slot.problem.empty()) return {tr("Cannot be loaded:"), slot.problem};
        const SaveGame& save = slot.save;
        const Player& player = save.world.mPlayer;
        return {formatText(tr("Level %s"), save.start.level.c_str()),
                formatText(tr("Difficulty %s"), trc("difficulty", difficultyName(save.world.mDifficulty))),
                formatText(tr("Health %d"), player.getHealth()),
                formatText(tr("Ammunition %d"), player.getAmmo()),
                formatText(tr("Played %s"), playedText(save.ticksPlayed).c_str()),
                dateText(save.date)};
    }

    static void DrawDetails(const SavedSlot& slot)
    {
        // Drawn two pixels wider on each side than the picture, and before the test for an empty
        // slot, which therefore shows a plain box.
        fillRect(kPictureX - 2, kPictureY - 2, kSavePictureWidth + 4, kSavePictureHeight + 4, kPictureFrame);
        if (!slot.exists) return;
        int y = kDetailsY;
        const auto line = [&y](const std::string& text, const ColorRGB& color) {
            drawText(text, kPictureX, y, color, 1);
            y += kDetailsPitch;
        };
        const std::vector<std::string> lines = detailLines(slot);
        if (!slot.problem.empty()) {
            line(lines[0], kWarningColor);
            // The reason is cut into pieces of 30 to fit beside the rows: 70 characters make lines
            // of 30, 30 and 10.
            for (size_t at = 0; at < lines[1].size(); at += 30) line(lines[1].substr(at, 30), kWarningColor);
            return;
        }
        const SaveGame& save = slot.save;
        // A saved picture larger than its place is cropped to the top left corner. A negative size
        // counts as 0 below, since turned into size_t it would ask for an enormous buffer.
        const int width = std::min(save.pictureWidth, kSavePictureWidth);
        const int height = std::min(save.pictureHeight, kSavePictureHeight);
        std::vector<ColorRGB> view(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
        // The two buffers have different row lengths when the picture is cropped: row 2 starts at
        // 2 * width in the view but at 2 * pictureWidth in the save.
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
                view[static_cast<size_t>(py) * width + px] =
                    INTtoRGB(save.picture[static_cast<size_t>(py) * save.pictureWidth + px]);
        // No drawing of its own: on a screen drawn sharp, the saved view enlarged to its place.
        drawScreenPicture("", view, width, height, kPictureX, kPictureY);
        for (const std::string& text : lines) line(text, kLabelColor);
    }

    SlotsMode mMode;
    // Held by reference and used at every reading of the slots, so the vector must outlive the
    // screen.
    const std::vector<Mix_Chunk*>& mSounds;
    Handler mAct;
    Board mBoard{kSavesPageFile};
    Button mDelete, mBack;
    std::vector<SavedSlot> mSlots;
    int mRow = 0;
    Asking mAsking = Asking::Nothing;
    std::string mWarning;
    bool mPadDeleteHeld = true; // an X held as the screen opens is no press here
};

} // namespace

std::optional<ChosenSave> ChooseSaveToLoad(const std::vector<Mix_Chunk*>& sounds)
{
    std::optional<ChosenSave> chosen;
    SlotsScreen screen(SlotsMode::Load, sounds, [&chosen](const SavedSlot& slot) {
        // Copied out, because the slots go away with the screen when this function returns.
        chosen = ChosenSave{slot.save, saveSlotPath(slot.slot)};
        return true;
    });
    RunScreen(screen);
    return chosen;
}

void ShowSaveScreen(Game& game)
{
    SlotsScreen screen(SlotsMode::Save, game.sounds(), [&game](const SavedSlot& slot) {
        game.SaveTo(slot.slot);
        return true;
    });
    RunScreen(screen);
}

bool ShowLoadScreen(Game& game)
{
    bool loaded = false;
    SlotsScreen screen(SlotsMode::Load, game.sounds(), [&game, &loaded](const SavedSlot& slot) {
        loaded = game.Load(slot.save, saveSlotPath(slot.slot));
        // A load that fails keeps the screen open, so the player can choose another save.
        return loaded;
    });
    RunScreen(screen);
    return loaded;
}
