// The texts the screens draw, looked at as a player walks the screens. In the pseudo-language every marked text
// stands between "[[" and "]]": a word drawn outside them was never marked, and would stay English in every
// language. In each language every text must stand in its place: on the board, clear of the texts beside it, and
// whole. The settings' values, play's captions and the story's are asked for directly.
#include "Cutscene/Cutscene.h"
#include "Cutscene/StoryFixtures.h"
#include "Game/GameFixture.h"
#include "HelperClasses/Languages.h"
#include "HelperClasses/Translate.h"
#include "Menu/Board.h"
#include "Menu/Campaign.h"
#include "Menu/Levels.h"
#include "Menu/Records.h"
#include "Menu/Tally.h"
#include "Cutscene/Song.h"
#include "Editor/Editor.h"
#include "Menu/LevelsFolder.h"
#include "Menu/CommandLine.h"
#include "Menu/Menu.h"
#include "Menu/Options.h"
#include "Menu/SaveSlots.h"
#include "Platform/Files.h"
#include "Platform/Text.h"
#include "Platform/quickcg_test_hooks.h"
#include "Settings/Settings.h"
#include "Support/SaveSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The words of a text: its runs of letters, of any script.
std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80) != 0) {
            word += c;
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
    }
    return words;
}

// Words drawn as they are in every language: the keys SDL names (a language words only the keys of
// Controls.cpp's list, which are marked), the levels' files, each language's name in itself, the dates' zone.
const std::set<std::string>& names()
{
    static const std::set<std::string> words = [] {
        std::set<std::string> all = {"UTC", "x"};
        const auto addWords = [&all](const std::string& text) {
            for (const std::string& word : wordsOf(text)) all.insert(word);
        };
        for (int key = 1; key < kKeyCount; ++key) addWords(keyName(key));
        for (const CampaignLevel& level : kCampaign) addWords(std::string(level.map) + ".txt");
        for (const GameLanguage& language : kGameLanguages) addWords(language.name);
        return all;
    }();
    return words;
}

// The words of a text outside the pseudo-language's brackets, which nest where a marked format holds marked words.
std::vector<std::string> unmarkedWords(const std::string& text)
{
    std::string outside;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "[[") == 0) {
            ++depth;
            ++i;
        } else if (depth > 0 && text.compare(i, 2, "]]") == 0) {
            --depth;
            ++i;
        } else if (depth == 0) {
            outside += text[i];
        }
    }
    std::vector<std::string> words;
    for (const std::string& word : wordsOf(outside))
        if (names().count(word) == 0) words.push_back(word);
    return words;
}

