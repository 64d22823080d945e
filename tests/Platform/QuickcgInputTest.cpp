#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Chords of QuickCG's own and the keys that begin chords are no presses for the game.
bool reachesTheGame(int key)
{
    static constexpr int kLeftSuper = 311, kRightSuper = 312, kAltGr = 313;
    return key != kKeyF11 && key != kKeyF12 && key != kKeyLAlt && key != kKeyRAlt && key != kLeftSuper &&
           key != kRightSuper && key != kAltGr;
}

} // namespace

// Every number SDL 1.2 gave a key that SDL 2 has too goes there and back: by its name, as a settings file keeps it,
// and as a press the window system reports. The numbers of no such key have no name and no press.
TEST(QuickcgKeysTest, EveryKeyTranslatesBothWays)
{
    struct Range {
        int first, last;
    };
    const Range keys[] = {{8, 9},    {12, 13},   {19, 19},   {27, 27},   {32, 64},
                          {91, 127}, {160, 296}, {300, 308}, {311, 317}, {319, 322}};
    testClearEvents();
    for (int key = 0; key < kKeyCount; ++key) {
        bool known = false;
        for (const Range& range : keys) known = known || (key >= range.first && key <= range.last);
        const std::string name = keyName(key);
        EXPECT_EQ(!name.empty(), known) << key << " \"" << name << "\"";
        if (!known) continue;
        EXPECT_EQ(keyFromName(name), key) << key << " \"" << name << "\"";
        if (!reachesTheGame(key)) continue;
        testPushKeyPress(key);
        Event event;
        ASSERT_TRUE(pollEvent(event)) << key;
        EXPECT_EQ(event.kind, EventKind::KeyPress) << key;
        EXPECT_EQ(event.key, key) << name;
    }
}

TEST(QuickcgKeysTest, NamesAreSdlsOwn)
{
    const std::pair<int, const char*> names[] = {
        {kKeyW, "W"},
        {kKey1, "1"},
        {kKeyUp, "Up"},
        {kKeyLeft, "Left"},
        {kKeyLCtrl, "Left Ctrl"},
        {kKeyRShift, "Right Shift"},
        {kKeySpace, "Space"},
        {kKeyEscape, "Escape"},
        {kKeyReturn, "Return"},
        {kKeyTab, "Tab"},
        {kKeyF12, "F12"},
        {kKeyKeypadEnter, "Keypad Enter"},
        {kKeyKeypad0 + 7, "Keypad 7"},
        {kKeyPageDown, "PageDown"},
    };
    for (const auto& [key, name] : names) {
        EXPECT_EQ(keyName(key), name) << key;
        EXPECT_EQ(keyFromName(name), key) << name;
    }
    for (const char* unknown : {"", "w w", "Nonsense", "Left Meta"}) EXPECT_EQ(keyFromName(unknown), 0) << unknown;
    EXPECT_EQ(keyFromName("w"), kKeyW) << "letters in either case";
    for (const int none : {-1, 0, int('A'), 309, 318, kKeyCount}) EXPECT_EQ(keyName(none), "") << none;
}

// A key held down repeats its press in the window system; Alt and the Windows keys begin chords (Alt+Enter,
// Alt+Tab). None of these is a press for a screen that waits for any key.
TEST(QuickcgKeysTest, RepeatsAndChordBeginningsAreNoPresses)
{
    struct Case {
        int key;
        bool repeated;
        bool press;
    };
    const Case cases[] = {
        {kKeySpace, false, true}, {kKeySpace, true, false}, {kKeyLAlt, false, false},
        {kKeyRAlt, false, false}, {311, false, false},      {kKeyLCtrl, false, true},
    };
    testClearEvents();
    for (const Case& c : cases) {
        testPushKeyPress(c.key, false, c.repeated);
        Event event;
        EXPECT_EQ(pollEvent(event), c.press) << c.key << (c.repeated ? " repeated" : "");
    }
}

TEST(QuickcgInputTest, KeyPressedReportsEachPressOnce)
{
    testHoldKey(kKeyTab, true);
    EXPECT_TRUE(keyDown(kKeyTab));
    EXPECT_TRUE(keyPressed(kKeyTab));
    EXPECT_FALSE(keyPressed(kKeyTab));
    testHoldKey(kKeyTab, false);
    EXPECT_FALSE(keyPressed(kKeyTab));
    testHoldKey(kKeyTab, true);
    EXPECT_TRUE(keyPressed(kKeyTab));
    testReleaseAllKeys();
    EXPECT_FALSE(keyDown(kKeyTab));
    EXPECT_FALSE(keyDown(-1));
    EXPECT_FALSE(keyDown(100000));
}

