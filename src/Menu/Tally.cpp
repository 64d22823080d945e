#include "Menu/Tally.h"

#include "Game/Game.h"
#include "HelperClasses/PictureSize.h"
#include "HelperClasses/Translate.h"
#include "Menu/Board.h"
#include "Menu/Campaign.h"
#include "Menu/Records.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"
#include "Settings/Settings.h"
#include "UI/Screen.h"
#include "World/Level.h"
#include "World/TickInput.h"

#include <iostream>
#include <string>
#include <vector>

const char* const kTallyPageFile = "Textures/UI/TallyPage.png";

// A player still spraying as the last bug falls, or tapping the key that moves on in play, must see the tally
// before a press can take it away.
static constexpr unsigned long kGuardMs = 600;
static constexpr double kPlaybackSeconds = 5.0;
static constexpr int kLevelY = 100;
static constexpr int kFirstRowY = 148;
static constexpr int kRowPitch = 34;
static constexpr int kLabelX = 130;
static constexpr int kValueX = 390;
static constexpr int kAfterValueGap = 24; // between a value and what is said of it
static constexpr int kHelpY = 440;
static constexpr int kHintY = 516;
static const char* const kGoOnLine = trLater("Any key or button goes on");
static const char* const kTallyTitle = trLater("Level cleared"); // the board's heading

namespace {

struct Row {
    std::string label;
    std::string value;
    std::string note;         // after the value, in the chosen colour
    bool highlighted = false; // the value too
};

std::vector<Row> rowsOf(const TallySheet& sheet)
{
    const LevelTally& tally = sheet.tally;
    const bool underPar = sheet.parSeconds > 0 && tally.ticks <= sheet.parSeconds * kTicksPerSecond;
    std::vector<Row> rows = {
        {tr("Time"), clockText(tally.ticks), underPar ? tr("under par") : "", underPar},
        {tr("Par"), parText(sheet.parSeconds), "", false},
        {tr("Bugs"), std::to_string(tally.bugsSprayed) + " / " + std::to_string(tally.bugs), "",
         tally.bugs > 0 && tally.bugsSprayed == tally.bugs},
        {tr("Markers"), std::to_string(tally.markersTaken) + " / " + std::to_string(tally.markers), "",
         tally.markers > 0 && tally.markersTaken == tally.markers},
        {tr("Accuracy"), std::to_string(accuracyPercent(tally)) + "%",
         // TRANSLATORS: the sprays that hit a bug, of all the sprays of the level; the plural follows the second.
         formatText(trn("(%d of %d spray)", "(%d of %d sprays)", static_cast<unsigned long>(tally.sprays)),
                    tally.spraysOnBugs, tally.sprays),
         false},
        {tr("Damage taken"), std::to_string(tally.damage), "", false},
        {tr("Best time"), sheet.bestTicks ? clockText(*sheet.bestTicks) : "-", sheet.newBest ? tr("New best") : "",
         sheet.newBest},
    };
    if (sheet.campaignTicks)
        rows.push_back({trc("tally", "Campaign"), clockText(*sheet.campaignTicks),
                        sheet.newCampaignBest ? tr("New best") : "", sheet.newCampaignBest});
    return rows;
}

class TallyScreen : public Screen {
public:
    TallyScreen(const TallySheet& sheet, double seconds)
        : mBoard(kTallyPageFile), mSheet(sheet), mOpened(getTicks()),
          mCloseAt(seconds > 0.0 ? mOpened + static_cast<unsigned long>(seconds * 1000.0) : 0)
    {
    }

    std::vector<Button*> buttons() override { return {}; }
    bool hasFocusRing() const override { return false; }
    void Pass() override
    {
        if (mCloseAt != 0 && getTicks() >= mCloseAt) Leave();
    }
    // On a release rather than a press, so that the release does not land on whatever screen comes next.
    void Take(const Event& event) override
    {
        if (event.kind == EventKind::KeyPress || event.kind == EventKind::MouseUp) GoOn();
    }
    void Back() override { GoOn(); }

    void Draw() override
    {
        mBoard.Draw();
        drawCentredText(heading(mSheet), kLevelY, kChosenColor, kBoardTextScale);
        int y = kFirstRowY;
        for (const Row& row : rowsOf(mSheet)) {
            drawText(row.label, kLabelX, y, kLabelColor, kBoardTextScale);
            drawText(row.value, kValueX, y, row.highlighted ? kChosenColor : kValueColor, kBoardTextScale);
            const int noteX = kValueX + textWidth(row.value, kBoardTextScale) + kAfterValueGap;
            drawText(row.note, noteX, y, row.highlighted ? kChosenColor : kHintColor, kBoardTextScale);
            y += kRowPitch;
        }
        if (mSheet.tally.assisted) drawCentredText(helpLine(mSheet), kHelpY, kWarningColor, 1);
        drawCentredText(tr(kGoOnLine), kHintY, kHintColor, 1);
    }

