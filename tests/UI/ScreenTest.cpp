/*
 * Runs RunScreen over a small recording screen and compares the calls it makes, in order, with an
 * expected log. Input comes from a hook run at every redraw, which counts passes and pushes events
 * on chosen ones. The screen's overrides and the buttons' actions write to the same log, the
 * latter through gLog, which must therefore be set before the loop runs. The loop lasts until the
 * screen leaves, so each test has a release over the lowest button to end it.
 */
#include "UI/Screen.h"

#include "Cutscene/StoryFixtures.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Two buttons side by side, a third below; every call of the loop noted in order.
constexpr int kLeftX = 150, kRightX = 450, kRowY = 340, kBelowX = 150, kBelowY = 440;
// Without pictures the buttons are 200 x 80, so they reach no further right than 600 and no higher
// than 300; this point misses all three.
constexpr int kNowhereX = 700, kNowhereY = 40;

// Points at a vector local to the running test, so it is set anew for each log and cleared at the
// end.
std::vector<std::string>* gLog = nullptr; // what the buttons' own actions note

void noteLeftAction()
{
    gLog->push_back("action left");
}

// As a screen opened from the button would: another picture shown, and keys pressed meanwhile.
void showSomethingElse()
{
    gLog->push_back("action left");
    // Still waiting when the action returns, so the loop has to drop it: no "key C" may show in
    // the log.
    testPushKeyPress(kKeyC);
    redraw();
}

// Draw notes nothing, which keeps the log independent of how many passes a run takes. The log is
// held by reference and must outlive the screen.
class TestScreen : public Screen {
public:
    explicit TestScreen(std::vector<std::string>& log, void (*leftAction)() = noteLeftAction)
        : mLog(log), mLeft(Vector2<double>(100, 300), leftAction, "no/such/left.png"),
          mRight(Vector2<double>(400, 300), nullptr, "no/such/right.png"),
          mBelow(Vector2<double>(100, 400), nullptr, "no/such/below.png")
    {
    }

    std::vector<Button*> buttons() override { return {&mLeft, &mRight, &mBelow}; }
    void Draw() override { cls(RGB_Black); }
    // Comes after the button's own action, so a click on the left one logs "action left" first.
    // The lowest button alone makes the screen leave.
    void Clicked(Button& button) override
    {
        mLog.push_back(&button == &mLeft ? "clicked left" : &button == &mRight ? "clicked right" : "clicked below");
        if (&button == &mBelow) Leave(mLinger);
    }
    // Receives what neither the focus nor a button used up. Mouse presses are not noted, so the
    // logs speak of releases only.
    void Take(const Event& event) override
    {
        if (event.kind == EventKind::KeyPress) mLog.push_back("key " + keyName(event.key));
        if (event.kind == EventKind::MouseUp) mLog.push_back("release elsewhere");
    }
    // Staying open by default lets a held Escape that counted twice show up as a second "back".
    void Back() override
    {
        mLog.push_back("back");
        if (mLeaveOnBack) Leave();
    }
    void Closing() override
    {
        mLog.push_back("closing");
        Leave();
    }

    bool mLeaveOnBack = false;
    // Seconds the screen stays up after the lowest button is clicked; 0 leaves without waiting.
    double mLinger = 0.0;

private:
    std::vector<std::string>& mLog;
    Button mLeft, mRight, mBelow;
};

struct LoopCase {
    const char* what;
    std::function<void(int pass)> script; // at every redraw; the screen is made to leave by pass 40
    std::vector<std::string> log;
};

} // namespace

