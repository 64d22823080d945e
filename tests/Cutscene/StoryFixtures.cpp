/*
 * Gives the story tests a controlled screen, clock and input, and reads back what was drawn. The
 * guard resets the shared platform state before and after a test. The write functions make
 * pictures whose flat colour identifies their slot, frame or page, and PictureLog samples one
 * pixel at each redraw to learn which is up. Captions are read by matching lit screen pixels
 * against the font. The redraw and clock hooks capture the object that sets them, so its
 * destructor clears them.
 */
#include "Cutscene/StoryFixtures.h"

#include "Cutscene/Cutscene.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg_test_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

static constexpr int kCaptionX = 20;
static constexpr int kCaptionY = 420;
static constexpr int kCellSize = 24;
static constexpr int kLinePitch = 27; // a blank font pixel between lines
static constexpr int kDotSpacing = 3;
static constexpr int kCellsPerLine = 32;
static const ColorRGB kCaptionGreen(0, 255, 0);
static constexpr int kParkedPointerX = 799;
static constexpr int kParkedPointerY = 0;

ScreenTestGuard::ScreenTestGuard()
{
    testOnRedraw({});
    testReleaseAllKeys();
    // Parked where no test looks: over a button, the pointer would dim it.
    testMovePointer(kParkedPointerX, kParkedPointerY);
    testClearEvents();
    testUseVirtualClock(kTestClockStart);
    setSharpScreens(false);
    cls(RGB_Black);
}

ScreenTestGuard::~ScreenTestGuard()
{
    testOnRedraw({});
    testReleaseAllKeys();
    testClearEvents();
    testUseRealClock();
    setSharpScreens(false);
}

static Uint32 packed(const ColorRGB& color)
{
    return 0xFF000000u | RGBtoINT(color);
}

// Distinct for each slot and within a byte up to the last one: slot 32 gives (244, 40, 156). Red
// would pass 255 from slot 34 on.
ColorRGB sceneColor(int slot)
{
    return ColorRGB(20 + 7 * slot, 200 - 5 * slot, 60 + 3 * slot);
}

ColorRGB danceColor(int frame)
{
    return ColorRGB(240 - 6 * frame, 30 + 5 * frame, 120);
}

ColorRGB creditColor(int page)
{
    return ColorRGB(90 + 40 * page, 40, 200 - 30 * page);
}

static void writeFlat(const std::string& path, int width, int height, const ColorRGB& color)
{
    writePng(path, width, height, [&](int, int) { return packed(color); });
}

void writeScenePicture(int slot, int width, int height)
{
    writeFlat(kScenes[slot].picture, width, height, sceneColor(slot));
}

void writeScenePictures()
{
    for (int slot = 0; slot < kCutsceneSlots; ++slot)
        if (kScenes[slot].picture != nullptr) writeScenePicture(slot, kScenePictureWidth, kScenePictureRows);
}

void writeDanceFrames()
{
    for (int frame = 0; frame < kDanceFrames; ++frame)
        writeFlat(danceFrameFile(frame + 1), kScenePictureWidth, kFullScreenRows, danceColor(frame));
}

void writeCreditPages()
{
    for (int page = 0; page < kCreditPages; ++page)
        writeFlat(kCreditPageFiles[page], kScenePictureWidth, kFullScreenRows, creditColor(page));
}

void writeStorySongs()
{
    for (const char* song : {"Music/Quorvanefeld.wav", "Music/Credits.wav", "Music/SoundOfDorv.wav"})
        writeSilentWav(song, 200);
}

// The 8 x 8 pattern of lit font pixels in one caption cell, as 64 bits.
static unsigned long long cellPattern(int x, int y)
{
    // Font pixel (u, v) becomes bit v * 8 + u, so (2, 1), read at x + 6 and y + 3, is bit 10.
    // glyphPattern numbers its bits the same way, which lets the two be compared as whole numbers.
    unsigned long long bits = 0;
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u)
            if (readPixel(x + kDotSpacing * u, y + kDotSpacing * v) == kCaptionGreen) bits |= 1ull << (v * 8 + u);
    return bits;
}

static unsigned long long glyphPattern(unsigned char c)
{
    unsigned long long bits = 0;
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u)
            if (font[c][u][v]) bits |= 1ull << (v * 8 + u);
    return bits;
}

static char readCell(int x, int y)
{
    const unsigned long long bits = cellPattern(x, y);
    if (bits == 0) return ' ';
    for (int c = 33; c < 127; ++c)
        if (glyphPattern(static_cast<unsigned char>(c)) == bits) return static_cast<char>(c);
    // A genuine question mark in the caption reads the same as this answer for an unknown pattern.
    return '?';
}

std::vector<std::string> readCaptionLines()
{
    std::vector<std::string> lines;
    for (int y = kCaptionY; y + kCellSize <= h; y += kLinePitch) {
        std::string line;
        for (int cell = 0; cell < kCellsPerLine; ++cell) line += readCell(kCaptionX + cell * kCellSize, y);
        // For a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// Counts runs of lit rows without reading any characters. Lit rows at 420 and 423 leave two unlit
// rows between them and form one band; lit rows at 441 and 447 leave five, more than kDotSpacing,
// and form two.
int captionBands()
{
    int bands = 0;
    int blankRows = kDotSpacing + 1; // so that the first lit row begins a band
    for (int y = kCaptionY - kDotSpacing; y < h; ++y) {
        bool lit = false;
        for (int x = 0; x < w && !lit; ++x) lit = readPixel(x, y) == kCaptionGreen;
        if (lit && blankRows > kDotSpacing) ++bands;
        blankRows = lit ? 0 : blankRows + 1;
    }
    return bands;
}

PictureLog::PictureLog(std::function<void()> onRedraw)
{
    testOnRedraw([this, onRedraw] {
        ++mRedraws;
        const ColorRGB color = readPixel(kPictureSampleX, kPictureSampleY);
        // Only a change of colour is logged, so two equal pictures in a row count as one. The
        // entry is added before onRedraw runs, so the callback finds the log up to date.
        if (mShown.empty() || mShown.back().color != color) mShown.push_back({color, getTicks()});
        if (onRedraw) onRedraw();
    });
}

PictureLog::~PictureLog()
{
    testOnRedraw({});
}

KeyPressesAt::KeyPressesAt(std::vector<unsigned long> times) : mTimes(std::move(times))
{
    testOnClock([this] {
        // The times must ascend, since the loop stops at the first one not yet reached. A clock
        // step that passes several pushes a key for each.
        for (; mNext < mTimes.size() && getTicks() >= mTimes[mNext]; ++mNext) testPushKeyPress(kKeySpace);
    });
}

KeyPressesAt::~KeyPressesAt()
{
    testOnClock(nullptr);
}

static unsigned long gCloseRequestedAt = 0;

void closeWindowAt(unsigned long time)
{
    gCloseRequestedAt = time;
    testCloseAt(time);
}

void reportCloseDelayAtExit()
{
    // std::atexit takes a plain function pointer, so the lambda can capture nothing and the
    // request time has to come from a static.
    std::atexit(
        [] { std::fprintf(stderr, "ended %lu ms after the close request\n", getTicks() - gCloseRequestedAt); });
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::vector<std::string>& prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& line : splitLines(text)) {
        for (const std::string& prefix : prefixes) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                kept.push_back(line);
                // Without this, a line that matches two prefixes would be listed twice.
                break;
            }
        }
    }
    return kept;
}
