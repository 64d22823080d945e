// What the screens and the story say, read back from a stand-in for the speech service, as a player who cannot see
// the screen hears them.
#include "Cutscene/Cutscene.h"
#include "Cutscene/Song.h"
#include "Cutscene/StoryFixtures.h"
#include "Editor/Editor.h"
#include "Game/Game.h"
#include "Game/InputSampler.h"
#include "Menu/Menu.h"
#include "Menu/Options.h"
#include "Menu/Pause.h"
#include "Menu/Levels.h"
#include "Menu/LevelsFolder.h"
#include "Menu/SaveSlots.h"
#include "Menu/Tally.h"
#include "Settings/Settings.h"
#include "Support/SsipStandIn.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class NarrationTest : public ::testing::Test {
protected:
    NarrationTest()
    {
        std::ostringstream ignored;
        playerSettings().Load(mDir.path() + "/config/settings.ini", ignored);
        Narrate(Narration::Menus);
        mService.Forget();
    }
    ~NarrationTest() override
    {
        std::ostringstream ignored;
        playerSettings().Load("", ignored);
    }

    static void Narrate(Narration narration)
    {
        Settings settings = playerSettings().current();
        settings.narration = narration;
        playerSettings().Change(settings);
    }

    // Runs a screen with these keys pressed, one a pass from the first, and script(pass) at every redraw. Each
    // pass's lines are heard out before the next key, as a player waits to hear where he stands.
    void run(const std::function<void()>& screen, const std::vector<int>& keys,
             const std::function<void(int)>& script = {})
    {
        int pass = 0;
        testOnRedraw([&] {
            testSpeechSettle();
            ++pass;
            if (pass <= static_cast<int>(keys.size())) testPushKeyPress(keys[pass - 1]);
            if (script) script(pass);
            if (pass >= 2000) testPushQuit();
        });
        testing::internal::CaptureStdout();
        screen();
        testing::internal::GetCapturedStdout();
        testOnRedraw({});
    }

    SsipStandIn mService; // first: the settings connect to it
    ScreenTestGuard mGuard;
    ScratchDir mDir;
};

} // namespace

// The title names the game and what it offers; the first arrow frames Start, the next ones the buttons they reach.
TEST_F(NarrationTest, TheTitleSaysItsNameItsButtonsAndTheFramedOne)
{
    run(DisplayMenu, {kKeyDown, kKeyRight, kKeyRight, kKeyDown, kKeyUp, kKeyReturn});
    EXPECT_EQ(mService.said(), (std::vector<std::string>{"QUORVANE 3D", "Start, Info, Exit, Load, Options", "Start",
                                                         "Info", "Exit", "Options", "Exit"}));
}

// The help page reads its heading and the keys as they are bound; back on the title, the title is named again and
// the framed button after it.
TEST_F(NarrationTest, TheHelpPageReadsItsKeysAndTheTitleIsNamedOnReturn)
{
    Settings settings = playerSettings().current();
    settings.keys[static_cast<int>(Action::Spray)] = {kKeyF, 0};
    playerSettings().Change(settings);
    // The title's Info, then on the help page its Resume, then back on the title Exit, each key once the line
    // before it is said.
    const std::vector<std::pair<std::string, int>> answers = {{"Start, Info, Exit, Load, Options", kKeyDown},
                                                              {"Start", kKeyRight},
                                                              {"Info", kKeyReturn},
                                                              {"Resume", kKeyDown},
                                                              {"Resume", kKeyReturn},
                                                              {"Info", kKeyRight},
                                                              {"Exit", kKeyReturn}};
    size_t next = 0, heard = 0;
    run(DisplayMenu, {}, [&](int) {
        const std::vector<std::string> said = mService.said();
        for (; heard < said.size() && next < answers.size(); ++heard) {
            if (said[heard] != answers[next].first) continue;
            testPushKeyPress(answers[next++].second);
            ++heard;
            break;
        }
    });
    EXPECT_EQ(next, answers.size());
    const std::vector<std::string> said = mService.said();
    ASSERT_EQ(said.size(), 10u);
    EXPECT_EQ(said[4].rfind("How to play. Forward: ", 0), 0u) << said[4];
    EXPECT_NE(said[4].find(". Spray: F."), std::string::npos) << said[4];
    EXPECT_NE(said[4].find(". Pause: Escape"), std::string::npos) << said[4];
    EXPECT_EQ(std::vector<std::string>(said.begin() + 5, said.end()),
              (std::vector<std::string>{"Resume", "Resume", "QUORVANE 3D", "Info", "Exit"}));
}

