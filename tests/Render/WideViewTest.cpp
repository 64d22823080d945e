#include "Character/Enemy.h"
#include "Game/Game.h"
#include "Objects/Pickup.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The view at other shapes, fields of view and sizes than the design's: the world in proportion, the same
// picture from any number of drawing threads, and the HUD laid out for the picture.

namespace {

constexpr int kPillarSlot = 2; // wall code 3
constexpr Uint32 kSpriteColor = 0xFF30C060;

struct ViewCase {
    ViewAspect aspect;
    int fieldOfView;
    int width, height;
};

std::string describe(const ViewCase& c)
{
    std::ostringstream out;
    out << (c.aspect == ViewAspect::Screen ? "screen" : "original") << ", field of view " << c.fieldOfView << ", "
        << c.width << " x " << c.height;
    return out.str();
}

class WideViewTest : public ::testing::Test {
protected:
    void TearDown() override { setPictureSize(800, 600); }

    // A game drawing at the case's size, its view as the case asks.
    void use(const ViewCase& c, int threads = 1, TextureDetail detail = TextureDetail::Design)
    {
        Settings settings;
        settings.view = {c.aspect, c.fieldOfView, true, threads, detail};
        mGame->UseSettings(settings);
        mGame->renderer().SetPictureSize(c.width, c.height);
    }
    Sample sample(int x, int y) const { return decodeTexel(mGame->renderer().buffer()[y][x]); }
    void expectTheSamePictureFromAnyNumberOfThreads(TextureDetail detail);

