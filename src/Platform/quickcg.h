// QuickCG: the game's small graphics and input kit over SDL 2. It is the only code that talks to SDL for video,
// input and time; the game draws, reads keys and the pointer, and decodes pictures through it. It knows nothing
// of the game.
//
// The game draws into a picture of its own, 800 x 600 unless play asks for another size; redraw() shows it scaled
// into the window or the whole screen, its shape kept between black bars. Every position the game sees is a
// position in that picture.
#pragma once

#include <SDL_stdinc.h>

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

extern int w; // picture width in pixels, set by screen() and setPictureSize()
extern int h; // picture height in pixels, set by screen() and setPictureSize()

// font[c][u][v]: whether pixel column u, row v of the 8 x 8 glyph of character c is lit.
extern const bool (&font)[256][8][8];

//--------------------------------------------------------------------------------------------------------------
// Window and drawing
//--------------------------------------------------------------------------------------------------------------

// How the picture is shown. Fullscreen covers the desktop at its own resolution, without a mode change; a window
// opens at windowScale times the picture's size and can be resized. Either way the picture keeps its shape, at
// the largest size that fits (integerScaling: the largest whole factor), between black bars.
struct DisplaySettings {
    bool fullscreen = true;
    int windowScale = 1; // 1 to kMaxWindowScale
    bool integerScaling = false;
    bool linearFilter = false; // smooth scaling instead of sharp pixels
    bool vsync = false;        // the game's own frame limit governs otherwise

    bool operator==(const DisplaySettings&) const = default;
};
static constexpr int kMaxWindowScale = 6;
// The largest window scale whose window, its frame included, fits the usable area of the desktop the window is on
// (the screen less its panels); at least 1. A larger scale asked for keeps its place in the settings, and the
// window opens at this one instead, with one line saying so.
int largestWindowScale();

// Opens the window; exits with a message on failure.
void screen(int width, int height, const DisplaySettings& display, const std::string& caption);
void screen(int width, int height, bool fullscreen, const std::string& caption);
void setDisplay(const DisplaySettings& display); // takes effect at once
// The settings in force, with the changes the player made: Alt+Enter and F11 switch between fullscreen and a
// window, and resizing the window sets the window scale nearest to its new size.
DisplaySettings displaySettings();
unsigned long displayChanges(); // how many changes the player has made so far

// The picture at another size (each side 1 to kMaxPictureSide), all black: play draws at the size of its view,
// every other screen at the size screen() opened with. The window keeps its size; the picture is fitted into it.
void setPictureSize(int width, int height);
static constexpr int kMaxPictureSide = 8192;
// Screens outside play are laid out on the picture screen() opened with, the design's. With sharp screens they are
// drawn at the pixels of the place the window or the screen shows them in (1440 x 1080 on a 1920 x 1080 screen),
// each place and length of their layout times layoutScale(); otherwise at the design's size, enlarged on the way to
// the window, as they always were.
void setSharpScreens(bool sharp);
bool sharpScreens();
// The picture at the screens' size for the window or the screen as it is now, and the layout's scale with it; any
// other setPictureSize() sets the scale back to 1.
void fitScreenPicture();
double layoutScale();                         // picture pixels per unit of the screens' layout
int layoutToPicture(double units);            // a place or a length of the layout, in whole pixels of the picture
int pictureToLayout(int pixel);               // the unit of the layout under a pixel of the picture
void largestPicture(int& width, int& height); // the largest picture the renderer can show
void outputSize(int& width, int& height);     // the pixels of the window, or of the screen in fullscreen
// The picture's w x h words, row after row, to draw into directly: the memory the next redraw() shows, valid
// until then (or until the picture changes size).
Uint32* picturePixels();
void redraw();                                  // show the picture
unsigned long pictureCount();                   // how many pictures redraw() has shown so far
void cls(const ColorRGB& color = RGB_Black);    // fill the picture
void pset(int x, int y, const ColorRGB& color); // one pixel; points outside the picture are ignored
void drawBuffer(const Uint32* buffer);          // copy a w x h buffer of 0xRRGGBB words to the picture
// drawBuffer, then all size words of buffer set to 0; the picture's own memory (picturePixels) is already there
// and stays as it is.
void drawBufferAndClear(Uint32* buffer, size_t size);
void print(const std::string& text, int x = 0, int y = 0, const ColorRGB& color = RGB_White, bool bg = false,
           const ColorRGB& color2 = RGB_Black, int forceLength = 0); // 8 x 8 text; bg paints unlit pixels color2
Uint32 RGBtoINT(const ColorRGB& color);                              // 65536 r + 256 g + b
ColorRGB INTtoRGB(Uint32 color);                                     // bits 16-23, 8-15, 0-7; the top byte is ignored
ColorRGB readPixel(int x, int y); // what the picture holds at (x, y); black outside it