// The same outcomes the title, help, pause and options screens always had, from one loop.
TEST(ScreenTest, EventSequencesGiveTheScreensOutcomes)
{
    const LoopCase cases[] = {
        {"a click on a button",
         [](int pass) {
             if (pass == 1) testPushMousePress(kLeftX, kRowY);
             if (pass == 2) testPushMouseRelease(kLeftX, kRowY);
         },
         {"action left", "clicked left"}},
        {"a press on a button released off it",
         [](int pass) {
             // Where the button goes up decides: a press on the left button alone must not run its
             // action.
             if (pass == 1) testPushMousePress(kLeftX, kRowY);
             if (pass == 2) testPushMouseRelease(kNowhereX, kNowhereY);
         },
         {"release elsewhere"}},
        {"a release counts where it was made, wherever the pointer went",
         [](int pass) {
             if (pass == 1) {
                 // The release carries its own position, so moving the pointer before the loop
                 // reads it must not change which button is clicked.
                 testPushMouseRelease(kRightX, kRowY);
                 testMovePointer(kNowhereX, kNowhereY);
             }
         },
         {"clicked right"}},
        {"Escape held over many passes is one press",
         [](int pass) {
             if (pass == 1) {
                 // The held state and the press event are set apart: the key stays down for nine
                 // passes, but one event was pushed, so one "back" is due.
                 testHoldKey(kKeyEscape, true);
                 testPushKeyPress(kKeyEscape);
             }
             if (pass == 10) testHoldKey(kKeyEscape, false);
         },
         {"back"}},
        {"Escape held without a press of its own does nothing",
         [](int pass) { testHoldKey(kKeyEscape, pass >= 1 && pass < 5); },
         {}},
        {"the window's close request",
         [](int pass) {
             if (pass == 2) testPushQuit();
         },
         {"closing"}},
        {"arrows show the focus, then move it, and Return clicks the framed button",
         [](int pass) {
             // The first Right only shows the focus, on the left button; the second moves it
             // right, where Return logs no action because that button has none. Down reaches the
             // lowest button, Up the left one straight above it, and Return clicks that.
             const int keys[] = {kKeyRight, kKeyRight, kKeyReturn, kKeyDown, kKeyUp, kKeyReturn};
             if (pass >= 1 && pass <= 6) testPushKeyPress(keys[pass - 1]);
         },
         {"clicked right", "action left", "clicked left"}},
        {"other keys are the screen's",
         [](int pass) {
             if (pass == 1) testPushKeyPress(kKeyA);
         },
         {"key A"}},
    };
    for (const LoopCase& c : cases) {
        ScreenTestGuard guard;
        std::vector<std::string> log;
        gLog = &log;
        TestScreen screen(log);
        int pass = 0;
        testOnRedraw([&] {
            c.script(++pass);
            // Ends the cases whose script does not make the screen leave. The entry this click
            // logs is taken off again below, so the expected logs omit it.
            if (pass == 40) testPushMouseRelease(kBelowX, kBelowY);
        });
        RunScreen(screen);
        // The hook refers to this iteration's locals, so it is removed before they go out of
        // scope.
        testOnRedraw({});
        testReleaseAllKeys();
        if (!log.empty() && log.back() == "clicked below") log.pop_back();
        EXPECT_EQ(log, c.log) << c.what;
    }
    gLog = nullptr;
}

// What was pressed before the screen opened, or while a button's action showed something else, is dropped; what
// is pressed after reaches the screen.
TEST(ScreenTest, WhatWasPressedElsewhereNeverActsHere)
{
    ScreenTestGuard guard;
    std::vector<std::string> log;
    gLog = &log;
    TestScreen screen(log, showSomethingElse);
    // Queued before RunScreen starts, so neither this key nor the release over the right button
    // may reach the log.
    testPushKeyPress(kKeyB); // before the screen opened
    testPushMouseRelease(kRightX, kRowY);
    int pass = 0;
    testOnRedraw([&] {
        ++pass;
        if (pass == 1) testPushMouseRelease(kLeftX, kRowY);
        if (pass == 5) testPushKeyPress(kKeyD);
        if (pass == 8) testPushMouseRelease(kBelowX, kBelowY);
    });
    RunScreen(screen);
    testOnRedraw({});
    EXPECT_EQ(log, (std::vector<std::string>{"action left", "clicked left", "key D", "clicked below"}));
    gLog = nullptr;
}

// A screen that leaves after a while goes on being drawn, ignoring input, and leaves early for a close request.
TEST(ScreenTest, ALingeringScreenIgnoresInputButNotAClose)
{
    for (const bool close : {false, true}) {
        ScreenTestGuard guard;
        VirtualClock clock(100000);
        std::vector<std::string> log;
        gLog = &log;
        TestScreen screen(log);
        screen.mLinger = 1.0;
        int pass = 0;
        unsigned long leftAt = 0;
        testOnRedraw([&] {
            ++pass;
            if (pass == 1) testPushMouseRelease(kBelowX, kBelowY);
            // Read one pass after the click is pushed, as the start of the linger.
            if (pass == 2) leftAt = getTicks();
            // Falls on the left button during the linger; had it counted, "action left" would
            // follow in the log.
            if (pass == 3) testPushMouseRelease(kLeftX, kRowY);
            if (pass == 4 && close) testPushQuit();
        });
        RunScreen(screen);
        testOnRedraw({});
        testClearEvents();
        // The close request leaves no "closing" either: a screen already leaving just ends sooner.
        EXPECT_EQ(log, std::vector<std::string>{"clicked below"}) << close;
        const unsigned long lingered = getTicks() - leftAt;
        // The 20 ms of slack allow for leftAt being read slightly after the linger began.
        EXPECT_TRUE(close ? lingered < 100 : lingered >= 1000 - 20) << lingered << " ms";
        EXPECT_GT(pass, close ? 3 : 50) << "drawn on meanwhile";
    }
    gLog = nullptr;
}
