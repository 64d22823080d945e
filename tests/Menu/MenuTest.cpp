#include "Menu/Menu.h"

#include "Cutscene/StoryFixtures.h"
#include "Settings/Settings.h"
#include "HelperClasses/HelperFunctions.h"
#include "Platform/Text.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

const ColorRGB kStartColor(200, 40, 40);
const ColorRGB kInfoColor(40, 200, 40);
const ColorRGB kExitColor(40, 40, 200);
const ColorRGB kResumeColor(220, 220, 60);
const ColorRGB kHelpColor(30, 90, 150);
// Places inside each button (the strict edges excluded) and one on none of them.
constexpr int kStartX = 170, kInfoX = 400, kExitX = 620, kButtonsY = 440;
constexpr int kResumeX = 400, kResumeY = 515;
constexpr int kNowhereX = 10, kNowhereY = 10;

void writeFlatPng(const std::string& path, int width, int height, const ColorRGB& color)
{
    writePng(path, width, height, [&](int, int) { return 0xFF000000u | RGBtoINT(color); });
}

void writeButtons()
{
    writeFlatPng(kStartButtonFile, 200, 80, kStartColor);
    writeFlatPng(kInfoButtonFile, 200, 80, kInfoColor);
    writeFlatPng(kExitButtonFile, 200, 80, kExitColor);
    writeFlatPng(kResumeButtonFile, 200, 80, kResumeColor);
}

ColorRGB dimmed(const ColorRGB& color)
{
    return ColorRGB(color.r / 2, color.g / 2, color.b / 2);
}

// Runs a screen with script(pass) called at every redraw (pass counts from 1) and returns what it printed.
std::string runScreen(void (*screenFunction)(), const std::function<void(int)>& script)
{
    int pass = 0;
    testOnRedraw([&] { script(++pass); });
    testing::internal::CaptureStdout();
    screenFunction();
    testOnRedraw({});
    return testing::internal::GetCapturedStdout();
}

int countLines(const std::string& out, const std::string& prefix)
{
    return static_cast<int>(linesStartingWith(out, {prefix}).size());
}

// The title screen takes clicks on release only, ignores Escape, and leaves only through Exit.
TEST(TitleScreenTest, LeavesOnlyThroughExit)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    writeButtons();
    int lastPass = 0;
    const std::string out = runScreen(DisplayMenu, [&](int pass) {
        lastPass = pass;
        testHoldKey(kKeyEscape, pass < 10);
        if (pass == 2) {
            testPushMousePress(kInfoX, kButtonsY);
        }
        if (pass == 3) testPushMouseRelease(kNowhereX, kNowhereY);
        if (pass == 20) testPushMouseRelease(kExitX, kButtonsY);
    });
    EXPECT_EQ(lastPass, 21) << "the title screen ends in the pass that takes the Exit release";
    EXPECT_EQ(countLines(out, "loading failed"), 0) << "a press over Info released elsewhere opens nothing";
    EXPECT_EQ(countLines(out, "Button image loaded"), 3);
    EXPECT_EQ(countLines(out, "Logo Not Loaded"), 1);
}

// A click is acted on once: back from the help screen, with the pointer still over Info and no new event, the
// title screen does not open it again.
TEST(TitleScreenTest, ActsOnAClickOnce)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    int titlePasses = 0;
    bool wasInHelp = false;
    const std::string out = runScreen(DisplayMenu, [&](int pass) {
        const bool inHelp = readPixel(kNowhereX, kNowhereY) == RGB_Black;
        if (pass == 1) testPushMouseRelease(kInfoX, kButtonsY);
        if (inHelp && !wasInHelp) testPushKeyPress(kKeyEscape);
        wasInHelp = inHelp;
        if (!inHelp && pass > 1 && ++titlePasses == 20) testPushMouseRelease(kExitX, kButtonsY);
    });
    EXPECT_EQ(countLines(out, "loading failed"), 1) << out;
}

TEST(TitleScreenTest, ClosingTheWindowLeavesLikeExit)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    int lastPass = 0;
    runScreen(DisplayMenu, [&](int pass) {
        lastPass = pass;
        if (pass == 3) testPushQuit();
    });
    EXPECT_EQ(lastPass, 4);
}

