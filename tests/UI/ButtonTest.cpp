/*
 * Checks how a button built from a picture file answers the pointer and paints itself. The tests
 * write their pictures once a ScratchDir exists, and build the buttons with standard output
 * captured, because loading can print a line. Hits are judged by what OnHover and OnClick return
 * and by a counter the action raises; drawing is judged by reading pixels back after Draw, which
 * shows the state the last OnHover left.
 */
#include "UI/UI.h"

#include "Cutscene/StoryFixtures.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The action takes no arguments and returns nothing, so its count has to live outside it.
int gActionRuns = 0;
void countRun()
{
    ++gActionRuns;
}

// A 10 x 6 button at (70, 400): the positions that count are columns 71 to 79 and rows 401 to 405.
TEST(ButtonTest, HitTestExcludesEveryEdge)
{
    ScratchDir dir;
    writePng("b.png", 10, 6, [](int, int) { return 0xFF808080u; });
    testing::internal::CaptureStdout();
    Button withAction(Vector2<double>(70, 400), countRun, "b.png");
    Button withoutAction(Vector2<double>(70, 400), nullptr, "b.png");
    // One line for each button, though both load the same file. Without its picture a button would
    // take the 200 x 80 area, and the cases below would test the wrong edges.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Button image loaded\nButton image loaded\n");

    struct HitCase {
        int x, y;
        bool hit;
    };
    // Both bounds are exclusive: (79, 405) hits because 70 < 79 < 80 and 400 < 405 < 406, while
    // (80, 403) fails on its column alone.
    const HitCase cases[] = {
        {70, 400, false}, {71, 401, true},  {79, 405, true},  {80, 403, false}, {75, 406, false},
        {70, 403, false}, {75, 400, false}, {69, 403, false}, {79, 401, true},  {-5, -5, false},
    };
    for (const HitCase& c : cases) {
        gActionRuns = 0;
        EXPECT_EQ(withAction.OnHover(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(gActionRuns, 0) << "hovering runs nothing";
        EXPECT_EQ(withAction.OnClick(c.x, c.y), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(gActionRuns, c.hit ? 1 : 0) << c.x << "," << c.y;
        // A null action must still report the hit: the result tells where the click fell, not
        // whether anything ran.
        EXPECT_EQ(withoutAction.OnClick(c.x, c.y), c.hit) << c.x << "," << c.y;
    }
    EXPECT_EQ(withAction.getUpX(), 70);
    EXPECT_EQ(withAction.getUpY(), 400);
    EXPECT_EQ(withAction.getLowX(), 80);
    EXPECT_EQ(withAction.getLowY(), 406);
}

// Alpha only decides whether a pixel is painted: 0x80102030 comes out as its plain bytes (16, 32,
// 48), not blended with the background.
TEST(ButtonTest, DrawsOpaqueWhereAlphaIsSetAndDimsWhileHovered)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    // Columns: white, a half-transparent colour, alpha 1, alpha 0 with bright bytes.
    const Uint32 columns[] = {0xFFFFFFFFu, 0x80102030u, 0x01C86432u, 0x00FFFFFFu};
    writePng("b.png", 4, 2, [&](int x, int) { return columns[x]; });
    testing::internal::CaptureStdout();
    Button button(Vector2<double>(100, 50), nullptr, "b.png");
    testing::internal::GetCapturedStdout();
    const ColorRGB background(1, 2, 3);
    cls(background);

    struct DrawCase {
        bool hovered;
        ColorRGB expected[4];
    };
    // Hovering halves each channel and rounds down, so 255 gives 127. The last case repeats the
    // first to show that the dimming does not stick.
    const DrawCase cases[] = {
        {false, {ColorRGB(255, 255, 255), ColorRGB(16, 32, 48), ColorRGB(200, 100, 50), background}},
        {true, {ColorRGB(127, 127, 127), ColorRGB(8, 16, 24), ColorRGB(100, 50, 25), background}},
        {false, {ColorRGB(255, 255, 255), ColorRGB(16, 32, 48), ColorRGB(200, 100, 50), background}},
    };
    for (const DrawCase& c : cases) {
        // With a 4 x 2 picture at (100, 50), row 51 is the only one that can hit; (0, 0) is
        // outside and ends the hover.
        button.OnHover(c.hovered ? 101 : 0, c.hovered ? 51 : 0);
        button.Draw();
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 2; ++y) {
                const ColorRGB got = readPixel(100 + x, 50 + y);
                EXPECT_EQ(got, c.expected[x]) << "hovered " << c.hovered << " column " << x << ": " << int(got.r)
                                              << "," << int(got.g) << "," << int(got.b);
            }
        }
        EXPECT_EQ(readPixel(104, 50), background) << "nothing drawn right of the picture";
        EXPECT_EQ(readPixel(100, 52), background) << "nothing drawn below the picture";
    }
}

TEST(ButtonTest, PartlyOffScreenDrawsItsVisiblePart)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    writePng("b.png", 10, 10, [](int, int) { return 0xFF00FF00u; });
    testing::internal::CaptureStdout();
    Button button(Vector2<double>(795, 595), nullptr, "b.png");
    Button leftTop(Vector2<double>(-5, -5), nullptr, "b.png");
    testing::internal::GetCapturedStdout();
    button.Draw();
    leftTop.Draw();
    // The first button starts 5 pixels before the screen's last column and row. The second covers
    // -5 to 4 both ways, so (4, 4) is its last pixel and (5, 5) stays black.
    EXPECT_EQ(readPixel(799, 599), ColorRGB(0, 255, 0));
    EXPECT_EQ(readPixel(795, 595), ColorRGB(0, 255, 0));
    EXPECT_EQ(readPixel(4, 4), ColorRGB(0, 255, 0));
    EXPECT_EQ(readPixel(5, 5), RGB_Black);
}

// Without its picture a button is invisible, but answers clicks over the usual 200 x 80 button; a missing picture
// is silent, a broken one named.
TEST(ButtonTest, MissingPictureLeavesAnInvisibleClickableButton)
{
    ScreenTestGuard guard;
    ScratchDir dir;
    writeTextFile("broken.png", "not a picture");
    const std::pair<const char*, std::string> cases[] = {
        {"missing.png", ""}, {"broken.png", "broken.png: not a PNG picture that can be decoded\n"}};
    for (const auto& [file, line] : cases) {
        testing::internal::CaptureStdout();
        Button button(Vector2<double>(300, 475), nullptr, file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), line) << file;
        // The far edges are 300 + 200 = 500 and 475 + 80 = 555, both excluded, so (499, 554) is
        // the last point that hits.
        EXPECT_TRUE(button.OnClick(301, 476)) << file;
        EXPECT_TRUE(button.OnClick(499, 554)) << file;
        EXPECT_FALSE(button.OnClick(500, 500)) << file;
        EXPECT_FALSE(button.OnClick(400, 555)) << file;
        const ColorRGB background(9, 9, 9);
        cls(background);
        // Hovered before drawing, so that the dimmed state is tried without a picture too.
        button.OnHover(400, 500);
        button.Draw();
        EXPECT_EQ(readPixel(400, 500), background) << file;
        EXPECT_EQ(readPixel(300, 475), background) << file;
    }
}

} // namespace
