#include "Support/TestSupport.h"
#include "Platform/Files.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each pixel of the picture in a colour of its own, never black, so that what the window shows at a place tells
// which pixel of the picture it is.
ColorRGB codedColor(int x, int y)
{
    return INTtoRGB(0x800000u | static_cast<Uint32>(x) << 10 | static_cast<Uint32>(y));
}

std::pair<int, int> decodeColor(const ColorRGB& color)
{
    const Uint32 code = RGBtoINT(color);
    return {static_cast<int>((code >> 10) & 0x3FF), static_cast<int>(code & 0x3FF)};
}

void drawCodedPicture()
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pset(x, y, codedColor(x, y));
    redraw();
}

// An environment variable set (or unset, for nullopt) for the life of the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : mName(name)
    {
        if (const char* before = std::getenv(name)) mBefore = before;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (mBefore) setenv(mName, mBefore->c_str(), 1);
        else unsetenv(mName);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* mName;
    std::optional<std::string> mBefore;
};

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Leaves the window as the tests find it: a window of the picture's size, the default look, nothing queued.
class DisplayTest : public ::testing::Test {
protected:
    DisplayTest() { restore(); }
    ~DisplayTest() override { restore(); }

    static void restore()
    {
        DisplaySettings window;
        window.fullscreen = false;
        setDisplay(window);
        testResizeWindow(w, h);
        testReleaseAllKeys();
        testClearEvents();
    }

    static void showIn(bool fullscreen, int width, int height, bool integerScaling)
    {
        DisplaySettings display;
        display.fullscreen = fullscreen;
        display.integerScaling = integerScaling;
        setDisplay(display);
        if (!fullscreen) testResizeWindow(width, height);
    }
};

// Clicks at the given places of the window land on the pixel of the picture the window shows there, or one beside
// it (tolerance 1), and clicks on the bars around the picture are no clicks at all.
void expectClicksLandWhereSeen(const std::vector<std::pair<int, int>>& places, int tolerance, const std::string& where)
{
    static constexpr size_t kBatch = 500; // well within what QuickCG queues
    for (size_t first = 0; first < places.size(); first += kBatch) {
        std::vector<std::pair<int, int>> seen, landed;
        for (size_t i = first; i < std::min(places.size(), first + kBatch); ++i) {
            const auto [windowX, windowY] = places[i];
            const ColorRGB shown = testWindowPixel(windowX, windowY);
            if (shown != RGB_Black) seen.push_back(decodeColor(shown));
            testPushWindowMouse(EventKind::MouseUp, windowX, windowY);
        }
        Event event;
        while (pollEvent(event)) landed.push_back({event.x, event.y});
        ASSERT_EQ(landed.size(), seen.size()) << where << ": clicks on the bars, or none on the picture";
        for (size_t i = 0; i < seen.size(); ++i) {
            ASSERT_LE(std::abs(landed[i].first - seen[i].first), tolerance) << where << ", click " << first + i;
            ASSERT_LE(std::abs(landed[i].second - seen[i].second), tolerance) << where << ", click " << first + i;
        }
    }
}

} // namespace