//--------------------------------------------------------------------------------------------------------------
// Input
//--------------------------------------------------------------------------------------------------------------

// Key numbers. The game numbers its keys as SDL 1.2 did, from 0 to kKeyCount - 1; QuickCG translates them to
// and from the keys of today's SDL. Digits and letters are their ASCII codes (letters in lower case).
static constexpr int kKeyBackspace = 8;
static constexpr int kKeyTab = 9;
static constexpr int kKeyReturn = 13;
static constexpr int kKeyEscape = 27;
static constexpr int kKeySpace = 32;
static constexpr int kKey0 = '0', kKey1 = '1', kKey2 = '2', kKey3 = '3', kKey4 = '4';
static constexpr int kKey5 = '5', kKey6 = '6', kKey7 = '7', kKey8 = '8', kKey9 = '9';
static constexpr int kKeyA = 'a', kKeyB = 'b', kKeyC = 'c', kKeyD = 'd', kKeyE = 'e', kKeyF = 'f', kKeyG = 'g';
static constexpr int kKeyH = 'h', kKeyI = 'i', kKeyJ = 'j', kKeyK = 'k', kKeyL = 'l', kKeyM = 'm', kKeyN = 'n';
static constexpr int kKeyO = 'o', kKeyP = 'p', kKeyQ = 'q', kKeyR = 'r', kKeyS = 's', kKeyT = 't', kKeyU = 'u';
static constexpr int kKeyV = 'v', kKeyW = 'w', kKeyX = 'x', kKeyY = 'y', kKeyZ = 'z';
static constexpr int kKeyDelete = 127;
static constexpr int kKeyKeypad0 = 256; // to kKeyKeypad0 + 9
static constexpr int kKeyKeypadEnter = 271;
static constexpr int kKeyUp = 273;
static constexpr int kKeyDown = 274;
static constexpr int kKeyRight = 275;
static constexpr int kKeyLeft = 276;
static constexpr int kKeyInsert = 277;
static constexpr int kKeyHome = 278;
static constexpr int kKeyEnd = 279;
static constexpr int kKeyPageUp = 280;
static constexpr int kKeyPageDown = 281;
static constexpr int kKeyF1 = 282; // to kKeyF1 + 14, F15
static constexpr int kKeyF11 = 292;
static constexpr int kKeyF12 = 293;
static constexpr int kKeyRShift = 303;
static constexpr int kKeyLShift = 304;
static constexpr int kKeyRCtrl = 305;
static constexpr int kKeyLCtrl = 306;
static constexpr int kKeyRAlt = 307;
static constexpr int kKeyLAlt = 308;
static constexpr int kKeyCount = 323;

std::string keyName(int key);             // as SDL names it: "W", "Up", "Left Ctrl"; "" when none
int keyFromName(const std::string& name); // the key of that name, 0 when there is none

static constexpr int kMouseLeft = 1;
static constexpr int kMouseMiddle = 2;
static constexpr int kMouseRight = 3;

// What a screen loop takes from QuickCG. Alt+Enter, F11 and F12 are QuickCG's own (the screen mode and a
// screenshot): they never reach the game, as events or as held keys. Neither do key repeats, nor presses of Alt or
// the Windows keys alone, which begin the chords of QuickCG and of the desktop (they still count as held).
enum class EventKind { None, KeyPress, MouseDown, MouseUp, Close };
struct Event {
    EventKind kind = EventKind::None;
    int key = 0;    // KeyPress: the key number, 0 for a key without one
    int button = 0; // MouseDown, MouseUp: kMouseLeft, kMouseMiddle or kMouseRight
    int x = 0;      // MouseDown, MouseUp: where in the picture; a click on a bar around the picture is dropped
    int y = 0;
};

// A request to close the window is never used up: once made, pollEvent hands out a Close on every call, so that
// each screen on the way out sees it. sleep(seconds) returns early for it; readKeys and sleep() end the program.
bool pollEvent(Event& event); // take one event for a screen loop; pauses a moment when none is waiting
// Drops every event waiting, and a click set aside, but never a close request: what was pressed while the player
// was looking at something else must not act on the screen he comes back to.
void drainEvents();
bool readKeys();          // take one event in play; a close request ends the program (status 1)
bool closeRequested();    // whether the player has asked to close the window
bool keyDown(int key);    // whether the key is held
bool keyPressed(int key); // true once per press of the key

