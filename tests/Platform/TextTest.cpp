#include "Platform/Text.h"

#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const ColorRGB kInk(255, 255, 255);

// The box of the pixels text left lit, and how many were fully and how many partly lit.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // right and bottom included
    int full = 0, partial = 0;
};

Ink inkOf(const std::vector<Uint32>& picture, int width)
{
    Ink ink;
    for (size_t i = 0; i < picture.size(); ++i) {
        const Uint32 level = picture[i] & 0xFF;
        if (level == 0) continue;
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
        (level == 0xFF ? ink.full : ink.partial) += 1;
    }
    return ink;
}

std::vector<Uint32> picture()
{
    const Uint32* const pixels = picturePixels();
    return std::vector<Uint32>(pixels, pixels + static_cast<size_t>(w) * h);
}

// The text alone, in white on black, on the design's picture.
std::vector<Uint32> written(const std::string& text, const TextStyle& style, int x = 20, int y = 20)
{
    setPictureSize(800, 600);
    cls(RGB_Black);
    drawText(text, x, y, kInk, style);
    return picture();
}

class TextTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        testTextFontFamily("DejaVu Sans");
        setSharpScreens(false);
        setPictureSize(800, 600);
    }
};

} // namespace

// Letters from the outline font, antialiased: grey levels at the edges of every glyph, solid strokes inside, and the
// line standing in its 8 s units from the top with only the descenders below, at every size.
TEST_F(TextTest, LettersAreOutlinesWithGreyEdgesAtEverySize)
{
    ASSERT_TRUE(outlineLetters()) << "DejaVu Sans is installed with the game";
    for (const double scale : {1.0, 2.0, 3.0, 4.5}) {
        const Ink capitals = inkOf(written("HELLO", TextStyle{scale}), 800);
        EXPECT_GT(capitals.partial, 0) << scale;
        if (scale >= 2) {
            EXPECT_GT(capitals.full, 0) << scale << ": solid strokes inside";
        }
        EXPECT_GE(capitals.top, 20) << scale;
        EXPECT_LE(capitals.bottom, 20 + 8 * scale) << scale << ": capitals stand within the line";
        EXPECT_NEAR(capitals.bottom + 1 - capitals.top, 7 * scale, 1 + 0.1 * scale)
            << scale << ": as tall as the kit's";
        const Ink tails = inkOf(written("gjpqy", TextStyle{scale}), 800);
        EXPECT_GT(tails.bottom, 20 + 8 * scale - 1) << scale << ": descenders go below";
        EXPECT_LE(tails.bottom, 20 + 10 * scale) << scale;
        EXPECT_NEAR(textWidth("HELLO", TextStyle{scale}), capitals.right + 1 - capitals.left, 2 + scale) << scale;
    }
    const Ink regular = inkOf(written("HELLO", TextStyle{3.0}), 800);
    const Ink bold = inkOf(written("HELLO", TextStyle{3.0, TextWeight::Bold}), 800);
    EXPECT_GT(bold.full, regular.full * 5 / 4) << "bold strokes are heavier";
}

// Each letter is its own glyph: Latin with diacritics and Cyrillic are drawn, not a box for a character the font
// lacks, which would be the same for all of them.
TEST_F(TextTest, DiacriticsAndCyrillicHaveGlyphsOfTheirOwn)
{
    const char* const letters[] = {"e",        "\xC3\xA9", "\xC4\x9B", "\xC3\xB1", "\xC5\x81",
                                   "\xD0\x96", "\xD0\xA8", "\xD1\x8F", "\xD0\x81"}; // e é ě ñ Ł Ж Ш я Ё
    std::vector<std::vector<Uint32>> seen;
    for (const char* letter : letters) {
        const std::vector<Uint32> drawn = written(letter, TextStyle{4.0});
        EXPECT_GT(inkOf(drawn, 800).full, 0) << letter;
        for (const std::vector<Uint32>& other : seen) EXPECT_NE(drawn, other) << letter;
        seen.push_back(drawn);
    }
}

