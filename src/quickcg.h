// QuickCG: the game's small graphics and input kit over SDL 1.2. It is the only code that talks to SDL for video,
// input and time; the game draws, reads keys and the pointer, and decodes pictures through it. It knows nothing
// of the game.
#pragma once

#include <SDL/SDL.h>

#include <functional>
#include <string>
#include <vector>

// A colour as three bytes: the scene catalogue keeps dozens of full-screen pictures of these in memory.
struct ColorRGB {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;

    ColorRGB() = default;
    ColorRGB(int red, int green, int blue); // each channel keeps its low byte
};

bool operator==(const ColorRGB& a, const ColorRGB& b);
bool operator!=(const ColorRGB& a, const ColorRGB& b);

extern const ColorRGB RGB_Black;
extern const ColorRGB RGB_White;

extern int w; // screen width in pixels, set by screen()
extern int h; // screen height in pixels, set by screen()

// font[c][u][v]: whether pixel column u, row v of the 8 x 8 glyph of character c is lit.
extern const bool (&font)[256][8][8];

// Window and drawing.
void screen(int width, int height, bool fullscreen, const std::string& caption); // exits with a message on failure
void redraw();                                   // present the screen surface
void cls(const ColorRGB& color = RGB_Black);     // fill the screen surface
void pset(int x, int y, const ColorRGB& color);  // one pixel; points outside the screen are ignored
void drawBuffer(const Uint32* buffer);           // copy a w x h buffer of 0xRRGGBB words to the screen surface
void drawBufferAndClear(Uint32* buffer, size_t size); // drawBuffer, then all size words of buffer set to 0
void print(const std::string& text, int x = 0, int y = 0, const ColorRGB& color = RGB_White, bool bg = false,
           const ColorRGB& color2 = RGB_Black, int forceLength = 0); // 8 x 8 text; bg paints unlit pixels color2
Uint32 RGBtoINT(const ColorRGB& color);          // 65536 r + 256 g + b
ColorRGB INTtoRGB(Uint32 color);                 // bits 16-23, 8-15, 0-7; the top byte is ignored

// Input. Key codes are SDL 1.2 key codes.
bool readKeys();                   // take one event; a close request ends the program (status 1)
bool keyDown(int key);             // whether the key is held
bool keyPressed(int key);          // true once per press of the key
bool pollEvent(SDL_Event& event);  // take one event for a screen loop; pauses a moment when none is waiting
void getMouseState(int& x, int& y);
void warpMouse(int x, int y);
void showCursor(bool show);

// Time.
unsigned long getTicks();          // milliseconds since the kit started
void sleep(double seconds);        // block, truncated to whole milliseconds
void sleep();                      // wait for a key press; a close request on the way ends the program
void end();                        // shut SDL down and end the program with status 1

// Pictures: decode a PNG file. 0 on success with out, w and h set; 1 when the file is missing or not a valid
// PNG, leaving all three untouched. Every colour type and bit depth is accepted.
int loadImage(std::vector<Uint32>& out, unsigned long& w, unsigned long& h, const std::string& filename); // 0xAARRGGBB
int loadImage(std::vector<ColorRGB>& out, unsigned long& w, unsigned long& h, const std::string& filename);
int decodeImage(std::vector<Uint32>& out, unsigned long& w, unsigned long& h, const unsigned char* data, size_t size);

// Test hooks: tests drive screens headless through these, without any change to the game's code.
void testHoldKey(int key, bool held);          // a key held (or released) in the kit's own key state
void testReleaseAllKeys();
void testPushKeyPress(int key);                // queue a key press event, as the scenes read them
void testPushMouseRelease(int x, int y, Uint8 button = SDL_BUTTON_LEFT); // move the pointer there, queue a release
void testPushQuit();                           // queue a request to close the window
void testUseVirtualClock(unsigned long start); // getTicks() reads a clock that only sleeps and pauses advance
void testUseRealClock();
void testAdvanceClock(unsigned long ms);
void testOnRedraw(std::function<void()> hook); // called by every redraw(); an empty function removes it
ColorRGB readPixel(int x, int y);              // what the screen surface holds at (x, y)
