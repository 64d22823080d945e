#include "Platform/quickcg.h"
#include "Platform/quickcg_internal.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>

static constexpr int kGlyphSize = 8;
static constexpr Uint32 kIdlePauseMs = 1;        // a screen loop that finds no event waiting rests this long
static constexpr Uint32 kKeyWaitPauseMs = 5;     // the wait for a key rests this long when the queue is empty
static constexpr Uint32 kWaitStepMs = 10;        // a longer sleep looks for a close request or a signal this often
static constexpr size_t kMaxQueuedEvents = 1000; // beyond this, input is dropped as SDL's own queue would

const ColorRGB RGB_Black(0, 0, 0);
const ColorRGB RGB_White(255, 255, 255);

int w = 0;
int h = 0;

// Everything QuickCG keeps from one call to the next, in one place. The event filter runs on whichever thread adds
// an event to SDL's queue (the main thread when SDL reads the window system; a test's helper thread that pushes
// keys), and Xlib's and the signals' handlers whenever they are called, so what they share with the main thread is
// a locked queue and atomics; what is neither is the main thread's alone.
struct KitState {
    struct Video {
        SDL_Window* window = nullptr;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        bool software = false; // SDL's own renderer, which draws into the window's surface
        bool shutDownRegistered = false;
        std::atomic<bool> displayLost{false}; // no SDL_Quit on the way out (see watchDisplay)
    } video;
    // The picture, w x h words 0x??RRGGBB (the top byte is never shown), row after row. It is the streaming
    // texture's own memory, locked between two presents, so that what the game draws is already where the renderer
    // takes it from; where the texture cannot lend it (no window yet, rows not w words apart) it is QuickCG's own
    // memory (own), copied into the texture at each redraw(). Every renderer of SDL on this platform keeps a locked
    // texture's pixels from one lock to the next, which the screens rely on when they draw over their last picture.
    // Where SDL's own renderer would copy the picture unscaled into the window's surface (the picture has the
    // output's size, as play at the screen's own resolution does), the picture is that surface itself (direct), and
    // the window system takes it from there: one whole copy of the picture less a frame.
    struct Picture {
        Uint32* pixels = nullptr;
        std::vector<Uint32> own;
        bool direct = false;
        bool locked = false;
        bool shown = false; // whether redraw() has shown a picture, which a new window size shows again
        unsigned long count = 0;
    } picture;
    struct Display {
        int baseWidth = 0; // the size screen() opened with: the design's picture, which window sizes multiply
        int baseHeight = 0;
        DisplaySettings settings;
        unsigned long changes = 0;
        bool windowSizeDue = false; // a window scale chosen in fullscreen, for the next time it is a window
        int reportedScale = 0;      // the window scale last said not to fit, so that it is said once
        bool sharpScreens = false;  // screens outside play drawn at the pixels of their place (fitScreenPicture)
        double layoutScale = 1.0;   // picture pixels per unit of the screens' layout
    } display;
    // Input as the window system reports it, and what the player asked of QuickCG itself.
    struct Events {
        std::mutex mutex; // guards queue
        std::deque<Event> queue;
        std::atomic<bool> closeRequested{false};
        std::atomic<int> modeSwitchesDue{0};
        std::atomic<int> screenshotsDue{0};
        std::atomic<bool> windowResized{false};
        std::atomic<bool> windowExposed{false};
        std::atomic<FocusListener> focusListener{nullptr};
        volatile std::sig_atomic_t signalled = 0;
        // A mouse-button event that readKeys took from the queue is kept for the next pollEvent, so that a screen
        // which reads clicks with pollEvent and keys with readKeys in the same pass never loses a release to
        // readKeys. It is kept only until the next readKeys: play reads keys twice a frame and no clicks, and a
        // click made in play must not wait there for the next screen, which would take it where nobody clicked on
        // it.
        bool hasPendingClick = false;
        Event pendingClick;
    } events;
    struct Keys {
        std::atomic<bool> swallowed[kKeyCount] = {}; // pressed as part of a chord of QuickCG's, until released
        bool pressReported[kKeyCount] = {};
        // Pressed since play last asked: a tap let go before the next read (an on-screen keyboard's, a quick
        // finger's at a low picture rate) leaves no held state behind, and keyPressed must still see it once. A
        // screen that takes the press as an event, or drops what was pressed, takes this with it.
        std::atomic<bool> tapped[kKeyCount] = {};
    } keys;
    struct Pointer {
        std::atomic<bool> captured{false};
        bool hidden = false;         // free, but hidden by hidePointer()
        std::atomic<int> motionX{0}; // the motion while captured, not yet read
        std::atomic<int> motionY{0};
        std::atomic<bool> focusLost{false};
        std::atomic<bool> moved{false};
        int desktopX = 0; // where the free pointer was last seen on the desktop
        int desktopY = 0;
    } pointer;
    // What the test hooks set; the game leaves all of it as it starts.
    struct Test {
        bool heldKeys[kKeyCount] = {};
        Uint32 heldButtons = 0;             // SDL's button mask
        SDL_Rect usableArea = {0, 0, 0, 0}; // the tests' desktop, when its size is not 0
        std::atomic<bool> virtualClock{false};
        std::atomic<unsigned long> virtualNow{0};
        unsigned long closeDueAt = 0;
        std::function<void()> onRedraw;
        std::function<void()> onClock;
    } test;
};
static KitState gKit;

ColorRGB::ColorRGB(int red, int green, int blue)
    : r(static_cast<Uint8>(red)), g(static_cast<Uint8>(green)), b(static_cast<Uint8>(blue))
{
}