// The options read by ear alone: a player who cannot see finds the Accessibility section by the names said as
// Page Down moves through them, the captions by the rows said as Down moves, sets them to All by the values said,
// and leaves. Each key is chosen from what was last said.
TEST_F(NarrationTest, TheOptionsCanBeUsedFromWhatIsSaidAlone)
{
    std::vector<std::string> heard;
    int keys = 0;
    run(ShowOptions, {}, [&](int) {
        const std::vector<std::string> said = mService.said();
        if (said.size() == heard.size() && keys > 0) return; // the last key's answer is not in yet
        heard = said;
        if (++keys > 100) {
            testPushKeyPress(kKeyEscape);
            return;
        }
        const std::string& last = heard.back();
        const bool inAccessibility =
            std::find(heard.begin(), heard.end(), "Accessibility") != heard.end() && last != "Accessibility";
        if (last.rfind("Captions, All", 0) == 0 || last == "All") testPushKeyPress(kKeyEscape);
        else if (last.rfind("Captions, ", 0) == 0 || last == "Speech" || last == "Off") testPushKeyPress(kKeyRight);
        else if (!inAccessibility && last != "Accessibility") testPushKeyPress(kKeyPageDown);
        else testPushKeyPress(kKeyDown);
    });
    EXPECT_EQ(playerSettings().current().captions, CaptionMode::All);
    EXPECT_LT(keys, 40);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "Options");
    EXPECT_EQ(heard[1], "Display");
    EXPECT_EQ(heard[2].rfind("Display, ", 0), 0u) << heard[2];
    EXPECT_NE(
        std::find(heard.begin(), heard.end(), "Up/Down: choose   Left/Right: change   PgUp/PgDn: section   Esc: back"),
        heard.end());
}

// A row said whole as it is reached: its label, its value and what it does; a new value alone as it changes.
TEST_F(NarrationTest, AnOptionsRowSaysItsValueAndWhatItDoes)
{
    // From the display mode: Page Up to the last section, Accessibility, whose first row is the narration.
    run(ShowOptions, {kKeyPageUp, kKeyRight, kKeyLeft, kKeyEscape});
    const std::vector<std::string> said = mService.said();
    ASSERT_GE(said.size(), 4u);
    const std::vector<std::string> last(said.end() - 4, said.end());
    EXPECT_EQ(last, (std::vector<std::string>{
                        "Accessibility",
                        "Narration, Menus. Reads the screens aloud; All reads the story and the captions of play too",
                        "Menus, story and play", "Menus"}));
}

// Binding a key: the prompt is said as the screen waits, then the key bound.
TEST_F(NarrationTest, TheKeyBindingPromptAndTheNewKeyAreSaid)
{
    std::vector<int> keys = {kKeyPageDown, kKeyPageDown};
    for (int i = 0; i < 2; ++i) keys.push_back(kKeyDown); // past the controls' two settings to Forward's keys
    keys.push_back(kKeyDown);                             // Back
    keys.push_back(kKeyReturn);
    keys.push_back(kKeyG);
    keys.push_back(kKeyEscape);
    run(ShowOptions, keys);
    const std::vector<std::string> said = mService.said();
    const auto at = std::find(said.begin(), said.end(), "Press the new key for Back  -  Esc cancels");
    ASSERT_NE(at, said.end());
    ASSERT_GE(said.end() - at, 3);
    EXPECT_EQ(*(at - 1), "Back, first key, S");
    EXPECT_EQ(*(at + 1), "G");
    EXPECT_EQ(*(at + 2), "Enter: change the key   Left/Right: first or second key   Delete: clear it   Esc: back");
}