::testing::AssertionResult marked(const std::string& text)
{
    const std::vector<std::string> words = unmarkedWords(text);
    if (words.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" has unmarked words, the first \"" << words[0] << "\"";
}

constexpr int kNoKey = 0; // a pass without a key

// Runs a screen with these keys, one a pass from its first picture on; what it drew, a picture at a time.
using Pictures = std::vector<std::vector<DrawnText>>;
Pictures drawnBy(const char* screen, const std::vector<int>& keys, const std::function<void()>& show)
{
    Pictures pictures;
    std::vector<DrawnText> drawn;
    int pass = 0;
    testOnRedraw([&] {
        pictures.push_back(std::move(drawn));
        drawn.clear();
        if (pass < static_cast<int>(keys.size()) && keys[static_cast<size_t>(pass)] != kNoKey)
            testPushKeyPress(keys[static_cast<size_t>(pass)]);
        if (++pass > 400) testPushQuit();
    });
    testKeepDrawnText(&drawn);
    testing::internal::CaptureStdout();
    show();
    testing::internal::GetCapturedStdout();
    testKeepDrawnText(nullptr);
    testOnRedraw({});
    EXPECT_GT(pass, static_cast<int>(keys.size())) << screen << ": the screen left before its keys were pressed";
    EXPECT_FALSE(pictures.empty()) << screen;
    return pictures;
}

// Every row of every section, a key waited for and cancelled, and each hint they bring.
std::vector<int> optionsKeys()
{
    std::vector<int> keys;
    for (int section = 0; section < kSectionCount; ++section) {
        int rows = 3; // the sections' names, Defaults, Back
        for (int i = 0; i < kSettingCount; ++i)
            rows += static_cast<int>(sectionOf(static_cast<Setting>(i))) == section ? 1 : 0;
        if (section == static_cast<int>(SettingSection::Controls)) rows += kActionCount;
        keys.insert(keys.end(), static_cast<size_t>(rows), kKeyDown);
        if (section == static_cast<int>(SettingSection::Controls)) // past its two settings, a key waited for, let be
            keys.insert(keys.end(), {kKeyDown, kKeyDown, kKeyReturn, kKeyEscape});
        keys.push_back(kKeyPageDown);
    }
    keys.push_back(kKeyEscape);
    return keys;
}

// Empty slots, one that holds a save and shows its details, and the warnings and questions of Enter and Delete.
const std::vector<int> kSavesKeys = {kKeyDelete, kKeyEscape, kKeyDown, kKeyReturn, kKeyDelete, kKeyDown,
                                     kKeyDown,   kKeyDown,   kKeyDown, kKeyDown,   kKeyDown,   kKeyDown,
                                     kKeyDown,   kKeyDown,   kKeyDown, kKeyEscape};

// A save of the first level in the first slot of the player's own, made as a player makes it, in English.
void writeASave()
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(QUORVANE_GAME_DIR);
    std::filesystem::remove_all(savesFolder());
    std::string failure;
    const std::string text = saveText(saveOfShippedDemo("QV1", 300), failure);
    std::filesystem::current_path(before);
    ASSERT_FALSE(text.empty()) << failure;
    ASSERT_TRUE(writeFileAtomically(saveSlotPath({SaveSlotKind::Own, 1}), text, failure)) << failure;
}

// A tally with every row and every note, its numbers as wide as they come.
TallySheet widestTally()
{
    TallySheet sheet;
    sheet.level = "QV3";
    sheet.tally.ticks = 59 * 60 * 60 + 59 * 60 + 59;
    sheet.tally.bugs = sheet.tally.bugsSprayed = 999;
    sheet.tally.markers = sheet.tally.markersTaken = 99;
    sheet.tally.sprays = 9999;
    sheet.tally.spraysOnBugs = 9999;
    sheet.tally.damage = 999;
    sheet.tally.assisted = true;
    sheet.parSeconds = 59 * 60 + 59;
    sheet.bestTicks = sheet.tally.ticks;
    sheet.newBest = true;
    sheet.campaignTicks = sheet.tally.ticks * 3;
    sheet.newCampaignBest = true;
    return sheet;
}

// The tally takes no key in its first moments: these passes wait them out, then a key takes it away.
std::vector<int> tallyKeys()
{
    std::vector<int> keys(100, kNoKey);
    keys.push_back(kKeySpace);
    return keys;
}

// Every level reached, so that the Levels screen shows its rows and headings.
void reachEveryLevel()
{
    Records records;
    for (const CampaignLevel& level : kCampaign) markReached(records, level.map);
    testing::internal::CaptureStdout();
    writeRecords(records);
    testing::internal::GetCapturedStdout();
}

void showLevels()
{
    Song song(kSongFiles[CallMe]);
    ShowLevels(song);
}

// Files of the levels folder that cannot be played, one of each reason the Levels screen words: no such file (a
// link to nothing), not a regular file, cut short, a value that is not a number, a line of its own unreadable.
// Their names hold no letters, which would be words drawn unmarked.
constexpr int kBrokenFiles = 5;
void writeBrokenLevels()
{
    const std::string folder = levelsFolder();
    std::filesystem::remove_all(folder);
    const std::string fine = TestGrid().ring(1).floorAndCeiling(9, 2).enemy(5, 5, 49).toLevelFile();
    writeTextFile(folder + "/3.txt", "1,2,3,\n");
    writeTextFile(folder + "/4.txt", "x" + fine);
    writeTextFile(folder + "/5.txt", fine + "facing = up\n");
    ASSERT_EQ(::symlink("nowhere.txt", (folder + "/1.txt").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder + "/2.txt").c_str(), 0600), 0);
}

