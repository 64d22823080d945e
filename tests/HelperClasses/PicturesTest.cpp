/*
 * Writes small files into a scratch folder and loads them through the picture loaders, checking
 * the result code, what is printed and what becomes of the caller's pixels. Each pixel vector
 * starts with a few known entries, so a failed load shows by leaving its size or contents as they
 * were. The single loads have stdout captured around them, while the batch load is judged by the
 * complaint stored in each entry.
 */
#include "HelperClasses/Pictures.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(PicturesTest, LoadTextureReportsAFileItCannotRead)
{
    ScratchDir dir;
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
    // Both height bounds are inclusive: tall.png, 6 high, passes 4 to 8 but gives 2 for 4 to 4. A
    // missing file gives 1 and its name is not printed here.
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
        // Success resizes to width times height, 4 * 6 = 24 for the name starting with 't' and 4 *
        // 4 = 16 for the square; failure keeps the 2 entries.
        EXPECT_EQ(pixels.size(), c.result == 0 ? 4u * (c.file[0] == 't' ? 6 : 4) : 2u) << c.file;
    }

    std::vector<ColorRGB> colours;
    EXPECT_EQ(loadSizedImage(colours, "square.png", 4, 4, 4), 0);
    // 0xFF102030 holds red, green and blue in its lower three bytes, below the alpha.
    EXPECT_EQ(colours[5], ColorRGB(0x10, 0x20, 0x30));
}

// A picture file that is there but cannot be used is one line naming it and what is wrong, beside the summary line
// its table prints; one that is not there is the summary line's alone. A FIFO held the game at its start, and a
// device was read without end.
TEST(PicturesTest, APictureThatCannotBeUsedIsNamedWithWhatIsWrong)
{
    ScratchDir dir;
    writeTextFile("cut.png", "\x89PNG\r\n\x1a\n cut short");
    ASSERT_EQ(::mkfifo("fifo.png", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "zeros.png");
    {
        std::ofstream huge("huge.png");
    }
    // 2 GiB by size alone, without writing the data; the ull matters, since 2 << 30 does not fit a
    // 32-bit int.
    std::filesystem::resize_file("huge.png", 2ull << 30);
    const std::pair<std::string, std::string> cases[] = {
        {"cut.png", "cut.png: not a PNG picture that can be decoded\n"},
        {"fifo.png", "fifo.png: not a regular file\n"},
        {"zeros.png", "zeros.png: not a regular file\n"},
        {"huge.png", "huge.png: larger than 67108864 bytes\n"},
        {"missing.png", ""},
    };
    for (const auto& [file, line] : cases) {
        std::vector<SizedImageLoad<Uint32>> batch;
        std::vector<Uint32> pixels(2, 0);
        // The entry holds a pointer to pixels, so the vector must live until the load has
        // returned.
        batch.push_back({&pixels, file, 4, 4, 4});
        loadSizedImages(batch);
        // Missing and unusable files share result 1; only the complaint tells them apart.
        EXPECT_EQ(batch[0].result, 1) << file;
        EXPECT_EQ(batch[0].complaint, line) << file;
        EXPECT_EQ(pixels.size(), 2u) << file;
    }
}
