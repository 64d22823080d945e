#include "Menu/Levels.h"

#include "Cutscene/Song.h"
#include "HelperClasses/PictureSize.h"
#include "Menu/Board.h"
#include "Menu/Options.h"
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
#include <string>

const char* const kLevelsPageFile = "Textures/UI/LevelsPage.png";
const char* const kLevelsButtonFile = "Textures/UI/Levels.png";

static constexpr int kDifficultyY = 100;
static constexpr int kHeadingsY = 140;
static constexpr int kFirstRowY = 176;
static constexpr int kRowPitch = 30;
static constexpr int kNameX = 130;
static constexpr int kBestX = 360;
static constexpr int kParX = 560;
static constexpr int kRowEndX = 680;
static constexpr int kHighlightMargin = 5;
static constexpr int kCampaignY = 450;
static constexpr int kHintY = 516;
static constexpr int kBackX = 320;
static constexpr int kBackY = 536;

std::vector<const CampaignLevel*> reachedLevels(const Records& records)
{
    std::vector<const CampaignLevel*> levels;
    for (const CampaignLevel& level : kCampaign)
        if (isReached(records, level.map)) levels.push_back(&level);
    return levels;
}

namespace {

class LevelsScreen : public Screen {
public:
    explicit LevelsScreen(Song& song)
        : mBoard(kLevelsPageFile), mBack(Vector2<double>(kBackX, kBackY), nullptr, kBackButtonFile), mSong(song)
    {
        ReadRecords();
    }

    std::vector<Button*> buttons() override { return {&mBack}; }
    bool hasFocusRing() const override { return false; } // the highlight is the screen's own

    void Pass() override
    {
        if (mSongDue && !songPlaying() && mSong.Load()) mSong.Play();
        mSongDue = false;
    }

    void Clicked(Button&) override { Leave(); }

    void Take(const Event& event) override
    {
        if (event.kind == EventKind::MouseUp) {
            const int row = rowAt(event.x, event.y);
            if (row < 0) return;
            mChosen = row;
            PlayChosen();
            return;
        }
        if (event.kind != EventKind::KeyPress || mLevels.empty()) return;
        const int rows = static_cast<int>(mLevels.size());
        switch (event.key) {
        case kKeyUp: mChosen = (mChosen + rows - 1) % rows; break;
        case kKeyDown: mChosen = (mChosen + 1) % rows; break;
        case kKeyLeft: StepDifficulty(-1); break;
        case kKeyRight: StepDifficulty(1); break;
        case kKeyReturn:
        case kKeyKeypadEnter:
        case kKeySpace: PlayChosen(); break;
        default: break;
        }
    }

    void Hover(int x, int y) override
    {
        const int row = rowAt(x, y);
        if (row >= 0) mChosen = row;
    }

    void Draw() override
    {
        mBoard.Draw();
        const Difficulty difficulty = playerSettings().current().difficulty;
        drawCentredText("<  " + settingValueText(Setting::Difficulty, playerSettings().current()) + "  >",
                        kDifficultyY, kChosenColor, kBoardTextScale);
        if (mLevels.empty()) {
            drawCentredText("No level reached yet: the campaign opens them", kFirstRowY, kHintColor, 1);
        } else {
            drawText("Level", kNameX, kHeadingsY, kHintColor, kBoardTextScale);
            drawText("Best time", kBestX, kHeadingsY, kHintColor, kBoardTextScale);
            drawText("Par", kParX, kHeadingsY, kHintColor, kBoardTextScale);
        }
        for (size_t i = 0; i < mLevels.size(); ++i) {
            const CampaignLevel& level = *mLevels[i];
            const int y = rowY(static_cast<int>(i));
            const bool chosen = static_cast<int>(i) == mChosen;
            if (chosen)
                fillRect(kNameX - kHighlightMargin, y - kHighlightMargin, kRowEndX - kNameX + 2 * kHighlightMargin,
                         kBoardGlyphHeight + 2 * kHighlightMargin, kHighlight);
            const LevelRecord* const record = findRecord(mRecords, recordedLevel(level.map), difficulty);
            const bool best = record != nullptr && record->hasBests;
            const bool underPar = best && record->bestTicks <= level.parSeconds * kTicksPerSecond;
            drawText(level.map, kNameX, y, chosen ? kChosenColor : kLabelColor, kBoardTextScale);
            drawText(best ? clockText(record->bestTicks) : "-", kBestX, y, underPar ? kChosenColor : kValueColor,
                     kBoardTextScale);
            drawText(parText(level.parSeconds), kParX, y, kValueColor, kBoardTextScale);
        }
        const auto campaign = mRecords.campaignTicks.find(difficulty);
        drawCentredText("Whole campaign: " +
                            (campaign != mRecords.campaignTicks.end() ? clockText(campaign->second) : "-"),
                        kCampaignY, kLabelColor, kBoardTextScale);
        drawCentredText("Up/Down: choose   Enter: play   Left/Right: difficulty   Esc: back", kHintY, kHintColor, 1);
    }

private:
    void ReadRecords()
    {
        mRecords = readRecords(true);
        mLevels = reachedLevels(mRecords);
        mChosen = std::clamp(mChosen, 0, std::max(0, static_cast<int>(mLevels.size()) - 1));
    }

    // Alone, from a fresh start, as the command line plays a level; the song of the title comes back after it.
    void PlayChosen()
    {
        if (mLevels.empty()) return;
        const CampaignLevel& level = *mLevels[static_cast<size_t>(mChosen)];
        saveSettingsChanges();
        PlaySingleLevel(level.map, level.song, LevelStart{level.startX, level.startY});
        mSongDue = true;
        ReadRecords();
    }

    static void StepDifficulty(int direction)
    {
        Settings settings = playerSettings().current();
        stepSetting(Setting::Difficulty, direction, settings);
        playerSettings().Change(settings);
    }

    static int rowY(int row) { return kFirstRowY + row * kRowPitch; }

    int rowAt(int x, int y) const
    {
        if (x < kNameX - kHighlightMargin || x >= kRowEndX + kHighlightMargin) return -1;
        for (int row = 0; row < static_cast<int>(mLevels.size()); ++row)
            if (y >= rowY(row) - kHighlightMargin && y < rowY(row) - kHighlightMargin + kRowPitch) return row;
        return -1;
    }

    Board mBoard;
    Button mBack;
    Song& mSong;
    Records mRecords;
    std::vector<const CampaignLevel*> mLevels;
    int mChosen = 0;
    bool mSongDue = false;
};

} // namespace

void ShowLevels(Song& song)
{
    LevelsScreen levels(song);
    RunScreen(levels);
    saveSettingsChanges();
}