bool operator==(const ColorRGB& a, const ColorRGB& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool operator!=(const ColorRGB& a, const ColorRGB& b)
{
    return !(a == b);
}

Uint32 RGBtoINT(const ColorRGB& color)
{
    return 65536u * color.r + 256u * color.g + color.b;
}

ColorRGB INTtoRGB(Uint32 color)
{
    return ColorRGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

//--------------------------------------------------------------------------------------------------------------
// Window and drawing
//--------------------------------------------------------------------------------------------------------------

static int eventFilter(void*, SDL_Event* event);

static void onSignal(int)
{
    gKit.events.signalled = 1;
}

// SDL's own handlers would turn the signals into a close request, which most screens answer with status 1; the
// game's own end it with status 0 wherever it is. A closed terminal's SIGHUP is an end like SIGTERM's, not the
// death without a word that its default is. A signal the game was started to ignore (in the background of a
// shell, under nohup) stays ignored.
static void installSignalHandlers()
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before = {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler == SIG_IGN) continue;
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
    }
}

static void unlockPicture()
{
    if (gKit.picture.locked) SDL_UnlockTexture(gKit.video.texture);
    gKit.picture.locked = false;
}

// The window's surface, when the picture can be drawn straight into it: SDL's own renderer, an output of the
// picture's size, and rows of w words laid out as the picture's (the top byte unseen).
static SDL_Surface* surfaceToDrawInto()
{
    if (!gKit.video.software || gKit.video.window == nullptr) return nullptr;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(gKit.video.renderer, &width, &height) != 0 || width != w || height != h)
        return nullptr;
    SDL_Surface* const surface = SDL_GetWindowSurface(gKit.video.window);
    if (surface == nullptr || surface->w != w || surface->h != h ||
        surface->pitch != w * static_cast<int>(sizeof(Uint32)))
        return nullptr;
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

static void lockTexture();

// The picture's memory for the next picture: the window's surface, the texture's, or QuickCG's own. Its contents
// are whatever the last picture left there: the surface holds the last picture shown, unscaled.
static void lockPicture()
{
    if (SDL_Surface* const surface = surfaceToDrawInto()) {
        unlockPicture();
        gKit.picture.pixels = static_cast<Uint32*>(surface->pixels);
        gKit.picture.direct = true;
        return;
    }
    gKit.picture.direct = false;
    lockTexture();
}

// Off the window's surface, which no longer has the output's size (the window was resized), onto the texture, the
// picture kept as drawn: until the window's surface is asked for again, its memory is still there.
static void leaveWindowSurface()
{
    const Uint32* const drawn = gKit.picture.pixels;
    gKit.picture.direct = false;
    lockTexture();
    if (drawn != gKit.picture.pixels) std::memcpy(gKit.picture.pixels, drawn, sizeof(Uint32) * w * h);
}

static void lockTexture()
{
    void* pixels = nullptr;
    int pitch = 0;
    if (gKit.video.texture != nullptr && !gKit.picture.locked &&
        SDL_LockTexture(gKit.video.texture, nullptr, &pixels, &pitch) == 0) {
        if (pitch == w * static_cast<int>(sizeof(Uint32))) {
            gKit.picture.locked = true;
            gKit.picture.pixels = static_cast<Uint32*>(pixels);
            return;
        }
        SDL_UnlockTexture(gKit.video.texture);
    }
    gKit.picture.own.resize(static_cast<size_t>(w) * h);
    gKit.picture.pixels = gKit.picture.own.data();
}

static void closeWindow()
{
    unlockPicture();
    if (gKit.video.texture != nullptr) SDL_DestroyTexture(gKit.video.texture);
    if (gKit.video.renderer != nullptr) SDL_DestroyRenderer(gKit.video.renderer);
    if (gKit.video.window != nullptr) SDL_DestroyWindow(gKit.video.window);
    gKit.video.texture = nullptr;
    gKit.video.renderer = nullptr;
    gKit.video.window = nullptr;
    gKit.video.software = false;
    lockPicture(); // QuickCG's own memory from now on
}

void noteDisplayLost()
{
    gKit.video.displayLost = true;
}

static void shutDown()
{
    if (gKit.video.displayLost) return;
    closeWindow();
    SDL_Quit();
}

static DisplaySettings validDisplay(DisplaySettings display)
{
    display.windowScale = std::clamp(display.windowScale, 1, kMaxWindowScale);
    return display;
}

