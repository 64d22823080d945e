#include "quickcg.h"

#include <spng.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static constexpr int kGlyphSize = 8;
static constexpr Uint32 kIdlePauseMs = 1;      // a screen loop that finds no event waiting rests this long
static constexpr Uint32 kKeyWaitPauseMs = 5;   // the wait for a key rests this long when the queue is empty
static constexpr uint32_t kMaxImageSide = 4096; // larger than any picture of the game; refuses absurd headers
static constexpr size_t kMaxImageFileBytes = 64u << 20;

const ColorRGB RGB_Black(0, 0, 0);
const ColorRGB RGB_White(255, 255, 255);

int w = 0;
int h = 0;

static SDL_Surface* gScreen = nullptr;
static bool gHeldByTest[SDLK_LAST] = {};
static bool gPressReported[SDLK_LAST] = {};
// A mouse-button event that readKeys took from the queue is kept for the next pollEvent, so that a screen which
// reads clicks with pollEvent and keys with readKeys in the same pass never loses a release to readKeys. It is
// kept only until the next readKeys: play reads keys twice a frame and no clicks, and a click made in play must
// not wait there for the next screen, which would take it where nobody clicked on it.
static bool gHasPendingClick = false;
static SDL_Event gPendingClick;
static std::atomic<bool> gVirtualClock(false);
static std::atomic<unsigned long> gVirtualNow(0);
static std::function<void()> gRedrawHook;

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

void screen(int width, int height, bool fullscreen, const std::string& caption)
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::printf("Unable to start SDL: %s\n", SDL_GetError());
        std::exit(1);
    }
    static bool quitRegistered = false;
    if (!quitRegistered) {
        // Registered first so that it runs last: the game's own exit handlers still see a working SDL.
        std::atexit(SDL_Quit);
        quitRegistered = true;
    }
    gScreen = SDL_SetVideoMode(width, height, 32, SDL_SWSURFACE | (fullscreen ? SDL_FULLSCREEN : 0));
    if (gScreen == nullptr) {
        std::printf("Unable to open a %dx%d window: %s\n", width, height, SDL_GetError());
        std::exit(1);
    }
    w = width;
    h = height;
    SDL_WM_SetCaption(caption.c_str(), nullptr);
}

void redraw()
{
    if (gScreen != nullptr) SDL_UpdateRect(gScreen, 0, 0, 0, 0);
    if (gRedrawHook) gRedrawHook();
}

void cls(const ColorRGB& color)
{
    if (gScreen != nullptr) SDL_FillRect(gScreen, nullptr, SDL_MapRGB(gScreen->format, color.r, color.g, color.b));
}

static Uint32* screenRow(int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(gScreen->pixels) + y * gScreen->pitch);
}

void pset(int x, int y, const ColorRGB& color)
{
    if (gScreen == nullptr || x < 0 || y < 0 || x >= gScreen->w || y >= gScreen->h) return;
    screenRow(y)[x] = SDL_MapRGB(gScreen->format, color.r, color.g, color.b);
}

static void copyRow(int y, const Uint32* source, bool sameLayout)
{
    Uint32* row = screenRow(y);
    if (sameLayout) {
        std::memcpy(row, source, sizeof(Uint32) * gScreen->w);
        return;
    }
    for (int x = 0; x < gScreen->w; ++x) {
        const ColorRGB color = INTtoRGB(source[x]);
        row[x] = SDL_MapRGB(gScreen->format, color.r, color.g, color.b);
    }
}

static bool screenHasBufferLayout()
{
    const SDL_PixelFormat* format = gScreen->format;
    return format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 && format->Bmask == 0xFF;
}

void drawBuffer(const Uint32* buffer)
{
    if (gScreen == nullptr) return;
    const bool sameLayout = screenHasBufferLayout();
    for (int y = 0; y < gScreen->h; ++y) copyRow(y, buffer + y * w, sameLayout);
}