// The title picture is enlarged by whole factors, each direction on its own; one larger than the screen is
// refused. Without it the screen shows a plain background.
// On the help page opened from the title, closing the window leaves the title as Exit does (the program's status
// is then 0): on the page, and during the second it stays after Resume, which the request cuts short.
TEST(HelpScreenTest, ClosingTheWindowOpenedFromTheTitleLeavesLikeExit)
{
    for (const bool duringResume : {false, true}) {
        ScreenTestGuard guard;
        ScratchDir dir;
        writeButtons();
        int helpPasses = 0;
        unsigned long resumeTakenAt = 0;
        runScreen(DisplayMenu, [&](int pass) {
            if (pass == 1) testPushMouseRelease(kInfoX, kButtonsY);
            if (readPixel(kNowhereX, kNowhereY) != RGB_Black) return; // the title, not the help page
            ++helpPasses;
            if (helpPasses == 2 && !duringResume) testPushQuit();
            if (helpPasses == 2 && duringResume) testPushMouseRelease(kResumeX, kResumeY);
            if (helpPasses == 3) { // the click is taken, the wait comes next
                resumeTakenAt = getTicks();
                testCloseAt(resumeTakenAt + 300);
            }
        });
        if (!duringResume) {
            EXPECT_EQ(helpPasses, 3) << "the pass that takes the request is the last";
        } else {
            EXPECT_GT(helpPasses, 10) << "the page is drawn on through the second after Resume";
            EXPECT_GE(getTicks() - resumeTakenAt, 300u);
            EXPECT_LT(getTicks() - resumeTakenAt, 1000u) << "the second after Resume, cut short";
        }
    }
}

TEST(TitleScreenTest, ScalesTheTitlePictureOrShowsAPlainBackground)
{
    struct TitleCase {
        int width, height; // 0 x 0: no picture
        std::string report;
        ColorRGB topLeft, bottomRight, farRight;
    };
    const ColorRGB red(250, 0, 0), blue(0, 0, 250), grey(77, 77, 77);
    const ColorRGB plain = [] {
        ScreenTestGuard guard;
        ScratchDir dir;
        runScreen(DisplayMenu, [](int pass) {
            if (pass == 1) testPushMouseRelease(kExitX, kButtonsY);
        });
        return readPixel(kNowhereX, kNowhereY);
    }();
    const TitleCase cases[] = {
        {800, 600, "Logo Loaded", red, blue, blue},
        {400, 300, "Logo Loaded", red, blue, blue},
        {300, 300, "Logo Loaded", red, blue, grey}, // 600 x 600 covered, the rest left as it was
        {801, 600, "Textures/quorvane.png: 801x600 pixels, expected at most 800x600\nLogo Not Loaded", plain, plain,
         plain},
        {0, 0, "Logo Not Loaded", plain, plain, plain},
    };
    EXPECT_NE(plain, RGB_Black);
    EXPECT_NE(plain, grey);
    for (const TitleCase& c : cases) {
        ScreenTestGuard guard;
        ScratchDir dir;
        cls(grey);
        if (c.width > 0) {
            writePng(kTitleImageFile, c.width, c.height,
                     [&](int x, int) { return 0xFF000000u | RGBtoINT(x < c.width / 2 ? red : blue); });
        }
        const std::string out = runScreen(DisplayMenu, [](int pass) {
            if (pass == 1) testPushMouseRelease(kExitX, kButtonsY);
        });
        EXPECT_NE(out.find(c.report + "\n"), std::string::npos) << c.width << "x" << c.height << ": " << out;
        EXPECT_EQ(readPixel(0, 0), c.topLeft) << c.width << "x" << c.height;
        EXPECT_EQ(readPixel(599, 599), c.bottomRight) << c.width << "x" << c.height;
        EXPECT_EQ(readPixel(700, 300), c.farRight) << c.width << "x" << c.height;
    }
}

TEST(TitleScreenTest, DimsTheButtonUnderThePointer)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    writeButtons();
    std::vector<ColorRGB> seen;
    runScreen(DisplayMenu, [&](int pass) {
        if (pass == 1) testMovePointer(kStartX, kButtonsY);
        if (pass == 2) {
            seen = {readPixel(kStartX, kButtonsY), readPixel(kInfoX, kButtonsY), readPixel(kExitX, kButtonsY)};
            testPushMouseRelease(kExitX, kButtonsY);
        }
    });
    EXPECT_EQ(seen, (std::vector<ColorRGB>{dimmed(kStartColor), kInfoColor, kExitColor}));
}

// The title song is asked for when the screen opens and again when a screen opened from it returns; a song
// that cannot be loaded is reported at those moments only, never on every pass.
TEST(TitleScreenTest, AsksForItsSongOnOpeningAndOnReturningOnly)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    const std::string out = runScreen(DisplayMenu, [](int pass) {
        if (pass == 5) testPushMouseRelease(kInfoX, kButtonsY);
        if (pass == 10) testPushKeyPress(kKeyEscape); // leaves the help screen
        if (pass == 100) testPushMouseRelease(kExitX, kButtonsY);
    });
    EXPECT_EQ(countLines(out, "Music/CallMe8bit.wav: "), 2) << out;
}

