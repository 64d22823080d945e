// A drawing's glows computed small and enlarged under its sharp parts drawn at full size: the same picture as the
// drawing drawn whole, up to the softness of a glow's enlarged edge, and exactly it where no glow reaches.
#include "Platform/Drawing.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A sharp square on the left, far from anything filtered; a glowing bar (its blur under it) in the middle; a blur
// marked as wholly blurred on the right, which the sharp part must leave out and the effects must bring back.
constexpr const char* kDrawing =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="60" viewBox="0 0 80 60">
<defs>
  <filter id="glow" x="-50%" y="-50%" width="200%" height="200%">
    <feGaussianBlur in="SourceGraphic" stdDeviation="2" result="blur"/>
    <feMerge><feMergeNode in="blur"/><feMergeNode in="SourceGraphic"/></feMerge>
  </filter>
  <filter id="mist"><feGaussianBlur stdDeviation="3"/></filter>
</defs>
<rect width="80" height="60" fill="#102030"/>
<rect x="3" y="3" width="9" height="20" fill="#ff8000"/>
<rect x="34" y="20" width="6" height="20" fill="#40ff80" filter="url(#glow)"/>
<ellipse class="blurred" cx="65" cy="30" rx="7" ry="12" fill="#ffffff" filter="url(#mist)"/>
</svg>
)svg";

class DrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFile = std::filesystem::temp_directory_path() / ("drawing-test-" + std::to_string(getpid()) + ".svg");
        std::ofstream(mFile) << kDrawing;
    }
    void TearDown() override { std::filesystem::remove(mFile); }

    DrawingOrder order(int width, int height, int effectsWidth, int effectsHeight, bool keyed = false) const
    {
        return {mFile.string(), {}, width, height, keyed, effectsWidth, effectsHeight};
    }

    std::filesystem::path mFile;
};

int channelDifference(Uint32 a, Uint32 b)
{
    int most = 0;
    for (const int shift : {24, 16, 8, 0})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

} // namespace

TEST_F(DrawingTest, EffectsDrawnSmallMatchTheWholeDrawingAndLeaveTheSharpPartsExact)
{
    struct Case {
        int width, height, effectsWidth, effectsHeight;
    };
    // Enlarged 4 times as the title is at 3840 x 2160, by a ratio that is no whole number, and by a little.
    for (const Case& c : {Case{320, 240, 80, 60}, Case{288, 216, 80, 60}, Case{107, 80, 80, 60}}) {
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height);
        const std::vector<Uint32> whole = renderDrawing(order(c.width, c.height, 0, 0));
        const std::vector<Uint32> layered = renderDrawing(order(c.width, c.height, c.effectsWidth, c.effectsHeight));
        ASSERT_EQ(whole.size(), static_cast<size_t>(c.width) * c.height) << name;
        ASSERT_EQ(layered.size(), whole.size()) << name;
        long total = 0;
        int most = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            const int difference = channelDifference(whole[i], layered[i]);
            total += difference;
            most = std::max(most, difference);
        }
        // The glow's and the mist's edges soften over one small pixel: about a level on average, at most 56 beside
        // the bar's edge. A glow left out differs by 14 on average, one moved by a small pixel by 120 somewhere.
        EXPECT_LT(static_cast<double>(total) / whole.size(), 1.5) << name;
        EXPECT_LE(most, 72) << name;
        // The square and the background around it, beyond every filter's reach, are drawn at full size as they are.
        const int squareEnd = c.width * 20 / 80, squareBottom = c.height * 30 / 60;
        for (int y = 0; y < squareBottom; ++y)
            for (int x = 0; x < squareEnd; ++x) {
                const size_t at = static_cast<size_t>(y) * c.width + x;
                ASSERT_EQ(layered[at], whole[at]) << name << " at " << x << ", " << y;
            }
        // The wholly blurred mist is there, as bright as drawn whole, though the sharp part leaves it out.
        const size_t mist = static_cast<size_t>(c.height / 2) * c.width + c.width * 65 / 80;
        EXPECT_GT(layered[mist] & 0xFF, 0x80u) << name;
        EXPECT_LE(channelDifference(layered[mist], whole[mist]), 8) << name;
    }
}

// A keyed picture's effects stay in its transparency: where only the glow reaches, the colour is the glow's and the
// alpha partial, never colour brighter than the drawing has.
TEST_F(DrawingTest, EffectsOfAKeyedPictureKeepItsTransparency)
{
    std::string transparent = kDrawing;
    const std::string background = "fill=\"#102030\"";
    transparent.replace(transparent.find(background), background.size(), "fill=\"none\"");
    std::ofstream(mFile) << transparent;
    const std::vector<Uint32> whole = renderDrawing(order(320, 240, 0, 0, true));
    const std::vector<Uint32> layered = renderDrawing(order(320, 240, 80, 60, true));
    ASSERT_EQ(layered.size(), whole.size());
    EXPECT_EQ(layered[0], 0u) << "nothing drawn: transparent";
    // Just beside the bar, in its glow: partly transparent and green as the glow is.
    const Uint32 halo = layered[static_cast<size_t>(120) * 320 + 132];
    EXPECT_GT(halo >> 24, 0u);
    EXPECT_LT(halo >> 24, 0xFFu);
    EXPECT_LE(channelDifference(halo, whole[static_cast<size_t>(120) * 320 + 132]), 24);
    EXPECT_GT((halo >> 8) & 0xFF, (halo >> 16) & 0xFF) << "green, as the bar is";
}