// In a window of any size and in fullscreen, with the picture scaled to fit or by whole factors: every pixel of a
// few rows and columns across the window, the bars' edges among them. At a scale of a fraction, the software
// renderer of these headless tests steps through the picture in fixed point, a graphics card (and QuickCG's
// mapping of a click) exactly: the two may take the neighbouring pixel.
TEST_F(DisplayTest, AClickLandsWhereThePlayerSeesIt)
{
    struct Case {
        bool fullscreen;
        int width, height;
        bool integerScaling;
        bool barsAside, barsAbove; // whether the case shows bars, to prove it tests them
        bool wholeScale;           // shown at a whole factor, or at 1.28 (1024 x 768), which fixed point hits exactly
    };
    const Case cases[] = {
        {false, 800, 600, false, false, false, true}, {false, 1000, 600, false, true, false, true},
        {false, 800, 1000, false, false, true, true}, {false, 1237, 911, false, true, false, false},
        {false, 517, 389, false, false, true, false}, {false, 1700, 1300, true, true, true, true},
        {false, 900, 610, true, true, true, true},    {true, 0, 0, false, false, false, true},
        {true, 0, 0, true, true, true, true},
    };
    for (const Case& c : cases) {
        showIn(c.fullscreen, c.width, c.height, c.integerScaling);
        drawCodedPicture();
        int width = 0, height = 0;
        testWindowSize(width, height);
        const std::string where = std::to_string(width) + "x" + std::to_string(height) +
                                  (c.fullscreen ? " fullscreen" : " window") + (c.integerScaling ? ", integer" : "");
        EXPECT_EQ(testWindowPixel(0, height / 2) == RGB_Black || testWindowPixel(width - 1, height / 2) == RGB_Black,
                  c.barsAside)
            << where;
        EXPECT_EQ(testWindowPixel(width / 2, 0) == RGB_Black || testWindowPixel(width / 2, height - 1) == RGB_Black,
                  c.barsAbove)
            << where;
        std::vector<std::pair<int, int>> places;
        for (const int y : {0, height / 3, height / 2, height - 1})
            for (int x = 0; x < width; ++x) places.push_back({x, y});
        for (const int x : {0, width / 2, width - 1})
            for (int y = 0; y < height; ++y) places.push_back({x, y});
        expectClicksLandWhereSeen(places, c.wholeScale ? 0 : 1, where);

        // The pointer reads where it is in the picture too, wherever the window shows a pixel at least whole.
        if (width < w || height < h) continue;
        for (const auto& [x, y] : {std::make_pair(0, 0), std::make_pair(799, 599), std::make_pair(401, 233)}) {
            testMovePointer(x, y);
            int readX = -1, readY = -1;
            getMouseState(readX, readY);
            EXPECT_EQ(std::make_pair(readX, readY), std::make_pair(x, y)) << where;
        }
    }
}

// Play's picture may take another size and shape: the window keeps its size (its scales stay multiples of the
// size it opened with), the picture is fitted into it in its own shape, and a click lands on the pixel shown; the
// picture is the memory picturePixels() lends, and what was drawn there stays from one redraw to the next. Back at
// the design's size the picture is black.
TEST_F(DisplayTest, APictureOfAnotherSizeIsFittedInItsOwnShapeAndTheWindowKeepsItsSize)
{
    setPictureSize(1000, 500);
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 500);
    drawCodedPicture();
    int width = 0, height = 0, outputWidth = 0, outputHeight = 0;
    testWindowSize(width, height);
    outputSize(outputWidth, outputHeight);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(800, 600));
    EXPECT_EQ(std::make_pair(outputWidth, outputHeight), std::make_pair(800, 600));
    EXPECT_EQ(testWindowPixel(400, 40), RGB_Black) << "a 2:1 picture between bars above and below";
    EXPECT_EQ(testWindowPixel(400, 560), RGB_Black);
    EXPECT_EQ(decodeColor(testWindowPixel(0, 300)), std::make_pair(0, 250));
    EXPECT_EQ(decodeColor(testWindowPixel(799, 300)), std::make_pair(999, 250));
    std::vector<std::pair<int, int>> places;
    for (int y = 0; y < 600; ++y) places.push_back({400, y});
    for (int x = 0; x < 800; ++x) places.push_back({x, 300});
    expectClicksLandWhereSeen(places, 1, "a 1000 x 500 picture in an 800 x 600 window");

    EXPECT_EQ(picturePixels()[250 * 1000 + 500], RGBtoINT(codedColor(500, 250)));
    pset(3, 4, ColorRGB(1, 2, 3));
    redraw();
    redraw();
    EXPECT_EQ(readPixel(3, 4), ColorRGB(1, 2, 3)) << "the picture keeps what was drawn over two redraws";
    EXPECT_EQ(readPixel(5, 4), codedColor(5, 4));

    DisplaySettings twice;
    twice.fullscreen = false;
    twice.windowScale = 2;
    setDisplay(twice);
    testWindowSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(1600, 1200)) << "scales of the size it opened with";

    setPictureSize(800, 600);
    EXPECT_EQ(readPixel(3, 4), RGB_Black);
    EXPECT_EQ(readPixel(799, 599), RGB_Black);
}

