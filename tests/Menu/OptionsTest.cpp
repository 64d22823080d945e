#include "Menu/Options.h"

#include "Cutscene/StoryFixtures.h"
#include "Settings/Settings.h"
#include "Menu/Menu.h"
#include "Support/TestSupport.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// Rows of the screen, from the top: the settings, then the keys of every action in the order of Action.
constexpr int kMusicRow = 5;
constexpr int kEffectsRow = 6;
constexpr int kFirstKeyRow = 11;
// The music row's place, its value's left and right halves; the Back button.
constexpr int kMusicRowY = 102 + kMusicRow * 19 + 5;
constexpr int kValueLeftX = 400, kValueRightX = 700;
constexpr int kBackX = 550, kBackY = 560;

class OptionsTest : public ::testing::Test {
protected:
    OptionsTest() : mDisplay(displaySettings())
    {
        std::ostringstream ignored;
        playerSettings().Load(mDir.path() + "/config/settings.ini", ignored);
        applyVolumes(kMaxVolume, kMaxVolume);
    }
    ~OptionsTest() override
    {
        std::ostringstream ignored;
        playerSettings().Load("", ignored);
        setDisplay(mDisplay);
        applyVolumes(kMaxVolume, kMaxVolume);
    }

    // Runs the screen with these key presses queued at its first redraw and script(pass) at every redraw.
    int run(const std::vector<int>& keys, const std::function<void(int)>& script = {})
    {
        int pass = 0;
        testOnRedraw([&] {
            ++pass;
            if (pass == 1)
                for (const int key : keys) testPushKeyPress(key);
            if (script) script(pass);
            ASSERT_LT(pass, 500) << "the screen never closed";
            if (pass >= 500) testPushQuit();
        });
        testing::internal::CaptureStdout();
        ShowOptions();
        mOut = testing::internal::GetCapturedStdout();
        testOnRedraw({});
        return pass;
    }

    static std::vector<int> down(int rows) { return std::vector<int>(static_cast<size_t>(rows), kKeyDown); }

    static std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    std::string savedFile() const
    {
        std::ifstream in(mDir.path() + "/config/settings.ini");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const DisplaySettings mDisplay; // the tests' window, whatever a test chooses
    ScreenTestGuard mGuard;
    ScratchDir mDir;
    std::string mOut;
};

} // namespace

// Arrows choose a row and change its value at once (the mixer's volume while the screen is open); leaving saves.
TEST_F(OptionsTest, ArrowsChangeAValueAtOnceAndLeavingSavesIt)
{
    int musicVolumeSeen = -1;
    run(join(down(kMusicRow), {kKeyLeft, kKeyLeft, kKeyDown, kKeyRight, kKeyEscape}), [&](int pass) {
        if (pass == 4 + kMusicRow) musicVolumeSeen = Mix_VolumeMusic(-1);
    });
    EXPECT_EQ(playerSettings().current().musicVolume, 90);
    EXPECT_EQ(playerSettings().current().effectsVolume, 100) << "no louder than 100";
    EXPECT_EQ(musicVolumeSeen, 115) << "90% of the mixer's 128, in force before the screen closes";
    EXPECT_EQ(Mix_VolumeMusic(-1), 115);
    const SettingsText saved = parseSettings(savedFile());
    EXPECT_EQ(saved.settings.musicVolume, 90);
    EXPECT_TRUE(saved.problems.empty());
}

// Enter waits for a key and binds it; Esc cancels the wait only; a key of another action moves over, and that
// action keeps its other key.
TEST_F(OptionsTest, RebindingWaitsForTheNextKey)
{
    const std::vector<int> keys = join(down(kFirstKeyRow), {
                                                               kKeyReturn,
                                                               kKeyI, // forward: I, Up
                                                               kKeyReturn,
                                                               kKeyEscape, // a wait cancelled
                                                               kKeyRight,
                                                               kKeyReturn,
                                                               kKeyS, // forward: I, S
                                                               kKeyEscape,
                                                           });
    run(keys);
    const KeyBindings& bound = playerSettings().current().keys;
    EXPECT_EQ(keysText(bound, Action::Forward), "I, S");
    EXPECT_EQ(keysText(bound, Action::Back), "Down");
    EXPECT_EQ(parseSettings(savedFile()).settings.keys, bound);
}

// Up from the first row reaches Back, then Defaults, which restores everything.
TEST_F(OptionsTest, DefaultsRestoresEverything)
{
    run(join(down(kFirstKeyRow + 1), {kKeyDelete, kKeyEscape}));
    EXPECT_EQ(keysText(playerSettings().current().keys, Action::Back), "Down") << "S cleared from back";
    // From the effects row, eight rows up wraps through the top to Defaults.
    run(join(down(kEffectsRow),
             {kKeyLeft, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyReturn, kKeyEscape}));
    EXPECT_TRUE(playerSettings().current() == Settings());
}

// The mouse: a click on a value's left half steps it down, on its right half up; Back leaves.
TEST_F(OptionsTest, ClicksChangeValuesAndBackLeaves)
{
    run({}, [](int pass) {
        if (pass == 2) testPushMouseRelease(kValueLeftX, kMusicRowY);
        if (pass == 3) testPushMouseRelease(kValueLeftX, kMusicRowY);
        if (pass == 4) testPushMouseRelease(kValueRightX, kMusicRowY);
        if (pass == 5) testPushMouseRelease(kBackX, kBackY);
    });
    EXPECT_EQ(playerSettings().current().musicVolume, 95);
}

// O on the title opens the screen; Esc returns to the title, which stays open.
TEST_F(OptionsTest, OpensFromTheTitleByItsKey)
{
    writePng(kOptionsPageFile, 800, 600, [](int, int) { return 0xFF123456u; });
    bool sawOptions = false;
    int pass = 0;
    testOnRedraw([&] {
        ++pass;
        if (pass == 1) testPushKeyPress(kKeyO);
        if (!sawOptions && readPixel(5, 300) == ColorRGB(0x12, 0x34, 0x56)) {
            sawOptions = true;
            testPushKeyPress(kKeyEscape);
        } else if (sawOptions && pass > 20) {
            testPushQuit();
        }
    });
    testing::internal::CaptureStdout();
    DisplayMenu();
    testing::internal::GetCapturedStdout();
    testOnRedraw({});
    testClearEvents();
    EXPECT_TRUE(sawOptions);
}