// The Levels screen's rows walked down to the last folder file, each broken file's reason shown in turn.
std::vector<int> brokenLevelsKeys()
{
    std::vector<int> keys(std::size(kCampaign) + kBrokenFiles, kKeyDown);
    keys.push_back(kKeyEscape);
    return keys;
}

// A level the checker finds unfinished for reasons of every length, values among them: a hole in the ring, a
// start content the game does not know, a wall without a texture, a bug walled in.
std::string writeUnfinishedLevel(const std::string& folder)
{
    const std::string path = folder + "/7.txt";
    writeTextFile(path, TestGrid()
                            .ring(1)
                            .floorAndCeiling(9, 2)
                            .wall(0, 5, 0)
                            .enemy(3, 3, 77)
                            .wall(12, 12, 99)
                            .enemy(20, 20, 1)
                            .wall(19, 20, 1)
                            .wall(21, 20, 1)
                            .wall(20, 19, 1)
                            .wall(20, 21, 1)
                            .toLevelFile());
    return path;
}

// The editor: its help, each palette group, a cell painted, and the question before leaving it unsaved.
const std::vector<int> kEditorKeys = {kNoKey,       kKeyH,        kKeyH,     kKeyPageDown, kKeyPageDown, kKeyPageDown,
                                      kKeyPageDown, kKeyPageDown, kKeySpace, kKeyEscape,   kKeyN};

void showEditor(const std::string& path)
{
    EditLevel(path, [](Game&) {});
}

// The screens' texts as they are walked, the settings file and the records the game's own each time.
class ScreenTextsTest : public ::testing::Test {
protected:
    ScreenTextsTest()
    {
        std::ostringstream ignored;
        playerSettings().Load(mDir.path() + "/settings.ini", ignored);
    }
    ~ScreenTextsTest() override
    {
        testOnRedraw({});
        std::filesystem::remove_all(savesFolder());
        std::filesystem::remove(recordsFilePath());
        std::ostringstream ignored;
        playerSettings().Load("", ignored);
    }

    ScreenTestGuard mGuard;
    ScratchDir mDir;
};

class MarkedTextsTest : public ScreenTextsTest {
protected:
    MarkedTextsTest() { testPseudoTranslation(true); }
    ~MarkedTextsTest() override { testPseudoTranslation(false); }

    // Every text the screen drew must be marked. A text laid over several lines is drawn a line at a time, its
    // marks on its first and its last: a line that leaves a mark open goes on in the next.
    static void walk(const char* screen, const std::vector<int>& keys, const std::function<void()>& show)
    {
        std::set<std::string> texts;
        for (const std::vector<DrawnText>& picture : drawnBy(screen, keys, show)) {
            std::string text;
            for (const DrawnText& drawn : picture) {
                text += text.empty() ? drawn.text : " " + drawn.text;
                if (openMarks(text) > 0) continue;
                texts.insert(text);
                text.clear();
            }
            if (!text.empty()) texts.insert(text);
        }
        for (const std::string& text : texts) EXPECT_TRUE(marked(text)) << screen;
    }

    static int openMarks(const std::string& text)
    {
        int depth = 0;
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (text.compare(i, 2, "[[") == 0) ++depth, ++i;
            else if (depth > 0 && text.compare(i, 2, "]]") == 0) --depth, ++i;
        }
        return depth;
    }
};

} // namespace

TEST_F(MarkedTextsTest, TheOptionsScreenDrawsOnlyMarkedTexts)
{
    walk("the options screen", optionsKeys(), ShowOptions);
}

TEST_F(MarkedTextsTest, TheHelpPageDrawsOnlyMarkedTexts)
{
    KeyBindings unbound = defaultKeyBindings();
    unbound[static_cast<int>(Action::Map)] = {0, 0}; // a key's row without a key
    Settings settings;
    settings.keys = unbound;
    playerSettings().Change(settings);
    walk("the help page", {kKeyEscape}, ShowInfo);
}