// Alt+Enter (either Enter) and F11 are QuickCG's: each switches between fullscreen and a window at once, the game
// sees no press of them, and an Enter held down for Alt+Enter is no held key until it has been let go.
TEST_F(DisplayTest, AltEnterAndF11SwitchTheModeAndNeverReachTheGame)
{
    struct Case {
        int key;
        bool withAlt;
    };
    const Case cases[] = {{kKeyReturn, true}, {kKeyKeypadEnter, true}, {kKeyF11, false}, {kKeyF11, true}};
    for (const Case& c : cases) {
        const DisplaySettings before = displaySettings();
        const unsigned long changes = displayChanges();
        testHoldKey(c.key, true);
        testPushKeyPress(c.key, c.withAlt);
        Event event;
        EXPECT_FALSE(pollEvent(event)) << c.key;
        EXPECT_FALSE(keyDown(c.key)) << c.key;
        EXPECT_NE(displaySettings().fullscreen, before.fullscreen) << c.key;
        EXPECT_EQ(displayChanges(), changes + 1) << c.key;

        testHoldKey(c.key, false);
        testHoldKey(c.key, true);
        EXPECT_TRUE(keyDown(c.key)) << "a key again once let go: " << c.key;
        testHoldKey(c.key, false);
    }
    testPushKeyPress(kKeyReturn);
    Event event;
    ASSERT_TRUE(pollEvent(event));
    EXPECT_EQ(event.key, kKeyReturn) << "Enter without Alt is the game's";
}

// Resizing the window sets the window scale nearest its new size, as a change the game can save; a size set by
// the game is no change of the player's, and in fullscreen the scale stays.
TEST_F(DisplayTest, TheWindowScaleFollowsTheWindowThePlayerResized)
{
    struct Case {
        int width, height, scale;
        bool changed;
    };
    const Case cases[] = {{1600, 1200, 2, true}, {1700, 1000, 2, false}, {810, 610, 1, true},
                          {2300, 1790, 3, true}, {300, 200, 1, true},    {1100, 880, 1, false}};
    for (const Case& c : cases) {
        const unsigned long changes = displayChanges();
        testResizeWindow(c.width, c.height);
        EXPECT_EQ(displaySettings().windowScale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(displayChanges(), changes + (c.changed ? 1 : 0)) << c.width << "x" << c.height;
    }

    DisplaySettings bigger = displaySettings();
    bigger.windowScale = 2;
    const unsigned long changes = displayChanges();
    setDisplay(bigger);
    int width = 0, height = 0;
    testWindowSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(2 * w, 2 * h));
    EXPECT_EQ(displayChanges(), changes);

    DisplaySettings fullscreen = displaySettings();
    fullscreen.fullscreen = true;
    setDisplay(fullscreen);
    EXPECT_EQ(displaySettings().windowScale, 2);
    EXPECT_EQ(displayChanges(), changes);
}

