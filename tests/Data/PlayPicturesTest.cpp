// The pictures of play as the build makes them: every file the game's tables name exists at the size the engine
// reads, transparency is hard-edged where the engine keys on alpha, and the art fits the geometry the engine
// draws it with (bugs on the floor row, the HUD's digit boxes behind the digits, the mist reaching the crosshair).
#include "HelperClasses/Assets.h"
#include "Platform/quickcg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kButtonFiles[] = {"Textures/UI/Start.png", "Textures/UI/Info.png", "Textures/UI/Exit.png",
                                    "Textures/UI/Resume.png"};
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 80;

struct Picture {
    std::vector<Uint32> pixels;
    unsigned long width = 0;
    unsigned long height = 0;
    bool loaded = false;

    Uint32 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    unsigned alpha(int x, int y) const { return at(x, y) >> 24; }
    bool opaque(int x, int y) const { return alpha(x, y) != 0; }
};

Picture load(const std::string& file)
{
    Picture picture;
    picture.loaded =
        loadImage(picture.pixels, picture.width, picture.height, std::string(QUORVANE_GAME_DIR) + "/" + file) == 0;
    return picture;
}

struct Expected {
    std::string file;
    unsigned long width;
    unsigned long height;
    bool keyed; // sprites, gun frames and buttons; world textures and the HUD bar are opaque
};

// Every picture of play, from the game's own tables.
std::vector<Expected> everyPlayPicture()
{
    std::vector<Expected> all;
    for (int slot = 0; slot < kTextureSlots; ++slot) {
        if (kTextureFiles[slot] == nullptr) continue;
        all.push_back({kTextureFiles[slot], kTextureSize, kTextureSize, slot >= caterpillar});
    }
    for (const char* file : kGunTextureFiles) all.push_back({file, kGunWidth, kGunHeight, true});
    all.push_back({kHudFile, kHudWidth, kHudHeight, false});
    all.push_back({kHudWithoutKeysFile, kHudWidth, kHudHeight, false});
    for (const char* file : kButtonFiles) all.push_back({file, kButtonWidth, kButtonHeight, true});
    return all;
}

TEST(PlayPicturesTest, EveryPictureIsBuiltAtTheSizeTheGameReadsIt)
{
    for (const Expected& e : everyPlayPicture()) {
        const Picture picture = load(e.file);
        ASSERT_TRUE(picture.loaded) << e.file << " is missing or not a PNG";
        EXPECT_EQ(picture.width, e.width) << e.file;
        EXPECT_EQ(picture.height, e.height) << e.file;
    }
}

// The engine draws any non-zero alpha fully opaque, so a soft edge would show as a fringe; and a keyed picture
// that is all transparent or all opaque is a drawing that went wrong.
TEST(PlayPicturesTest, KeyedPicturesHaveHardEdgesAndTheRestAreOpaque)
{
    for (const Expected& e : everyPlayPicture()) {
        const Picture picture = load(e.file);
        ASSERT_TRUE(picture.loaded) << e.file;
        size_t clear = 0, solid = 0, soft = 0;
        for (const Uint32 pixel : picture.pixels) {
            const unsigned alpha = pixel >> 24;
            if (alpha == 0) ++clear;
            else if (alpha == 255) ++solid;
            else ++soft;
        }
        EXPECT_EQ(soft, 0u) << e.file;
        if (e.keyed) {
            EXPECT_GT(clear, 0u) << e.file << " has no transparent pixel";
            EXPECT_GT(solid, 0u) << e.file << " shows nothing";
        } else {
            EXPECT_EQ(solid, picture.pixels.size()) << e.file << " is not opaque";
        }
    }
}

// Where a sprite's visible pixels lie: the engine draws it as a one-cell square centred on the horizon, so its
// bottom row meets the floor and row 32 is eye height.
struct Extent {
    int top = kTextureSize;
    int bottom = -1;
    double centreY = 0;
    double centreX = 0;
};

Extent extentOf(const Picture& picture)
{
    Extent extent;
    double count = 0;
    for (int y = 0; y < static_cast<int>(picture.height); ++y) {
        for (int x = 0; x < static_cast<int>(picture.width); ++x) {
            if (!picture.opaque(x, y)) continue;
            extent.top = std::min(extent.top, y);
            extent.bottom = std::max(extent.bottom, y);
            extent.centreY += y;
            extent.centreX += x;
            ++count;
        }
    }
    if (count > 0) {
        extent.centreY /= count;
        extent.centreX /= count;
    }
    return extent;
}

enum class Stance { OnTheFloor, LyingOnTheFloor, Flying, Centred };