    std::unique_ptr<Game> mGame = std::make_unique<Game>(800, 600);
};

// A pillar one cell wide, its face 4.5 cells ahead, and a sprite 2 cells ahead, at each shape and field of view:
// the pillar stands focal / 4.5 rows tall and as many columns wide as its half width of 0.5 cell takes of the
// drawing camera's plane; the sprite is as wide as it is tall, focal / 2 pixels.
TEST_F(WideViewTest, WallsAndSpritesStandInProportionAtEveryShapeAndFieldOfView)
{
    const ViewCase cases[] = {
        {ViewAspect::Original, 0, 800, 600},  {ViewAspect::Screen, 0, 1067, 600},
        {ViewAspect::Original, 90, 800, 600}, {ViewAspect::Screen, 110, 1920, 1080},
        {ViewAspect::Screen, 60, 2560, 1080}, {ViewAspect::Original, 0, 1440, 1080},
        {ViewAspect::Screen, 75, 3840, 1080}, {ViewAspect::Screen, 0, 750, 600},
    };
    for (const ViewCase& c : cases) {
        use(c);
        loadCodedTextures(*mGame);
        mGame->renderer().hudBar().clear(); // no HUD bar: every row is the world's
        TestGrid().ring(1).floorAndCeiling(9, 2).wall(5, 15, kPillarSlot + 1).build(mGame->world().mMap);
        placeCamera(*mGame, 10.5, 15.5, -1.0, 0.0);
        mGame->Render();

        const ViewProjection projection = viewProjection({c.aspect, c.fieldOfView, true, 0}, c.width, c.height);
        const int middleX = c.width / 2, middleY = c.height / 2;
        const int lineHeight = static_cast<int>(projection.focal / 4.5);
        const int top = std::max(-lineHeight / 2 + middleY, 0),
                  bottom = std::min(lineHeight / 2 + middleY, c.height - 1);
        EXPECT_EQ(sample(middleX, top + 1).slot, kPillarSlot) << describe(c);
        EXPECT_EQ(sample(middleX, bottom - 1).slot, kPillarSlot) << describe(c);
        EXPECT_NE(sample(middleX, top - 1).slot, kPillarSlot) << describe(c);
        EXPECT_NE(sample(middleX, bottom).slot, kPillarSlot) << describe(c);

        // The face spans cameraX within +-0.5 / (4.5 * plane length) of the middle.
        const double reach = 0.5 / (4.5 * 0.66 * projection.planeScale);
        const int left = static_cast<int>(std::ceil(c.width / 2.0 * (1.0 - reach)));
        const int right = static_cast<int>(std::floor(c.width / 2.0 * (1.0 + reach)));
        EXPECT_EQ(sample(left + 1, middleY).slot, kPillarSlot) << describe(c);
        EXPECT_EQ(sample(right - 1, middleY).slot, kPillarSlot) << describe(c);
        EXPECT_NE(sample(left - 2, middleY).slot, kPillarSlot) << describe(c);
        EXPECT_NE(sample(right + 2, middleY).slot, kPillarSlot) << describe(c);

        fillTexture(*mGame, cock, kSpriteColor);
        mGame->world().mObjects.insertAtEnd(new Enemy(10, 1, 1.0, 8.5, 15.5, cock));
        mGame->Render();
        int across = 0, down = 0;
        for (int x = 0; x < c.width; ++x)
            across += (mGame->renderer().buffer()[middleY][x] & 0xFFFFFF) == (kSpriteColor & 0xFFFFFF);
        for (int y = 0; y < c.height; ++y)
            down += (mGame->renderer().buffer()[y][middleX] & 0xFFFFFF) == (kSpriteColor & 0xFFFFFF);
        EXPECT_NEAR(across, down, 1) << describe(c) << ": the sprite keeps its shape";
        EXPECT_NEAR(down, projection.focal / 2.0, 2.0) << describe(c);
        mGame->world().mObjects.clear();
    }
}

// The bands of columns may fall to any thread: one, two or seven draw the same picture, sprites, gun and HUD bar
// and all, with the design's pictures and with the detailed ones, from poses that put walls near and far, the
// floor's edge, the grid's edge and sprites cut by walls in view.
TEST_F(WideViewTest, AnyNumberOfThreadsDrawsTheSamePicture)
{
    for (const TextureDetail detail : {TextureDetail::Design, TextureDetail::Detailed})
        expectTheSamePictureFromAnyNumberOfThreads(detail);
}

void WideViewTest::expectTheSamePictureFromAnyNumberOfThreads(TextureDetail detail)
{
    struct Pose {
        double x, y, dirX, dirY;
    };
    const Pose poses[] = {
        {15.5, 15.5, -1.0, 0.3}, {3.2, 25.1, 0.7, -0.7}, {20.5, 8.5, 0.0, 1.0}, {1.5, 1.5, 1.0, 1.0}};
    std::vector<std::vector<Uint32>> pictures[3];
    const int threadCounts[] = {1, 2, 7};
    for (int t = 0; t < 3; ++t) {
        use({ViewAspect::Screen, 100, 1920, 1080}, threadCounts[t], detail);
        loadCodedTextures(*mGame);
        if (detail == TextureDetail::Detailed) loadCodedDetailedTextures(*mGame);
        TestGrid grid;
        grid.ring(1).floorAndCeiling(9, 2).wall(8, 8, 3).wall(8, 9, 4).wall(20, 20, 13).wall(10, 15, 10);
        for (int y = 12; y <= 14; ++y) grid.wall(0, y, 0);
        grid.build(mGame->world().mMap);
        for (int y = 20; y <= 22; ++y) mGame->world().mMap[5][y].floor = 0;
        mGame->world().mObjects.insertAtEnd(new Enemy(10, 1, 1.0, 12.5, 14.5, cock));
        mGame->world().mObjects.insertAtEnd(new Enemy(10, 1, 1.0, 8.7, 10.2, spider));
        mGame->world().mObjects.insertAtEnd(new Pickup(10.5, 10.5, BlackMarker, 10, 0));
        mGame->world().mPlayer.AddGun(150, 275, 1, 500, Raid);
        for (const Pose& pose : poses) {
            placeCamera(*mGame, pose.x, pose.y, pose.dirX, pose.dirY);
            drawFrame(*mGame);
            pictures[t].push_back(readPicture());
        }
        mGame = std::make_unique<Game>(800, 600);
    }
    const char* const what = detail == TextureDetail::Detailed ? "detailed" : "design";
    for (size_t pose = 0; pose < std::size(poses); ++pose) {
        EXPECT_TRUE(pictures[1][pose] == pictures[0][pose]) << what << ", 2 threads, pose " << pose;
        EXPECT_TRUE(pictures[2][pose] == pictures[0][pose]) << what << ", 7 threads, pose " << pose;
    }
}

// At 4:3, 16:10, 16:9, 21:9 and 32:9 the HUD bar stands on the bottom edge at the picture's scale in the middle,
// its sides continued outwards by the side's tile (mirrored on the left), the gun at its design place scaled, the
// crosshair in the middle of the view; every one of them inside the picture, which is the size asked for.
TEST_F(WideViewTest, TheHudTheGunAndTheCrosshairStandWhereTheLayoutSays)
{
    ScratchDir dir; // the pictures the layout loads itself: the side's tile, and no sharp copies
    writePng(kHudSideFile, kHudSideWidth, kHudHeight,
             [](int x, int y) { return 0xFF000000u | Uint32(x) << 8 | Uint32(y); });
    const ViewCase cases[] = {
        {ViewAspect::Screen, 0, 800, 600},   {ViewAspect::Screen, 0, 1280, 800},  {ViewAspect::Screen, 0, 1920, 1080},
        {ViewAspect::Screen, 0, 2560, 1080}, {ViewAspect::Screen, 0, 3840, 1080}, {ViewAspect::Screen, 0, 1067, 600},
    };
    for (const ViewCase& c : cases) {
        mGame = std::make_unique<Game>(800, 600);
        loadCodedTextures(*mGame);
        use(c);
        TestGrid().ring(1).floorAndCeiling(9, 2).build(mGame->world().mMap);
        placeCamera(*mGame, 15.5, 15.5, -1.0, 0.0);
        mGame->world().mPlayer.AddGun(150, 275, 1, 500, Raid);
        drawFrame(*mGame);
        const std::vector<Uint32> picture = readPicture();
        ASSERT_EQ(w, c.width) << describe(c);
        ASSERT_EQ(h, c.height) << describe(c);
        const auto at = [&](int x, int y) { return picture[static_cast<size_t>(y) * c.width + x]; };

        const HudLayout& layout = mGame->renderer().layout();
        const double scale = std::min(c.height / 600.0, c.width / 800.0);
        EXPECT_NEAR(layout.scale, scale, 1e-12) << describe(c);
        const ArtView bar = mGame->renderer().hudArt().bar(false);
        ASSERT_NE(bar.pixels, nullptr) << describe(c);
        const int barLeft = layout.x(0), barTop = layout.y(kHudTop);
        EXPECT_EQ(bar.width, layout.length(800)) << describe(c);
        EXPECT_EQ(barTop + bar.height, c.height) << describe(c) << ": the bar stands on the bottom edge";
        EXPECT_GE(barLeft, 0) << describe(c);
        EXPECT_LE(barLeft + bar.width, c.width) << describe(c);
        EXPECT_EQ(barLeft, (c.width - bar.width) / 2) << describe(c);
        // Between the title and the portrait, where nothing is written over the bar.
        const int barX = layout.length(300), barY = layout.length(20);
        EXPECT_EQ(at(barLeft + barX, barTop + barY), bar.pixels[barY * bar.width + barX] & 0xFFFFFF) << describe(c);

        if (barLeft > 0) {
            const ArtView side = mGame->renderer().hudArt().side();
            ASSERT_NE(side.pixels, nullptr) << describe(c);
            EXPECT_EQ(side.width, layout.length(kHudSideWidth)) << describe(c);
            EXPECT_EQ(at(barLeft + bar.width, barTop + barY), side.pixels[barY * side.width] & 0xFFFFFF)
                << describe(c);
            EXPECT_EQ(at(barLeft - 1, barTop + barY), side.pixels[barY * side.width] & 0xFFFFFF)
                << describe(c) << ": the left side is the tile mirrored";
            EXPECT_NE(at(0, c.height - 1), 0u) << describe(c) << ": the sides reach the picture's edges";
            EXPECT_NE(at(c.width - 1, c.height - 1), 0u) << describe(c);
        }

        const ArtView gun = mGame->renderer().hudArt().gun(Raid);
        ASSERT_NE(gun.pixels, nullptr) << describe(c);
        const int gunLeft = layout.x(275), gunTop = layout.y(150);
        EXPECT_EQ(gun.width, layout.length(366)) << describe(c);
        EXPECT_GE(gunLeft, 0) << describe(c);
        EXPECT_LE(gunLeft + gun.width, c.width) << describe(c);
        EXPECT_GE(gunTop, 0) << describe(c);
        // The first opaque texel of the frame's top row, not under the crosshair.
        int opaque = 0;
        while (opaque < gun.width && (gun.pixels[opaque] & 0xFF000000u) == 0) ++opaque;
        ASSERT_LT(opaque, gun.width) << describe(c);
        EXPECT_EQ(at(gunLeft + opaque, gunTop), gun.pixels[opaque] & 0xFFFFFF) << describe(c);

        const int whole = layout.wholeScale;
        EXPECT_EQ(whole, std::max(1, static_cast<int>(std::lround(scale)))) << describe(c);
        for (const int dx : {-5 * whole, 0, 2 * whole - 1}) {
            EXPECT_EQ(at(c.width / 2 + dx, c.height / 2), 0xFF0000u) << describe(c) << ": the crosshair at " << dx;
        }
        EXPECT_NE(at(c.width / 2 + 2 * whole, c.height / 2), 0xFF0000u) << describe(c);
    }
}

// Rebound keys on a 1920 x 1080 picture: the hints stand where the layout puts the bar's own, in letters as large
// against the bar as the design's, and never run past the place of the bar's hints.
TEST_F(WideViewTest, KeyHintsAreWrittenLargeWithinTheirPlaceOnALargeBar)
{
    constexpr Uint32 kBar = 0x203040, kBarWithoutKeys = 0x304050;
    loadCodedTextures(*mGame);
    mGame->renderer().hudBar().assign(kHudWidth * kHudPreparedHeight, 0xFF000000u | kBar);
    mGame->renderer().hudBarWithoutKeys().assign(kHudWidth * kHudPreparedHeight, 0xFF000000u | kBarWithoutKeys);
    Settings settings;
    settings.view = {ViewAspect::Screen, 0, true, 1};
    settings.keys[static_cast<int>(Action::Spray)] = {kKeyRCtrl, 0};
    mGame->UseSettings(settings);
    mGame->renderer().SetPictureSize(1920, 1080);
    mGame->DrawUI();
    mGame->DrawCrosshair();
    mGame->PrintHUD();
    const std::vector<Uint32> picture = readPicture();
    const HudLayout& layout = mGame->renderer().layout();
    const auto at = [&](int x, int y) { return picture[static_cast<size_t>(y) * 1920 + x]; };

    // The first line's letters as tall against the bar as on the design's: the rows it writes in, from the bar's
    // top to halfway to the second line, span the design's (about 14 for "RIGHT CTRL spray") times the scale.
    int firstRow = 1080, lastRow = -1;
    for (int y = layout.y(kHudTop); y < layout.y(510); ++y)
        for (int x = layout.x(478); x < layout.x(630); ++x)
            if (at(x, y) != kBarWithoutKeys) {
                firstRow = std::min(firstRow, y);
                lastRow = std::max(lastRow, y);
            }
    EXPECT_NEAR(lastRow - firstRow + 1, 14 * layout.scale, 2 * layout.scale);
    for (int y = layout.y(kHudTop); y < 1080; ++y) {
        for (int x = layout.x(400); x < layout.x(640); ++x) {
            if (at(x, y) == kBarWithoutKeys) continue;
            EXPECT_GE(x, layout.x(478)) << x << ", " << y;
            ASSERT_LT(x, layout.x(630)) << x << ", " << y;
        }
    }
}

} // namespace