TEST_F(MarkedTextsTest, TheSavesScreenDrawsOnlyMarkedTexts)
{
    testPseudoTranslation(false); // the save is made as a player makes it
    writeASave();
    testPseudoTranslation(true);
    walk("the saves screen", kSavesKeys, [] { ChooseSaveToLoad({}); });
}

TEST_F(MarkedTextsTest, TheTallyAndLevelsScreensDrawOnlyMarkedTexts)
{
    walk("the tally screen", tallyKeys(), [] { ShowTally(widestTally()); });
    walk("the Levels screen without a level", {kKeyEscape}, showLevels);
    reachEveryLevel();
    walk("the Levels screen", {kKeyDown, kKeyLeft, kKeyEscape}, showLevels);
    writeBrokenLevels();
    walk("the Levels screen with broken files", brokenLevelsKeys(), showLevels);
    std::filesystem::remove_all(levelsFolder());
}

TEST_F(MarkedTextsTest, TheEditorDrawsOnlyMarkedTexts)
{
    const std::string path = writeUnfinishedLevel(mDir.path());
    walk("the editor", kEditorKeys, [&] { showEditor(path); });
}

// Every value of every setting as the options screen shows it, and the usage of --help.
TEST_F(MarkedTextsTest, EverySettingsValueAndTheUsageAreMarked)
{
    for (int i = 0; i < kSettingCount; ++i) {
        const Setting setting = static_cast<Setting>(i);
        Settings settings;
        for (int step = 0; step < 30; ++step, stepSetting(setting, 1, settings))
            EXPECT_TRUE(marked(settingValueText(setting, settings))) << settingDoc(setting).key;
        EXPECT_TRUE(marked(settingLabel(setting)));
        if (settingHint(setting) != nullptr) {
            EXPECT_TRUE(marked(settingHint(setting)));
        }
    }
    EXPECT_TRUE(marked(commandLineUsage()));
}

// The story's captions and the credits' words come from the catalogue as they are typed.
TEST_F(MarkedTextsTest, TheStorysCaptionsAreMarked)
{
    for (int slot = 0; slot < kCutsceneSlots; ++slot) {
        const std::u32string caption = sceneCaption(slot);
        EXPECT_TRUE(caption.empty() || caption.rfind(U"[[", 0) == 0) << "slot " << slot;
    }
}

// Play's captions of speech and of events, the frame counter and the keys the HUD bar names when they are rebound.
TEST_F(GameTest, PlaysCaptionsAndTheHudsWordsAreMarked)
{
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    testPseudoTranslation(true);
    Settings settings;
    settings.captions = CaptionMode::All;
    settings.showFps = true;
    settings.keys[static_cast<int>(Action::Spray)] = {kKeyRCtrl, 0};
    game->UseSettings(settings);
    game->renderer().hudBar().assign(kHudWidth * kHudPreparedHeight, 0xFF203040);
    game->renderer().hudBarWithoutKeys().assign(kHudWidth * kHudPreparedHeight, 0xFF304050);
    placePlayer(10.5, 10.5, -1, 0);
    addEnemy(eWasp, 10.5, 16.5);
    game->CheckShoot();
    game->CheckShoot();
    game->Heard(sounds[TryCatch]);
    addPickup(10.5, 10.5);
    game->CheckPickup();
    std::vector<DrawnText> drawn;
    testKeepDrawnText(&drawn);
    game->DrawUI();
    game->PrintHUD();
    game->renderer().DrawFrameRate();
    testKeepDrawnText(nullptr);
    testPseudoTranslation(false);
    const std::vector<std::string> lines =
        game->captions().lines(world.mPlayer.getPosition(), world.mPlayer.getDirection());
    EXPECT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) EXPECT_TRUE(marked(line));
    EXPECT_GE(drawn.size(), 9u) << "four keys, their four words and the frame counter";
    for (const DrawnText& text : drawn) EXPECT_TRUE(marked(text.text));
}

