// The screens at the screen's own pixels (resolution = native), on the sizes of today's screens: each drawn at the
// size of its 4:3 place, nothing outside it, from its drawing, its text fitting and its buttons clickable where they
// are drawn. With the game's own data, headless.
#include "Cutscene/StoryFixtures.h"
#include "HelperClasses/SharpPictures.h"
#include "Menu/Menu.h"
#include "Platform/Drawing.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"
#include "Settings/Settings.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct ScreenSize {
    int width, height;           // the window, as a screen of that size shows a game full screen
    int placeWidth, placeHeight; // where the 4:3 picture stands in it
};
const ScreenSize kSizes[] = {
    {1280, 800, 1067, 800}, {1920, 1080, 1440, 1080}, {2560, 1440, 1920, 1440}, {3840, 2160, 2880, 2160}};

std::string describe(const ScreenSize& size)
{
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// In the game's folder, on a window of that size, with the screens drawn sharp; all as it was afterwards.
class SharpScreens {
public:
    explicit SharpScreens(const ScreenSize& size)
        : mFolder(std::filesystem::current_path()), mDisplay(displaySettings()), mSettings(playerSettings().current())
    {
        testWindowSize(mWindowWidth, mWindowHeight);
        std::filesystem::current_path(QUORVANE_GAME_DIR);
        Settings native = mSettings;
        native.display = mDisplay;
        native.view.nativeResolution = true;
        playerSettings().Change(native);
        testResizeWindow(size.width, size.height);
    }
    ~SharpScreens()
    {
        playerSettings().Change(mSettings);
        setDisplay(mDisplay);
        testResizeWindow(mWindowWidth, mWindowHeight);
        setPictureSize(800, 600);
        std::filesystem::current_path(mFolder);
    }

private:
    ScreenTestGuard mGuard;
    std::filesystem::path mFolder;
    const DisplaySettings mDisplay;
    const Settings mSettings;
    int mWindowWidth = 0, mWindowHeight = 0;
};

std::vector<Uint32> picture()
{
    return std::vector<Uint32>(picturePixels(), picturePixels() + static_cast<size_t>(w) * h);
}

// Runs the title with script(pass) at each redraw; the script ends it by a click on Exit where it is drawn.
void runTitle(const std::function<void(int)>& script)
{
    int pass = 0;
    testOnRedraw([&] {
        script(++pass);
        if (pass > 2000) testPushQuit();
    });
    testing::internal::CaptureStdout();
    DisplayMenu();
    testing::internal::GetCapturedStdout();
    testOnRedraw({});
}

// The picture's place of the layout's button at (x, y), size width x height: its middle, where the player clicks.
int drawnMiddle(double at, double size)
{
    return layoutToPicture(at + size / 2);
}

} // namespace

// The title: a picture of its place's size, the window black around it, the picture its drawing rendered whole at that
// size above the buttons, and the buttons taking clicks where they are drawn: a click just past Exit's drawn right edge
// does nothing, one in its middle leaves.
TEST(SharpScreensTest, TheTitleIsItsDrawingAtThePlacesPixelsAndItsButtonsTakeClicksWhereDrawn)
{
    for (const ScreenSize& size : kSizes) {
        SharpScreens sharp(size);
        std::vector<Uint32> shown;
        int exitRight = 0, leftAt = 0;
        runTitle([&](int pass) {
            if (pass == 1) waitForSharpPictures();
            if (pass == 3) {
                shown = picture();
                exitRight = layoutToPicture(520 + 200);
                testPushMouseRelease(exitRight + 1, drawnMiddle(400, 80));
            }
            if (pass == 6) testPushMouseRelease(drawnMiddle(520, 200), drawnMiddle(400, 80));
            leftAt = pass;
        });
        EXPECT_EQ(leftAt, 7) << describe(size) << ": Exit leaves in the pass after its click, and only then";
        ASSERT_EQ(shown.size(), static_cast<size_t>(size.placeWidth) * size.placeHeight) << describe(size);
        const int barLeft = (size.width - size.placeWidth) / 2;
        if (barLeft > 0) {
            EXPECT_EQ(testWindowPixel(barLeft / 2, size.height / 2), RGB_Black) << describe(size);
            EXPECT_EQ(testWindowPixel(size.width - barLeft / 2, size.height / 2), RGB_Black) << describe(size);
        }
        const std::vector<Uint32> drawing =
            renderDrawing({"drawings/story/title.svg", {}, size.placeWidth, size.placeHeight, false});
        ASSERT_EQ(drawing.size(), shown.size()) << describe(size);
        const int buttonsTop = size.placeHeight * 392 / 600;
        long total = 0, far = 0;
        for (int y = 0; y < buttonsTop; ++y)
            for (int x = 0; x < size.placeWidth; ++x) {
                const size_t at = static_cast<size_t>(y) * size.placeWidth + x;
                int most = 0;
                for (const int shift : {16, 8, 0})
                    most = std::max(most, std::abs(static_cast<int>((shown[at] >> shift) & 0xFF) -
                                                   static_cast<int>((drawing[at] >> shift) & 0xFF)));
                total += most;
                far += most > 32 ? 1 : 0;
            }
        // Its glows are enlarged from the design's size, so their edges soften a little: 1.2 to 1.5 levels on
        // average, and 0.8 to 1.2 % of the pixels off by more than 32, on the bugs' rims. Glows left out would be 20
        // levels and 18 %; glows moved by one of their pixels 2.8 levels and 2.1 %.
        const double pixels = static_cast<double>(buttonsTop) * size.placeWidth;
        EXPECT_LT(total / pixels, 2.0) << describe(size);
        EXPECT_LT(far / pixels, 0.016) << describe(size);
    }
}