// The pause screen over play: its name and buttons, and the framed one as the arrows move.
TEST_F(NarrationTest, ThePauseScreenSaysItsNameAndButtons)
{
    auto game = std::make_unique<Game>(800, 600);
    game->setPauseScreen(ShowPauseScreen);
    keyPressed(kKeyEscape);
    testHoldKey(kKeyEscape, true);
    InputSampler sampler;
    sampler.Sample(game->controls(), 0);
    const TickInput input = sampler.NextTick(game->controls());
    testHoldKey(kKeyEscape, false);
    run([&] { game->RunTick(input); }, {kKeyDown, kKeyRight, kKeyLeft, kKeyReturn});
    EXPECT_EQ(mService.said(), (std::vector<std::string>{"Paused", "Resume, Info, Exit, Save, Options, Load", "Resume",
                                                         "Info", "Resume"}));
}

// The saves screen names itself, then each slot with what its row says, and the line of keys; a slot that cannot
// be chosen says why in the line's place.
TEST_F(NarrationTest, TheSavesScreenSaysEachSlotAndWhyOneCannotBeChosen)
{
    const std::vector<SaveSlot> slots = saveSlots();
    ASSERT_GE(slots.size(), 2u);
    const std::vector<Mix_Chunk*> sounds;
    run([&] { ChooseSaveToLoad(sounds); }, {kKeyDown, kKeyReturn, kKeyEscape});
    const std::string keys = "Up/Down: choose   Enter: load   Delete: delete   Esc: back";
    EXPECT_EQ(mService.said(),
              (std::vector<std::string>{"Load a save", saveSlotName(slots[0]) + ", empty", keys,
                                        saveSlotName(slots[1]) + ", empty", saveSlotName(slots[1]) + " is empty"}));
}

// The tally reads its sheet as it is written, the help the level was played with among it.
TEST_F(NarrationTest, TheTallyReadsItsSheetAndTheHelpGiven)
{
    TallySheet sheet;
    sheet.level = "QV1";
    sheet.tally.ticks = 3000;
    sheet.tally.bugs = 4;
    sheet.tally.bugsSprayed = 4;
    sheet.tally.assisted = true;
    sheet.help = "game speed 75%";
    run([&] { ShowTally(sheet); }, {},
        [](int pass) {
            if (pass == 60) testPushKeyPress(kKeySpace); // past the moment that keeps presses meant for play
        });
    const std::vector<std::string> said = mService.said();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Level cleared. QV1  -  Normal. Time 0:50.00. Par -. Bugs 4 / 4. ", 0), 0u) << said[0];
    const std::string ending = ". Played with help (game speed 75%): it counts as won, but is never a best. Any key "
                               "or button goes on";
    EXPECT_EQ(said[0].substr(said[0].size() - ending.size()), ending) << said[0];
}

// The Levels screen names itself and the campaign's time, then the difficulty and the chosen row, or, as here, that
// none is reached yet.
TEST_F(NarrationTest, TheLevelsScreenSaysTheDifficultyAndTheChosenLevel)
{
    Song song("");
    run([&] { ShowLevels(song); }, {kKeyRight, kKeyEscape});
    EXPECT_EQ(mService.said(),
              (std::vector<std::string>{
                  "Levels. Whole campaign: -", "Normal", "No level reached yet: the campaign opens them",
                  "Up/Down: choose   Enter: play   N: new level   Left/Right: difficulty   Esc: back"}));
}

