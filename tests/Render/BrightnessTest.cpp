#include "Game/Game.h"
#include "Render/Gamma.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

static Uint32 grey(Uint32 level)
{
    return level * 0x010101u;
}

TEST(GammaTable, BrightensOrDarkensTheMiddleLevelsAndKeepsBlackWhiteAndTheTopByte)
{
    struct GammaCase {
        double gamma;
        Uint32 level64, level128;
    };
    // 255 (v / 255)^(1 / gamma), rounded
    const GammaCase cases[] = {{1.0, 64, 128}, {0.8, 45, 108}, {1.6, 107, 166}};
    for (const GammaCase& c : cases) {
        const GammaTable table(c.gamma);
        std::vector<Uint32> pixels = {0xAB000000u, 0xFFFFFFu, grey(64), grey(128), 0x40'80FFu};
        table.Apply(pixels.data(), static_cast<int>(pixels.size()));
        EXPECT_EQ(pixels[0], 0xAB000000u) << c.gamma;
        EXPECT_EQ(pixels[1], 0xFFFFFFu) << c.gamma;
        EXPECT_EQ(pixels[2], grey(c.level64)) << c.gamma;
        EXPECT_EQ(pixels[3], grey(c.level128)) << c.gamma;
        EXPECT_EQ(pixels[4], c.level64 << 16 | c.level128 << 8 | 0xFF) << c.gamma;
        EXPECT_EQ(table.identity(), c.gamma == 1.0) << c.gamma;
    }
}

// A frame of the first kind of room, with the gun and the HUD bar, at brightness 1.0 and at 1.6: every pixel of the
// brighter frame is either the gamma of the plain one (the level) or the plain one itself (the gun, the bar, the
// crosshair), the rows of the bar are untouched, and most of the view changed.
TEST(Brightness, TheGammaFallsOnTheLevelsPictureAndNotOnTheGunOrTheHud)
{
    std::vector<Uint32> frames[2];
    const int tenths[] = {10, 16};
    int barTop = 0;
    for (int i = 0; i < 2; ++i) {
        auto game = std::make_unique<Game>(800, 600);
        Settings settings;
        settings.brightness = tenths[i];
        game->UseSettings(settings);
        loadCodedTextures(*game);
        TestGrid().ring(1).floorAndCeiling(9, 2).wall(5, 8, 3).build(game->world().mMap);
        game->world().mPlayer.AddGun(150, 275, 1, 500, Raid);
        placeCamera(*game, 10.5, 8.5, -1.0, 0.0);
        drawFrame(*game);
        frames[i] = readScreen();
        barTop = game->renderer().layout().y(kHudTop);
    }
    const GammaTable gamma(1.6);
    int changed = 0, viewPixels = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const Uint32 plain = frames[0][y * 800 + x], bright = frames[1][y * 800 + x];
            Uint32 expected = plain;
            gamma.Apply(&expected, 1);
            if (y >= barTop) {
                ASSERT_EQ(bright, plain) << x << ", " << y << ": the HUD bar";
            }
            ASSERT_TRUE(bright == expected || bright == plain) << x << ", " << y;
            if (y < barTop) ++viewPixels;
            if (bright != plain) ++changed;
        }
    }
    EXPECT_GT(changed, viewPixels / 2);
}