namespace {

// The board's green, inside its frame, and the options screen's value column (Menu/Options.cpp lays them out so).
constexpr int kBoardLeft = 20, kBoardRight = 780;
constexpr int kScreenRight = 800; // the editor, which is drawn on no board
constexpr int kValueRoom = 752 - 360;

bool overlap(const DrawnText& a, const DrawnText& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool samePicture(const std::vector<DrawnText>& a, const std::vector<DrawnText>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DrawnText& one, const DrawnText& other) {
        return one.text == other.text && one.x == other.x && one.y == other.y;
    });
}

// In each picture, each text on the board, whole (not cut short with "..."), and clear of every other.
void expectInPlace(const char* screen, const Pictures& pictures, int left = kBoardLeft, int right = kBoardRight)
{
    const std::vector<DrawnText>* last = nullptr;
    for (const std::vector<DrawnText>& texts : pictures) {
        if (last != nullptr && samePicture(*last, texts)) continue;
        last = &texts;
        for (size_t i = 0; i < texts.size(); ++i) {
            const DrawnText& text = texts[i];
            EXPECT_TRUE(text.x >= left && text.x + text.width <= right)
                << screen << ": \"" << text.text << "\" from x " << text.x << " to " << text.x + text.width;
            const bool cut = text.text.size() > 3 && text.text.compare(text.text.size() - 3, 3, "...") == 0;
            EXPECT_FALSE(cut) << screen << ": \"" << text.text << "\" is cut short"; // "..." alone: a key waited for
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(overlap(text, texts[j]))
                    << screen << ": \"" << text.text << "\" at (" << text.x << ", " << text.y << ") runs into \""
                    << texts[j].text << "\" at (" << texts[j].x << ", " << texts[j].y << ")";
        }
    }
}

class TextsInPlaceTest : public ScreenTextsTest, public ::testing::WithParamInterface<const char*> {
protected:
    TextsInPlaceTest() { useLanguage(GetParam(), QUORVANE_GAME_DIR); }
    ~TextsInPlaceTest() override { useLanguage(kEnglish); }
};

std::vector<const char*> everyLanguage()
{
    std::vector<const char*> codes;
    for (const GameLanguage& language : kGameLanguages) codes.push_back(language.code);
    return codes;
}

} // namespace

// The options, saves, tally and Levels screens walked as the marks' test walks them, in every language: a row's
// label never runs into its value, a hint never off the board, a heading never over its column's neighbour.
TEST_P(TextsInPlaceTest, EveryScreensTextStandsInItsPlace)
{
    ASSERT_EQ(languageInUse(), GetParam());
    expectInPlace("the options screen", drawnBy("the options screen", optionsKeys(), ShowOptions));
    writeASave();
    expectInPlace("the saves screen", drawnBy("the saves screen", kSavesKeys, [] { ChooseSaveToLoad({}); }));
    expectInPlace("the tally screen", drawnBy("the tally screen", tallyKeys(), [] { ShowTally(widestTally()); }));
    expectInPlace("the Levels screen without a level", drawnBy("the Levels screen", {kKeyEscape}, showLevels));
    reachEveryLevel();
    expectInPlace("the Levels screen", drawnBy("the Levels screen", {kKeyDown, kKeyLeft, kKeyEscape}, showLevels));
    writeBrokenLevels();
    expectInPlace("the Levels screen with broken files", drawnBy("the Levels screen", brokenLevelsKeys(), showLevels));
    std::filesystem::remove_all(levelsFolder());
    const std::string path = writeUnfinishedLevel(mDir.path());
    expectInPlace("the editor", drawnBy("the editor", kEditorKeys, [&] { showEditor(path); }), 0, kScreenRight);
}

// Every value of every setting, and every label, in the room the options screen gives it.
TEST_P(TextsInPlaceTest, EverySettingsValueFitsItsColumn)
{
    for (int i = 0; i < kSettingCount; ++i) {
        const Setting setting = static_cast<Setting>(i);
        Settings settings;
        for (int step = 0; step < 30; ++step, stepSetting(setting, 1, settings)) {
            const std::string value = settingValueText(setting, settings);
            EXPECT_LE(textWidth(value, kBoardTextScale), kValueRoom) << settingDoc(setting).key << ": " << value;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextsInPlaceTest, ::testing::ValuesIn(everyLanguage()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
