// The story's pictures as the build makes them: every file the scene catalogue, the dance, the credits and the
// title and help screens name exists at a size the game accepts; the frames of a moving scene really move, the
// dance comes round to its first frame without a jump; and the places where the game lays its buttons over a
// picture are left plain.
#include "Cutscene/Cutscene.h"
#include "Menu/Menu.h"
#include "Platform/quickcg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr unsigned long kScreenWidth = 800;
constexpr unsigned long kScreenHeight = 600;

struct Picture {
    std::vector<Uint32> pixels;
    unsigned long width = 0;
    unsigned long height = 0;
    bool loaded = false;

    double luminance(unsigned long x, unsigned long y) const
    {
        const Uint32 p = pixels[y * width + x];
        return 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
    }
};

Picture load(const std::string& file)
{
    Picture picture;
    picture.loaded =
        loadImage(picture.pixels, picture.width, picture.height, std::string(QUORVANE_GAME_DIR) + "/" + file) == 0;
    return picture;
}

int channelDifference(Uint32 a, Uint32 b, int shift)
{
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

// Mean difference per colour channel, 0 to 255, between two pictures of the same size.
double meanDifference(const Picture& a, const Picture& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift : {16, 8, 0}) sum += channelDifference(a.pixels[i], b.pixels[i], shift);
    return sum / (3.0 * a.pixels.size());
}

// How many pixels changed visibly (by more than a faint shade in some channel) between two pictures of one size.
size_t changedPixels(const Picture& a, const Picture& b)
{
    constexpr int kVisible = 32;
    size_t changed = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Uint32 p = a.pixels[i], q = b.pixels[i];
        if (channelDifference(p, q, 16) > kVisible || channelDifference(p, q, 8) > kVisible ||
            channelDifference(p, q, 0) > kVisible)
            ++changed;
    }
    return changed;
}

// Standard deviation of the brightness inside a rectangle: near 0 for a plain area, large where there is drawing.
double brightnessSpread(const Picture& picture, unsigned long x0, unsigned long y0, unsigned long x1, unsigned long y1)
{
    double sum = 0, squares = 0, count = 0;
    for (unsigned long y = y0; y < y1; ++y) {
        for (unsigned long x = x0; x < x1; ++x) {
            const double l = picture.luminance(x, y);
            sum += l;
            squares += l * l;
            ++count;
        }
    }
    const double mean = sum / count;
    return std::sqrt(std::max(0.0, squares / count - mean * mean));
}

struct Expected {
    std::string file;
    std::vector<unsigned long> widths; // any of these
    std::vector<unsigned long> heights;
};

// Every picture of the story, from the game's own tables.
std::vector<Expected> everyStoryPicture()
{
    std::vector<Expected> all;
    for (const SceneSlot& scene : kScenes) {
        if (scene.picture == nullptr) continue; // the dance and credits slots bring their own pictures
        all.push_back({scene.picture, {kScenePictureWidth}, {kScenePictureRows, kFullScreenRows}});
    }
    for (int n = 1; n <= kDanceFrames; ++n) all.push_back({danceFrameFile(n), {kScreenWidth}, {kScreenHeight}});
    for (const char* file : kCreditPageFiles) all.push_back({file, {kScreenWidth}, {kScreenHeight}});
    all.push_back({kHelpPageFile, {kScreenWidth}, {kScreenHeight}});
    return all;
}

TEST(StoryPicturesTest, EveryPictureIsBuiltAtASizeTheGameAccepts)
{
    for (const Expected& e : everyStoryPicture()) {
        const Picture picture = load(e.file);
        ASSERT_TRUE(picture.loaded) << e.file << " is missing or not a PNG";
        EXPECT_NE(std::find(e.widths.begin(), e.widths.end(), picture.width), e.widths.end())
            << e.file << " is " << picture.width << " wide";
        EXPECT_NE(std::find(e.heights.begin(), e.heights.end(), picture.height), e.heights.end())
            << e.file << " is " << picture.height << " tall";
    }
}