TEST(PlayPicturesTest, SpritesStandWhereTheEngineDrawsThem)
{
    struct StanceCase {
        Stance stance;
        std::vector<int> slots;
    };
    const StanceCase cases[] = {
        {Stance::OnTheFloor,
         {caterpillar, caterpillarHurt, worm, wormHurt, cock, cockHurt, grasshopper, grasshopperHurt, spider,
          spiderHurt}},
        {Stance::Flying, {mosquito, mosquitoHurt, wasp, waspHurt}},
        {Stance::OnTheFloor,
         {geek, happy, loser, mad, nerd, surprised, mad2, geek2, nerd2, sad2, loser3, mad3, sad3, verysad3, why, die,
          gameover}},
        {Stance::Centred, {breakpoint}},
        {Stance::LyingOnTheFloor, {BlackMarker, BlueMarker, RedMarker, RaidBottle}},
    };
    for (const StanceCase& c : cases) {
        for (const int slot : c.slots) {
            const std::string file = kTextureFiles[slot];
            const Picture picture = load(file);
            ASSERT_TRUE(picture.loaded) << file;
            const Extent e = extentOf(picture);
            switch (c.stance) {
            case Stance::OnTheFloor:
                EXPECT_GE(e.bottom, kTextureSize - 2) << file << " does not reach the floor";
                EXPECT_GT(e.centreY, kTextureSize / 2 - 4) << file << " is not in the lower part";
                break;
            case Stance::LyingOnTheFloor:
                EXPECT_GE(e.bottom, kTextureSize - 3) << file << " does not lie on the floor";
                EXPECT_GE(e.centreY, kTextureSize * 3 / 4) << file << " stands too tall for a pickup";
                break;
            case Stance::Flying:
                EXPECT_LT(e.bottom, kTextureSize - 4) << file << " touches the floor";
                EXPECT_NEAR(e.centreY, kTextureSize / 2, 8) << file << " does not hover mid-picture";
                break;
            case Stance::Centred:
                EXPECT_NEAR(e.centreX, kTextureSize / 2, 2) << file;
                EXPECT_NEAR(e.centreY, kTextureSize / 2, 2) << file;
                EXPECT_GT(e.top, kTextureSize / 8) << file << " is not small";
                break;
            }
        }
    }
}

// The game prints health and ammunition in bright green blocks straight onto these boxes (bar rows 65-115);
// anything but a dark, plain background behind them would eat the digits.
TEST(PlayPicturesTest, HudDigitBoxesAreDarkAndPlain)
{
    const Picture hud = load(kHudFile);
    ASSERT_TRUE(hud.loaded);
    struct Box {
        const char* name;
        int left, right;
    };
    const Box boxes[] = {{"health", 20, 150}, {"ammo", 645, 780}};
    for (const Box& box : boxes) {
        int darkest = 255, brightest = 0;
        for (int y = 65; y <= 115; ++y) {
            for (int x = box.left; x <= box.right; ++x) {
                const Uint32 p = hud.at(x, y);
                const int luma = (299 * ((p >> 16) & 0xFF) + 587 * ((p >> 8) & 0xFF) + 114 * (p & 0xFF)) / 1000;
                darkest = std::min(darkest, luma);
                brightest = std::max(brightest, luma);
            }
        }
        EXPECT_LT(brightest, 40) << box.name << " box is not dark";
        EXPECT_LE(brightest - darkest, 12) << box.name << " box is not plain";
    }
}

// The bar for rebound keys is the same drawing without the keys' names: the same pixels everywhere but where the
// names stand (bar columns 460-630, rows 25-140), and there nothing bright, so that the game's own hints read.
TEST(PlayPicturesTest, TheBarWithoutKeysIsTheBarLessItsKeyNames)
{
    const Picture withKeys = load(kHudFile);
    const Picture withoutKeys = load(kHudWithoutKeysFile);
    ASSERT_TRUE(withKeys.loaded && withoutKeys.loaded);
    const auto brightness = [](Uint32 p) { return std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}); };
    int namesLit = 0, leftLit = 0, elsewhereDiffers = 0;
    for (int y = 0; y < kHudHeight; ++y) {
        for (int x = 0; x < kHudWidth; ++x) {
            const bool names = x >= 460 && x < 630 && y >= 25 && y < 140;
            if (!names) {
                elsewhereDiffers += withKeys.at(x, y) != withoutKeys.at(x, y) ? 1 : 0;
                continue;
            }
            namesLit += brightness(withKeys.at(x, y)) > 140 ? 1 : 0;
            leftLit += brightness(withoutKeys.at(x, y)) > 80 ? 1 : 0;
        }
    }
    EXPECT_EQ(elsewhereDiffers, 0);
    EXPECT_GT(namesLit, 200) << "the bar names the keys";
    EXPECT_EQ(leftLit, 0) << "the bar without them keeps something bright where they stood";
}

