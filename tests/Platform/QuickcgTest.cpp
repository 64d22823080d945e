/*
 * Checks picture decoding, drawing to the screen and the glyph table by comparing results with
 * hand-computed pixels. The decoding tests write small PNG files and load them as packed
 * 0xAARRGGBB words, as ColorRGB values or both, either straight from disk or after a prefetch.
 * loadImage returns 0 on success and 1 on failure, and a failure must leave the caller's pixels
 * and sizes alone. The drawing tests share one screen, so each repaints it before reading single
 * pixels back with readPixel.
 */
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <vector>

namespace {
struct ColourTypeCase {
    const char* file;
    // Expected words as 0xAARRGGBB. Every picture is one row high, so the number of words is also
    // the expected width.
    std::vector<Uint32> pixels;
};
} // namespace

// One small file of each colour type and several bit depths, with the pixels each decodes to.
static std::vector<ColourTypeCase> writeEveryColourType()
{
    // For a truecolour picture the transparency record names one colour, here (1, 2, 3). A pixel
    // of exactly that colour decodes with alpha 0, any other with alpha 255.
    spng_trns keyRgb = {};
    keyRgb.red = 1;
    keyRgb.green = 2;
    keyRgb.blue = 3;
    // For an indexed picture the record lists alphas by palette index. One entry covers index 0
    // only, so index 1 stays opaque.
    spng_trns paletteAlpha = {};
    paletteAlpha.n_type3_entries = 1;
    paletteAlpha.type3_alpha[0] = 0;

    writeRawPng("gray8.png", 2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 8, {0x80, 0xFF});
    writeRawPng("gray16.png", 1, 1, SPNG_COLOR_TYPE_GRAYSCALE, 16, {0x80, 0x80});
    // One bit per pixel, highest bit first: 0x80 starts with the bits 1 and 0, giving a white
    // pixel and then a black one.
    writeRawPng("gray1.png", 2, 1, SPNG_COLOR_TYPE_GRAYSCALE, 1, {0x80});
    writeRawPng("grayalpha.png", 1, 1, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 8, {0x40, 0x00});
    writeRawPng("rgb8.png", 2, 1, SPNG_COLOR_TYPE_TRUECOLOR, 8, {1, 2, 3, 9, 8, 7}, {}, &keyRgb);
    // Each 16-bit sample is given low byte first, and decoding keeps its high byte: 0x1234,
    // 0x5678, 0x9ABC and 0xFFFF become red 0x12, green 0x56, blue 0x9A and alpha 0xFF.
    writeRawPng("rgba16.png", 1, 1, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 16,
                {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xFF, 0xFF});
    // Two bits per pixel: 0x10 is 00 01 00 00, so the two pixels use palette entries 0 and 1, and
    // the remaining bits pad the byte.
    writeRawPng("indexed2.png", 2, 1, SPNG_COLOR_TYPE_INDEXED, 2, {0x10}, {{10, 20, 30, 255}, {40, 50, 60, 255}},
                &paletteAlpha);
    return {
        {"gray8.png", {0xFF808080u, 0xFFFFFFFFu}},    {"gray16.png", {0xFF808080u}},
        {"gray1.png", {0xFFFFFFFFu, 0xFF000000u}},    {"grayalpha.png", {0x00404040u}},
        {"rgb8.png", {0x00010203u, 0xFF090807u}},     {"rgba16.png", {0xFF12569Au}},
        {"indexed2.png", {0x000A141Eu, 0xFF28323Cu}},
    };
}

static std::vector<ColorRGB> coloursOf(const std::vector<Uint32>& pixels)
{
    std::vector<ColorRGB> colours;
    for (const Uint32 pixel : pixels) colours.push_back(INTtoRGB(pixel));
    return colours;
}

TEST(QuickcgImageTest, EveryColourTypeAndBitDepthBecomesAarrggbb)
{
    ScratchDir dir;
    const std::vector<ColourTypeCase> cases = writeEveryColourType();
    for (const ColourTypeCase& c : cases) {
        std::vector<Uint32> pixels;
        // These locals hide the screen's own w and h, which the drawing tests below use.
        unsigned long w = 0, h = 0;
        ASSERT_EQ(loadImage(pixels, w, h, c.file), 0) << c.file;
        EXPECT_EQ(w, c.pixels.size()) << c.file;
        EXPECT_EQ(h, 1u) << c.file;
        EXPECT_EQ(pixels, c.pixels) << c.file;

        // The colour variant gives the same red, green and blue, alpha dropped.
        std::vector<ColorRGB> colours;
        unsigned long cw = 0, ch = 0;
        ASSERT_EQ(loadImage(colours, cw, ch, c.file), 0) << c.file;
        EXPECT_EQ(cw, w) << c.file;
        EXPECT_EQ(ch, h) << c.file;
        EXPECT_EQ(colours, coloursOf(c.pixels)) << c.file;
    }
}

