#include "Character/Enemy.h"
#include "Game/Game.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The detailed pictures: shown where the settings ask for them and the picture is native, never otherwise; their
// smaller levels on whatever stands too small for level 0, so that nothing far shimmers; made from the design's
// where a file is missing.

namespace {

constexpr int kPillarSlot = 2; // wall code 3
constexpr int kFloorSlot = 8;  // floor code 9
constexpr int kCeilingSlot = 1;
constexpr Uint32 kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr int kDetailedTexels = kDetailedTextureSize * kDetailedTextureSize;

// Black and white texels in turn: level 0 shows only those two, every smaller level only their mean, grey. A far
// wall drawn from level 0 would show a scatter of black and white pixels that changes with every step: shimmer.
std::vector<Uint32> checkerboard()
{
    std::vector<Uint32> picture;
    for (int y = 0; y < kDetailedTextureSize; ++y)
        for (int x = 0; x < kDetailedTextureSize; ++x) picture.push_back((x + y) % 2 == 0 ? kWhite : kBlack);
    return picture;
}

bool blackOrWhite(Uint32 pixel)
{
    return (pixel & 0xFFFFFF) == 0 || (pixel & 0xFFFFFF) == 0xFFFFFF;
}

bool grey(Uint32 pixel)
{
    const Uint32 red = (pixel >> 16) & 0xFF;
    return red > 0x60 && red < 0xA0 && (pixel & 0xFF) == red && ((pixel >> 8) & 0xFF) == red;
}

class DetailedTexturesTest : public ::testing::Test {
protected:
    void TearDown() override { setPictureSize(800, 600); }

    void use(bool native, TextureDetail textures)
    {
        Settings settings;
        settings.view = {ViewAspect::Original, 0, native, 1, textures};
        mGame->UseSettings(settings);
        mGame->renderer().SetPictureSize(800, 600);
        loadCodedTextures(*mGame);
        mGame->renderer().hudBar().clear(); // no HUD bar: every row is the world's
        TestGrid()
            .ring(1)
            .floorAndCeiling(kFloorSlot + 1, kCeilingSlot + 1)
            .wall(5, 15, kPillarSlot + 1)
            .build(mGame->world().mMap);
    }
    Uint32 at(int x, int y) const { return mGame->renderer().buffer()[y][x]; }