// Rec. 709 luma of a pixel's sRGB values, 0..1.
double luma(Uint32 pixel)
{
    return (0.2126 * ((pixel >> 16) & 0xFF) + 0.7152 * ((pixel >> 8) & 0xFF) + 0.0722 * (pixel & 0xFF)) / 255.0;
}

// How a surface reads from across a room: its mean luma, and its grain (the mean luma step between horizontal
// neighbours plus that between vertical neighbours), which the unfiltered floor turns into moiré at a distance.
struct Surface {
    double luminance = 0.0;
    double grain = 0.0;
};

Surface surfaceOf(const Picture& picture)
{
    const int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
    double sum = 0.0, across = 0.0, down = 0.0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double here = luma(picture.at(x, y));
            sum += here;
            if (x + 1 < width) across += std::fabs(luma(picture.at(x + 1, y)) - here);
            if (y + 1 < height) down += std::fabs(luma(picture.at(x, y + 1)) - here);
        }
    }
    return {sum / (width * height), across / ((width - 1) * height) + down / (width * (height - 1))};
}

// The engine draws the ceiling at full brightness over the top half of every frame, while it halves the floor
// and the far sides of walls: a bright ceiling would outshine the walls and the bugs. And it samples the floor
// without filtering, so a finely grained floor shimmers in the distance.
TEST(PlayPicturesTest, TheClassroomCeilingIsCalmAndItsFloorDoesNotShimmer)
{
    struct Case {
        Textures slot;
        double mostLuminance, mostGrain;
    };
    const Case cases[] = {{DorvCeiling, 0.6, 1.0}, {Ground, 1.0, 0.11}};
    for (const Case& c : cases) {
        const Picture picture = load(kTextureFiles[c.slot]);
        ASSERT_TRUE(picture.loaded) << kTextureFiles[c.slot];
        const Surface surface = surfaceOf(picture);
        EXPECT_LE(surface.luminance, c.mostLuminance) << kTextureFiles[c.slot];
        EXPECT_LT(surface.grain, c.mostGrain) << kTextureFiles[c.slot];
    }
}

// The can at rest leaves the crosshair clear and shows above the HUD bar; each firing frame has more mist than
// the one before, reaching at least as near the crosshair, and the last one is on it.
TEST(PlayPicturesTest, SprayMistGrowsFromTheNozzleToTheCrosshair)
{
    constexpr int kCrossX = 125, kCrossY = 150; // screen (400, 300) with the frame's top-left at (275, 150)
    constexpr int kHiddenFromRow = 300;         // the HUD bar covers screen rows 450 and below
    constexpr double kOnTheCrosshair = 6;
    const Picture rest = load(kGunTextureFiles[Raid]);
    ASSERT_TRUE(rest.loaded);

    double restReach = 1e9;
    int visibleRows = 0;
    for (int y = 0; y < kGunHeight; ++y) {
        bool rowShows = false;
        for (int x = 0; x < kGunWidth; ++x) {
            if (!rest.opaque(x, y)) continue;
            restReach = std::min(restReach, std::hypot(x - kCrossX, y - kCrossY));
            rowShows = rowShows || y < kHiddenFromRow;
        }
        visibleRows += rowShows ? 1 : 0;
    }
    EXPECT_GT(restReach, 30) << "the can covers the crosshair";
    EXPECT_GT(visibleRows, 60) << "the can hides under the HUD bar";

    double previousReach = restReach;
    size_t previousMist = 0;
    for (int frame = RaidAnim1; frame <= RaidAnim3; ++frame) {
        const Picture firing = load(kGunTextureFiles[frame]);
        ASSERT_TRUE(firing.loaded) << kGunTextureFiles[frame];
        double reach = 1e9;
        size_t mist = 0;
        for (int y = 0; y < kHiddenFromRow; ++y) {
            for (int x = 0; x < kGunWidth; ++x) {
                if (!firing.opaque(x, y) || rest.opaque(x, y)) continue;
                ++mist;
                reach = std::min(reach, std::hypot(x - kCrossX, y - kCrossY));
            }
        }
        EXPECT_GT(mist, previousMist) << kGunTextureFiles[frame] << " has no more mist than the frame before";
        // Speckles move between frames, so once the mist is at the crosshair it only has to stay there.
        EXPECT_LE(reach, std::max(previousReach, kOnTheCrosshair)) << kGunTextureFiles[frame] << " falls short";
        previousMist = mist;
        previousReach = reach;
    }
    EXPECT_LE(previousReach, kOnTheCrosshair) << "the last firing frame's mist does not reach the crosshair";
}

} // namespace