// A prefetched file decodes as the file itself would, for either pixel type, though the file is gone by the time it
// is asked for (the first taken waits for the whole batch); it is handed out once, and a file that cannot be
// decoded fails as it would have.
TEST(QuickcgImageTest, PrefetchedPicturesDecodeAsTheFilesWouldOnceEach)
{
    ScratchDir dir;
    const std::vector<ColourTypeCase> cases = writeEveryColourType();
    writeTextFile("text.png", "this is not a picture");
    // The two names that cannot be decoded lead the batch, so their failure must not stop the good
    // files after them from being prefetched.
    std::vector<std::string> files = {"missing.png", "text.png"};
    for (const ColourTypeCase& c : cases) files.push_back(c.file);
    prefetchImages(files);

    for (size_t i = 0; i < cases.size(); ++i) {
        const ColourTypeCase& c = cases[i];
        unsigned long w = 0, h = 0;
        // Even cases are taken as packed words and odd ones as colours, so one batch serves both
        // overloads.
        if (i % 2 == 0) {
            std::vector<Uint32> pixels;
            ASSERT_EQ(loadImage(pixels, w, h, c.file), 0) << c.file;
            EXPECT_EQ(pixels, c.pixels) << c.file;
        } else {
            std::vector<ColorRGB> colours;
            ASSERT_EQ(loadImage(colours, w, h, c.file), 0) << c.file;
            EXPECT_EQ(colours, coloursOf(c.pixels)) << c.file;
        }
        EXPECT_EQ(w, c.pixels.size()) << c.file;
        EXPECT_EQ(h, 1u) << c.file;
        // The files go after the first picture is taken but before it is asked for again. Were
        // they still there, the second request could succeed by reading the disk and would prove
        // nothing about the prefetched copy.
        if (i == 0)
            for (const std::string& file : files) std::remove(file.c_str());
        std::vector<Uint32> again;
        EXPECT_EQ(loadImage(again, w, h, c.file), 1) << c.file << " was handed out twice";
    }
    for (const char* file : {"missing.png", "text.png"}) {
        std::vector<ColorRGB> colours(2, ColorRGB(1, 2, 3));
        unsigned long w = 11, h = 12;
        EXPECT_EQ(loadImage(colours, w, h, file), 1) << file;
        EXPECT_EQ(colours, std::vector<ColorRGB>(2, ColorRGB(1, 2, 3))) << file;
        EXPECT_EQ(w, 11u) << file;
        EXPECT_EQ(h, 12u) << file;
    }
}

TEST(QuickcgImageTest, ColourVariantDropsAlpha)
{
    ScratchDir dir;
    // Alpha 0 and alpha 0x80 must both leave the colour as stored: neither blackened nor scaled.
    writePng("sprite.png", 2, 1, [](int x, int) { return x == 0 ? 0x00112233u : 0x80445566u; });
    std::vector<ColorRGB> pixels;
    unsigned long w = 0, h = 0;
    ASSERT_EQ(loadImage(pixels, w, h, "sprite.png"), 0);
    EXPECT_EQ(pixels, (std::vector<ColorRGB>{ColorRGB(0x11, 0x22, 0x33), ColorRGB(0x44, 0x55, 0x66)}));
}

