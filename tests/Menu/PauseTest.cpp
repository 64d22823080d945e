#include "Game/Game.h"
#include "Game/InputSampler.h"
#include "Menu/Pause.h"

#include "Cutscene/StoryFixtures.h"
#include "Settings/Settings.h"
#include "Menu/Menu.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

const ColorRGB kResumeColor(220, 220, 60);
const ColorRGB kInfoColor(40, 200, 40);
const ColorRGB kExitColor(40, 40, 200);
// Places inside each pause button, and the help screen's Resume.
constexpr int kResumeX = 150, kInfoX = 425, kExitX = 650, kButtonsY = 440;
constexpr int kHelpResumeX = 400, kHelpResumeY = 515;
constexpr int kOptionsX = 425, kOptionsY = 525;

class PauseTest : public ::testing::Test {
protected:
    PauseTest() : mGame(std::make_unique<Game>(800, 600))
    {
        mGame->setPauseScreen(ShowPauseScreen);
        const std::pair<const char*, ColorRGB> buttons[] = {
            {kResumeButtonFile, kResumeColor}, {kInfoButtonFile, kInfoColor}, {kExitButtonFile, kExitColor}};
        for (const auto& [file, color] : buttons)
            writePng(file, 200, 80, [color = color](int, int) { return 0xFF000000u | RGBtoINT(color); });
        keyPressed(kKeyEscape); // forget a press another test may have left reported
    }

    // Opens the pause screen with a press of Escape and runs it with script(pass) at every redraw; returns the
    // number of passes.
    int runPause(const std::function<void(int)>& script)
    {
        int pass = 0;
        testHoldKey(kKeyEscape, true);
        testOnRedraw([&] { script(++pass); });
        testing::internal::CaptureStdout();
        checkPause();
        mOut = testing::internal::GetCapturedStdout();
        testOnRedraw({});
        return pass;
    }

    // The input the player gives now, as the tick's.
    TickInput takeInput()
    {
        InputSampler sampler;
        sampler.Sample(mGame->controls(), 0);
        return sampler.NextTick(mGame->controls());
    }
    // A tick on the input the player gives now, which opens the pause screen when it asks for it.
    void checkPause() { mGame->RunTick(takeInput()); }

    ScreenTestGuard mGuard;
    ScratchDir mDir;
    std::unique_ptr<Game> mGame;
    std::string mOut;
};

TEST_F(PauseTest, StaysClosedWithoutEscape)
{
    int redraws = 0;
    testOnRedraw([&] { ++redraws; });
    checkPause();
    EXPECT_FALSE(mGame->world().mPause);
    EXPECT_EQ(redraws, 0);
}

// The press that opened the screen does not close it however long it is held; a second press does, and a press
// still held when play resumes does not open it again.
TEST_F(PauseTest, EscapeOpensOnceAndClosesOnTheNextPress)
{
    const int passes = runPause([](int pass) {
        if (pass == 30) testHoldKey(kKeyEscape, false);
        if (pass == 35) {
            testHoldKey(kKeyEscape, true);
            testPushKeyPress(kKeyEscape);
        }
    });
    EXPECT_EQ(passes, 36);
    EXPECT_FALSE(mGame->world().mPause);
    EXPECT_FALSE(mGame->mQuit);

    int redraws = 0;
    testOnRedraw([&] { ++redraws; });
    checkPause();
    EXPECT_EQ(redraws, 0);
    EXPECT_FALSE(mGame->world().mPause);
}