void drawBufferAndClear(Uint32* buffer, size_t size)
{
    // Each row is cleared right after its copy, while it is still in the cache: a second pass over the whole
    // buffer would fetch it all again.
    size_t copied = 0;
    if (gScreen != nullptr) {
        const bool sameLayout = screenHasBufferLayout();
        for (int y = 0; y < gScreen->h && copied + w <= size; ++y, copied += w) {
            copyRow(y, buffer + copied, sameLayout);
            std::memset(buffer + copied, 0, sizeof(Uint32) * w);
        }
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
    if (gScreen == nullptr || x < 0 || y < 0 || x >= gScreen->w || y >= gScreen->h) return RGB_Black;
    Uint8 r, g, b;
    SDL_GetRGB(screenRow(y)[x], gScreen->format, &r, &g, &b);
    return ColorRGB(r, g, b);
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
    if (gVirtualClock) gVirtualNow += ms;
    else SDL_Delay(ms);
}

void sleep(double seconds)
{
    pauseMs(static_cast<Uint32>(seconds * 1000.0));
}

void end()
{
    std::exit(1);
}

//--------------------------------------------------------------------------------------------------------------
// Input
//--------------------------------------------------------------------------------------------------------------

// Pointer motion is never read as an event (the game reads the pointer's position), so it is dropped here
// rather than left to fill SDL's 127-event queue.
static bool takeQueuedEvent(SDL_Event& event)
{
    while (SDL_PollEvent(&event)) {
        if (event.type != SDL_MOUSEMOTION) return true;
    }
    return false;
}

// A screen loop's events: a click that readKeys set aside comes first, then the queue.
static bool takeEvent(SDL_Event& event)
{
    if (gHasPendingClick) {
        event = gPendingClick;
        gHasPendingClick = false;
        return true;
    }
    return takeQueuedEvent(event);
}

bool readKeys()
{
    gHasPendingClick = false;
    SDL_Event event;
    if (!takeQueuedEvent(event)) return false;
    if (event.type == SDL_QUIT) end();
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        gPendingClick = event;
        gHasPendingClick = true;
    }
    return true;
}

bool pollEvent(SDL_Event& event)
{
    if (takeEvent(event)) return true;
    pauseMs(kIdlePauseMs);
    return false;
}

bool keyDown(int key)
{
    if (key < 0 || key >= SDLK_LAST) return false;
    return SDL_GetKeyState(nullptr)[key] != 0 || gHeldByTest[key];
}

bool keyPressed(int key)
{
    if (key < 0 || key >= SDLK_LAST) return false;
    if (!keyDown(key)) {
        gPressReported[key] = false;
        return false;
    }
    if (gPressReported[key]) return false;
    gPressReported[key] = true;
    return true;
}

void sleep()
{
    SDL_Event event;
    takeEvent(event);
    for (;;) {
        while (takeEvent(event)) {
            if (event.type == SDL_QUIT) end();
            if (event.type == SDL_KEYDOWN) return;
        }
        pauseMs(kKeyWaitPauseMs);
    }
}

void getMouseState(int& x, int& y)
{
    SDL_GetMouseState(&x, &y);
}

void warpMouse(int x, int y)
{
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
}

void showCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

//--------------------------------------------------------------------------------------------------------------
// Pictures
//--------------------------------------------------------------------------------------------------------------