TEST(TitleScreenTest, PlaysItsSong)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    writeSilentWav("Music/CallMe8bit.wav", 500);
    bool playing = false;
    runScreen(DisplayMenu, [&](int pass) {
        if (pass == 3) {
            waitForSoundStarts();
            playing = Mix_PlayingMusic() != 0;
            testPushMouseRelease(kExitX, kButtonsY);
        }
    });
    EXPECT_TRUE(playing);
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "the song is freed when the title screen ends";
}

// Info opens the help screen from the title; Resume closes it a second later, and the title screen goes on with
// the pass that saw the click, whose position lies on neither Start nor Exit. The click is taken at the help
// screen's next pass, a sixtieth of a second at most after it was made.
TEST(HelpScreenTest, OpensFromTheTitleAndResumeClosesItAfterASecond)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    writeButtons();
    writeFlatPng(kHelpPageFile, 800, 600, kHelpColor);
    unsigned long resumedAt = 0;
    unsigned long backAt = 0;
    ColorRGB helpPixel, resumeHovered;
    int helpPasses = 0;
    const std::string out = runScreen(DisplayMenu, [&](int pass) {
        const ColorRGB corner = readPixel(kNowhereX, kNowhereY);
        const bool inHelp = helpPasses > 0;
        if (pass == 1) testPushMouseRelease(kInfoX, kButtonsY);
        if (!inHelp && corner == kHelpColor) {
            helpPasses = 1;
            helpPixel = corner;
            testMovePointer(kResumeX, kResumeY);
        } else if (inHelp && resumedAt == 0 && ++helpPasses == 3) {
            // The help screen hovers with the position it read in the pass before.
            resumeHovered = readPixel(kResumeX, kResumeY);
            testPushMouseRelease(kResumeX, kResumeY);
            resumedAt = getTicks();
        } else if (inHelp && backAt == 0 && corner != kHelpColor) {
            backAt = getTicks();
            testPushMouseRelease(kExitX, kButtonsY);
        }
    });
    EXPECT_EQ(helpPixel, kHelpColor);
    EXPECT_EQ(resumeHovered, dimmed(kResumeColor));
    EXPECT_GE(backAt - resumedAt, 1000u);
    EXPECT_LE(backAt - resumedAt, 1000u + 17u + 10u);
    EXPECT_EQ(countLines(out, "loading failed"), 0);
}

// A click counts where the button was released, though the pointer has moved on by the time the screen takes the
// release (a player who clicks and moves at once while the screen is busy). A click lost that way is made again
// with the pointer kept there, so that a failing screen still ends.
TEST(ScreenClickTest, AClickCountsWhereTheButtonWasReleased)
{
    struct ClickCase {
        const char* what;
        void (*screenFunction)();
        int x, y;
        int lastPass; // the help page stays a second after Resume, 60 passes
    };
    const ClickCase cases[] = {
        {"Exit on the title screen", DisplayMenu, kExitX, kButtonsY, 3},
        {"Resume on the help screen", ShowInfo, kResumeX, kResumeY, 3 + 61},
    };
    for (const ClickCase& c : cases) {
        ScreenTestGuard guard;
        ScratchDir dir;
        writeButtons();
        int lastPass = 0;
        runScreen(c.screenFunction, [&](int pass) {
            lastPass = pass;
            if (pass == 2) {
                testPushMouseRelease(c.x, c.y);
                testMovePointer(kNowhereX, kNowhereY);
            }
            if (pass == 50) testPushMouseRelease(c.x, c.y);
        });
        EXPECT_LE(lastPass, c.lastPass) << c.what;
    }
}