void getMouseState(int& x, int& y); // the pointer's place in the picture, outside it over a bar
// Whether the player moved the pointer since the last call: its place on the desktop changed. A window that moves
// or changes its size under a pointer at rest changes the pointer's place in the picture, but is no move of it;
// nor is QuickCG's own putting it back in the middle.
bool pointerMoved();
bool mouseButtonDown(int button); // whether kMouseLeft, kMouseMiddle or kMouseRight is held
// Captured, the pointer is hidden and held by the window, and only its motion counts (play); free, it is shown
// and moves over the desktop (every other screen, and whenever the window loses the focus).
void setRelativeMouse(bool captured);
// Free but hidden, over a screen that takes nothing from the pointer (the story's): nothing counts its motion and
// nothing shows of it, wherever it rests. The next setRelativeMouse shows it again, or captures it.
void hidePointer();
bool pointerShown();                        // whether the pointer shows over the window: free and not hidden
void relativeMouseMotion(int& dx, int& dy); // the motion since the last call while captured; 0 while free
bool focusLost();                           // true once after the window lost the keyboard focus while captured
// Told whenever the window gains (true) or loses (false) the keyboard focus, on the thread that reads events.
using FocusListener = void (*)(bool focused);
void listenToFocus(FocusListener listener);

// Game controllers: every one that SDL's own controller database knows is opened when it is plugged in, at start
// or while the game runs, and closed when it is pulled out. Several plugged in act as one: the stick pushed
// furthest, any button held. With none plugged in every axis reads 0 and no button is held. Like the keyboard, a
// controller counts only while the window has the focus.
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
enum class ControllerButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};
int controllerCount();                     // controllers open now
float controllerAxis(ControllerAxis axis); // sticks -1 to 1 (right and down positive), triggers 0 to 1
bool controllerButtonDown(ControllerButton button);
// A controller also speaks the keys every screen already understands, so that menus, the help page, the pause
// screen and the story's captions work with it unchanged: the D-pad is the arrow keys, A is Return, B and Start
// are Escape, Back is Tab, the shoulders are Page Up and Page Down, each held while the button is and pressed once
// per press; a flick of the left stick is a press of an arrow key; any other button is a press of no key (key 0),
// which a wait for any key takes.

//--------------------------------------------------------------------------------------------------------------
// Time and leaving
//--------------------------------------------------------------------------------------------------------------

unsigned long getTicks();   // milliseconds since the kit started
void sleep(double seconds); // block, truncated to whole milliseconds; ends early on a close request
void sleep();               // wait for a key press; a close request on the way ends the program
void end();                 // end the program with status 1: the mixer and the window close on the way
// SIGTERM, SIGINT and SIGHUP end the program with status 0, the same way, as soon as QuickCG next waits or reads
// input.

//--------------------------------------------------------------------------------------------------------------
// Pictures and files
//--------------------------------------------------------------------------------------------------------------

// Decode a PNG file. 0 on success with out, w and h set; 1 when the file is missing or not a valid PNG, leaving
// all three untouched. Every colour type and bit depth is accepted.
int loadImage(std::vector<Uint32>& out, unsigned long& w, unsigned long& h, const std::string& filename); // 0xAARRGGBB
int loadImage(std::vector<ColorRGB>& out, unsigned long& w, unsigned long& h, const std::string& filename);
// The same, with the line a failure deserves in problem: the file's name and what is wrong with it ("not a PNG
// picture that can be decoded", "not a regular file", "larger than 67108864 bytes"). Empty for a file that is not
// there at all, which the caller reports, or does not, as it will.
int loadImage(std::vector<Uint32>& out, unsigned long& w, unsigned long& h, const std::string& filename,
              std::string& problem);
int loadImage(std::vector<ColorRGB>& out, unsigned long& w, unsigned long& h, const std::string& filename,
              std::string& problem);
int decodeImage(std::vector<Uint32>& out, unsigned long& w, unsigned long& h, const unsigned char* data, size_t size);
// A picture of 0xRRGGBB words as an 8-bit RGB PNG in memory; false with the reason when it cannot be encoded.
bool encodePng(const std::vector<Uint32>& pixels, int width, int height, std::string& png, std::string& reason);
// A picture of 0xAARRGGBB resampled smoothly to another size; one with only opaque and transparent texels (a
// keyed picture) comes out keyed too. False, out untouched, for an empty size or too few pixels.
bool resizeImage(const std::vector<Uint32>& in, int inWidth, int inHeight, std::vector<Uint32>& out, int outWidth,
                 int outHeight);
// Pictures with words in them have a copy for each language that is not English, named by its code before the
// extension ("Textures/UI/Start.de.png" beside "Textures/UI/Start.png"): from now on the pictures named are loaded
// from the copies of that language where there are copies. "" is English, the pictures themselves.
void setPictureLanguage(const std::string& code);
// The file a picture is loaded from now: its language's copy where there is one, else itself.
std::string pictureFile(const std::string& picture);
// Starts decoding these files on a thread of their own; the next loadImage of each (of either pixel type) takes that
// result, waiting for it if need be, instead of reading and decoding the file then. The first screen's pictures
// are decoded so while the window opens.
void prefetchImages(const std::vector<std::string>& filenames);

// F12: the picture as a PNG file in playerDataFolder()/screenshots, announced on standard output. Returns its
// path, or "" after one line saying why it could not be written.
std::string saveScreenshot();