static SDL_Rect usableArea()
{
    if (gKit.test.usableArea.w > 0 && gKit.test.usableArea.h > 0) return gKit.test.usableArea;
    const int display = gKit.video.window != nullptr ? std::max(SDL_GetWindowDisplayIndex(gKit.video.window), 0) : 0;
    SDL_Rect area = {0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
    return area;
}

int largestWindowScale()
{
    const SDL_Rect area = usableArea();
    if (area.w <= 0 || area.h <= 0 || gKit.display.baseWidth <= 0 || gKit.display.baseHeight <= 0)
        return kMaxWindowScale; // nothing known
    // The frame is known once the window has one; its title bar alone can tip a window over the edge.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (gKit.video.window != nullptr && SDL_GetWindowBordersSize(gKit.video.window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    const int across = (area.w - left - right) / gKit.display.baseWidth;
    const int down = (area.h - top - bottom) / gKit.display.baseHeight;
    return std::clamp(std::min(across, down), 1, kMaxWindowScale);
}

// The scale a window opens at: the one asked for, or the largest that fits, said once.
static int windowScaleUsed(int asked)
{
    const int fits = largestWindowScale();
    if (asked <= fits) return asked;
    if (asked != gKit.display.reportedScale) {
        const SDL_Rect area = usableArea();
        std::printf("A window of %d x %d does not fit the desktop's usable %d x %d: it opens at %d x %d\n",
                    gKit.display.baseWidth * asked, gKit.display.baseHeight * asked, area.w, area.h,
                    gKit.display.baseWidth * fits, gKit.display.baseHeight * fits);
        std::fflush(stdout);
        gKit.display.reportedScale = asked;
    }
    return fits;
}

static void sizeWindow(int scale)
{
    const int used = windowScaleUsed(scale);
    SDL_SetWindowSize(gKit.video.window, gKit.display.baseWidth * used, gKit.display.baseHeight * used);
}

// Where the picture is shown in an output of the given size: centred, as large as its shape allows (by a whole
// factor with integer scaling, cut at the edges of an output smaller than the picture), black bars around it.
// Drawing and the pointer both go by this one rectangle of whole pixels, so that a click lands on the pixel the
// player sees, and on the bars on nothing at all.
static SDL_Rect fitPicture(int outputWidth, int outputHeight)
{
    SDL_Rect rect = {0, 0, 0, 0};
    if (gKit.display.settings.integerScaling) {
        const int factor = std::max(1, std::min(outputWidth / w, outputHeight / h));
        rect.w = w * factor;
        rect.h = h * factor;
    } else if (static_cast<long>(outputWidth) * h > static_cast<long>(outputHeight) * w) {
        rect.w = static_cast<int>(std::lround(static_cast<double>(outputHeight) * w / h));
        rect.h = outputHeight;
    } else {
        rect.w = outputWidth;
        rect.h = static_cast<int>(std::lround(static_cast<double>(outputWidth) * h / w));
    }
    rect.x = (outputWidth - rect.w) / 2;
    rect.y = (outputHeight - rect.h) / 2;
    return rect;
}

// The output's pixels per window unit: more than 1 on a screen that scales windows up.
struct OutputScale {
    double x = 1.0, y = 1.0;
    int width = 0, height = 0; // the output, in pixels
};

static OutputScale outputScale()
{
    OutputScale scale;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(gKit.video.window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(gKit.video.renderer, &scale.width, &scale.height);
    if (windowWidth > 0 && windowHeight > 0) {
        scale.x = static_cast<double>(scale.width) / windowWidth;
        scale.y = static_cast<double>(scale.height) / windowHeight;
    }
    return scale;
}

// The picture, and black bars filling the rest of the output: every pixel drawn, so nothing needs clearing first.
static void present()
{
    if (gKit.video.renderer == nullptr || !gKit.picture.shown) return;
    const OutputScale output = outputScale();
    if (gKit.picture.direct && (output.width != w || output.height != h)) leaveWindowSurface();
    if (gKit.picture.direct) { // already in the window's surface, which has no bars
        SDL_UpdateWindowSurface(gKit.video.window);
        lockPicture();
        return;
    }
    const SDL_Rect picture = fitPicture(output.width, output.height);
    const SDL_Rect bars[] = {
        {0, 0, picture.x, output.height},                                                // left
        {picture.x + picture.w, 0, output.width - picture.x - picture.w, output.height}, // right
        {0, 0, output.width, picture.y},                                                 // above
        {0, picture.y + picture.h, output.width, output.height - picture.y - picture.h}, // below
    };
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(gKit.video.renderer, &bar);
    // The one copy of the picture on this side of the window system: into the window, scaled on the way.
    const bool wasLocked = gKit.picture.locked;
    if (wasLocked) unlockPicture();
    else SDL_UpdateTexture(gKit.video.texture, nullptr, gKit.picture.pixels, w * static_cast<int>(sizeof(Uint32)));
    SDL_RenderCopy(gKit.video.renderer, gKit.video.texture, nullptr, &picture);
    SDL_RenderPresent(gKit.video.renderer);
    if (wasLocked) lockPicture();
}

// Whether SDL will open its X driver: the one named first in SDL_VIDEODRIVER, or, with none named, the one it
// tries first, which needs a display.
static bool videoThroughX()
{
    const char* const named = std::getenv("SDL_VIDEODRIVER");
    if (named == nullptr || *named == '\0') return std::getenv("DISPLAY") != nullptr;
    return SDL_strncasecmp(named, "x11", 3) == 0 && (named[3] == '\0' || named[3] == ',');
}

static SDL_ScaleMode scaleMode()
{
    return gKit.display.settings.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

// A black picture of that size, in a new texture once the window has a renderer; false when the renderer cannot
// make one.
static bool makePicture(int width, int height)
{
    unlockPicture();
    if (gKit.video.texture != nullptr) SDL_DestroyTexture(gKit.video.texture);
    gKit.video.texture = nullptr;
    w = width;
    h = height;
    if (gKit.video.renderer != nullptr) {
        gKit.video.texture = SDL_CreateTexture(gKit.video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STREAMING, width, height);
        if (gKit.video.texture == nullptr) return false;
        SDL_SetTextureBlendMode(gKit.video.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(gKit.video.texture, scaleMode());
    }
    lockPicture();
    std::fill_n(gKit.picture.pixels, static_cast<size_t>(w) * h, RGBtoINT(RGB_Black));
    return true;
}

static void failOpening(int width, int height)
{
    std::printf("Unable to open a %dx%d window: %s\n", width, height, SDL_GetError());
    std::exit(1);
}

void screen(int width, int height, const DisplaySettings& display, const std::string& caption)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that brings the window back to the front is a click too: Resume on the pause screen a lost focus
    // opened, say, which SDL would otherwise drop.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The game reads keys and never typed text, so the X input method SDL opens need not parse the keyboard's
    // table of compose sequences, a third of SDL's start-up on X. A table the player chose is left alone. Only on
    // X: Wayland's keyboard library reads the same variable and complains of an empty table on every start.
    if (videoThroughX()) setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Unable to start SDL: %s\n", SDL_GetError());
        std::exit(1);
    }
    watchDisplay();
    if (!gKit.video.shutDownRegistered) {
        // Registered first so that it runs last: the game's own exit handlers still see a working SDL.
        std::atexit(shutDown);
        installSignalHandlers();
        gKit.video.shutDownRegistered = true;
    }
    openControllers();
    closeWindow();
    gKit.display.settings = validDisplay(display);
    gKit.display.baseWidth = width;
    gKit.display.baseHeight = height;
    // Full screen, the window's size waits, and is said not to fit, until the player asks for a window.
    const int fits = largestWindowScale();
    gKit.display.windowSizeDue = gKit.display.settings.fullscreen && gKit.display.settings.windowScale > fits;
    const int scale = gKit.display.settings.fullscreen ? std::min(gKit.display.settings.windowScale, fits)
                                                       : windowScaleUsed(gKit.display.settings.windowScale);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (gKit.display.settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    gKit.video.window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         width * scale, height * scale, flags);
    if (gKit.video.window == nullptr) failOpening(width, height);
    gKit.video.renderer =
        createRenderer(gKit.video.window, gKit.display.settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (gKit.video.renderer == nullptr) failOpening(width, height);
    SDL_RendererInfo info;
    gKit.video.software =
        SDL_GetRendererInfo(gKit.video.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!makePicture(width, height)) failOpening(width, height);
    SDL_SetRenderDrawColor(gKit.video.renderer, RGB_Black.r, RGB_Black.g, RGB_Black.b, SDL_ALPHA_OPAQUE); // the bars
    // A desktop turns on text input for every new window, which would hand typed characters (and an input
    // method's window) to a game that only wants keys.
    SDL_StopTextInput();
    SDL_SetEventFilter(eventFilter, nullptr);
    gKit.picture.shown = false;
    // What failed on the way in (an optional library, a missing extension) is no error of the game's: the game
    // prints SDL's error text after its own failures, and must not find an old one there.
    SDL_ClearError();
}

void screen(int width, int height, bool fullscreen, const std::string& caption)
{
    DisplaySettings display;
    display.fullscreen = fullscreen;
    screen(width, height, display, caption);
}

static void applyFullscreen(bool fullscreen)
{
    SDL_SetWindowFullscreen(gKit.video.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen && gKit.display.windowSizeDue) sizeWindow(gKit.display.settings.windowScale);
    if (!fullscreen) gKit.display.windowSizeDue = false;
}

void setDisplay(const DisplaySettings& display)
{
    const DisplaySettings wanted = validDisplay(display);
    const DisplaySettings before = gKit.display.settings;
    gKit.display.settings = wanted;
    if (gKit.video.window == nullptr) return;
    if (wanted.windowScale != before.windowScale) {
        if (wanted.fullscreen) gKit.display.windowSizeDue = true;
        else sizeWindow(wanted.windowScale);
    }
    if (wanted.fullscreen != before.fullscreen) applyFullscreen(wanted.fullscreen);
    SDL_SetTextureScaleMode(gKit.video.texture, scaleMode());
    SDL_RenderSetVSync(gKit.video.renderer, wanted.vsync ? 1 : 0);
    present();
}

DisplaySettings displaySettings()
{
    return gKit.display.settings;
}

unsigned long displayChanges()
{
    return gKit.display.changes;
}

void setPictureSize(int width, int height)
{
    gKit.display.layoutScale = 1.0; // whoever sizes the picture lays it out in its own pixels
    width = std::clamp(width, 1, kMaxPictureSide);
    height = std::clamp(height, 1, kMaxPictureSide);
    if (width == w && height == h) return;
    // A renderer that cannot make a texture this large keeps the picture it has, and says so once.
    const int oldWidth = w, oldHeight = h;
    if (makePicture(width, height)) return;
    std::printf("No picture of %d x %d: %s\n", width, height, SDL_GetError());
    std::fflush(stdout);
    makePicture(oldWidth, oldHeight);
}

void setSharpScreens(bool sharp)
{
    gKit.display.sharpScreens = sharp;
}

bool sharpScreens()
{
    return gKit.display.sharpScreens;
}

void fitScreenPicture()
{
    const int baseWidth = gKit.display.baseWidth > 0 ? gKit.display.baseWidth : w;
    const int baseHeight = gKit.display.baseHeight > 0 ? gKit.display.baseHeight : h;
    if (!gKit.display.sharpScreens || baseWidth <= 0 || baseHeight <= 0) {
        setPictureSize(baseWidth, baseHeight);
        return;
    }
    int outputWidth = 0, outputHeight = 0, maxWidth = 0, maxHeight = 0;
    outputSize(outputWidth, outputHeight);
    largestPicture(maxWidth, maxHeight);
    outputWidth = std::min(outputWidth, maxWidth);
    outputHeight = std::min(outputHeight, maxHeight);
    // The largest picture of the design's shape that the output shows whole, as present() will place it.
    int width = outputWidth, height = outputHeight;
    if (static_cast<long>(outputWidth) * baseHeight > static_cast<long>(outputHeight) * baseWidth)
        width = static_cast<int>(std::lround(static_cast<double>(outputHeight) * baseWidth / baseHeight));
    else height = static_cast<int>(std::lround(static_cast<double>(outputWidth) * baseHeight / baseWidth));
    setPictureSize(std::max(width, 1), std::max(height, 1));
    gKit.display.layoutScale = static_cast<double>(w) / baseWidth;
}

double layoutScale()
{
    return gKit.display.layoutScale;
}

int layoutToPicture(double units)
{
    return static_cast<int>(std::lround(units * gKit.display.layoutScale));
}

int pictureToLayout(int pixel)
{
    return static_cast<int>(std::floor((pixel + 0.5) / gKit.display.layoutScale));
}

void largestPicture(int& width, int& height)
{
    width = height = kMaxPictureSide;
    SDL_RendererInfo info;
    if (gKit.video.renderer == nullptr || SDL_GetRendererInfo(gKit.video.renderer, &info) != 0) return;
    if (info.max_texture_width > 0) width = std::min(width, info.max_texture_width);
    if (info.max_texture_height > 0) height = std::min(height, info.max_texture_height);
}

void outputSize(int& width, int& height)
{
    width = gKit.display.baseWidth;
    height = gKit.display.baseHeight;
    if (gKit.video.renderer == nullptr) return;
    const OutputScale output = outputScale();
    if (output.width > 0 && output.height > 0) {
        width = output.width;
        height = output.height;
    }
}

Uint32* picturePixels()
{
    return gKit.picture.pixels;
}

void redraw()
{
    ++gKit.picture.count;
    if (gKit.video.texture != nullptr) {
        gKit.picture.shown = true;
        present();
    }
    if (gKit.test.onRedraw) gKit.test.onRedraw();
}

unsigned long pictureCount()
{
    return gKit.picture.count;
}

void cls(const ColorRGB& color)
{
    std::fill_n(gKit.picture.pixels, static_cast<size_t>(w) * h, RGBtoINT(color));
}

void pset(int x, int y, const ColorRGB& color)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    gKit.picture.pixels[static_cast<size_t>(y) * w + x] = RGBtoINT(color);
}

void drawBuffer(const Uint32* buffer)
{
    if (buffer != gKit.picture.pixels) std::memcpy(gKit.picture.pixels, buffer, sizeof(Uint32) * w * h);
}

void drawBufferAndClear(Uint32* buffer, size_t size)
{
    if (buffer == gKit.picture.pixels) return;
    // Each row is cleared right after its copy, while it is still in the cache: a second pass over the whole
    // buffer would fetch it all again.
    size_t copied = 0;
    for (int y = 0; y < h && copied + w <= size; ++y, copied += w) {
        std::memcpy(&gKit.picture.pixels[copied], buffer + copied, sizeof(Uint32) * w);
        std::memset(buffer + copied, 0, sizeof(Uint32) * w);
    }
    std::memset(buffer + copied, 0, sizeof(Uint32) * (size - copied));
}

void print(const std::string& text, int x, int y, const ColorRGB& color, bool bg, const ColorRGB& color2,
           int forceLength)
{
    std::string padded = text;
    if (forceLength > static_cast<int>(padded.size())) padded.resize(forceLength, ' ');
    for (const char c : padded) {
        const unsigned char code = static_cast<unsigned char>(c);
        for (int v = 0; v < kGlyphSize; ++v) {
            for (int u = 0; u < kGlyphSize; ++u) {
                if (font[code][u][v]) pset(x + u, y + v, color);
                else if (bg) pset(x + u, y + v, color2);
            }
        }
        x += kGlyphSize;
    }
}

ColorRGB readPixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return RGB_Black;
    return INTtoRGB(gKit.picture.pixels[static_cast<size_t>(y) * w + x]);
}

//--------------------------------------------------------------------------------------------------------------
// Input as it arrives
//--------------------------------------------------------------------------------------------------------------

// Which pixel of the picture the window shows at a place in it: the one under the middle of that window pixel, as
// the renderer samples it; false on the bars around the picture.
static bool windowToPicture(int windowX, int windowY, int& x, int& y)
{
    if (gKit.video.renderer == nullptr) {
        x = windowX;
        y = windowY;
    } else {
        const OutputScale output = outputScale();
        const SDL_Rect picture = fitPicture(output.width, output.height);
        x = static_cast<int>(std::floor(((windowX + 0.5) * output.x - picture.x) * w / picture.w));
        y = static_cast<int>(std::floor(((windowY + 0.5) * output.y - picture.y) * h / picture.h));
    }
    return x >= 0 && y >= 0 && x < w && y < h;
}

// The place in the window that shows the middle of a pixel of the picture.
static void pictureToWindow(int x, int y, int& windowX, int& windowY)
{
    const OutputScale output = outputScale();
    const SDL_Rect picture = fitPicture(output.width, output.height);
    windowX = static_cast<int>(std::floor((picture.x + (x + 0.5) * picture.w / w) / output.x));
    windowY = static_cast<int>(std::floor((picture.y + (y + 0.5) * picture.h / h) / output.y));
}

static void queueEvent(const Event& event)
{
    const std::lock_guard<std::mutex> lock(gKit.events.mutex);
    if (gKit.events.queue.size() < kMaxQueuedEvents) gKit.events.queue.push_back(event);
}

void queueKeyPress(int key)
{
    Event event;
    event.kind = EventKind::KeyPress;
    event.key = key;
    queueEvent(event);
}

// A press it began before the chord is the chord's too.
static void swallow(int key)
{
    if (key <= 0 || key >= kKeyCount) return;
    gKit.keys.swallowed[key] = true;
    gKit.keys.tapped[key] = false;
}

// Alt and the Windows keys begin the chords of QuickCG (Alt+Enter) and of the desktop (Alt+Tab); alone they are
// no key press for a screen that waits for any key.
static bool beginsChords(int key)
{
    static constexpr int kLeftSuper = 311, kRightSuper = 312, kAltGr = 313;
    return key == kKeyLAlt || key == kKeyRAlt || key == kLeftSuper || key == kRightSuper || key == kAltGr;
}

static int takeKeyPress(const SDL_KeyboardEvent& press)
{
    if (press.repeat != 0) return 0;
    const int key = keyOfSdl(press.keysym.sym);
    const bool alt = (press.keysym.mod & KMOD_ALT) != 0;
    if (key == kKeyF11 || (alt && (key == kKeyReturn || key == kKeyKeypadEnter))) {
        swallow(key);
        ++gKit.events.modeSwitchesDue;
        return 0;
    }
    if (key == kKeyF12) {
        swallow(key);
        ++gKit.events.screenshotsDue;
        return 0;
    }
    if (beginsChords(key)) return 0;
    if (key > 0 && key < kKeyCount) gKit.keys.tapped[key] = true;
    queueKeyPress(key);
    return 0;
}

static int takeMouseButton(const SDL_MouseButtonEvent& button)
{
    Event event;
    event.kind = button.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
    event.button = button.button;
    if (windowToPicture(button.x, button.y, event.x, event.y)) queueEvent(event);
    return 0;
}

void listenToFocus(FocusListener listener)
{
    gKit.events.focusListener = listener;
}

// The window's events pass on: the renderer follows the window's size through them.
static int takeWindowEvent(const SDL_WindowEvent& window)
{
    const FocusListener listener = gKit.events.focusListener.load();
    switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: gKit.events.windowResized = true; break;
    case SDL_WINDOWEVENT_EXPOSED: gKit.events.windowExposed = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (gKit.pointer.captured) gKit.pointer.focusLost = true;
        if (listener != nullptr) listener(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (listener != nullptr) listener(true);
        break;
    default: break;
    }
    return 1;
}

// The place on the desktop is the window's place plus the pointer's in the window: when the window moves under a
// pointer at rest, the desktop reports the pointer's new place in the window, which is no move of the player's.
static void desktopPlace(int windowX, int windowY, int& desktopX, int& desktopY)
{
    int left = 0, top = 0;
    if (gKit.video.window != nullptr) SDL_GetWindowPosition(gKit.video.window, &left, &top);
    desktopX = left + windowX;
    desktopY = top + windowY;
}

static void notePointerAt(int windowX, int windowY)
{
    int x = 0, y = 0;
    desktopPlace(windowX, windowY, x, y);
    if (x == gKit.pointer.desktopX && y == gKit.pointer.desktopY) return;
    gKit.pointer.desktopX = x;
    gKit.pointer.desktopY = y;
    gKit.pointer.moved = true;
}

// Every event SDL adds to its queue comes here first, before the renderer turns positions into its own: what the
// game reads goes into QuickCG's queue or its counts, what nobody reads (typed text, releases) goes nowhere.
static int eventFilter(void*, SDL_Event* event)
{
    switch (event->type) {
    case SDL_QUIT: gKit.events.closeRequested = true; return 0;
    case SDL_KEYDOWN: return takeKeyPress(event->key);
    case SDL_KEYUP: {
        const int key = keyOfSdl(event->key.keysym.sym);
        if (key > 0) gKit.keys.swallowed[key] = false;
        return 0;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return takeMouseButton(event->button);
    case SDL_MOUSEMOTION:
        if (gKit.pointer.captured) {
            gKit.pointer.motionX += event->motion.xrel;
            gKit.pointer.motionY += event->motion.yrel;
        } else {
            notePointerAt(event->motion.x, event->motion.y);
        }
        return 0;
    case SDL_WINDOWEVENT: return takeWindowEvent(event->window);
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED: noteControllerDevicesChanged(); return 0;
    default: return 0;
    }
}

static void leave(int status)
{
    std::exit(status);
}

void end()
{
    leave(1);
}

// The window scale follows a window the player resized: the nearest whole factor, so that the next start opens
// a window of about the same size.
static void followWindowSize()
{
    if ((SDL_GetWindowFlags(gKit.video.window) & SDL_WINDOW_FULLSCREEN) != 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(gKit.video.window, &width, &height);
    const double factor = std::min(static_cast<double>(width) / gKit.display.baseWidth,
                                   static_cast<double>(height) / gKit.display.baseHeight);
    // A window stretched past the desktop (maximised, say) must not ask for a larger one at the next start; a
    // window kept smaller than the scale asked for, which did not fit, is no change of the player's either.
    const int fits = largestWindowScale();
    const int scale = std::clamp(static_cast<int>(std::lround(factor)), 1, fits);
    if (scale == std::min(gKit.display.settings.windowScale, fits)) return;
    gKit.display.settings.windowScale = scale;
    ++gKit.display.changes;
}

// What the player asked of QuickCG itself, done on the main thread once SDL is through reading the window system.
static void answerPlayer()
{
    bool presentAgain = gKit.events.windowExposed.exchange(false);
    for (int due = gKit.events.modeSwitchesDue.exchange(0); due > 0; --due) {
        gKit.display.settings.fullscreen = !gKit.display.settings.fullscreen;
        applyFullscreen(gKit.display.settings.fullscreen);
        ++gKit.display.changes;
        presentAgain = true;
    }
    if (gKit.events.windowResized.exchange(false)) {
        followWindowSize();
        presentAgain = true;
    }
    for (int due = gKit.events.screenshotsDue.exchange(0); due > 0; --due) saveScreenshot();
    // A wait that draws nothing (a caption waiting for a key, the credits) still shows its picture in the new size.
    if (presentAgain) present();
}

static void pumpEvents()
{
    if (gKit.events.signalled != 0) leave(0);
    if (gKit.video.window == nullptr) return;
    SDL_PumpEvents();
    updateControllers();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's events, once the renderer has seen them
    answerPlayer();
}

//--------------------------------------------------------------------------------------------------------------
// Time
//--------------------------------------------------------------------------------------------------------------

unsigned long getTicks()
{
    return gKit.test.virtualClock ? gKit.test.virtualNow.load() : SDL_GetTicks();
}

static void pauseMs(Uint32 ms)
{
    if (!gKit.test.virtualClock) {
        SDL_Delay(ms);
        return;
    }
    gKit.test.virtualNow += ms;
    if (gKit.test.onClock) gKit.test.onClock();
    if (gKit.test.closeDueAt == 0 || gKit.test.virtualNow < gKit.test.closeDueAt) return;
    gKit.test.closeDueAt = 0;
    testPushQuit();
}

bool closeRequested()
{
    pumpEvents();
    return gKit.events.closeRequested;
}

void sleep(double seconds)
{
    const unsigned long until = getTicks() + static_cast<unsigned long>(seconds * 1000.0);
    for (unsigned long now = getTicks(); now < until && !closeRequested(); now = getTicks())
        pauseMs(static_cast<Uint32>(std::min<unsigned long>(until - now, kWaitStepMs)));
}

//--------------------------------------------------------------------------------------------------------------
// Input as the game reads it
//--------------------------------------------------------------------------------------------------------------

static bool takeQueuedEvent(Event& event)
{
    const std::lock_guard<std::mutex> lock(gKit.events.mutex);
    if (gKit.events.queue.empty()) return false;
    event = gKit.events.queue.front();
    gKit.events.queue.pop_front();
    return true;
}

// A screen loop's events: a close request first and always, then a click that readKeys set aside, then the queue.
static bool takeEvent(Event& event)
{
    if (gKit.events.closeRequested) {
        event = Event();
        event.kind = EventKind::Close;
        return true;
    }
    if (gKit.events.hasPendingClick) {
        event = gKit.events.pendingClick;
        gKit.events.hasPendingClick = false;
        return true;
    }
    if (!takeQueuedEvent(event)) return false;
    if (event.kind == EventKind::KeyPress && event.key > 0 && event.key < kKeyCount)
        gKit.keys.tapped[event.key] = false;
    return true;
}

static void forgetTaps()
{
    for (std::atomic<bool>& tapped : gKit.keys.tapped) tapped = false;
}

bool readKeys()
{
    pumpEvents();
    if (gKit.events.closeRequested) end();
    gKit.events.hasPendingClick = false;
    Event event;
    if (!takeQueuedEvent(event)) return false;
    if (event.kind == EventKind::MouseDown || event.kind == EventKind::MouseUp) {
        gKit.events.pendingClick = event;
        gKit.events.hasPendingClick = true;
    }
    return true;
}

bool pollEvent(Event& event)
{
    pumpEvents();
    if (takeEvent(event)) return true;
    pauseMs(kIdlePauseMs);
    return false;
}

void drainEvents()
{
    pumpEvents();
    const std::lock_guard<std::mutex> lock(gKit.events.mutex);
    gKit.events.queue.clear();
    gKit.events.hasPendingClick = false;
    forgetTaps();
}

// Held as SDL saw the keyboard when it last read the window system, however many events wait in the queue.
static bool heldNow(int key)
{
    if (gKit.test.heldKeys[key] || controllerHoldsKey(key)) return true;
    const SDL_Scancode scancode = SDL_GetScancodeFromKey(sdlKeyOf(key));
    return scancode != SDL_SCANCODE_UNKNOWN && SDL_GetKeyboardState(nullptr)[scancode] != 0;
}

bool keyDown(int key)
{
    if (key <= 0 || key >= kKeyCount) return false;
    return !gKit.keys.swallowed[key] && heldNow(key);
}

bool keyPressed(int key)
{
    if (key <= 0 || key >= kKeyCount) return false;
    // A press since the last ask: tapped and let go already, or let go and pressed again while held.
    const bool tapped = gKit.keys.tapped[key].exchange(false);
    if (!keyDown(key)) {
        gKit.keys.pressReported[key] = false;
        return tapped;
    }
    const bool fresh = tapped || !gKit.keys.pressReported[key];
    gKit.keys.pressReported[key] = true;
    return fresh;
}

void sleep()
{
    Event event;
    pumpEvents();
    takeEvent(event);
    for (;;) {
        pumpEvents();
        while (takeEvent(event)) {
            if (event.kind == EventKind::Close) end();
            if (event.kind == EventKind::KeyPress) return;
        }
        pauseMs(kKeyWaitPauseMs);
    }
}

bool mouseButtonDown(int button)
{
    if (button < kMouseLeft || button > kMouseRight) return false;
    return ((SDL_GetMouseState(nullptr, nullptr) | gKit.test.heldButtons) & SDL_BUTTON(button)) != 0;
}

void getMouseState(int& x, int& y)
{
    int windowX = 0, windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    windowToPicture(windowX, windowY, x, y);
}

bool pointerMoved()
{
    return gKit.pointer.moved.exchange(false);
}

// Play's pointer let go, shown or not.
static void releasePointer()
{
    gKit.pointer.captured = false;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    gKit.pointer.motionX = 0;
    gKit.pointer.motionY = 0;
    // A free pointer answers a lost focus: the screen that freed it (the pause screen) has taken notice. It
    // appears in the middle of the picture, on none of the buttons of the screen that follows play (or the story
    // that follows it), unless the player is busy in another window; letting go of relative mode alone would
    // leave it wherever play's motion took it.
    gKit.pointer.focusLost = false;
    if ((SDL_GetWindowFlags(gKit.video.window) & SDL_WINDOW_INPUT_FOCUS) == 0) return;
    int windowX = 0, windowY = 0;
    pictureToWindow(w / 2, h / 2, windowX, windowY);
    desktopPlace(windowX, windowY, gKit.pointer.desktopX, gKit.pointer.desktopY); // no move of the player's
    SDL_WarpMouseInWindow(gKit.video.window, windowX, windowY);
}

void setRelativeMouse(bool captured)
{
    if (gKit.pointer.hidden) {
        SDL_ShowCursor(SDL_ENABLE);
        gKit.pointer.hidden = false;
    }
    if (captured == gKit.pointer.captured) return;
    if (!captured) {
        releasePointer();
        return;
    }
    gKit.pointer.captured = true;
    SDL_SetRelativeMouseMode(SDL_TRUE);
    gKit.pointer.motionX = 0;
    gKit.pointer.motionY = 0;
}

void hidePointer()
{
    SDL_ShowCursor(SDL_DISABLE);
    gKit.pointer.hidden = true;
    if (gKit.pointer.captured) releasePointer();
}

bool pointerShown()
{
    return !gKit.pointer.captured && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void relativeMouseMotion(int& dx, int& dy)
{
    dx = gKit.pointer.motionX.exchange(0);
    dy = gKit.pointer.motionY.exchange(0);
}

bool focusLost()
{
    return gKit.pointer.focusLost.exchange(false);
}

//--------------------------------------------------------------------------------------------------------------
// Test hooks
//--------------------------------------------------------------------------------------------------------------

// A key released through the hook ends its press at once, as a real release seen by keyPressed would: a test
// that holds it again next is pressing it anew.
void testHoldKey(int key, bool held)
{
    if (key <= 0 || key >= kKeyCount) return;
    gKit.test.heldKeys[key] = held;
    if (held) return;
    gKit.keys.swallowed[key] = false;
    gKit.keys.pressReported[key] = false;
}

void testHoldMouseButton(int button, bool held)
{
    if (button < kMouseLeft || button > kMouseRight) return;
    if (held) gKit.test.heldButtons |= SDL_BUTTON(button);
    else gKit.test.heldButtons &= ~SDL_BUTTON(button);
}

void testReleaseAllKeys()
{
    gKit.test.heldButtons = 0;
    std::memset(gKit.test.heldKeys, 0, sizeof(gKit.test.heldKeys));
    std::memset(gKit.keys.pressReported, 0, sizeof(gKit.keys.pressReported));
    for (std::atomic<bool>& swallowed : gKit.keys.swallowed) swallowed = false;
    forgetTaps();
}

void testPushKeyPress(int key, bool withAlt, bool repeated)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeated ? 1 : 0;
    event.key.keysym.sym = sdlKeyOf(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    event.key.keysym.mod = withAlt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&event);
}

void testPushWindowMouse(EventKind kind, int windowX, int windowY, int button)
{
    SDL_Event event = {};
    event.type = kind == EventKind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(gKit.video.window);
    event.button.button = static_cast<Uint8>(button);
    event.button.state = kind == EventKind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = windowX;
    event.button.y = windowY;
    SDL_PushEvent(&event);
}

void testMovePointer(int x, int y)
{
    int windowX = 0, windowY = 0;
    pictureToWindow(x, y, windowX, windowY);
    SDL_WarpMouseInWindow(gKit.video.window, windowX, windowY);
}

static void pushMouseAt(EventKind kind, int x, int y, int button)
{
    testMovePointer(x, y);
    int windowX = 0, windowY = 0;
    pictureToWindow(x, y, windowX, windowY);
    testPushWindowMouse(kind, windowX, windowY, button);
}

void testPushMousePress(int x, int y, int button)
{
    pushMouseAt(EventKind::MouseDown, x, y, button);
}

void testPushMouseRelease(int x, int y, int button)
{
    pushMouseAt(EventKind::MouseUp, x, y, button);
}

void testPushMouseMotion(int dx, int dy)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(gKit.video.window);
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    SDL_PushEvent(&event);
}

void testPushQuit()
{
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void testCloseAt(unsigned long ms)
{
    gKit.test.closeDueAt = ms;
}

void testPushFocusLost()
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = SDL_GetWindowID(gKit.video.window);
    SDL_PushEvent(&event);
}

void testResizeWindow(int width, int height)
{
    SDL_SetWindowSize(gKit.video.window, width, height);
    pumpEvents();
}

void testWindowSize(int& width, int& height)
{
    SDL_GetWindowSize(gKit.video.window, &width, &height);
}

void testUsableArea(int width, int height)
{
    gKit.test.usableArea = {0, 0, width, height};
    gKit.display.reportedScale = 0;
}

ColorRGB testWindowPixel(int windowX, int windowY)
{
    Uint32 pixel = 0; // the renderer reads nothing from the bars, which it clears to black
    const SDL_Rect place = {windowX, windowY, 1, 1};
    SDL_RenderReadPixels(gKit.video.renderer, &place, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof(pixel));
    return INTtoRGB(pixel);
}

void testClearEvents()
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const std::lock_guard<std::mutex> lock(gKit.events.mutex);
    gKit.events.queue.clear();
    gKit.events.hasPendingClick = false;
    gKit.events.closeRequested = false;
    gKit.test.closeDueAt = 0;
    forgetTaps();
}

void testUseVirtualClock(unsigned long start)
{
    gKit.test.virtualNow = start;
    gKit.test.virtualClock = true;
}

void testUseRealClock()
{
    gKit.test.virtualClock = false;
}

void testAdvanceClock(unsigned long ms)
{
    gKit.test.virtualNow += ms;
}

void testOnRedraw(std::function<void()> hook)
{
    gKit.test.onRedraw = std::move(hook);
}

void testOnClock(std::function<void()> hook)
{
    gKit.test.onClock = std::move(hook);
}
