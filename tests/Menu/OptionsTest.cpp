#include "Menu/Options.h"

#include "Cutscene/StoryFixtures.h"
#include "Settings/Settings.h"
#include "Menu/Menu.h"
#include "Platform/Text.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// The screen opens on the first line of its first section (the display mode). Lines of a section, from the top:
// the sections' names, its settings, the keys (under Controls), Defaults and Back; 19 pixels apart from y = 134.
constexpr int kFirstRowY = 134, kRowPitch = 19;
constexpr int kValueLeftX = 400, kValueRightX = 700;
constexpr int kBackX = 550, kBackY = 560;
constexpr int kTabsY = 110;
constexpr int kControlsSection = 2;
constexpr int kFirstKeyDown = 2; // from the first line of the controls: its two settings

// The sections the screen shows, those with something in them, in their order.
std::vector<SettingSection> shownSections()
{
    std::vector<SettingSection> shown;
    for (int i = 0; i < kSectionCount; ++i) {
        const SettingSection section = static_cast<SettingSection>(i);
        bool any = section == SettingSection::Controls; // the keys
        for (int j = 0; j < kSettingCount; ++j) any = any || sectionOf(static_cast<Setting>(j)) == section;
        if (any) shown.push_back(section);
    }
    return shown;
}

std::vector<Setting> settingsOf(SettingSection section)
{
    std::vector<Setting> settings;
    for (int i = 0; i < kSettingCount; ++i)
        if (sectionOf(static_cast<Setting>(i)) == section) settings.push_back(static_cast<Setting>(i));
    return settings;
}

// The middle of the name of the index-th section shown: letters of scale 2 from x = 56, 22 pixels apart.
int tabMiddleX(size_t index)
{
    const auto width = [](SettingSection section) { return textWidth(sectionName(section), 2); };
    int x = 56;
    for (size_t i = 0; i < index; ++i) x += width(shownSections()[i]) + 22;
    return x + width(shownSections()[index]) / 2;
}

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
            if (pass >= 500) testPushQuit();
            ASSERT_LT(pass, 500) << "the screen never closed";
        });
        testing::internal::CaptureStdout();
        ShowOptions();
        mOut = testing::internal::GetCapturedStdout();
        testOnRedraw({});
        return pass;
    }

    static std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
    {
        for (const int key : b) a.push_back(key);
        return a;
    }

    // The keys that take the highlight from where the screen opens to the keys of an action.
    static std::vector<int> toKeysOf(Action action)
    {
        std::vector<int> keys(kControlsSection, kKeyPageDown);
        for (int i = 0; i < kFirstKeyDown + static_cast<int>(action); ++i) keys.push_back(kKeyDown);
        return keys;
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
    run({kKeyPageDown, kKeyLeft, kKeyLeft, kKeyDown, kKeyRight, kKeyEscape}, [&](int pass) {
        if (pass == 5) musicVolumeSeen = Mix_VolumeMusic(-1);
    });
    EXPECT_EQ(playerSettings().current().musicVolume, 90);
    EXPECT_EQ(playerSettings().current().effectsVolume, 100) << "no louder than 100";
    EXPECT_EQ(musicVolumeSeen, 115) << "90% of the mixer's 128, in force before the screen closes";
    EXPECT_EQ(Mix_VolumeMusic(-1), 115);
    const SettingsText saved = parseSettings(savedFile());
    EXPECT_EQ(saved.settings.musicVolume, 90);
    EXPECT_TRUE(saved.problems.empty());
}

// Every setting is reached in its section, by the keys (Page Down to the section, Down to the line, Right or Left)
// and by clicks (its section's name, then the value's right or left half), and the change is in the saved file.
TEST_F(OptionsTest, EverySettingIsReachedAndChangedInItsSection)
{
    for (int i = 0; i < kSettingCount; ++i) {
        const Setting setting = static_cast<Setting>(i);
        const std::vector<SettingSection> shown = shownSections();
        const int section =
            static_cast<int>(std::find(shown.begin(), shown.end(), sectionOf(setting)) - shown.begin());
        const std::vector<Setting> lines = settingsOf(sectionOf(setting));
        const int line = static_cast<int>(std::find(lines.begin(), lines.end(), setting) - lines.begin());
        // A value at the top of its range is stepped down instead.
        Settings up;
        stepSetting(setting, 1, up);
        const bool upChanges = settingValueText(setting, up) != settingValueText(setting, Settings());
        const std::string expected = settingValueText(
            setting, upChanges ? up : [&] {
                Settings down;
                stepSetting(setting, -1, down);
                return down;
            }());
        for (const bool byKeys : {true, false}) {
            std::ostringstream ignored;
            playerSettings().Load(mDir.path() + "/config/settings.ini", ignored);
            playerSettings().Change(Settings());
            std::filesystem::remove(mDir.path() + "/config/settings.ini");
            if (byKeys) {
                std::vector<int> keys(static_cast<size_t>(section), kKeyPageDown);
                keys.insert(keys.end(), static_cast<size_t>(line), kKeyDown);
                keys.insert(keys.end(), {upChanges ? kKeyRight : kKeyLeft, kKeyEscape});
                run(keys);
            } else {
                const int y = kFirstRowY + line * kRowPitch + 5;
                run({}, [&](int pass) {
                    // Where the screen shows them: the resolution changed, it is drawn at the screen's pixels.
                    const auto release = [](int x, int y) {
                        testPushMouseRelease(layoutToPicture(x), layoutToPicture(y));
                    };
                    if (pass == 2) release(tabMiddleX(section), kTabsY);
                    if (pass == 3) release(upChanges ? kValueRightX : kValueLeftX, y);
                    if (pass == 4) release(kBackX, kBackY);
                });
            }
            const std::string how = std::string(settingLabel(setting)) + (byKeys ? " by keys" : " by clicks");
            EXPECT_EQ(settingValueText(setting, playerSettings().current()), expected) << how;
            EXPECT_EQ(settingValueText(setting, parseSettings(savedFile()).settings), expected) << how;
        }
    }
}