    // The whole sheet, as it is written: a page to be read.
    std::string spokenName() const override
    {
        std::string page = std::string(tr(kTallyTitle)) + ". " + heading(mSheet);
        for (const Row& row : rowsOf(mSheet))
            page += ". " + row.label + " " + row.value + (row.note.empty() ? "" : " " + row.note);
        if (mSheet.tally.assisted) page += ". " + helpLine(mSheet);
        return page + ". " + tr(kGoOnLine);
    }

private:
    // The level and the difficulty as the options screen words it.
    static std::string heading(const TallySheet& sheet)
    {
        Settings shown;
        shown.difficulty = sheet.difficulty;
        return sheet.level + "  -  " + settingValueText(Setting::Difficulty, shown);
    }
    static std::string helpLine(const TallySheet& sheet)
    {
        if (sheet.help.empty()) return tr("Played with help: it counts as won, but is never a best");
        // TRANSLATORS: the help a level was played with, as the settings word it ("game speed 75%, aim assist light").
        return formatText(tr("Played with help (%s): it counts as won, but is never a best"), sheet.help.c_str());
    }

    void GoOn()
    {
        if (getTicks() - mOpened >= kGuardMs) Leave();
    }

    Board mBoard;
    TallySheet mSheet;
    unsigned long mOpened;
    unsigned long mCloseAt; // 0: only a key or a button
};

} // namespace

void ShowTally(const TallySheet& sheet, double seconds)
{
    TallyScreen screen(sheet, seconds);
    RunScreen(screen);
}

// The help asked for in the settings' own words: "game speed 75%, aim assist light".
static std::string helpWords(AimAssist assist, int pace)
{
    Settings shown;
    shown.aimAssist = assist;
    shown.gameSpeed = pace;
    std::string words;
    if (pace != kGameSpeeds[0])
        words = formatText(tr("game speed %s"), settingValueText(Setting::GameSpeed, shown).c_str());
    if (assist != AimAssist::Off)
        words += (words.empty() ? "" : ", ") +
                 formatText(tr("aim assist %s"), settingValueText(Setting::AimAssist, shown).c_str());
    return words;
}

std::optional<LevelTally> TallyLevel(const Game& game, const std::string& mapName, TallyRun run, bool wholeCampaign)
{
    if (game.levelOutcome() != LevelOutcome::Won) return std::nullopt;
    const World& world = game.world();
    TallySheet sheet;
    sheet.level = demoLevelName(mapName);
    sheet.difficulty = world.mDifficulty;
    sheet.tally = levelTally(world);
    const CampaignLevel* const campaign = campaignLevel(mapName);
    sheet.parSeconds = campaign != nullptr ? campaign->parSeconds : 0;
    sheet.help = helpWords(world.mAimAssist, game.pace());
    // One write with its newline: a sound thread's line (the mixer's "music parameter was NULL") may come at any
    // moment, and between two writes it landed inside this one, which scripts read.
    std::cout << tallyLine(sheet.level, sheet.tally, sheet.parSeconds) + '\n' << std::flush;
    if (run == TallyRun::Timed) return sheet.tally;

    const RecordedLevel recorded = recordedLevel(mapName);
    if (run == TallyRun::Played) {
        Records records = readRecords(true);
        const KeptWin kept = keepWin(records, recorded, sheet.difficulty, sheet.tally);
        sheet.bestTicks = kept.bestTicks;
        sheet.newBest = kept.newBest;
        if (wholeCampaign && !sheet.tally.assisted) {
            sheet.campaignTicks = static_cast<int>(game.ticksPlayed());
            sheet.newCampaignBest = keepCampaign(records, sheet.difficulty, *sheet.campaignTicks);
        }
        writeRecords(records);
    } else {
        // Played back, a time is shown against the player's best, and kept nowhere.
        const Records records = readRecords(false);
        const LevelRecord* const record = findRecord(records, recorded, sheet.difficulty);
        if (record != nullptr && record->hasBests) sheet.bestTicks = record->bestTicks;
    }
    if (playerSettings().current().tally) ShowTally(sheet, run == TallyRun::PlayedBack ? kPlaybackSeconds : 0.0);
    return sheet.tally;
}