// Resume closes the screen, Exit closes it and ends the level; the 1 key ends the level but leaves the screen
// open until it is closed. Any mouse button's release counts.
TEST_F(PauseTest, ButtonsAndTheQuitKey)
{
    struct ButtonCase {
        const char* what;
        int x, y;
        int button;
        bool holdQuitKey;
        bool quit;
        bool pointerMovedOn = false; // away from the button before the screen takes the release
    };
    const ButtonCase cases[] = {
        {"Resume", kResumeX, kButtonsY, kMouseLeft, false, false},
        {"Resume, right button", kResumeX, kButtonsY, kMouseRight, false, false},
        {"Exit", kExitX, kButtonsY, kMouseLeft, false, true},
        {"1, then Resume", kResumeX, kButtonsY, kMouseLeft, true, true},
        {"Exit, the pointer moved on", kExitX, kButtonsY, kMouseLeft, false, true, true},
    };
    for (const ButtonCase& c : cases) {
        mGame->mQuit = false;
        mGame->world().mQuit = false;
        bool quitWhileOpen = false;
        const int passes = runPause([&](int pass) {
            if (pass == 2) testHoldKey(kKey1, c.holdQuitKey);
            if (pass == 5) quitWhileOpen = mGame->mQuit;
            if (pass == 10) testPushMouseRelease(c.x, c.y, c.button);
            if (pass == 10 && c.pointerMovedOn) testMovePointer(kResumeX, kButtonsY - 100);
            if (pass == 50) testPushMouseRelease(c.x, c.y, c.button); // a lost click made again, to end the screen
        });
        testHoldKey(kKey1, false);
        testHoldKey(kKeyEscape, false);
        keyPressed(kKeyEscape);
        EXPECT_EQ(passes, 11) << c.what;
        EXPECT_EQ(quitWhileOpen, c.holdQuitKey) << c.what;
        EXPECT_EQ(mGame->mQuit, c.quit) << c.what;
        EXPECT_FALSE(mGame->world().mPause) << c.what;
    }
}

TEST_F(PauseTest, DrawsItsButtonsDimmedUnderThePointer)
{
    std::vector<ColorRGB> seen;
    runPause([&](int pass) {
        if (pass == 1) testMovePointer(kInfoX, kButtonsY);
        if (pass == 2) {
            seen = {readPixel(kResumeX, kButtonsY), readPixel(kInfoX, kButtonsY), readPixel(kExitX, kButtonsY)};
            testPushMouseRelease(kResumeX, kButtonsY);
        }
    });
    EXPECT_EQ(seen, (std::vector<ColorRGB>{kResumeColor, ColorRGB(20, 100, 20), kExitColor}));
}

// Info opens the help screen over the pause screen; once it is closed the pause screen repaints its background
// and goes on.
TEST_F(PauseTest, InfoOpensTheHelpScreenAndReturns)
{
    writePng(kHelpPageFile, 800, 600, [](int, int) { return 0xFF102030u; });
    const ColorRGB helpPage(0x10, 0x20, 0x30);
    bool sawHelp = false;
    ColorRGB beforeHelp, afterHelp;
    int passesAfterHelp = 0;
    runPause([&](int pass) {
        const ColorRGB corner = readPixel(10, 10);
        if (pass == 1) {
            beforeHelp = corner;
            testHoldKey(kKeyEscape, false); // else the help screen closes for it before Resume is clicked
            testPushMouseRelease(kInfoX, kButtonsY);
        }
        if (!sawHelp && corner == helpPage) {
            sawHelp = true;
            testPushMouseRelease(kHelpResumeX, kHelpResumeY);
        } else if (sawHelp && corner != helpPage && ++passesAfterHelp == 1) {
            afterHelp = corner;
            testPushMouseRelease(kResumeX, kButtonsY);
        }
    });
    EXPECT_TRUE(sawHelp);
    EXPECT_EQ(afterHelp, beforeHelp);
    EXPECT_FALSE(mGame->world().mPause);
    EXPECT_FALSE(mGame->mQuit);
}

// Escape on the help screen closes that screen only: the same press, held on, must not also close the pause screen
// underneath, which stays open until Resume.
TEST_F(PauseTest, EscapeOnTheHelpScreenLeavesThePauseScreenOpen)
{
    writePng(kHelpPageFile, 800, 600, [](int, int) { return 0xFF102030u; });
    const ColorRGB helpPage(0x10, 0x20, 0x30);
    bool sawHelp = false;
    int passesAfterHelp = 0;
    const int passes = runPause([&](int pass) {
        const bool inHelp = readPixel(10, 10) == helpPage;
        if (pass == 1) testHoldKey(kKeyEscape, false);
        if (pass == 3) testPushMouseRelease(kInfoX, kButtonsY);
        if (inHelp && !sawHelp) {
            sawHelp = true;
            testHoldKey(kKeyEscape, true);
            testPushKeyPress(kKeyEscape);
        } else if (sawHelp && !inHelp && ++passesAfterHelp == 5) {
            testHoldKey(kKeyEscape, false);
            testPushMouseRelease(kResumeX, kButtonsY);
        }
    });
    testHoldKey(kKeyEscape, false);
    keyPressed(kKeyEscape);
    EXPECT_TRUE(sawHelp);
    EXPECT_EQ(passesAfterHelp, 6) << "the pause screen closed " << passes << " passes in, before its Resume";
    EXPECT_FALSE(mGame->world().mPause);
    EXPECT_FALSE(mGame->mQuit);
}