// Decodes straight into the caller's pixel type, spng writing format's bytes into the pixels' own storage:
// no intermediate buffer and no second pass to convert. out, width and height change only on success.
template <typename Pixel>
static bool decodeInto(std::vector<Pixel>& out, unsigned long& width, unsigned long& height, const unsigned char* data,
                       size_t size, spng_format format)
{
    // Every chunk's CRC already guards the compressed bytes, so the stream's own checksum is not computed again:
    // it was a tenth of a picture's decoding.
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_IGNORE_ADLER32);
    if (ctx == nullptr) return false;
    spng_set_image_limits(ctx, kMaxImageSide, kMaxImageSide);
    spng_set_chunk_limits(ctx, kMaxImageFileBytes, kMaxImageFileBytes);

    spng_ihdr ihdr;
    size_t decodedSize = 0;
    std::vector<Pixel> pixels;
    bool ok = spng_set_png_buffer(ctx, data, size) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 &&
              spng_decoded_image_size(ctx, format, &decodedSize) == 0;
    if (ok) {
        pixels.resize(static_cast<size_t>(ihdr.width) * ihdr.height);
        ok = decodedSize == pixels.size() * sizeof(Pixel) &&
             spng_decode_image(ctx, pixels.data(), decodedSize, format, SPNG_DECODE_TRNS) == 0;
    }
    spng_ctx_free(ctx);
    if (!ok) return false;
    out = std::move(pixels);
    width = ihdr.width;
    height = ihdr.height;
    return true;
}

int decodeImage(std::vector<Uint32>& out, unsigned long& width, unsigned long& height, const unsigned char* data,
                size_t size)
{
    if (!decodeInto(out, width, height, data, size, SPNG_FMT_RGBA8)) return 1;
    // Each word holds the bytes red, green, blue, alpha; turned in place into 0xAARRGGBB.
    for (Uint32& pixel : out) {
        const unsigned char* const rgba = reinterpret_cast<const unsigned char*>(&pixel);
        pixel = (Uint32(rgba[3]) << 24) | (Uint32(rgba[0]) << 16) | (Uint32(rgba[1]) << 8) | Uint32(rgba[2]);
    }
    return 0;
}

// The whole file in one read, its size taken first; false when it is missing, unreadable, or larger than any
// picture could be.
static bool readWholeFile(const std::string& filename, std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(filename.c_str(), "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = size >= 0 && static_cast<unsigned long>(size) <= kMaxImageFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

int loadImage(std::vector<Uint32>& out, unsigned long& width, unsigned long& height, const std::string& filename)
{
    std::vector<unsigned char> bytes;
    if (!readWholeFile(filename, bytes)) return 1;
    return decodeImage(out, width, height, bytes.data(), bytes.size());
}

// A ColorRGB is its three bytes, red, green, blue, which is how spng writes a pixel of SPNG_FMT_RGB8.
static_assert(sizeof(ColorRGB) == 3 && offsetof(ColorRGB, r) == 0 && offsetof(ColorRGB, g) == 1 &&
                  offsetof(ColorRGB, b) == 2,
              "ColorRGB must be laid out as the three bytes red, green, blue");

int loadImage(std::vector<ColorRGB>& out, unsigned long& width, unsigned long& height, const std::string& filename)
{
    std::vector<unsigned char> bytes;
    if (!readWholeFile(filename, bytes)) return 1;
    return decodeInto(out, width, height, bytes.data(), bytes.size(), SPNG_FMT_RGB8) ? 0 : 1;
}

//--------------------------------------------------------------------------------------------------------------
// Test hooks
//--------------------------------------------------------------------------------------------------------------

// A key released through the hook ends its press at once, as a real release seen by keyPressed would: a test
// that holds it again next is pressing it anew.
void testHoldKey(int key, bool held)
{
    if (key < 0 || key >= SDLK_LAST) return;
    gHeldByTest[key] = held;
    if (!held) gPressReported[key] = false;
}

void testReleaseAllKeys()
{
    std::memset(gHeldByTest, 0, sizeof(gHeldByTest));
    std::memset(gPressReported, 0, sizeof(gPressReported));
}

void testPushKeyPress(int key)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = static_cast<SDLKey>(key);
    SDL_PushEvent(&event);
}

void testPushMouseRelease(int x, int y, Uint8 button)
{
    warpMouse(x, y);
    SDL_Event event = {};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

void testPushQuit()
{
    SDL_Event event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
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