// The sections go round by Left and Right on their names and by Page Up and Page Down (a controller's shoulders)
// from anywhere; Up from a section's first line reaches the names.
TEST_F(OptionsTest, SectionsGoRound)
{
    // Page Up from the first section is the last, Page Down the first again and then the second; up to the names,
    // Left to the first and round to the last, Right round to the first; down to the display mode, a window.
    run({kKeyPageUp, kKeyPageDown, kKeyPageDown, kKeyUp, kKeyLeft, kKeyLeft, kKeyRight, kKeyDown, kKeyRight,
         kKeyEscape});
    EXPECT_FALSE(playerSettings().current().display.fullscreen);
    EXPECT_EQ(playerSettings().current().musicVolume, 100);
}

// Enter waits for a key and binds it; Esc cancels the wait only; a key of another action moves over, and that
// action keeps its other key.
TEST_F(OptionsTest, RebindingWaitsForTheNextKey)
{
    run(join(toKeysOf(Action::Forward), {
                                            kKeyReturn,
                                            kKeyI, // forward: I, Up
                                            kKeyReturn,
                                            kKeyEscape, // a wait cancelled
                                            kKeyRight,
                                            kKeyReturn,
                                            kKeyS, // forward: I, S
                                            kKeyEscape,
                                        }));
    const KeyBindings& bound = playerSettings().current().keys;
    EXPECT_EQ(keysText(bound, Action::Forward), "I, S");
    EXPECT_EQ(keysText(bound, Action::Back), "Down");
    EXPECT_EQ(parseSettings(savedFile()).settings.keys, bound);
}

// Delete clears a key; up from the first line past the sections' names reaches Back, then Defaults, which
// restores everything.
TEST_F(OptionsTest, DefaultsRestoresEverything)
{
    run(join(toKeysOf(Action::Back), {kKeyDelete, kKeyEscape}));
    EXPECT_EQ(keysText(playerSettings().current().keys, Action::Back), "Down") << "S cleared from back";
    run({kKeyPageDown, kKeyLeft, kKeyUp, kKeyUp, kKeyUp, kKeyReturn, kKeyEscape});
    EXPECT_TRUE(playerSettings().current() == Settings());
}

// The mouse: a click on a value's left half steps it down, on its right half up; Back leaves.
TEST_F(OptionsTest, ClicksChangeValuesAndBackLeaves)
{
    const int musicY = kFirstRowY + 5;
    run({}, [&](int pass) {
        if (pass == 2) testPushMouseRelease(tabMiddleX(1), kTabsY);
        if (pass == 3) testPushMouseRelease(kValueLeftX, musicY);
        if (pass == 4) testPushMouseRelease(kValueLeftX, musicY);
        if (pass == 5) testPushMouseRelease(kValueRightX, musicY);
        if (pass == 6) testPushMouseRelease(kBackX, kBackY);
    });
    EXPECT_EQ(playerSettings().current().musicVolume, 95);
}

// The highlight follows the pointer when the player moves it, not when the window changes under a pointer at rest
// (moved, or resized as here): the arrows then change the line the player chose, not the one now under the
// pointer.
TEST_F(OptionsTest, AWindowChangingUnderAPointerAtRestLeavesTheHighlight)
{
    const int effectsY = kFirstRowY + kRowPitch + 7; // the second line of Sound: effects
    // The window's height that puts the pointer, still at the same place in it, on the first line: music.
    const int musicY = kFirstRowY + 6;
    const int height = (effectsY * 600 + musicY / 2) / musicY;
    run({kKeyPageDown}, [&](int pass) {
        if (pass == 3) testMovePointer(300, effectsY);
        if (pass == 5) testResizeWindow(height * 4 / 3, height);
        if (pass == 7) testPushKeyPress(kKeyLeft);
        if (pass == 9) testPushKeyPress(kKeyEscape);
    });
    testResizeWindow(w, h);
    EXPECT_EQ(playerSettings().current().effectsVolume, 95);
    EXPECT_EQ(playerSettings().current().musicVolume, 100);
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