// The title screen enlarges its picture by whole factors, so only an exact divisor of the screen fills it.
TEST(StoryPicturesTest, TheTitlePictureFillsTheScreenAtAWholeFactor)
{
    const Picture title = load(kTitleImageFile);
    ASSERT_TRUE(title.loaded) << kTitleImageFile << " is missing or not a PNG";
    ASSERT_GT(title.width, 0u);
    ASSERT_GT(title.height, 0u);
    EXPECT_EQ(kScreenWidth % title.width, 0u) << title.width;
    EXPECT_EQ(kScreenHeight % title.height, 0u) << title.height;
    EXPECT_EQ(kScreenWidth / title.width, kScreenHeight / title.height) << "stretched unevenly";
}

// A frame that came out like the one before it (a variant left out of the manifest) would make the scene stall.
TEST(StoryPicturesTest, EveryFrameOfAMovingSceneDiffersFromTheOneBefore)
{
    struct Sequence {
        CutsceneList first, last;
    };
    const Sequence sequences[] = {
        {SCENE1, SCENE1_2}, {SCENE7, SCENE7_7}, {SMOOTH1, SMOOTH2}, {GAMEOVER4, GAMEOVER4_10}};
    constexpr size_t kVisibleChange = 50; // pixels; Dorv's mouth opening alone changes over a hundred
    for (const Sequence& s : sequences) {
        for (int slot = s.first + 1; slot <= s.last; ++slot) {
            const Picture before = load(kScenes[slot - 1].picture);
            const Picture after = load(kScenes[slot].picture);
            ASSERT_TRUE(before.loaded && after.loaded) << kScenes[slot].picture;
            ASSERT_EQ(before.pixels.size(), after.pixels.size()) << kScenes[slot].picture;
            EXPECT_GT(changedPixels(before, after), kVisibleChange) << kScenes[slot].picture;
        }
    }
}

// The dance plays its thirty frames as one loop: every step moves, and the step from the last frame back to the
// first is no bigger than the steps inside the loop.
TEST(StoryPicturesTest, TheDanceMovesAtEveryStepAndClosesItsLoop)
{
    std::vector<Picture> frames;
    for (int n = 1; n <= kDanceFrames; ++n) {
        frames.push_back(load(danceFrameFile(n)));
        ASSERT_TRUE(frames.back().loaded) << danceFrameFile(n);
        ASSERT_EQ(frames.back().pixels.size(), frames.front().pixels.size()) << danceFrameFile(n);
    }
    double largestStep = 0;
    for (int i = 1; i < kDanceFrames; ++i) {
        const double step = meanDifference(frames[i - 1], frames[i]);
        EXPECT_GT(step, 0.5) << "frame " << i + 1 << " stands still";
        largestStep = std::max(largestStep, step);
    }
    const double wrap = meanDifference(frames.back(), frames.front());
    EXPECT_GT(wrap, 0.5) << "the last frame repeats the first";
    EXPECT_LE(wrap, largestStep) << "the loop jumps from the last frame to the first";
}

// The game lays buttons over these pictures: the title's Start, Info and Exit in the band of rows 400 to 480, the
// help page's Resume at (300, 475), 200 x 80. What lies under them must be plain, or it shows around the
// buttons' corners and fights with their words.
TEST(StoryPicturesTest, ThePlacesOfTheButtonsArePlain)
{
    constexpr double kPlain = 12.0; // brightness spread; the drawn areas of these pages run from 40 to 80
    const Picture title = load(kTitleImageFile);
    ASSERT_TRUE(title.loaded && title.width > 0 && title.height > 0);
    const unsigned long scale = kScreenHeight / title.height;
    EXPECT_LT(brightnessSpread(title, 0, 400 / scale, title.width, 480 / scale), kPlain) << "title button band";

    const Picture help = load(kHelpPageFile);
    ASSERT_TRUE(help.loaded && help.width == kScreenWidth && help.height == kScreenHeight);
    EXPECT_LT(brightnessSpread(help, 300, 475, 500, 555), kPlain) << "help page under Resume";
}

} // namespace