// The options screen at each size: every label and every value of every setting fits its column, the board and the
// rows drawn at the place's pixels, the letters with grey levels at their edges.
TEST(SharpScreensTest, TheOptionsTextFitsItsColumnsAtEverySize)
{
    constexpr int kLabelX = 62, kValueX = 360, kValueEndX = 752, kArrowRoom = 16;
    for (const ScreenSize& size : kSizes) {
        SharpScreens sharp(size);
        fitScreenPicture();
        ASSERT_EQ(w, size.placeWidth) << describe(size);
        for (int i = 0; i < kSettingCount; ++i) {
            const Setting setting = static_cast<Setting>(i);
            EXPECT_LT(textWidth(settingLabel(setting), 2), kValueX - kLabelX) << settingLabel(setting);
            Settings settings;
            for (int step = 0; step < 40; ++step, stepSetting(setting, 1, settings)) {
                const std::string value = settingValueText(setting, settings);
                EXPECT_LE(textWidth(value, 2), kValueEndX - kValueX - 2 * kArrowRoom) << value << describe(size);
            }
            const char* hint = settingHint(setting);
            if (hint != nullptr) {
                EXPECT_LE(textWidth(hint, 1), 800 - 2 * 20) << hint << describe(size);
            }
        }
        cls(RGB_Black);
        drawText("Display", 56, 102, RGB_White, 2);
        int grey = 0;
        for (const Uint32 pixel : picture()) grey += (pixel & 0xFF) != 0 && (pixel & 0xFF) != 0xFF ? 1 : 0;
        EXPECT_GT(grey, 0) << describe(size);
    }
}

// A picture whose drawing is missing is the design's picture, enlarged, after one line naming the drawing.
TEST(SharpScreensTest, AMissingDrawingLeavesTheDesignsPictureEnlarged)
{
    SharpScreens sharp(kSizes[1]);
    fitScreenPicture();
    testing::internal::CaptureStdout();
    const std::vector<Uint32> pixels = renderDrawing({"drawings/story/no-such-drawing.svg", {}, 100, 100, false});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(pixels.empty());
    EXPECT_EQ(out.rfind("drawings/story/no-such-drawing.svg: cannot be read as a drawing", 0), 0u) << out;
    const std::vector<ColorRGB> design(800 * 600, ColorRGB(10, 20, 30));
    EXPECT_TRUE(drawScreenPicture("Textures/NotListed.png", design, 800, 600)) << "no drawing: shown for good";
    EXPECT_EQ(readPixel(0, 0), ColorRGB(10, 20, 30));
    EXPECT_EQ(readPixel(1439, 1079), ColorRGB(10, 20, 30));
}

// A title picture smaller than the screens' 800 x 600 (a broken data folder, its drawings gone) fills its place as
// it does at the design's size, enlarged by whole factors and then to the screen's pixels: left half red, right blue.
TEST(SharpScreensTest, ASmallTitlePictureFillsItsPlace)
{
    SharpScreens sharp(kSizes[1]);
    ScratchDir dir;
    const Uint32 red = 0xFFFA0000u, blue = 0xFF0000FAu;
    writePng("Textures/quorvane.png", 400, 300, [&](int x, int) { return x < 200 ? red : blue; });
    std::vector<Uint32> shown;
    runTitle([&](int pass) {
        if (pass == 2) {
            shown = picture();
            testPushMouseRelease(drawnMiddle(520, 200), drawnMiddle(400, 80));
        }
    });
    ASSERT_EQ(shown.size(), static_cast<size_t>(1440) * 1080);
    const auto at = [&](int x, int y) { return shown[static_cast<size_t>(y) * 1440 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(0, 0), red & 0xFFFFFF);
    EXPECT_EQ(at(718, 1079), red & 0xFFFFFF);
    EXPECT_EQ(at(721, 1079), blue & 0xFFFFFF);
    EXPECT_EQ(at(1439, 1079), blue & 0xFFFFFF);
}
