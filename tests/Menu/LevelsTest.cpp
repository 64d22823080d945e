// The Levels screen and the title's way to it, driven through the one screen loop on the virtual clock: the
// levels reached, chosen by keys or the pointer, played alone at the difficulty chosen, with their records kept.
#include "Menu/Levels.h"

#include "Cutscene/Song.h"
#include "Cutscene/StoryFixtures.h"
#include "HelperClasses/HelperFunctions.h"
#include "Menu/LevelsFolder.h"
#include "Menu/Menu.h"
#include "Menu/Tally.h"
#include "Settings/Settings.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const ColorRGB kLevelsButtonColor(20, 160, 220);
const ColorRGB kLevelsPageColor(90, 30, 120);
const ColorRGB kTallyPageColor(150, 110, 20);
constexpr int kLevelsButtonX = 495, kLevelsButtonY = 520; // inside the title's Levels button
constexpr int kExitX = 620, kTitleButtonsY = 440;
constexpr int kRowX = 200, kFirstRowY = 182, kRowPitch = 30; // inside the Levels screen's rows

void setDifficulty(Difficulty difficulty)
{
    Settings settings = playerSettings().current();
    settings.difficulty = difficulty;
    playerSettings().Change(settings);
}

Records recordsOnFile()
{
    std::string text, failure;
    readTextFile(recordsFilePath(), text, failure);
    return parseRecords(text).records;
}

// Every campaign level won in its first tick, boards of their own colours for the Levels and tally screens, the
// title's song.
class LevelsTest : public ::testing::Test {
protected:
    LevelsTest()
    {
        for (const CampaignLevel& level : kCampaign) writeLevel(level.map, TestGrid().ring(1).floorAndCeiling(9, 2));
        writeSilentWav("Music/CallMe8bit.wav", 200);
        for (const auto& page : {std::pair{kLevelsPageFile, kLevelsPageColor}, {kTallyPageFile, kTallyPageColor}}) {
            const Uint32 pixel = 0xFF000000u | RGBtoINT(page.second);
            writePng(page.first, 800, 600, [pixel](int, int) { return pixel; });
        }
        std::filesystem::remove(recordsFilePath());
        setDifficulty(Difficulty::Normal);
    }
    ~LevelsTest() override
    {
        std::filesystem::remove(recordsFilePath());
        setDifficulty(Difficulty::Normal);
    }

    static void reach(const std::vector<std::string>& maps)
    {
        Records records;
        for (const std::string& map : maps) markReached(records, map);
        testing::internal::CaptureStdout();
        writeRecords(records);
        testing::internal::GetCapturedStdout();
    }

    // The screen with script(pass) at each redraw that shows it (pass counts from 1), and a key at each redraw of a
    // tally, which takes it away; what it printed.
    std::string show(const std::function<void(int pass)>& script)
    {
        int pass = 0;
        testOnRedraw([&] {
            if (readPixel(10, 10) == kLevelsPageColor) script(++pass);
            if (readPixel(10, 10) == kTallyPageColor) testPushKeyPress(kKeySpace);
        });
        Song song(kSongFiles[CallMe]);
        testing::internal::CaptureStdout();
        ShowLevels(song);
        const std::string out = testing::internal::GetCapturedStdout();
        testOnRedraw({});
        return out;
    }

    // The levels whose Tally lines were printed, in order.
    static std::vector<std::string> talliedLevels(const std::string& out)
    {
        std::vector<std::string> levels;
        for (const std::string& line : linesStartingWith(out, {"Tally: "}))
            levels.push_back(line.substr(7, line.find(' ', 7) - 7));
        return levels;
    }

    ScreenTestGuard mGuard;
    ScratchDir mDir;
};

} // namespace

