#include "Platform/quickcg.h"
#include "Platform/quickcg_internal.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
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

static SDL_Window* gWindow = nullptr;
static SDL_Renderer* gRenderer = nullptr;
static SDL_Texture* gTexture = nullptr;
// The picture, w x h words 0x??RRGGBB (the top byte is never shown), row after row. It is the streaming texture's
// own memory, locked between two presents, so that what the game draws is already where the renderer takes it
// from; where the texture cannot lend it (no window yet, rows not w words apart) it is gOwnPixels, copied into the
// texture at each redraw(). Every renderer of SDL on this platform keeps a locked texture's pixels from one lock to
// the next, which the screens rely on when they draw over their last picture.
static Uint32* gPixels = nullptr;
static std::vector<Uint32> gOwnPixels;
static bool gLocked = false;
static int gBaseWidth = 0; // the size screen() opened with: the design's picture, which window sizes multiply
static int gBaseHeight = 0;
static DisplaySettings gDisplay;
static unsigned long gDisplayChanges = 0;
static bool gWindowSizeDue = false; // a window scale chosen in fullscreen, for the next time it is a window
static bool gShown = false;         // whether redraw() has shown a picture, which a new window size shows again
static unsigned long gPictureCount = 0;
static int gReportedScale = 0;   // the window scale last said not to fit, so that it is said once
static SDL_Rect gTestUsableArea; // the tests' desktop, when its size is not 0

// Input as the window system reports it. The event filter runs on whichever thread adds an event to SDL's queue
// (the main thread when SDL reads the window system; a test's helper thread that pushes keys), so what it
// shares with the main thread is a locked queue and atomics.
static std::mutex gQueueMutex;
static std::deque<Event> gQueue;
static std::atomic<bool> gCloseRequested(false);
static std::atomic<int> gModeSwitchesDue(0);
static std::atomic<int> gScreenshotsDue(0);
static std::atomic<bool> gWindowResized(false);
static std::atomic<bool> gWindowExposed(false);
static std::atomic<bool> gCaptured(false);
static bool gPointerHidden = false;  // free, but hidden by hidePointer()
static std::atomic<int> gMotionX(0); // the pointer's motion while captured, not yet read
static std::atomic<int> gMotionY(0);
static std::atomic<bool> gFocusLost(false);
static std::atomic<bool> gPointerMoved(false);
static int gPointerDesktopX = 0; // where the free pointer was last seen on the desktop
static int gPointerDesktopY = 0;
static std::atomic<bool> gSwallowed[kKeyCount]; // pressed as part of a chord of QuickCG's, until released
static volatile std::sig_atomic_t gSignalled = 0;

static bool gHeldByTest[kKeyCount] = {};
static Uint32 gButtonsHeldByTest = 0; // SDL's button mask
static bool gPressReported[kKeyCount] = {};
// Pressed since play last asked: a tap let go before the next read (an on-screen keyboard's, a quick finger's at a
// low picture rate) leaves no held state behind, and keyPressed must still see it once. A screen that takes the
// press as an event, or drops what was pressed, takes this with it.
static std::atomic<bool> gTapped[kKeyCount];
// A mouse-button event that readKeys took from the queue is kept for the next pollEvent, so that a screen which
// reads clicks with pollEvent and keys with readKeys in the same pass never loses a release to readKeys. It is
// kept only until the next readKeys: play reads keys twice a frame and no clicks, and a click made in play must
// not wait there for the next screen, which would take it where nobody clicked on it.
static bool gHasPendingClick = false;
static Event gPendingClick;
static std::atomic<bool> gVirtualClock(false);
static std::atomic<unsigned long> gVirtualNow(0);
static unsigned long gCloseDueAt = 0;
static std::function<void()> gRedrawHook;
static std::function<void()> gClockHook;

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
    gSignalled = 1;
}

