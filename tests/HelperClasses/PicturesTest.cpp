/*
 * Checks how picture files are read into pixel vectors, and what is printed and left in the vector
 * when a file is missing or has the wrong size. The pictures are written into a scratch folder
 * first and then loaded by their bare names.
 */
#include "HelperClasses/Pictures.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(PicturesTest, LoadTextureReportsAFileItCannotRead)
{
    ScratchDir dir;
    // Three sevens are easy to recognise, so any write by the failed load would show.
    std::vector<Uint32> pixels(3, 7);
    unsigned long w = 0, h = 0;
    CaptureStdout();
    loadTexture(pixels, w, h, "missing.png");
    EXPECT_EQ(GetCapturedStdout(), "Issue loading missing.png\n");
    EXPECT_EQ(pixels, std::vector<Uint32>(3, 7));
}

TEST(PicturesTest, SizedLoadAcceptsOnlyPicturesTheGameCanDraw)
{
    ScratchDir dir;
    writePng("square.png", 4, 4, [](int, int) { return 0xFF102030u; });
    writePng("tall.png", 4, 6, [](int, int) { return 0xFF102030u; });

    struct Case {
        const char* file;
        unsigned long minHeight, maxHeight;
        int result;
        bool reported;
    };
    // tall.png is 4 by 6: heights 4 to 8 admit it, while 4 to 4 gives result 2 and prints its
    // name. An unreadable file gives 1, and its name is not printed by this function.
    const Case cases[] = {{"square.png", 4, 4, 0, false},
                          {"tall.png", 4, 8, 0, false},
                          {"tall.png", 4, 4, 2, true},
                          {"square.png", 5, 8, 2, true},
                          {"missing.png", 4, 4, 1, false}};
    for (const Case& c : cases) {
        std::vector<Uint32> pixels(2, 0);
        CaptureStdout();
        const int result = loadSizedImage(pixels, c.file, 4, c.minHeight, c.maxHeight);
        const std::string output = GetCapturedStdout();
        EXPECT_EQ(result, c.result) << c.file;
        EXPECT_EQ(output.find(c.file) != std::string::npos, c.reported) << output;
        // An accepted picture resizes the vector to 16 or 24 pixels; a refused one leaves the two
        // it had.
        EXPECT_EQ(pixels.size(), c.result == 0 ? 4u * (c.file[0] == 't' ? 6 : 4) : 2u) << c.file;
    }

    std::vector<ColorRGB> colours;
    EXPECT_EQ(loadSizedImage(colours, "square.png", 4, 4, 4), 0);
    EXPECT_EQ(colours[5], ColorRGB(0x10, 0x20, 0x30));
}