// Enter plays the chosen level, Esc goes back; the arrows choose among the levels reached, round, and change the
// difficulty it is played at; a click on a row plays its level. Each level played is a level of its own: a win
// keeps its record at that difficulty, and no campaign's time.
TEST_F(LevelsTest, TheLevelsReachedArePlayedAloneAtTheDifficultyChosen)
{
    struct PlayCase {
        const char* what;
        std::vector<std::string> reached;
        std::vector<std::function<void()>> steps; // one a pass, from the second on; then Escape
        std::vector<std::string> played;
        Difficulty difficulty;
    };
    const auto press = [](int key) { return [key] { testPushKeyPress(key); }; };
    const auto pressOnRow = [](int row) { return [row] { testPushMousePress(kRowX, kFirstRowY + row * kRowPitch); }; };
    const auto releaseOnRow = [](int row) {
        return [row] { testPushMouseRelease(kRowX, kFirstRowY + row * kRowPitch); };
    };
    const std::string first = kCampaign[0].map, second = kCampaign[1].map, last = kCampaign[2].map;
    const PlayCase cases[] = {
        {"Down, Enter, then Up and Enter",
         {first, second},
         {press(kKeyDown), press(kKeyReturn), press(kKeyUp), press(kKeyReturn)},
         {second, first},
         Difficulty::Normal},
        {"Down goes round the one level reached",
         {last},
         {press(kKeyDown), press(kKeyReturn)},
         {last},
         Difficulty::Normal},
        {"Right: the next difficulty", {first}, {press(kKeyRight), press(kKeyReturn)}, {first}, Difficulty::Hard},
        {"Left, round to the first",
         {first},
         {press(kKeyLeft), press(kKeyLeft), press(kKeyReturn)},
         {first},
         Difficulty::Hard},
        {"a click on the second row", {first, last}, {pressOnRow(1), releaseOnRow(1)}, {last}, Difficulty::Normal},
        {"a click below the rows", {first, last}, {pressOnRow(2), releaseOnRow(2)}, {}, Difficulty::Normal},
    };
    for (const PlayCase& c : cases) {
        reach(c.reached);
        setDifficulty(Difficulty::Normal);
        const std::string out = show([&](int pass) {
            const size_t step = static_cast<size_t>(pass) - 2;
            if (pass >= 2 && step < c.steps.size()) c.steps[step]();
            if (pass >= 2 && step == c.steps.size()) testPushKeyPress(kKeyEscape);
        });
        EXPECT_EQ(talliedLevels(out), c.played) << c.what << ":\n" << out;
        EXPECT_EQ(playerSettings().current().difficulty, c.difficulty) << c.what;
        const Records records = recordsOnFile();
        for (const std::string& map : c.played) {
            const LevelRecord* const record = findRecord(records, {map, 0}, c.difficulty);
            ASSERT_NE(record, nullptr) << c.what << ": " << map;
            EXPECT_EQ(record->won, 1) << c.what << ": " << map;
        }
        EXPECT_TRUE(records.campaignTicks.empty()) << c.what;
        EXPECT_EQ(records.reached, c.reached) << c.what;
    }
}

// The title offers Levels, by its button and the key L, once a level has been reached or the levels folder holds
// a level file, and not before: a folder with no level file in it is no reason.
TEST_F(LevelsTest, TheTitleOffersLevelsOnceALevelIsReachedOrMade)
{
    writePng(kLevelsButtonFile, 160, 50, [](int, int) { return 0xFF000000u | RGBtoINT(kLevelsButtonColor); });
    struct OfferCase {
        const char* what;
        bool reached;
        const char* folderFile; // "" for none
        bool offered;
    };
    const OfferCase cases[] = {
        {"nothing reached, no folder", false, "", false},
        {"a folder of notes", false, "notes.md", false},
        {"a level of one's own", false, "mine.txt", true},
        {"a level reached", true, "", true},
    };
    for (const OfferCase& c : cases) {
        std::filesystem::remove_all(levelsFolder());
        std::filesystem::remove(recordsFilePath());
        if (c.reached) reach({kCampaign[0].map});
        if (*c.folderFile != '\0') writeTextFile(levelsFolder() + "/" + c.folderFile, "");
        bool buttonShown = false;
        bool onLevels = false;
        int titlePasses = 0, openings = 0;
        testOnRedraw([&] {
            const bool wasOnLevels = onLevels;
            onLevels = readPixel(10, 10) == kLevelsPageColor;
            if (onLevels && !wasOnLevels) {
                ++openings;
                testPushKeyPress(kKeyEscape);
            }
            if (onLevels) return;
            switch (++titlePasses) {
            case 2: buttonShown = readPixel(kLevelsButtonX, kLevelsButtonY) == kLevelsButtonColor; break;
            case 3: testPushKeyPress(kKeyL); break;
            case 10: testPushMousePress(kLevelsButtonX, kLevelsButtonY); break;
            case 11: testPushMouseRelease(kLevelsButtonX, kLevelsButtonY); break;
            case 20: testPushMouseRelease(kExitX, kTitleButtonsY); break;
            default: break;
            }
        });
        testing::internal::CaptureStdout();
        DisplayMenu();
        testing::internal::GetCapturedStdout();
        testOnRedraw({});
        EXPECT_EQ(buttonShown, c.offered) << c.what;
        EXPECT_EQ(openings, c.offered ? 2 : 0) << c.what << ": opened by the key and by the button";
    }
    std::filesystem::remove_all(levelsFolder());
}