// Escape closes the help screen at once. Without its page (missing or of the wrong size) the screen is
// black, and Resume still works where it belongs.
TEST(HelpScreenTest, EscapeClosesItAndAMissingPageShowsBlack)
{
    struct HelpCase {
        int width, height; // 0 x 0: no page
        bool escape;
        std::string report;
        ColorRGB page;
    };
    const HelpCase cases[] = {
        {800, 600, true, "", kHelpColor},
        {0, 0, true, "loading failed\n", RGB_Black},
        {0, 0, false, "loading failed\n", RGB_Black},
        {800, 400, false, "Textures/UI/HelpMenu.png: 800x400 pixels, expected 800x600\nloading failed\n", RGB_Black},
    };
    for (const HelpCase& c : cases) {
        ScreenTestGuard guard;
        ScratchDir dir;
        cls(ColorRGB(99, 99, 99));
        if (c.width > 0) writeFlatPng(kHelpPageFile, c.width, c.height, kHelpColor);
        int lastPass = 0;
        const unsigned long start = getTicks();
        const std::string out = runScreen(ShowInfo, [&](int pass) {
            lastPass = pass;
            if (pass == 1) testMovePointer(kResumeX, kResumeY);
            if (pass == 2) {
                if (c.escape) testPushKeyPress(kKeyEscape);
                else testPushMouseRelease(kResumeX, kResumeY);
            }
        });
        EXPECT_EQ(out, c.report) << c.width;
        EXPECT_EQ(readPixel(kNowhereX, kNowhereY), c.page) << c.width;
        if (c.escape) EXPECT_EQ(lastPass, 3) << c.width << ": the press is taken in the next pass";
        else EXPECT_GT(lastPass, 50) << c.width << ": the page is drawn on through the second after Resume";
        if (c.escape) EXPECT_LT(getTicks() - start, 100u) << c.width;
        else EXPECT_GE(getTicks() - start, 1000u) << c.width;
    }
}

// The page shows the keys as bound now, written by the game over its picture: a key bound in Options appears
// where the action's first key is written, and the key it replaced is gone from there.
TEST(HelpScreenTest, ShowsTheKeysAsBoundNow)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    writeFlatPng(kHelpPageFile, 800, 600, kHelpColor);
    constexpr int kKeyX = 370, kForwardY = 152, kScale = 2; // where the first action's keys are written
    constexpr int kRowHeight = 14;                          // the capitals of the first row, above the next row's
    // Whether the first action's keys read as the text: the same pixels as that text written on the page there.
    const auto keysShown = [](const std::string& text) {
        std::vector<ColorRGB> shown, written;
        for (int y = kForwardY; y < kForwardY + kRowHeight; ++y)
            for (int x = kKeyX; x < 800; ++x) shown.push_back(readPixel(x, y));
        fillRect(kKeyX, kForwardY, 800 - kKeyX, kRowHeight, kHelpColor);
        drawText(text, kKeyX, kForwardY, ColorRGB(243, 211, 107), kScale);
        for (int y = kForwardY; y < kForwardY + kRowHeight; ++y)
            for (int x = kKeyX; x < 800; ++x) written.push_back(readPixel(x, y));
        return shown == written;
    };
    std::ostringstream ignored;
    playerSettings().Load("", ignored);
    bool wAtFirst = false;
    runScreen(ShowInfo, [&](int pass) {
        if (pass == 1) {
            wAtFirst = keysShown(keysText(defaultKeyBindings(), Action::Forward));
            testPushKeyPress(kKeyEscape);
        }
    });
    EXPECT_TRUE(wAtFirst);

    Settings settings;
    ASSERT_TRUE(bindKey(settings.keys, Action::Forward, 0, kKeyI));
    playerSettings().Change(settings);
    testReleaseAllKeys();
    bool iAtFirst = false, wStill = true;
    runScreen(ShowInfo, [&](int pass) {
        if (pass == 1) {
            iAtFirst = keysShown(keysText(settings.keys, Action::Forward));
            wStill = keysShown(keysText(defaultKeyBindings(), Action::Forward));
            testPushKeyPress(kKeyEscape);
        }
    });
    EXPECT_TRUE(iAtFirst);
    EXPECT_FALSE(wStill);
    playerSettings().Load("", ignored);
}

} // namespace

// Without a mouse: the arrows frame a button and Return clicks it, as a click would. Info opens the help page,
// which Escape closes; then Exit leaves.
TEST(TitleScreenTest, ArrowsAndReturnClickTheFramedButton)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    writeButtons();
    int titlePasses = 0;
    bool wasInHelp = false;
    const std::string out = runScreen(DisplayMenu, [&](int) {
        const bool inHelp = readPixel(kNowhereX, kNowhereY) == RGB_Black;
        if (inHelp && !wasInHelp) testPushKeyPress(kKeyEscape);
        wasInHelp = inHelp;
        if (inHelp) return;
        switch (++titlePasses) {
        case 1: testPushKeyPress(kKeyRight); break; // shows the frame, on Start
        case 2: testPushKeyPress(kKeyRight); break; // Info
        case 3: testPushKeyPress(kKeyReturn); break;
        case 10: testPushKeyPress(kKeyRight); break; // Exit
        case 11: testPushKeyPress(kKeyReturn); break;
        default: break;
        }
    });
    EXPECT_EQ(countLines(out, "loading failed"), 1) << "the help page opened once";
    EXPECT_EQ(titlePasses, 12) << "the title ends in the pass that takes Return on Exit";
}