TEST(QuickcgImageTest, BrokenFilesFailAndLeaveEverythingUntouched)
{
    ScratchDir dir;
    // Blue runs from 0 to 63, so no two pixels are alike.
    writePng("good.png", 8, 8, [](int x, int y) { return 0xFF000000u | static_cast<Uint32>(x * 8 + y); });
    std::ifstream in("good.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    writeTextFile("truncated.png", bytes.substr(0, bytes.size() / 2));
    writeTextFile("text.png", "this is not a picture");
    writeTextFile("empty.png", "");
    std::string corrupt = bytes;
    corrupt[bytes.size() / 2] ^= 0x55; // breaks a checksum
    writeTextFile("corrupt.png", corrupt);
    std::string huge = bytes; // a header that claims a picture of 100000 x 100000 pixels
    // The width is the big-endian number in bytes 16 to 19 and the height the one in bytes 20 to
    // 23. 00 01 86 A0 is 100000.
    huge[16] = 0;
    huge[17] = 1;
    huge[18] = static_cast<char>(0x86);
    huge[19] = static_cast<char>(0xA0);
    huge[20] = 0;
    huge[21] = 1;
    huge[22] = static_cast<char>(0x86);
    huge[23] = static_cast<char>(0xA0);
    writeTextFile("huge.png", huge);

    for (const char* file :
         {"missing.png", "truncated.png", "text.png", "empty.png", "corrupt.png", "huge.png", "."}) {
        // Recognisable values that a failed load must not resize or overwrite.
        std::vector<Uint32> pixels(3, 0xAB);
        unsigned long w = 11, h = 12;
        EXPECT_EQ(loadImage(pixels, w, h, file), 1) << file;
        EXPECT_EQ(pixels, std::vector<Uint32>(3, 0xAB)) << file;
        EXPECT_EQ(w, 11u) << file;
        EXPECT_EQ(h, 12u) << file;

        std::vector<ColorRGB> colours(2, ColorRGB(1, 2, 3));
        EXPECT_EQ(loadImage(colours, w, h, file), 1) << file;
        EXPECT_EQ(colours, std::vector<ColorRGB>(2, ColorRGB(1, 2, 3))) << file;
        EXPECT_EQ(w, 11u) << file;
        EXPECT_EQ(h, 12u) << file;
    }
}

TEST(QuickcgDrawTest, PixelsOutsideTheScreenAreIgnored)
{
    cls(RGB_Black);
    pset(-1, 5, RGB_White);
    pset(w, 5, RGB_White);
    pset(5, h, RGB_White);
    pset(799, 599, ColorRGB(1, 2, 3));
    EXPECT_EQ(readPixel(799, 599), ColorRGB(1, 2, 3));
    // Clamping x to the nearest edge instead of ignoring the pixel would have painted (0, 5) or
    // (799, 5) white.
    EXPECT_EQ(readPixel(0, 5), RGB_Black);
    EXPECT_EQ(readPixel(799, 5), RGB_Black);
}

TEST(QuickcgDrawTest, DrawBufferCopiesTheWholeBuffer)
{
    // drawBufferAndClear copies the same and then leaves every word of the buffer 0, also those beyond the
    // screen's rows.
    for (const bool clear : {false, true}) {
        // Seven words more than the screen holds, to show that clearing follows the given size and
        // not the screen's.
        std::vector<Uint32> buffer(static_cast<size_t>(w) * h + 7);
        // Multiplying by an odd number gives every word a different low 24 bits, so a shifted row
        // or column shows up. The mask keeps the top byte 0, because a pixel read back has no
        // alpha to compare. Word 1, for example, is 0x3779B1.
        for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<Uint32>(i * 2654435761u) & 0xFFFFFF;
        // Copied before drawing, since the clearing variant wipes the source.
        const std::vector<Uint32> drawn = buffer;
        if (clear) drawBufferAndClear(buffer.data(), buffer.size());
        else drawBuffer(buffer.data());
        for (const int y : {0, 1, 300, 599}) {
            for (const int x : {0, 399, 799})
                EXPECT_EQ(RGBtoINT(readPixel(x, y)), drawn[y * w + x]) << x << "," << y << " clear " << clear;
        }
        EXPECT_EQ(buffer, clear ? std::vector<Uint32>(buffer.size(), 0) : drawn);
    }
}

TEST(QuickcgDrawTest, PrintLightsGlyphPixelsAndPaintsTheBackgroundOnlyWhenAsked)
{
    cls(ColorRGB(9, 9, 9));
    constexpr int kLetterA = 'A';
    print("A", 100, 100, ColorRGB(0, 255, 0));
    print("A", 200, 100, ColorRGB(0, 255, 0), true, ColorRGB(0, 0, 255));
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            // The glyph table is indexed by character, then column, then row. Without a
            // background, unlit pixels keep the grey painted by cls.
            const ColorRGB expected = font[kLetterA][u][v] ? ColorRGB(0, 255, 0) : ColorRGB(9, 9, 9);
            EXPECT_EQ(readPixel(100 + u, 100 + v), expected);
            EXPECT_EQ(readPixel(200 + u, 100 + v), font[kLetterA][u][v] ? ColorRGB(0, 255, 0) : ColorRGB(0, 0, 255));
        }
    }
    print("ab", 300, 100, RGB_White, true, RGB_Black, 4); // padded to four glyphs of background
    // The fourth cell starts at 300 + 3 * 8 = 324, so (331, 107) is its last pixel. It would still
    // be grey without the padding.
    EXPECT_EQ(readPixel(300 + 3 * 8 + 7, 107), RGB_Black);
}

TEST(QuickcgFontTest, EveryPrintableCharacterHasItsOwnGlyph)
{
    std::set<std::vector<bool>> seen;
    for (int c = 33; c <= 126; ++c) {
        std::vector<bool> glyph;
        for (int u = 0; u < 8; ++u)
            for (int v = 0; v < 8; ++v) glyph.push_back(font[c][u][v]);
        EXPECT_NE(std::count(glyph.begin(), glyph.end(), true), 0) << static_cast<char>(c);
        // insert reports false when an equal glyph is already in the set.
        EXPECT_TRUE(seen.insert(glyph).second) << "glyph of " << static_cast<char>(c) << " repeats another";
    }
    // Space and these samples from outside the printable range must be blank.
    for (const int c : {0, 10, 31, 32, 127, 200, 255}) {
        for (int u = 0; u < 8; ++u)
            for (int v = 0; v < 8; ++v) EXPECT_FALSE(font[c][u][v]) << c;
    }
}