// The levels folder's rows say what the screen writes beside them: whether a level is ready, and why a file cannot
// be played; the line of keys offers E as the row comes to be one that can be edited.
TEST_F(NarrationTest, TheLevelsFoldersRowsSayWhetherTheyCanBePlayed)
{
    const std::string folder = levelsFolder();
    std::filesystem::remove_all(folder);
    writeTextFile(folder + "/a-mine.txt", TestGrid().ring(1).floorAndCeiling(9, 2).toLevelFile() + "par = 90\n");
    writeTextFile(folder + "/b-broken.txt", "1 2 3\n");
    Song song("");
    run([&] { ShowLevels(song); }, {kKeyRight, kKeyDown, kKeyEscape});
    const std::string mine = "a-mine, Best time -, Par 1:30. Unfinished: 1 finding of the checker (E to edit)";
    EXPECT_EQ(
        mService.said(),
        (std::vector<std::string>{
            "Levels. Whole campaign: -", "Normal", mine,
            "Up/Down: choose   Enter: play   E: edit   N: new   Left/Right: difficulty   Esc: back", "Hard", mine,
            "b-broken, cannot be played. the level file ends after 1 values, before its enemy block is "
            "complete; not played"}));
    std::filesystem::remove_all(folder);
}

// The editor says the level's name, the tool and what it paints with the checker's verdict, the cursor's cell as it
// moves, and the question before leaving with changes unsaved with its choices.
TEST_F(NarrationTest, TheEditorSaysTheToolTheCellAndTheQuestionBeforeLeaving)
{
    run([&] { EditLevel(mDir.path() + "/new-level.txt", nullptr); }, {kKeyRight, kKeySpace, kKeyEscape, kKeyN});
    EXPECT_EQ(mService.said(),
              (std::vector<std::string>{"new-level.txt", "Draw, block wall. Ready to play", "(28, 15)",
                                        "H: the keys   P: play   Ctrl+S: save   Esc: leave",
                                        "Draw, block wall. Unfinished: 1 problem", "(28, 16)",
                                        "Save the changes to new-level.txt? Leaving without saving "
                                        "loses them. Save (S), Don't save (N), Keep editing (Esc)"}));
}

// With narration of everything, each scene says its caption as its typing begins, who speaks first; with menus
// only, the story is silent.
TEST_F(NarrationTest, EachSceneSaysItsCaptionWithWhoSpeaksFirst)
{
    writeScenePictures();
    writeStorySongs();
    testing::internal::CaptureStdout();
    CutsceneManager scenes;
    testing::internal::GetCapturedStdout();
    for (const Narration narration : {Narration::All, Narration::Menus}) {
        Narrate(narration);
        mService.Forget();
        // A scene at a time: played at the test's pace, the next scene's line would cut short one that a slow
        // machine had not yet handed over, as it rightly does when the player skips.
        std::vector<std::string> said;
        for (const int scene : {SCENE2, SCENE3}) {
            testing::internal::CaptureStdout();
            scenes.PlayRange(scene, scene, false, "Music/QuorvaneFeld.wav", 100);
            testing::internal::GetCapturedStdout();
            for (const std::string& line : mService.said()) said.push_back(line);
            mService.Forget();
        }
        const std::vector<std::string> expected = {
            "Kid: Ehh Soir, I got a yuge problem wit muh program. Just can' figya this sucka out.",
            "Dorv stared at the code, his palms sweaty. This was going to be his hardest debug yet."};
        EXPECT_EQ(said, narration == Narration::All ? expected : std::vector<std::string>{});
    }
}

TEST(SpokenCaption, WhoSpeaksThenTheLineWithoutItsQuotes)
{
    struct CaptionCase {
        const char* caption;
        const char* spoken;
    };
    const CaptionCase cases[] = {
        {"DORV: \"Now let THAT sink in.\"", "Dorv: Now let THAT sink in."},
        {"KID: \"Ehh Soir\"", "Kid: Ehh Soir"},
        {"Dorv stared at the code.", "Dorv stared at the code."},
        {"He called upon them: both Kessup and Kessup.", "He called upon them: both Kessup and Kessup."},
        {"DORV: no quotes", "Dorv: no quotes"},
        {": \"\"", ": \"\""},
        {"", ""},
    };
    for (const CaptionCase& c : cases) EXPECT_EQ(spokenCaption(c.caption), c.spoken) << c.caption;
}