// A press the window system reported counts once in play even when it was let go before play asked (a tap shorter
// than a picture, as an on-screen keyboard sends): nothing of it is held, the press still happened. A screen that
// took the press as its event, or dropped what was pressed, leaves none for play; a repeat is no press.
TEST(QuickcgInputTest, KeyPressedSeesATapLetGoBeforeItAsks)
{
    struct TapCase {
        const char* what;
        std::function<void()> reading; // how the tap is read from the window system, before play asks
        bool pressed;
    };
    const TapCase cases[] = {
        {"read by play", [] { readKeys(); }, true},
        {"taken by a screen",
         [] {
             Event event;
             ASSERT_TRUE(pollEvent(event));
             EXPECT_EQ(event.kind, EventKind::KeyPress);
         },
         false},
        {"dropped", [] { drainEvents(); }, false},
        {"dropped after play read it", [] { readKeys(), drainEvents(); }, false},
    };
    for (const TapCase& c : cases) {
        testClearEvents();
        testReleaseAllKeys();
        testPushKeyPress(kKeyTab);
        c.reading();
        EXPECT_FALSE(keyDown(kKeyTab)) << c.what;
        EXPECT_EQ(keyPressed(kKeyTab), c.pressed) << c.what;
        EXPECT_FALSE(keyPressed(kKeyTab)) << c.what << ": once";
    }

    testClearEvents();
    testPushKeyPress(kKeyTab, false, true);
    readKeys();
    EXPECT_FALSE(keyPressed(kKeyTab)) << "a repeat";

    // Held, let go and pressed again between two asks: a second press, though the key was held at both.
    testHoldKey(kKeyTab, true);
    EXPECT_TRUE(keyPressed(kKeyTab));
    testPushKeyPress(kKeyTab);
    readKeys();
    EXPECT_TRUE(keyPressed(kKeyTab)) << "pressed again";
    EXPECT_FALSE(keyPressed(kKeyTab));
    testReleaseAllKeys();
    testClearEvents();
}