// SDL's own handlers would turn the signals into a close request, which most screens answer with status 1; the
// game's own end it with status 0 wherever it is. A signal the game was started to ignore
// (in the background of a shell, under nohup) stays ignored.
static void installSignalHandlers()
{
    for (const int signal : {SIGTERM, SIGINT}) {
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
    if (gLocked) SDL_UnlockTexture(gTexture);
    gLocked = false;
}

// The picture's memory for the next picture: the texture's, or QuickCG's own. Its contents are whatever the last
// picture left there.
static void lockPicture()
{
    void* pixels = nullptr;
    int pitch = 0;
    if (gTexture != nullptr && !gLocked && SDL_LockTexture(gTexture, nullptr, &pixels, &pitch) == 0) {
        if (pitch == w * static_cast<int>(sizeof(Uint32))) {
            gLocked = true;
            gPixels = static_cast<Uint32*>(pixels);
            return;
        }
        SDL_UnlockTexture(gTexture);
    }
    gOwnPixels.resize(static_cast<size_t>(w) * h);
    gPixels = gOwnPixels.data();
}

static void closeWindow()
{
    unlockPicture();
    if (gTexture != nullptr) SDL_DestroyTexture(gTexture);
    if (gRenderer != nullptr) SDL_DestroyRenderer(gRenderer);
    if (gWindow != nullptr) SDL_DestroyWindow(gWindow);
    gTexture = nullptr;
    gRenderer = nullptr;
    gWindow = nullptr;
    lockPicture(); // QuickCG's own memory from now on
}

static std::atomic<bool> gDisplayLost(false);

void noteDisplayLost()
{
    gDisplayLost = true;
}

static void shutDown()
{
    if (gDisplayLost) return;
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
    if (gTestUsableArea.w > 0 && gTestUsableArea.h > 0) return gTestUsableArea;
    const int display = gWindow != nullptr ? std::max(SDL_GetWindowDisplayIndex(gWindow), 0) : 0;
    SDL_Rect area = {0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
    return area;
}

int largestWindowScale()
{
    const SDL_Rect area = usableArea();
    if (area.w <= 0 || area.h <= 0 || gBaseWidth <= 0 || gBaseHeight <= 0) return kMaxWindowScale; // nothing known
    // The frame is known once the window has one; its title bar alone can tip a window over the edge.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (gWindow != nullptr && SDL_GetWindowBordersSize(gWindow, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    const int across = (area.w - left - right) / gBaseWidth;
    const int down = (area.h - top - bottom) / gBaseHeight;
    return std::clamp(std::min(across, down), 1, kMaxWindowScale);
}

// The scale a window opens at: the one asked for, or the largest that fits, said once.
static int windowScaleUsed(int asked)
{
    const int fits = largestWindowScale();
    if (asked <= fits) return asked;
    if (asked != gReportedScale) {
        const SDL_Rect area = usableArea();
        std::printf("A window of %d x %d does not fit the desktop's usable %d x %d: it opens at %d x %d\n",
                    gBaseWidth * asked, gBaseHeight * asked, area.w, area.h, gBaseWidth * fits, gBaseHeight * fits);
        std::fflush(stdout);
        gReportedScale = asked;
    }
    return fits;
}

static void sizeWindow(int scale)
{
    const int used = windowScaleUsed(scale);
    SDL_SetWindowSize(gWindow, gBaseWidth * used, gBaseHeight * used);
}

// Where the picture is shown in an output of the given size: centred, as large as its shape allows (by a whole
// factor with integer scaling, cut at the edges of an output smaller than the picture), black bars around it.
// Drawing and the pointer both go by this one rectangle of whole pixels, so that a click lands on the pixel the
// player sees, and on the bars on nothing at all.
static SDL_Rect fitPicture(int outputWidth, int outputHeight)
{
    SDL_Rect rect = {0, 0, 0, 0};
    if (gDisplay.integerScaling) {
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
    SDL_GetWindowSize(gWindow, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(gRenderer, &scale.width, &scale.height);
    if (windowWidth > 0 && windowHeight > 0) {
        scale.x = static_cast<double>(scale.width) / windowWidth;
        scale.y = static_cast<double>(scale.height) / windowHeight;
    }
    return scale;
}

// The picture, and black bars filling the rest of the output: every pixel drawn, so nothing needs clearing first.
static void present()
{
    if (gRenderer == nullptr || !gShown) return;
    const OutputScale output = outputScale();
    const SDL_Rect picture = fitPicture(output.width, output.height);
    const SDL_Rect bars[] = {
        {0, 0, picture.x, output.height},                                                // left
        {picture.x + picture.w, 0, output.width - picture.x - picture.w, output.height}, // right
        {0, 0, output.width, picture.y},                                                 // above
        {0, picture.y + picture.h, output.width, output.height - picture.y - picture.h}, // below
    };
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(gRenderer, &bar);
    // The one copy of the picture on this side of the window system: into the window, scaled on the way.
    const bool wasLocked = gLocked;
    if (wasLocked) unlockPicture();
    else SDL_UpdateTexture(gTexture, nullptr, gPixels, w * static_cast<int>(sizeof(Uint32)));
    SDL_RenderCopy(gRenderer, gTexture, nullptr, &picture);
    SDL_RenderPresent(gRenderer);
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
    return gDisplay.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

// A black picture of that size, in a new texture once the window has a renderer; false when the renderer cannot
// make one.
static bool makePicture(int width, int height)
{
    unlockPicture();
    if (gTexture != nullptr) SDL_DestroyTexture(gTexture);
    gTexture = nullptr;
    w = width;
    h = height;
    if (gRenderer != nullptr) {
        gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (gTexture == nullptr) return false;
        SDL_SetTextureBlendMode(gTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(gTexture, scaleMode());
    }
    lockPicture();
    std::fill_n(gPixels, static_cast<size_t>(w) * h, RGBtoINT(RGB_Black));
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
    static bool shutDownRegistered = false;
    if (!shutDownRegistered) {
        // Registered first so that it runs last: the game's own exit handlers still see a working SDL.
        std::atexit(shutDown);
        installSignalHandlers();
        shutDownRegistered = true;
    }
    openControllers();
    closeWindow();
    gDisplay = validDisplay(display);
    gBaseWidth = width;
    gBaseHeight = height;
    // Full screen, the window's size waits, and is said not to fit, until the player asks for a window.
    const int fits = largestWindowScale();
    gWindowSizeDue = gDisplay.fullscreen && gDisplay.windowScale > fits;
    const int scale =
        gDisplay.fullscreen ? std::min(gDisplay.windowScale, fits) : windowScaleUsed(gDisplay.windowScale);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (gDisplay.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    gWindow = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                               height * scale, flags);
    if (gWindow == nullptr) failOpening(width, height);
    gRenderer = createRenderer(gWindow, gDisplay.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (gRenderer == nullptr) failOpening(width, height);
    if (!makePicture(width, height)) failOpening(width, height);
    SDL_SetRenderDrawColor(gRenderer, RGB_Black.r, RGB_Black.g, RGB_Black.b, SDL_ALPHA_OPAQUE); // the bars
    // A desktop turns on text input for every new window, which would hand typed characters (and an input
    // method's window) to a game that only wants keys.
    SDL_StopTextInput();
    SDL_SetEventFilter(eventFilter, nullptr);
    gShown = false;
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
    SDL_SetWindowFullscreen(gWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen && gWindowSizeDue) sizeWindow(gDisplay.windowScale);
    if (!fullscreen) gWindowSizeDue = false;
}

void setDisplay(const DisplaySettings& display)
{
    const DisplaySettings wanted = validDisplay(display);
    const DisplaySettings before = gDisplay;
    gDisplay = wanted;
    if (gWindow == nullptr) return;
    if (wanted.windowScale != before.windowScale) {
        if (wanted.fullscreen) gWindowSizeDue = true;
        else sizeWindow(wanted.windowScale);
    }
    if (wanted.fullscreen != before.fullscreen) applyFullscreen(wanted.fullscreen);
    SDL_SetTextureScaleMode(gTexture, scaleMode());
    SDL_RenderSetVSync(gRenderer, wanted.vsync ? 1 : 0);
    present();
}

DisplaySettings displaySettings()
{
    return gDisplay;
}

unsigned long displayChanges()
{
    return gDisplayChanges;
}

void setPictureSize(int width, int height)
{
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

void largestPicture(int& width, int& height)
{
    width = height = kMaxPictureSide;
    SDL_RendererInfo info;
    if (gRenderer == nullptr || SDL_GetRendererInfo(gRenderer, &info) != 0) return;
    if (info.max_texture_width > 0) width = std::min(width, info.max_texture_width);
    if (info.max_texture_height > 0) height = std::min(height, info.max_texture_height);
}

void outputSize(int& width, int& height)
{
    width = gBaseWidth;
    height = gBaseHeight;
    if (gRenderer == nullptr) return;
    const OutputScale output = outputScale();
    if (output.width > 0 && output.height > 0) {
        width = output.width;
        height = output.height;
    }
}

Uint32* picturePixels()
{
    return gPixels;
}

void redraw()
{
    ++gPictureCount;
    if (gTexture != nullptr) {
        gShown = true;
        present();
    }
    if (gRedrawHook) gRedrawHook();
}

unsigned long pictureCount()
{
    return gPictureCount;
}

void cls(const ColorRGB& color)
{
    std::fill_n(gPixels, static_cast<size_t>(w) * h, RGBtoINT(color));
}

void pset(int x, int y, const ColorRGB& color)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    gPixels[static_cast<size_t>(y) * w + x] = RGBtoINT(color);
}

void drawBuffer(const Uint32* buffer)
{
    if (buffer != gPixels) std::memcpy(gPixels, buffer, sizeof(Uint32) * w * h);
}

void drawBufferAndClear(Uint32* buffer, size_t size)
{
    if (buffer == gPixels) return;
    // Each row is cleared right after its copy, while it is still in the cache: a second pass over the whole
    // buffer would fetch it all again.
    size_t copied = 0;
    for (int y = 0; y < h && copied + w <= size; ++y, copied += w) {
        std::memcpy(&gPixels[copied], buffer + copied, sizeof(Uint32) * w);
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
    return INTtoRGB(gPixels[static_cast<size_t>(y) * w + x]);
}

//--------------------------------------------------------------------------------------------------------------
// Input as it arrives
//--------------------------------------------------------------------------------------------------------------

// Which pixel of the picture the window shows at a place in it: the one under the middle of that window pixel, as
// the renderer samples it; false on the bars around the picture.
static bool windowToPicture(int windowX, int windowY, int& x, int& y)
{
    if (gRenderer == nullptr) {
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
    const std::lock_guard<std::mutex> lock(gQueueMutex);
    if (gQueue.size() < kMaxQueuedEvents) gQueue.push_back(event);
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
    gSwallowed[key] = true;
    gTapped[key] = false;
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
        ++gModeSwitchesDue;
        return 0;
    }
    if (key == kKeyF12) {
        swallow(key);
        ++gScreenshotsDue;
        return 0;
    }
    if (beginsChords(key)) return 0;
    if (key > 0 && key < kKeyCount) gTapped[key] = true;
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

static std::atomic<FocusListener> gFocusListener(nullptr);

void listenToFocus(FocusListener listener)
{
    gFocusListener = listener;
}

// The window's events pass on: the renderer follows the window's size through them.
static int takeWindowEvent(const SDL_WindowEvent& window)
{
    const FocusListener listener = gFocusListener.load();
    switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: gWindowResized = true; break;
    case SDL_WINDOWEVENT_EXPOSED: gWindowExposed = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (gCaptured) gFocusLost = true;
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
    if (gWindow != nullptr) SDL_GetWindowPosition(gWindow, &left, &top);
    desktopX = left + windowX;
    desktopY = top + windowY;
}

static void notePointerAt(int windowX, int windowY)
{
    int x = 0, y = 0;
    desktopPlace(windowX, windowY, x, y);
    if (x == gPointerDesktopX && y == gPointerDesktopY) return;
    gPointerDesktopX = x;
    gPointerDesktopY = y;
    gPointerMoved = true;
}

// Every event SDL adds to its queue comes here first, before the renderer turns positions into its own: what the
// game reads goes into QuickCG's queue or its counts, what nobody reads (typed text, releases) goes nowhere.
static int eventFilter(void*, SDL_Event* event)
{
    switch (event->type) {
    case SDL_QUIT: gCloseRequested = true; return 0;
    case SDL_KEYDOWN: return takeKeyPress(event->key);
    case SDL_KEYUP: {
        const int key = keyOfSdl(event->key.keysym.sym);
        if (key > 0) gSwallowed[key] = false;
        return 0;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return takeMouseButton(event->button);
    case SDL_MOUSEMOTION:
        if (gCaptured) {
            gMotionX += event->motion.xrel;
            gMotionY += event->motion.yrel;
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
    if ((SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) != 0) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(gWindow, &width, &height);
    const double factor = std::min(static_cast<double>(width) / gBaseWidth, static_cast<double>(height) / gBaseHeight);
    // A window stretched past the desktop (maximised, say) must not ask for a larger one at the next start; a
    // window kept smaller than the scale asked for, which did not fit, is no change of the player's either.
    const int fits = largestWindowScale();
    const int scale = std::clamp(static_cast<int>(std::lround(factor)), 1, fits);
    if (scale == std::min(gDisplay.windowScale, fits)) return;
    gDisplay.windowScale = scale;
    ++gDisplayChanges;
}

// What the player asked of QuickCG itself, done on the main thread once SDL is through reading the window system.
static void answerPlayer()
{
    bool presentAgain = gWindowExposed.exchange(false);
    for (int due = gModeSwitchesDue.exchange(0); due > 0; --due) {
        gDisplay.fullscreen = !gDisplay.fullscreen;
        applyFullscreen(gDisplay.fullscreen);
        ++gDisplayChanges;
        presentAgain = true;
    }
    if (gWindowResized.exchange(false)) {
        followWindowSize();
        presentAgain = true;
    }
    for (int due = gScreenshotsDue.exchange(0); due > 0; --due) saveScreenshot();
    // A wait that draws nothing (a caption waiting for a key, the credits) still shows its picture in the new size.
    if (presentAgain) present();
}

static void pumpEvents()
{
    if (gSignalled != 0) leave(0);
    if (gWindow == nullptr) return;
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
    return gVirtualClock ? gVirtualNow.load() : SDL_GetTicks();
}

static void pauseMs(Uint32 ms)
{
    if (!gVirtualClock) {
        SDL_Delay(ms);
        return;
    }
    gVirtualNow += ms;
    if (gClockHook) gClockHook();
    if (gCloseDueAt == 0 || gVirtualNow < gCloseDueAt) return;
    gCloseDueAt = 0;
    testPushQuit();
}

bool closeRequested()
{
    pumpEvents();
    return gCloseRequested;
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
    const std::lock_guard<std::mutex> lock(gQueueMutex);
    if (gQueue.empty()) return false;
    event = gQueue.front();
    gQueue.pop_front();
    return true;
}

// A screen loop's events: a close request first and always, then a click that readKeys set aside, then the queue.
static bool takeEvent(Event& event)
{
    if (gCloseRequested) {
        event = Event();
        event.kind = EventKind::Close;
        return true;
    }
    if (gHasPendingClick) {
        event = gPendingClick;
        gHasPendingClick = false;
        return true;
    }
    if (!takeQueuedEvent(event)) return false;
    if (event.kind == EventKind::KeyPress && event.key > 0 && event.key < kKeyCount) gTapped[event.key] = false;
    return true;
}

static void forgetTaps()
{
    for (std::atomic<bool>& tapped : gTapped) tapped = false;
}

bool readKeys()
{
    pumpEvents();
    if (gCloseRequested) end();
    gHasPendingClick = false;
    Event event;
    if (!takeQueuedEvent(event)) return false;
    if (event.kind == EventKind::MouseDown || event.kind == EventKind::MouseUp) {
        gPendingClick = event;
        gHasPendingClick = true;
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
    const std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueue.clear();
    gHasPendingClick = false;
    forgetTaps();
}

// Held as SDL saw the keyboard when it last read the window system, however many events wait in the queue.
static bool heldNow(int key)
{
    if (gHeldByTest[key] || controllerHoldsKey(key)) return true;
    const SDL_Scancode scancode = SDL_GetScancodeFromKey(sdlKeyOf(key));
    return scancode != SDL_SCANCODE_UNKNOWN && SDL_GetKeyboardState(nullptr)[scancode] != 0;
}

bool keyDown(int key)
{
    if (key <= 0 || key >= kKeyCount) return false;
    return !gSwallowed[key] && heldNow(key);
}

bool keyPressed(int key)
{
    if (key <= 0 || key >= kKeyCount) return false;
    // A press since the last ask: tapped and let go already, or let go and pressed again while held.
    const bool tapped = gTapped[key].exchange(false);
    if (!keyDown(key)) {
        gPressReported[key] = false;
        return tapped;
    }
    const bool fresh = tapped || !gPressReported[key];
    gPressReported[key] = true;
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
    return ((SDL_GetMouseState(nullptr, nullptr) | gButtonsHeldByTest) & SDL_BUTTON(button)) != 0;
}

void getMouseState(int& x, int& y)
{
    int windowX = 0, windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    windowToPicture(windowX, windowY, x, y);
}

bool pointerMoved()
{
    return gPointerMoved.exchange(false);
}

// Play's pointer let go, shown or not.
static void releasePointer()
{
    gCaptured = false;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    gMotionX = 0;
    gMotionY = 0;
    // A free pointer answers a lost focus: the screen that freed it (the pause screen) has taken notice. It
    // appears in the middle of the picture, on none of the buttons of the screen that follows play (or the story
    // that follows it), unless the player is busy in another window; letting go of relative mode alone would
    // leave it wherever play's motion took it.
    gFocusLost = false;
    if ((SDL_GetWindowFlags(gWindow) & SDL_WINDOW_INPUT_FOCUS) == 0) return;
    int windowX = 0, windowY = 0;
    pictureToWindow(w / 2, h / 2, windowX, windowY);
    desktopPlace(windowX, windowY, gPointerDesktopX, gPointerDesktopY); // no move of the player's
    SDL_WarpMouseInWindow(gWindow, windowX, windowY);
}

void setRelativeMouse(bool captured)
{
    if (gPointerHidden) {
        SDL_ShowCursor(SDL_ENABLE);
        gPointerHidden = false;
    }
    if (captured == gCaptured) return;
    if (!captured) {
        releasePointer();
        return;
    }
    gCaptured = true;
    SDL_SetRelativeMouseMode(SDL_TRUE);
    gMotionX = 0;
    gMotionY = 0;
}

void hidePointer()
{
    SDL_ShowCursor(SDL_DISABLE);
    gPointerHidden = true;
    if (gCaptured) releasePointer();
}

bool pointerShown()
{
    return !gCaptured && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void relativeMouseMotion(int& dx, int& dy)
{
    dx = gMotionX.exchange(0);
    dy = gMotionY.exchange(0);
}

bool focusLost()
{
    return gFocusLost.exchange(false);
}

//--------------------------------------------------------------------------------------------------------------
// Test hooks
//--------------------------------------------------------------------------------------------------------------

// A key released through the hook ends its press at once, as a real release seen by keyPressed would: a test
// that holds it again next is pressing it anew.
void testHoldKey(int key, bool held)
{
    if (key <= 0 || key >= kKeyCount) return;
    gHeldByTest[key] = held;
    if (held) return;
    gSwallowed[key] = false;
    gPressReported[key] = false;
}

void testHoldMouseButton(int button, bool held)
{
    if (button < kMouseLeft || button > kMouseRight) return;
    if (held) gButtonsHeldByTest |= SDL_BUTTON(button);
    else gButtonsHeldByTest &= ~SDL_BUTTON(button);
}

void testReleaseAllKeys()
{
    gButtonsHeldByTest = 0;
    std::memset(gHeldByTest, 0, sizeof(gHeldByTest));
    std::memset(gPressReported, 0, sizeof(gPressReported));
    for (std::atomic<bool>& swallowed : gSwallowed) swallowed = false;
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
    event.button.windowID = SDL_GetWindowID(gWindow);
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
    SDL_WarpMouseInWindow(gWindow, windowX, windowY);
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
    event.motion.windowID = SDL_GetWindowID(gWindow);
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
    gCloseDueAt = ms;
}

void testPushFocusLost()
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = SDL_GetWindowID(gWindow);
    SDL_PushEvent(&event);
}

void testResizeWindow(int width, int height)
{
    SDL_SetWindowSize(gWindow, width, height);
    pumpEvents();
}

void testWindowSize(int& width, int& height)
{
    SDL_GetWindowSize(gWindow, &width, &height);
}

void testUsableArea(int width, int height)
{
    gTestUsableArea = {0, 0, width, height};
    gReportedScale = 0;
}

ColorRGB testWindowPixel(int windowX, int windowY)
{
    Uint32 pixel = 0; // the renderer reads nothing from the bars, which it clears to black
    const SDL_Rect place = {windowX, windowY, 1, 1};
    SDL_RenderReadPixels(gRenderer, &place, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof(pixel));
    return INTtoRGB(pixel);
}

void testClearEvents()
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueue.clear();
    gHasPendingClick = false;
    gCloseRequested = false;
    gCloseDueAt = 0;
    forgetTaps();
}

void testUseVirtualClock(unsigned long start)
{
    gVirtualNow = start;
    gVirtualClock = true;
}

void testUseRealClock()
{
    gVirtualClock = false;
}

void testAdvanceClock(unsigned long ms)
{
    gVirtualNow += ms;
}

void testOnRedraw(std::function<void()> hook)
{
    gRedrawHook = std::move(hook);
}

void testOnClock(std::function<void()> hook)
{
    gClockHook = std::move(hook);
}