    std::unique_ptr<Game> mGame = std::make_unique<Game>(800, 600);
};

// The pillar's face seen straight on, its detailed picture one colour: it shows with textures = detailed at the
// native resolution, and the design's coded texels in every other case.
TEST_F(DetailedTexturesTest, DetailedPicturesShowOnlyAtTheNativeResolution)
{
    constexpr Uint32 kDetailed = 0xFF123456;
    const struct {
        bool native;
        TextureDetail textures;
        bool detailed;
    } cases[] = {{false, TextureDetail::Design, false},
                 {false, TextureDetail::Detailed, false},
                 {true, TextureDetail::Design, false},
                 {true, TextureDetail::Detailed, true}};
    for (const auto& c : cases) {
        use(c.native, c.textures);
        mGame->renderer().detailedTextures().Take(kPillarSlot, std::vector<Uint32>(kDetailedTexels, kDetailed));
        placeCamera(*mGame, 10.5, 15.5, -1.0, 0.0);
        mGame->Render();
        const Uint32 pixel = at(400, 300);
        std::ostringstream what;
        what << (c.native ? "native" : "original") << ", "
             << (c.textures == TextureDetail::Detailed ? "detailed" : "design");
        if (c.detailed) {
            EXPECT_EQ(pixel & 0xFFFFFF, kDetailed & 0xFFFFFF) << what.str();
        } else {
            EXPECT_EQ(decodeTexel(pixel).slot, kPillarSlot) << what.str();
            EXPECT_FALSE(decodeTexel(pixel).halved) << what.str();
        }
    }
}

// Near, the wall, the ceiling and the floor show level 0's black and white; far, only grey: the wall from 11.5
// cells (52 rows tall), the ceiling towards the horizon, a bug ten cells away (60 pixels tall).
TEST_F(DetailedTexturesTest, WhatStandsFarShowsASmallerLevelAndNoShimmer)
{
    use(true, TextureDetail::Detailed);
    for (const int slot : {kPillarSlot, kFloorSlot, kCeilingSlot, static_cast<int>(cock)})
        mGame->renderer().detailedTextures().Take(slot, checkerboard());

    placeCamera(*mGame, 7.5, 15.5, -1.0, 0.0); // the face 1.5 cells ahead, 400 rows tall
    mGame->Render();
    for (const int y : {120, 300, 480}) EXPECT_TRUE(blackOrWhite(at(400, y))) << "near wall, row " << y;
    for (const int y : {1, 2, 4}) EXPECT_TRUE(blackOrWhite(at(100, y))) << "near ceiling, row " << y;

    placeCamera(*mGame, 17.5, 15.5, -1.0, 0.0);
    mGame->world().mObjects.insertAtEnd(new Enemy(10, 1, 1.0, 7.5, 16.3, cock)); // to the right, 60 pixels tall
    mGame->Render();
    for (int y = 276; y < 324; ++y) {
        EXPECT_TRUE(grey(at(392, y))) << "far wall, row " << y << ": " << std::hex << at(392, y);
        EXPECT_TRUE(grey(at(450, y))) << "far bug, row " << y << ": " << std::hex << at(450, y);
    }
    for (const int y : {270, 275}) EXPECT_TRUE(grey(at(100, y))) << "far ceiling, row " << y;
}

// A level halved is the mean of four texels; a keyed picture's levels stay keyed, opaque where most of it is.
TEST_F(DetailedTexturesTest, EachLevelIsTheOneAboveHalved)
{
    std::vector<Uint32> keyed;
    for (int y = 0; y < kDetailedTextureSize; ++y)
        for (int x = 0; x < kDetailedTextureSize; ++x) keyed.push_back(x < 128 ? 0xFF204080 : 0x00000000);
    DetailedTextures textures;
    textures.Take(0, checkerboard());
    textures.Take(1, keyed);
    const TextureSet set = textures.set();
    ASSERT_EQ(set.levels, kMaxTextureLevels);
    for (int level = 1; level < set.levels; ++level) {
        const int side = kDetailedTextureSize >> level;
        const Uint32* const board = set.slots[0] + set.offset[level];
        const Uint32* const sprite = set.slots[1] + set.offset[level];
        for (int i = 0; i < side * side; ++i) {
            ASSERT_TRUE(grey(board[i])) << "level " << level << " texel " << i;
            const bool left = i % side < side / 2;
            ASSERT_EQ(sprite[i], left ? 0xFF204080u : 0u) << "level " << level << " texel " << i;
        }
    }
    EXPECT_EQ(set.levelFor(300), 0);
    EXPECT_EQ(set.levelFor(256), 0);
    EXPECT_EQ(set.levelFor(255), 1);
    EXPECT_EQ(set.levelFor(52), 3);
    EXPECT_EQ(set.levelFor(0.5), kMaxTextureLevels - 1);
}

// With no detailed files to read, each slot that has a design's picture says so once and shows that picture
// enlarged; one without stays blank.
TEST_F(DetailedTexturesTest, AMissingFileGivesOneLineAndTheDesignsPictureEnlarged)
{
    ScratchDir dir;
    loadCodedTextures(*mGame);
    fillTexture(*mGame, kPillarSlot, 0xFF336699);
    mGame->renderer().textures()[kFloorSlot].clear();
    DetailedTextures textures;
    testing::internal::CaptureStdout();
    textures.Load(mGame->renderer().textures());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string line =
        detailedFile(kTextureFiles[kPillarSlot]) + ": cannot be read; the design's picture is enlarged instead\n";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_EQ(out.find(detailedFile(kTextureFiles[kFloorSlot])), std::string::npos) << out;
    const TextureSet set = textures.set();
    ASSERT_NE(set.slots[kPillarSlot], nullptr);
    for (int i = 0; i < kDetailedTexels; ++i) ASSERT_EQ(set.slots[kPillarSlot][i], 0xFF336699u) << i;
    EXPECT_EQ(set.slots[kFloorSlot], nullptr);
}

// On a 2560 x 1440 picture the can is resized from its copy drawn at four times the design's size with the
// detailed pictures, from the one at twice without them, and from neither at the design's resolution.
TEST_F(DetailedTexturesTest, TheCanComesFromItsDetailedCopyWithTheDetailedPictures)
{
    ScratchDir dir;
    constexpr Uint32 kSharp = 0xFF0000AA, kDetailed = 0xFF00AA00;
    writePng(sharpFile(kGunTextureFiles[Raid]), kSharpFactor * kGunWidth, kSharpFactor * kGunHeight,
             [](int, int) { return kSharp; });
    writePng(detailedFile(kGunTextureFiles[Raid]), kDetailFactor * kGunWidth, kDetailFactor * kGunHeight,
             [](int, int) { return kDetailed; });
    const struct {
        bool native;
        TextureDetail textures;
        int width, height;
        Uint32 can;
    } cases[] = {{true, TextureDetail::Detailed, 2560, 1440, kDetailed},
                 {true, TextureDetail::Design, 2560, 1440, kSharp},
                 {false, TextureDetail::Detailed, 800, 600, 0}};
    for (const auto& c : cases) {
        mGame = std::make_unique<Game>(800, 600);
        loadCodedTextures(*mGame);
        Settings settings;
        settings.view = {ViewAspect::Screen, 0, c.native, 1, c.textures};
        mGame->UseSettings(settings);
        mGame->renderer().SetPictureSize(c.width, c.height);
        mGame->DrawUI();
        const ArtView can = mGame->renderer().hudArt().gun(Raid);
        ASSERT_NE(can.pixels, nullptr) << c.width;
        const Uint32 middle = can.pixels[can.width * (can.height / 2) + can.width / 2];
        const Uint32 designs = mGame->renderer().guns()[Raid][kGunWidth * (kGunHeight / 2) + kGunWidth / 2];
        EXPECT_EQ(middle, c.can != 0 ? c.can : designs)
            << c.width << (c.textures == TextureDetail::Detailed ? " detailed" : " design");
    }
}

} // namespace