// The background is a grid of flat blocks 8 to 24 pixels wide and high; each opening draws a new one.
TEST_F(PauseTest, BackgroundIsAGridOfFlatBlocksNewAtEachOpening)
{
    std::vector<Uint32> backgrounds[2];
    for (std::vector<Uint32>& background : backgrounds) {
        runPause([&background](int pass) {
            if (pass != 1) return;
            background = readScreen(); // the buttons stand below the top row and right of the left column
            testPushMouseRelease(kResumeX, kButtonsY);
        });
        testHoldKey(kKeyEscape, false);
        keyPressed(kKeyEscape);
    }
    EXPECT_NE(backgrounds[0], backgrounds[1]);

    for (const std::vector<Uint32>& background : backgrounds) {
        // Runs of one value along the top row and down the left column: all full blocks but the last.
        for (const bool alongRow : {true, false}) {
            const int length = alongRow ? 800 : 600;
            std::vector<int> runs = {1};
            for (int i = 1; i < length; ++i) {
                const Uint32 here = alongRow ? background[i] : background[i * 800];
                const Uint32 before = alongRow ? background[i - 1] : background[(i - 1) * 800];
                if (here == before) ++runs.back();
                else runs.push_back(1);
            }
            ASSERT_GE(runs.size(), 2u);
            for (size_t r = 0; r + 1 < runs.size(); ++r) EXPECT_EQ(runs[r], runs[0]) << alongRow << " run " << r;
            EXPECT_GE(runs[0], 8);
            EXPECT_LE(runs[0], 24);
        }
        // Flat within a block: the pixel diagonally inside equals the block's corner.
        EXPECT_EQ(background[0], background[7 * 800 + 7]);
    }
}

// With reduced flashes the last picture of play stays behind the buttons, at three eighths of its light, the same at
// every pass and at every opening.
TEST_F(PauseTest, WithReducedFlashesTheBackgroundIsTheViewDarkenedAndStill)
{
    const Settings before = playerSettings().current();
    Settings reduced = before;
    reduced.reducedFlashes = true;
    playerSettings().Change(reduced);
    std::vector<ColorRGB> corners, white;
    for (int opening = 0; opening < 2; ++opening) {
        cls(ColorRGB(160, 80, 40));
        pset(0, 599, ColorRGB(255, 255, 255));
        runPause([&](int pass) {
            corners.push_back(readPixel(10, 10));
            white.push_back(readPixel(0, 599));
            if (pass == 3) testPushMouseRelease(kResumeX, kButtonsY);
        });
        testHoldKey(kKeyEscape, false);
        keyPressed(kKeyEscape);
    }
    playerSettings().Change(before);
    ASSERT_EQ(corners.size(), 8u); // four passes an opening, the click of pass 3 taken in pass 4
    for (const ColorRGB& corner : corners) EXPECT_EQ(corner, ColorRGB(60, 30, 15));
    for (const ColorRGB& pixel : white) EXPECT_EQ(pixel, ColorRGB(94, 94, 94));
}

// Closing the window on the pause screen, or on the help screen opened from it, ends the program with status 1.
TEST_F(PauseTest, ClosingTheWindowEndsTheProgram)
{
    for (const bool inHelp : {false, true}) {
        EXPECT_EXIT(runPause([&](int pass) {
                        if (pass == 1 && inHelp) testPushMouseRelease(kInfoX, kButtonsY);
                        if (pass == (inHelp ? 3 : 1)) testPushQuit();
                    }),
                    ::testing::ExitedWithCode(1), "")
            << inHelp;
    }
}