// A window scale too large for the desktop's usable area opens the largest window that fits, with one line, and
// stays in the settings as asked; full screen, the line waits for the switch to a window. A window stretched past
// the desktop asks for no larger scale either.
TEST_F(DisplayTest, AWindowTooLargeForTheDesktopOpensAtTheLargestScaleThatFits)
{
    struct Fit {
        int width, height, scale;
    };
    for (const Fit& fit : {Fit{1920, 1080, 1}, Fit{2560, 1440, 2}, Fit{1280, 800, 1}, Fit{700, 500, 1},
                           Fit{3300, 2500, 4}, Fit{4800, 3600, 6}, Fit{9000, 9000, 6}}) {
        testUsableArea(fit.width, fit.height);
        EXPECT_EQ(largestWindowScale(), fit.scale) << fit.width << " x " << fit.height;
    }

    testUsableArea(1920, 1080);
    DisplaySettings twice = displaySettings();
    twice.windowScale = 2;
    testing::internal::CaptureStdout();
    setDisplay(twice);
    DisplaySettings smooth = twice;
    smooth.linearFilter = true;
    setDisplay(smooth);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "A window of 1600 x 1200 does not fit the desktop's usable 1920 x 1080: it opens at 800 x 600\n");
    EXPECT_EQ(displaySettings().windowScale, 2) << "as asked, and as the settings keep it";
    int width = 0, height = 0;
    testWindowSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(w, h));

    const unsigned long changes = displayChanges();
    testResizeWindow(1700, 1300);
    EXPECT_EQ(displaySettings().windowScale, 2) << "a window stretched past the desktop";
    EXPECT_EQ(displayChanges(), changes);

    testUsableArea(2560, 1440);
    DisplaySettings fullscreen = displaySettings();
    fullscreen.fullscreen = true;
    fullscreen.windowScale = 3;
    testing::internal::CaptureStdout();
    setDisplay(fullscreen);
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "");
    testing::internal::CaptureStdout();
    fullscreen.fullscreen = false;
    setDisplay(fullscreen);
    out = testing::internal::GetCapturedStdout();
    testWindowSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(1600, 1200));
    EXPECT_EQ(out, "A window of 2400 x 1800 does not fit the desktop's usable 2560 x 1440: it opens at 1600 x 1200\n");
    EXPECT_EQ(displaySettings().windowScale, 3);
    testUsableArea(800 * kMaxWindowScale, 600 * kMaxWindowScale);
}

// Sharp pixels by default; the linear filter blends neighbours where the picture is scaled by a fraction.
TEST_F(DisplayTest, TheLinearFilterBlendsWhereNearestKeepsEveryPixelsColour)
{
    for (const bool linear : {false, true}) {
        DisplaySettings display = displaySettings();
        display.linearFilter = linear;
        setDisplay(display);
        testResizeWindow(w * 3 / 2, h * 3 / 2);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pset(x, y, x % 2 == 0 ? RGB_White : ColorRGB(0, 0, 255));
        redraw();
        int blended = 0;
        for (int x = 300; x < 400; ++x) {
            const ColorRGB shown = testWindowPixel(x, 450);
            blended += shown != RGB_White && shown != ColorRGB(0, 0, 255) ? 1 : 0;
        }
        EXPECT_EQ(blended > 0, linear) << blended << " of 100 pixels blended";
    }
}

