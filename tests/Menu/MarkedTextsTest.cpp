// In the pseudo-language every marked text stands between "[[" and "]]": a word that a screen draws outside them
// was never marked, and would stay English in every language. The screens are walked as a player walks them and
// every text they draw is looked at; the settings' values, play's captions and the story's are asked for directly.
#include "Cutscene/Cutscene.h"
#include "Cutscene/StoryFixtures.h"
#include "Game/GameFixture.h"
#include "HelperClasses/Languages.h"
#include "HelperClasses/Translate.h"
#include "Menu/Campaign.h"
#include "Menu/CommandLine.h"
#include "Menu/Menu.h"
#include "Menu/Options.h"
#include "Menu/SaveSlots.h"
#include "Platform/Files.h"
#include "Platform/Text.h"
#include "Platform/quickcg_test_hooks.h"
#include "Settings/Settings.h"
#include "Support/SaveSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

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

class MarkedTextsTest : public ::testing::Test {
protected:
    MarkedTextsTest()
    {
        std::ostringstream ignored;
        playerSettings().Load(mDir.path() + "/settings.ini", ignored);
        testPseudoTranslation(true);
        testKeepDrawnText(&mDrawn);
    }
    ~MarkedTextsTest() override
    {
        testKeepDrawnText(nullptr);
        testPseudoTranslation(false);
        testOnRedraw({});
        std::ostringstream ignored;
        playerSettings().Load("", ignored);
    }

    // Runs a screen with these keys, one a pass from its first picture on; every text it drew must be marked.
    void walk(const char* screen, const std::vector<int>& keys, const std::function<void()>& show)
    {
        int pass = 0;
        testOnRedraw([&] {
            if (pass < static_cast<int>(keys.size())) testPushKeyPress(keys[static_cast<size_t>(pass)]);
            if (++pass > 400) testPushQuit();
        });
        mDrawn.clear();
        testing::internal::CaptureStdout();
        show();
        testing::internal::GetCapturedStdout();
        testOnRedraw({});
        EXPECT_GT(pass, static_cast<int>(keys.size())) << screen << ": the screen left before its keys were pressed";
        EXPECT_FALSE(mDrawn.empty()) << screen;
        for (const std::string& text : std::set<std::string>(mDrawn.begin(), mDrawn.end()))
            EXPECT_TRUE(marked(text)) << screen;
    }

    ScreenTestGuard mGuard;
    ScratchDir mDir;
    std::vector<std::string> mDrawn;
};

} // namespace

// Every row of every section, a key waited for and cancelled, and each hint they bring.
TEST_F(MarkedTextsTest, TheOptionsScreenDrawsOnlyMarkedTexts)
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
    walk("the options screen", keys, ShowOptions);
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

// Empty slots, one that holds a save and shows its details, and the warnings and questions of Enter and Delete.
TEST_F(MarkedTextsTest, TheSavesScreenDrawsOnlyMarkedTexts)
{
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(QUORVANE_GAME_DIR);
    std::filesystem::remove_all(savesFolder());
    std::string failure;
    testPseudoTranslation(false); // the save is made as a player makes it
    const std::string text = saveText(saveOfShippedDemo("QV1", 300), failure);
    testPseudoTranslation(true);
    ASSERT_FALSE(text.empty()) << failure;
    ASSERT_TRUE(writeFileAtomically(saveSlotPath({SaveSlotKind::Own, 1}), text, failure)) << failure;
    walk("the saves screen",
         {kKeyDelete, kKeyEscape, kKeyDown, kKeyReturn, kKeyDelete, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown,
          kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEscape},
         [] { ChooseSaveToLoad({}); });
    std::filesystem::remove_all(savesFolder());
    std::filesystem::current_path(before);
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
        if (settingHint(setting) != nullptr) EXPECT_TRUE(marked(settingHint(setting)));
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
    std::vector<std::string> drawn;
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
    for (const std::string& text : drawn) EXPECT_TRUE(marked(text));
}