// On a screen drawn sharp, text is placed and sized in the design's units and drawn at the picture's pixels.
TEST_F(TextTest, SharpScreensPlaceTextInTheDesignsUnits)
{
    const Ink design = inkOf(written("Options", TextStyle{2.0}, 100, 100), 800);
    int windowWidth = 0, windowHeight = 0;
    testWindowSize(windowWidth, windowHeight);
    testResizeWindow(1440, 1080);
    setSharpScreens(true);
    fitScreenPicture();
    ASSERT_EQ(w, 1440);
    ASSERT_DOUBLE_EQ(layoutScale(), 1.8);
    cls(RGB_Black);
    drawText("Options", 100, 100, kInk, 2);
    const Ink sharp = inkOf(picture(), w);
    testResizeWindow(windowWidth, windowHeight);
    EXPECT_NEAR(sharp.left, design.left * 1.8, 2.0);
    EXPECT_NEAR(sharp.top, design.top * 1.8, 2.0);
    EXPECT_NEAR(sharp.right - sharp.left, (design.right - design.left) * 1.8, 4.0);
    EXPECT_GT(sharp.partial, design.partial) << "more pixels at the edges, not enlarged blocks";
    EXPECT_NEAR(textWidth("Options", 2), design.right + 1 - design.left, 3) << "widths stay in the design's units";
}

// A rectangle is clipped to the picture wherever it lies, even wholly beside it: one left of the right edge by a
// button that reaches past it once wrote on past the picture's end.
TEST_F(TextTest, ARectangleIsClippedToThePictureWhereverItLies)
{
    struct RectCase {
        int x, y, width, height;
        int inside; // pixels of the picture it covers
    };
    const RectCase cases[] = {{790, 10, 20, 5, 50}, {805, 10, 1, 90, 0},  {-30, 10, 10, 10, 0}, {10, 595, 4, 20, 20},
                              {10, 620, 4, 4, 0},   {-5, -5, 10, 10, 25}, {10, 10, 0, 5, 0},    {10, 10, 5, -3, 0}};
    for (const RectCase& c : cases) {
        cls(RGB_Black);
        fillRect(c.x, c.y, c.width, c.height, RGB_White);
        int lit = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) lit += readPixel(x, y) == RGB_White ? 1 : 0;
        EXPECT_EQ(lit, c.inside) << c.x << ", " << c.y << ", " << c.width << " x " << c.height;
    }
}

TEST_F(TextTest, FittedTextIsCutWithAnEllipsisBetweenCharacters)
{
    const TextStyle style{2.0};
    const std::string name = "Right \xC3\x9C\x62\x65rshift"; // "Right Übershift"
    struct FitCase {
        int width;
        bool whole;
    };
    const FitCase cases[] = {{textWidth(name, style), true}, {textWidth(name, style) - 1, false}, {60, false}};
    for (const FitCase& c : cases) {
        const std::string fitted = fittedText(name, c.width, style);
        EXPECT_LE(textWidth(fitted, style), c.width) << c.width;
        if (c.whole) {
            EXPECT_EQ(fitted, name) << c.width;
            continue;
        }
        ASSERT_GE(fitted.size(), 3u) << c.width;
        EXPECT_EQ(fitted.substr(fitted.size() - 3), "...") << c.width;
        EXPECT_EQ(name.compare(0, fitted.size() - 3, fitted, 0, fitted.size() - 3), 0) << c.width << ": a start";
        EXPECT_NE(fitted.substr(0, fitted.size() - 3).back(), '\xC3') << "a character is never cut in two";
    }
    EXPECT_EQ(fittedText(name, 2, style), "") << "not even the ellipsis fits";
}

// Without the font the game says so once, and writes in the kit's 8 x 8 font enlarged in whole blocks.
TEST_F(TextTest, AMissingFontIsSaidOnceAndTheKitsFontTakesItsPlace)
{
    testTextFontFamily("No Such Family Anywhere");
    testing::internal::CaptureStdout();
    const std::vector<Uint32> drawn = written("A", TextStyle{2.0});
    written("B", TextStyle{3.0});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "No No Such Family Anywhere font found: the 8 x 8 font is used instead\n");
    EXPECT_FALSE(outlineLetters());
    EXPECT_EQ(textWidth("ABC", 2), 3 * 16);
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u)
            for (int k = 0; k < 4; ++k)
                ASSERT_EQ((drawn[(20 + 2 * v + k / 2) * 800 + 20 + 2 * u + k % 2] & 0xFF) != 0, font['A'][u][v])
                    << u << ", " << v;
    EXPECT_EQ(inkOf(drawn, 800).partial, 0);
}