TEST(QuickcgFilesTest, ThePlayersFoldersFollowTheBaseDirectories)
{
    struct Case {
        std::optional<std::string> xdgHome, home;
        std::string dataFolder, configFolder;
    };
    const Case cases[] = {
        {"/srv/xdg", "/home/dorv", "/srv/xdg/quorvane3d", "/srv/xdg/quorvane3d"},
        {std::nullopt, "/home/dorv", "/home/dorv/.local/share/quorvane3d", "/home/dorv/.config/quorvane3d"},
        {"", "/home/dorv", "/home/dorv/.local/share/quorvane3d", "/home/dorv/.config/quorvane3d"},
        {"relative/xdg", "/home/dorv", "/home/dorv/.local/share/quorvane3d", "/home/dorv/.config/quorvane3d"},
        {std::nullopt, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        const EnvironmentVariable dataHome("XDG_DATA_HOME", c.xdgHome);
        const EnvironmentVariable configHome("XDG_CONFIG_HOME", c.xdgHome);
        const EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(playerDataFolder(), c.dataFolder) << c.xdgHome.value_or("(unset)");
        EXPECT_EQ(playerConfigFolder(), c.configFolder) << c.xdgHome.value_or("(unset)");
    }
}

// The player's file is the new one whole, or the old one untouched; no hidden half-written file stays behind.
TEST(QuickcgFilesTest, AFileIsReplacedWholeOrNotAtAll)
{
    const ScratchDir dir;
    std::string failure;
    ASSERT_TRUE(writeFileAtomically("made/on/the/way/settings.ini", "first\n", failure)) << failure;
    ASSERT_TRUE(writeFileAtomically("made/on/the/way/settings.ini", "second\n", failure)) << failure;
    EXPECT_EQ(readFile("made/on/the/way/settings.ini"), "second\n");
    EXPECT_EQ(filesIn("made/on/the/way").size(), 1u);

    struct Case {
        const char* path;
        const char* why;
    };
    writeTextFile("keep/settings.ini", "old\n");
    writeTextFile("plain-file", "a file where a folder would be");
    std::filesystem::create_directories("keep/a-folder");
    const Case cases[] = {
        {"plain-file/settings.ini", "its folder is a file"},
        {"keep/a-folder", "a folder stands under its name"},
    };
    for (const Case& c : cases) {
        failure.clear();
        EXPECT_FALSE(writeFileAtomically(c.path, "new\n", failure)) << c.why;
        EXPECT_NE(failure.find(": "), std::string::npos) << c.why << ": " << failure;
    }
    EXPECT_EQ(readFile("keep/settings.ini"), "old\n");
    EXPECT_EQ(filesIn("keep").size(), 2u) << "nothing left beside the file but the folder";
}

// F12 saves the picture (not the window, whatever its size) as a PNG file of its own for each press, named for
// the moment, and says where; nothing else is left in the folder.
TEST_F(DisplayTest, F12SavesThePictureAsAPngOfItsOwn)
{
    const ScratchDir dir;
    const EnvironmentVariable dataHome("XDG_DATA_HOME", dir.path() + "/data");
    showIn(true, 0, 0, false);
    drawCodedPicture();
    testing::internal::CaptureStdout();
    testPushKeyPress(kKeyF12);
    testPushKeyPress(kKeyF12);
    Event event;
    EXPECT_FALSE(pollEvent(event)) << "F12 is QuickCG's";
    const std::string out = testing::internal::GetCapturedStdout();

    const std::filesystem::path folder = dir.path() + "/data/quorvane3d/screenshots";
    const std::vector<std::filesystem::path> files = filesIn(folder);
    ASSERT_EQ(files.size(), 2u) << out;
    EXPECT_EQ(out, "Screenshot saved: " + files[0].string() + "\nScreenshot saved: " + files[1].string() + "\n");
    for (const std::filesystem::path& file : files) {
        EXPECT_EQ(file.extension(), ".png");
        std::vector<ColorRGB> pixels;
        unsigned long width = 0, height = 0;
        ASSERT_EQ(loadImage(pixels, width, height, file.string()), 0) << file;
        ASSERT_EQ(std::make_pair(width, height), std::make_pair(800ul, 600ul));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(pixels[y * w + x], codedColor(x, y)) << x << "," << y;
    }
}

// A folder that cannot be made or written gives one line; the game goes on, and its input with it.
TEST_F(DisplayTest, AScreenshotThatCannotBeWrittenIsOneLine)
{
    const ScratchDir dir;
    writeTextFile("file", "a file where the folder would be");
    const EnvironmentVariable dataHome("XDG_DATA_HOME", dir.path() + "/file/data");
    testing::internal::CaptureStdout();
    testPushKeyPress(kKeyF12);
    testPushKeyPress(kKeySpace);
    Event event;
    ASSERT_TRUE(pollEvent(event));
    EXPECT_EQ(event.key, kKeySpace);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Screenshot not saved: " + dir.path() + "/file/data/quorvane3d/screenshots: ", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}
