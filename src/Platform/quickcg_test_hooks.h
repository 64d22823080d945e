// QuickCG's test hooks: tests, tools and benchmarks drive screens headless through these, without any change to the
// game's code. The game itself never includes this header.
#pragma once

#include "Platform/quickcg.h"

#include <functional>
#include <string>
#include <vector>

void testHoldKey(int key, bool held);            // a key held (or released) in the kit's own key state
void testHoldMouseButton(int button, bool held); // a mouse button held (or released) for mouseButtonDown
void testReleaseAllKeys();                       // the mouse buttons too
// Queue a key press as the window system reports one: with Alt held, or repeated by a key held down.
void testPushKeyPress(int key, bool withAlt = false, bool repeated = false);
// Queue a mouse button's press or release at a place in the window, as the window system reports one.
void testPushWindowMouse(EventKind kind, int windowX, int windowY, int button = kMouseLeft);
void testPushMousePress(int x, int y, int button = kMouseLeft);   // move the pointer there, queue a press
void testPushMouseRelease(int x, int y, int button = kMouseLeft); // move the pointer there, queue a release
void testMovePointer(int x, int y);                               // the pointer to a place in the picture
void testPushMouseMotion(int dx, int dy);     // the pointer moved by so much, as the window system reports it
void testPushQuit();                          // queue a request to close the window
void testCloseAt(unsigned long ms);           // the same, once a pause takes the virtual clock to ms (0: never)
void testPushFocusLost();                     // the window loses the keyboard focus
void testResizeWindow(int width, int height); // as the player drags the window's edge
void testWindowSize(int& width, int& height);
void testUsableArea(int width, int height); // the desktop's usable area as largestWindowScale sees it; 0 x 0: SDL's
ColorRGB testWindowPixel(int windowX, int windowY); // what the window shows there since the last redraw()
void testClearEvents();                             // forget queued events, a set-aside click and a close request
void testUseVirtualClock(unsigned long start);      // getTicks() reads a clock that only sleeps and pauses advance
void testUseRealClock();
void testAdvanceClock(unsigned long ms);
void testOnRedraw(std::function<void()> hook); // called by every redraw(); an empty function removes it
// Called whenever a pause moves the virtual clock on, on the thread that paused: what a test does at a moment of
// the virtual clock then happens at that moment of the game, however slowly the machine runs it.
void testOnClock(std::function<void()> hook);
// Controllers are tested with SDL's virtual joysticks, which the tests attach themselves; QuickCG finds them as it
// finds real ones. The window of a headless test never has the focus, so such a test lets controllers count
// without it.
void testControllersWithoutFocus();
// Text looks for this family instead of the game's outline font from the next letter on ("" or an unknown family:
// as if the font were missing); the game's own family again with the name it has.
void testTextFontFamily(const std::string& family);
// A text as drawText drew it, and the box its letters took, in the layout's units.
struct DrawnText {
    std::string text;
    int x, y, width, height;
};
// Every text drawText draws from now on is added to kept, until it is given null.
void testKeepDrawnText(std::vector<DrawnText>* kept);