// The folder's levels follow the campaign's reached: Enter plays one alone from the start its file gives and keeps
// its record by its name and its bytes; a file that cannot be played is listed and never played.
TEST_F(LevelsTest, TheFolderLevelsFollowTheCampaignAndPlayAlone)
{
    const std::string folder = levelsFolder();
    std::filesystem::remove_all(folder);
    const std::string won = TestGrid().ring(1).floorAndCeiling(9, 2).toLevelFile() + "start = 3.5 4.5\n";
    writeTextFile(folder + "/b-broken.txt", "1 2 3\n");
    writeTextFile(folder + "/a-mine.txt", won);
    reach({kCampaign[0].map});
    const auto press = [](int key) { return [key] { testPushKeyPress(key); }; };
    const std::vector<std::function<void()>> steps = {
        press(kKeyDown), press(kKeyReturn),                    // the first of the folder: a-mine
        press(kKeyDown), press(kKeyReturn), press(kKeyReturn), // the broken file: nothing
        press(kKeyDown), press(kKeyReturn),                    // round to the campaign's level
    };
    const std::string out = show([&](int pass) {
        const size_t step = static_cast<size_t>(pass) - 2;
        if (pass >= 2 && step < steps.size()) steps[step]();
        if (pass >= 2 && step == steps.size()) testPushKeyPress(kKeyEscape);
    });
    EXPECT_EQ(talliedLevels(out), (std::vector<std::string>{"a-mine.txt", kCampaign[0].map})) << out;
    const Records records = recordsOnFile();
    const LevelRecord* const record = findRecord(records, recordedLevel(folder + "/a-mine.txt"), Difficulty::Normal);
    ASSERT_NE(record, nullptr) << recordsText(records);
    EXPECT_EQ(record->won, 1);
    std::filesystem::remove_all(folder);
}

// More levels than the screen has rows: the choice scrolls them into view, and a click plays the row drawn there.
TEST_F(LevelsTest, ALongListScrollsWithTheChoice)
{
    const std::string folder = levelsFolder();
    std::filesystem::remove_all(folder);
    const std::string room = TestGrid().ring(1).floorAndCeiling(9, 2).toLevelFile() + "start = 3.5 4.5\n";
    for (int n = 1; n <= 12; ++n)
        writeTextFile(folder + "/level" + (n < 10 ? "0" : "") + std::to_string(n) + ".txt", room);
    const std::vector<std::function<void()>> steps = {
        [] { testPushKeyPress(kKeyUp); }, // round to the last, at the foot of the rows
        [] { testPushKeyPress(kKeyReturn); },
        [] { testPushMousePress(kRowX, kFirstRowY); }, // the top row drawn: the fifth level
        [] { testPushMouseRelease(kRowX, kFirstRowY); },
    };
    const std::string out = show([&](int pass) {
        const size_t step = static_cast<size_t>(pass) - 2;
        if (pass >= 2 && step < steps.size()) steps[step]();
        if (pass >= 2 && step == steps.size()) testPushKeyPress(kKeyEscape);
    });
    EXPECT_EQ(talliedLevels(out), (std::vector<std::string>{"level12.txt", "level05.txt"})) << out;
    std::filesystem::remove_all(folder);
}