// The generator's seed is fixed: the first opening in a fresh program always shows the same background.
TEST_F(PauseTest, FirstBackgroundOfARunIsAlwaysTheSame)
{
    static constexpr Uint32 kFirstBackgroundHash = 1585873637u;
    static constexpr int kAboveTheButtons = 380;
    EXPECT_EXIT(
        {
            Uint32 hash = 2166136261u; // FNV-1a over the background's pixels above the buttons
            runPause([&hash](int pass) {
                if (pass != 1) return;
                for (int y = 0; y < kAboveTheButtons; ++y)
                    for (int x = 0; x < 800; ++x) hash = (hash ^ RGBtoINT(readPixel(x, y))) * 16777619u;
                testPushMouseRelease(kResumeX, kButtonsY);
            });
            std::cerr << "background hash " << hash << '\n';
            std::exit(hash == kFirstBackgroundHash ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

// Play that loses the window's focus (another window came to the front) opens the pause screen as Escape does; a
// focus lost while the pointer was free (on a menu) opens nothing when play goes on.
TEST_F(PauseTest, LosingTheFocusInPlayOpensIt)
{
    for (const bool inPlay : {true, false}) {
        setRelativeMouse(inPlay);
        testPushFocusLost();
        readKeys();
        setRelativeMouse(true);
        int passes = 0;
        testOnRedraw([&] {
            if (++passes == 2) testPushMouseRelease(kResumeX, kButtonsY);
        });
        checkPause();
        testOnRedraw({});
        EXPECT_EQ(passes, inPlay ? 3 : 0) << inPlay; // the click of pass 2 is taken in pass 3
        EXPECT_FALSE(mGame->world().mPause);
    }
    setRelativeMouse(false);
}

} // namespace

// Without a mouse: Down frames Resume, Right moves on to Info, Left goes back, twice more round by Options on the
// row below to Exit, and Return clicks it, which gives up the level.
TEST_F(PauseTest, ArrowsAndReturnClickTheFramedButton)
{
    // The first arrow shows the focus on Resume; left from Resume goes round the second row (Load, Options, Save)
    // to Exit.
    const int keys[] = {kKeyDown, kKeyRight, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyReturn};
    const int count = static_cast<int>(std::size(keys));
    const int passes = runPause([&](int pass) {
        if (pass <= count) testPushKeyPress(keys[pass - 1]);
    });
    EXPECT_EQ(passes, count + 1);
    EXPECT_TRUE(mGame->mQuit);
    EXPECT_FALSE(mGame->world().mPause);
    EXPECT_EQ(mOut.find("loading failed"), std::string::npos) << "Info was passed over, not clicked";
}

// Options opens the options screen; a key bound there is the game's as soon as the pause screen closes.
TEST_F(PauseTest, OptionsOpensTheOptionsScreenAndItsChangesHold)
{
    std::ostringstream ignored;
    playerSettings().Load(mDir.path() + "/settings.ini", ignored);
    // From the display mode, the first line of the first section: two sections on to the controls, down past its
    // two settings to the give-up key.
    constexpr int kGiveUpDown = 2 + static_cast<int>(Action::GiveUp);
    runPause([&](int pass) {
        if (pass == 1) {
            testHoldKey(kKeyEscape, false);
            testPushMouseRelease(kOptionsX, kOptionsY);
        }
        if (pass == 2) {
            testPushKeyPress(kKeyPageDown);
            testPushKeyPress(kKeyPageDown);
            for (int row = 0; row < kGiveUpDown; ++row) testPushKeyPress(kKeyDown);
            testPushKeyPress(kKeyReturn);
            testPushKeyPress(kKeyQ);
            testPushKeyPress(kKeyEscape);
        }
        if (pass == 60) testPushMouseRelease(kResumeX, kButtonsY);
    });
    EXPECT_FALSE(mGame->world().mPause);
    EXPECT_FALSE(mGame->mQuit);
    testHoldKey(kKey1, true);
    mGame->world().mInput = takeInput();
    mGame->CheckQuit();
    EXPECT_FALSE(mGame->world().mQuit) << "1 gives up no more";
    testHoldKey(kKeyQ, true);
    mGame->world().mInput = takeInput();
    mGame->CheckQuit();
    EXPECT_TRUE(mGame->world().mQuit);
    playerSettings().Load("", ignored);
}