TEST(QuickcgInputTest, AClickThatReadKeysTookStillReachesTheScreenLoop)
{
    while (readKeys()) {
    }
    testPushMouseRelease(123, 45);
    testPushKeyPress(kKeyA);
    Event event;
    EXPECT_TRUE(readKeys()); // takes the release, which must not be lost
    EXPECT_TRUE(pollEvent(event));
    EXPECT_EQ(event.kind, EventKind::MouseUp);
    EXPECT_EQ(event.x, 123);
    EXPECT_EQ(event.y, 45);
    EXPECT_TRUE(pollEvent(event));
    EXPECT_EQ(event.kind, EventKind::KeyPress);
    EXPECT_EQ(event.key, kKeyA);
    int x = 0, y = 0;
    getMouseState(x, y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
}

// Play reads keys twice a frame and never a click: keys keep flowing past clicks, and the clicks are gone by the
// time a screen opens, which would otherwise take the last of them where the pointer happened to be in play.
TEST(QuickcgInputTest, KeysKeepFlowingPastClicksInPlayAndTheClicksAreForgotten)
{
    while (readKeys()) {
    }
    testClearEvents();
    testPushMouseRelease(150, 440);
    testPushMouseRelease(650, 440);
    testPushKeyPress(kKeyEscape);
    EXPECT_TRUE(readKeys());
    EXPECT_TRUE(readKeys());
    EXPECT_TRUE(readKeys()); // the key press, not a set-aside click taken again
    EXPECT_FALSE(readKeys());
    Event event;
    EXPECT_FALSE(pollEvent(event)) << "a click made in play reached the screen opened after it";
}

TEST(QuickcgInputTest, PollEventOnAnEmptyQueueLeavesTheRecordAndRests)
{
    while (readKeys()) {
    }
    testUseVirtualClock(1000);
    Event event;
    event.kind = EventKind::MouseUp;
    EXPECT_FALSE(pollEvent(event));
    EXPECT_EQ(event.kind, EventKind::MouseUp);
    EXPECT_GT(getTicks(), 1000u);
    testUseRealClock();
}

TEST(QuickcgInputTest, WaitForKeyDropsOneEventThenReturnsOnAKeyPress)
{
    while (readKeys()) {
    }
    testUseVirtualClock(0);
    testPushKeyPress(kKeySpace); // dropped: it may be the press that led here
    testPushMouseRelease(10, 10);
    testPushKeyPress(kKeyReturn);
    sleep();
    Event event;
    EXPECT_FALSE(pollEvent(event)) << "the wait must have consumed the events up to the key press";
    testUseRealClock();
}

TEST(QuickcgTimeTest, VirtualClockAdvancesOnlyBySleeps)
{
    testUseVirtualClock(5000);
    EXPECT_EQ(getTicks(), 5000u);
    sleep(0.25);
    EXPECT_EQ(getTicks(), 5250u);
    sleep(0.0019); // truncated to whole milliseconds
    EXPECT_EQ(getTicks(), 5251u);
    testAdvanceClock(9);
    EXPECT_EQ(getTicks(), 5260u);
    testUseRealClock();
}

TEST(QuickcgDeathTest, ACloseRequestEndsTheProgramWithStatusOne)
{
    EXPECT_EXIT(
        {
            testPushQuit();
            while (true) readKeys();
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(
        {
            testPushKeyPress(kKeyA);
            testPushQuit();
            sleep();
        },
        ::testing::ExitedWithCode(1), "");
}

// A close request is never used up: every screen on the way out sees it. A sleep ends at once for it.
TEST(QuickcgInputTest, ACloseRequestStaysForEveryScreenAndEndsASleep)
{
    const VirtualClock clock(1000);
    testClearEvents();
    EXPECT_FALSE(closeRequested());
    testPushQuit();
    sleep(5.0);
    EXPECT_EQ(getTicks(), 1000u);
    EXPECT_TRUE(closeRequested());
    Event event;
    for (int screen = 0; screen < 3; ++screen) {
        ASSERT_TRUE(pollEvent(event));
        EXPECT_EQ(event.kind, EventKind::Close);
    }
    testClearEvents();
    EXPECT_FALSE(closeRequested());
}

// SIGTERM, SIGINT and a closed terminal's SIGHUP end the program with status 0 as soon as QuickCG next waits or
// reads input, wherever the game is. Were a signal missed, each wait below would return, and the program end with
// status 3; SIGHUP left to its default would end it with 129 and no clean-up.
TEST(QuickcgDeathTest, ASignalEndsEveryWaitWithStatusZero)
{
    const std::pair<const char*, std::function<void()>> waits[] = {
        {"a sleep", [] { sleep(3600.0); }},
        {"the wait for a key",
         [] {
             testPushKeyPress(kKeySpace);
             testPushKeyPress(kKeySpace);
             sleep();
         }},
        {"play", [] { readKeys(); }},
        {"a screen loop",
         [] {
             Event event;
             pollEvent(event);
         }},
        {"a timed screen", [] { closeRequested(); }},
    };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (const auto& [what, wait] : waits) {
            EXPECT_EXIT(
                {
                    testUseVirtualClock(0);
                    std::raise(signal);
                    wait();
                    std::exit(3);
                },
                ::testing::ExitedWithCode(0), "")
                << what << ", signal " << signal;
        }
    }
}

// Captured, the pointer's motion is counted (play turns by it); free, it is not, and motion made while free is
// not counted once the pointer is captured again.
TEST(QuickcgInputTest, PointerMotionCountsOnlyWhileCaptured)
{
    int dx = 0, dy = 0;
    setRelativeMouse(true);
    testPushMouseMotion(7, -3);
    testPushMouseMotion(5, 1);
    relativeMouseMotion(dx, dy);
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(12, -2));
    relativeMouseMotion(dx, dy);
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(0, 0)) << "counted once";

    testPushMouseMotion(9, 9);
    setRelativeMouse(false);
    testPushMouseMotion(4, 4);
    relativeMouseMotion(dx, dy);
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(0, 0)) << "free";
    setRelativeMouse(true);
    relativeMouseMotion(dx, dy);
    EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(0, 0)) << "captured again";
    setRelativeMouse(false);
}

// Losing the window's focus is news for play only: while the pointer is captured. Freeing the pointer answers it.
TEST(QuickcgInputTest, AFocusLostInPlayIsReportedOnce)
{
    struct Case {
        bool captured, freedAfterwards, reported;
    };
    const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        setRelativeMouse(c.captured);
        testPushFocusLost();
        readKeys();
        if (c.freedAfterwards) setRelativeMouse(false);
        EXPECT_EQ(focusLost(), c.reported) << c.captured << c.freedAfterwards;
        EXPECT_FALSE(focusLost());
        setRelativeMouse(false);
    }
}
