#include "Game/Game.h"
#include "Support/ReferenceRenderer.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"
#include "Render/KeyHints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

static constexpr Uint32 kWhite = 0xFFFFFF;

class DrawOverlaysTest : public ::testing::Test {
protected:
    void SetUp() override { TestGrid().ring(1).floorAndCeiling(9, 2).build(mGame->world().mMap); }
    Uint32 screenAt(const std::vector<Uint32>& screen, int x, int y) const { return screen[y * 800 + x]; }

    std::unique_ptr<Game> mGame = std::make_unique<Game>(800, 600);
};

// The crosshair is the 7 x 7 red square from (395, 295) to (401, 301); the whole buffer reaches the screen
// and is left cleared for the next frame.
TEST_F(DrawOverlaysTest, TheCrosshairIsPresentedWithTheBufferWhichIsThenCleared)
{
    std::fill(mGame->renderer().buffer().data(), mGame->renderer().buffer().data() + mGame->renderer().buffer().size(),
              0x123456u);
    mGame->DrawCrosshair();
    const std::vector<Uint32> screen = readScreen();
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const bool inSquare = x >= 395 && x <= 401 && y >= 295 && y <= 301;
            ASSERT_EQ(screenAt(screen, x, y), inSquare ? 0xFF0000u : 0x123456u) << x << "," << y;
            ASSERT_EQ(mGame->renderer().buffer()[y][x], 0u) << x << "," << y;
        }
    }
}

// The player's crosshair: the design's square, a large outlined cross about the same middle, or none, in each of
// its colours.
TEST_F(DrawOverlaysTest, TheCrosshairTakesThePlayersLookAndColour)
{
    struct LookCase {
        CrosshairLook look;
        CrosshairColor color;
        Uint32 middle;  // at (398, 298), the middle of the design's square
        Uint32 armEnd;  // at (387, 298), eleven pixels to the left
        Uint32 outline; // at (386, 298), just beyond
        Uint32 corner;  // at (395, 295), a corner of the design's square
    };
    const Uint32 ground = 0x123456u;
    const LookCase cases[] = {
        {CrosshairLook::Design, CrosshairColor::Red, 0xFF0000u, ground, ground, 0xFF0000u},
        {CrosshairLook::Design, CrosshairColor::Cyan, 0x00FFFFu, ground, ground, 0x00FFFFu},
        {CrosshairLook::Large, CrosshairColor::Yellow, 0xFFFF00u, 0xFFFF00u, 0u, ground},
        {CrosshairLook::Large, CrosshairColor::White, 0xFFFFFFu, 0xFFFFFFu, 0u, ground},
        {CrosshairLook::Off, CrosshairColor::Red, ground, ground, ground, ground},
    };
    for (const LookCase& c : cases) {
        Settings settings;
        settings.crosshair = c.look;
        settings.crosshairColor = c.color;
        mGame->UseSettings(settings);
        std::fill(mGame->renderer().buffer().data(),
                  mGame->renderer().buffer().data() + mGame->renderer().buffer().size(), ground);
        mGame->DrawCrosshair();
        const std::vector<Uint32> screen = readScreen();
        const int look = static_cast<int>(c.look);
        EXPECT_EQ(screenAt(screen, 398, 298), c.middle) << look;
        EXPECT_EQ(screenAt(screen, 387, 298), c.armEnd) << look;
        EXPECT_EQ(screenAt(screen, 398, 287), c.armEnd) << look << ": the upper arm";
        EXPECT_EQ(screenAt(screen, 386, 298), c.outline) << look;
        EXPECT_EQ(screenAt(screen, 395, 295), c.corner) << look;
    }
}

// The HUD's dotted text with the pen at (x, y), in the given colour, onto an 800 x 600 screen, worked out the long
// way.
static void referenceBigText(std::vector<Uint32>& pixels, const std::string& text, int x, int y, Uint32 color)
{
    for (const char c : text) {
        for (int u = 0; u < 8; ++u) {
            for (int v = 0; v < 8; ++v) {
                if (!font[static_cast<unsigned char>(c)][u][v]) continue;
                for (int k = 0; k < 4; ++k) {
                    for (int j = 0; j < 4; ++j) {
                        const int px = x + 5 * u + k, py = y + 5 * v + j;
                        if (px >= 0 && px < 800 && py >= 0 && py < 600) pixels[py * 800 + px] = color;
                    }
                }
            }
        }
        x += 40;
        if (x > 760) {
            x = x % 40;
            y += 40;
        }
        if (y > 560) y = y % 40;
    }
}

// Health and ammunition in big green dots, each character at its own pen position: 40 pixels apart from
// (25, 520) and (650, 520); a pen past column 760 wraps to the next line.
TEST_F(DrawOverlaysTest, HudNumbersStandAtTheirPenPositions)
{
    struct Glyph {
        char c;
        int x, y;
    };
    struct HudCase {
        int health, ammo;
        std::vector<Glyph> glyphs;
    };
    const HudCase cases[] = {
        {100,
         100,
         {{'1', 25, 520}, {'0', 65, 520}, {'0', 105, 520}, {'1', 650, 520}, {'0', 690, 520}, {'0', 730, 520}}},
        {0, 7, {{'0', 25, 520}, {'7', 650, 520}}},
        {-5,
         1234,
         {{'-', 25, 520}, {'5', 65, 520}, {'1', 650, 520}, {'2', 690, 520}, {'3', 730, 520}, {'4', 10, 560}}},
    };
    for (const HudCase& c : cases) {
        mGame->world().mPlayer.setHealth(c.health);
        mGame->world().mPlayer.setAmmo(c.ammo);
        cls(RGB_Black);
        mGame->PrintHUD();
        std::vector<Uint32> expected(800 * 600, 0);
        for (const Glyph& g : c.glyphs) referenceBigText(expected, std::string(1, g.c), g.x, g.y, 0x00FF00);
        EXPECT_EQ(readScreen(), expected) << c.health << " / " << c.ammo;
    }
}

// The gun's frame lies over the view where its alpha is not 0, and the HUD bar covers its lowest rows.
TEST_F(DrawOverlaysTest, TheGunShowsItsCurrentFrameUnderTheHudBar)
{
    loadCodedTextures(*mGame);
    mGame->world().mPlayer.AddGun(150, 275, 1, 500, Raid);
    Gun& gun = mGame->world().mPlayer.getCurrentGun();
    for (const int frame : {RaidAnim1, RaidAnim2, RaidAnim3}) gun.addAnimationFrame(frame);
    placeCamera(*mGame, 15.5, 15.5, -1.0, 0.0);

    struct FrameCase {
        int animateCalls;
        int frame;
    };
    const FrameCase cases[] = {{0, Raid}, {11, RaidAnim2}};
    for (const FrameCase& c : cases) {
        if (c.animateCalls > 0) gun.shoot();
        for (int i = 0; i < c.animateCalls; ++i) gun.animate();
        ASSERT_EQ(gun.getCurrentTexture(), c.frame);
        mGame->DrawCrosshair();
        mGame->Render();
        const auto gunPixel = [&](int x, int y) {
            return mGame->renderer().guns()[c.frame][(y - 150) * 366 + (x - 275)];
        };
        EXPECT_EQ(mGame->renderer().buffer()[170][295], gunPixel(295, 170)) << "an opaque texel of frame " << c.frame;
        EXPECT_EQ(decodeTexel(mGame->renderer().buffer()[300][280]).slot, 0) << "a transparent texel shows the wall";
        EXPECT_EQ(mGame->renderer().buffer()[460][301], mGame->renderer().hudBar()[10 * 800 + 301])
            << "the whole bar covers the gun's rows 450 on";
        EXPECT_EQ(mGame->renderer().buffer()[449][300], gunPixel(300, 449)) << "the gun's last row above the bar";
    }
}

// A gun placed partly or wholly outside the screen is cut at the buffer's edges.
TEST_F(DrawOverlaysTest, AGunPartlyOffScreenIsClipped)
{
    loadCodedTextures(*mGame);
    mGame->renderer().hudBar().clear();
    placeCamera(*mGame, 15.5, 15.5, -1.0, 0.0);
    const std::pair<int, int> places[] = {{-100, -200}, {400, 600},   {-341, 799},
                                          {599, -365},  {1000, 1000}, {-400, -400}};
    for (const std::pair<int, int>& place : places) {
        Game& game = *mGame;
        game.world().mPlayer = Player();
        placeCamera(game, 15.5, 15.5, -1.0, 0.0);
        game.world().mPlayer.AddGun(place.first, place.second, 1, 500, Raid);
        const ReferenceFrame expected = referenceFrame(game);
        drawFrame(game);
        EXPECT_EQ(readScreen(), expected.screen) << "gun at row " << place.first << ", column " << place.second;
    }
}

// A view smaller than the design's picture (the fuzz targets draw 80 x 60) gets the bar, the gun and the
// crosshair cut at its edges rather than written past them (which the address sanitizer reports).
TEST_F(DrawOverlaysTest, ASmallViewGetsItsOverlaysClipped)
{
    struct SizeCase {
        int width, height;
    };
    for (const SizeCase size : {SizeCase{80, 60}, SizeCase{398, 460}, SizeCase{800, 455}}) {
        Game game(size.width, size.height);
        TestGrid().ring(1).floorAndCeiling(9, 2).build(game.world().mMap);
        loadCodedTextures(game);
        game.world().mPlayer.AddGun(150, 275, 1, 500, Raid);
        placeCamera(game, 15.5, 15.5, -1.0, 0.0);
        game.Render();
        if (size.height > 450) {
            EXPECT_EQ(game.renderer().buffer()[450][size.width - 1], game.renderer().hudBar()[size.width - 1])
                << size.width << " x " << size.height;
        }
        game.DrawCrosshair();
        EXPECT_EQ(game.renderer().buffer()[0][0], 0u) << "the buffer is presented and cleared";
    }
}

// The HUD bar's own key hints hold while spraying, the map and running have their default keys: the bar is its
// picture. Any of them rebound, the bar is the picture without them, and all four hints are written from the keys
// bound, one a line, between the portrait and the ammunition box; a key's name never runs past it.
class KeyHintsTest : public DrawOverlaysTest {
protected:
    static constexpr Uint32 kBar = 0x203040, kBarWithoutKeys = 0x304050;
    // The lines' letters stand on the picture's baselines, 496 and every 28 rows below.
    static constexpr int kLeft = 478, kRight = 630, kFirstTop = 484, kPitch = 28, kLetterRows = 16;

    void SetUp() override
    {
        DrawOverlaysTest::SetUp();
        mGame->renderer().hudBar().assign(kHudWidth * kHudPreparedHeight, 0xFF000000u | kBar);
        mGame->renderer().hudBarWithoutKeys().assign(kHudWidth * kHudPreparedHeight, 0xFF000000u | kBarWithoutKeys);
    }

    std::vector<Uint32> drawHud(const KeyBindings& keys)
    {
        Settings settings;
        settings.keys = keys;
        mGame->UseSettings(settings);
        mGame->DrawUI();
        mGame->DrawCrosshair();
        mGame->PrintHUD();
        return readScreen();
    }

    // The hints as the HUD is to write them, a line each: the key's name and its word.
    static std::vector<std::string> hintTexts(const KeyBindings& keys)
    {
        std::vector<std::string> lines;
        for (const KeyHint& hint : keyHints(keys)) lines.push_back(hint.key + " " + hint.word);
        return lines;
    }

    // How many of the bar's four lines of hints show something else than the bar, from its first row of letters to
    // its last.
    static int writtenLines(const std::vector<Uint32>& screen, Uint32 bar)
    {
        int written = 0;
        for (int top = kFirstTop; top < kFirstTop + 4 * kPitch; top += kPitch) {
            bool any = false;
            for (int y = top; y < top + kLetterRows && !any; ++y)
                for (int x = kLeft; x < kRight && !any; ++x) any = screen[y * 800 + x] != bar;
            written += any ? 1 : 0;
        }
        return written;
    }

    static std::pair<int, int> drawnColumns(const std::vector<Uint32>& screen, Uint32 bar)
    {
        std::pair<int, int> columns(800, -1);
        for (int y = 450; y < 600; ++y) {
            for (int x = 160; x < 640; ++x) {
                if (screen[y * 800 + x] == bar) continue;
                columns.first = std::min(columns.first, x);
                columns.second = std::max(columns.second, x);
            }
        }
        return columns;
    }
};

TEST_F(KeyHintsTest, TheBarsKeyHintsFollowRebinding)
{
    struct Binding {
        Action action;
        std::array<int, kKeysPerAction> keys;
    };
    struct HintCase {
        const char* name;
        std::vector<Binding> bindings;
        std::vector<std::string> lines; // none: the bar's own
    };
    const HintCase cases[] = {
        {"the default keys", {}, {}},
        {"other keys rebound", {{Action::Forward, {kKeyI, 0}}, {Action::GiveUp, {kKeyQ, 0}}}, {}},
        {"spray on Space, the map on M",
         {{Action::Spray, {kKeySpace, 0}}, {Action::Map, {kKeyM, 0}}},
         {"SPACE spray", "M map", "ESC pause", "LEFT SHIFT run"}},
        {"short names",
         {{Action::Spray, {kKeyF, 0}}, {Action::Map, {kKeyM, 0}}, {Action::Run, {kKeyX, kKeyZ}}},
         {"F spray", "M map", "ESC pause", "X run"}},
        {"one of two keys cleared, run without a key",
         {{Action::Spray, {kKeyRCtrl, 0}}, {Action::Run, {0, 0}}},
         {"RIGHT CTRL spray", "TAB map", "ESC pause", "- run"}},
    };
    for (const HintCase& c : cases) {
        KeyBindings keys = defaultKeyBindings();
        for (const Binding& binding : c.bindings) keys[static_cast<int>(binding.action)] = binding.keys;
        const Uint32 bar = c.lines.empty() ? kBar : kBarWithoutKeys;
        const std::vector<Uint32> screen = drawHud(keys);
        EXPECT_EQ(screen[500 * 800 + 300], bar) << c.name;
        EXPECT_EQ(hintTexts(keys), c.lines) << c.name;
        EXPECT_EQ(writtenLines(screen, bar), static_cast<int>(c.lines.size())) << c.name;
        if (c.lines.empty()) {
            EXPECT_EQ(drawnColumns(screen, bar).second, -1) << c.name << ": nothing written";
        }
    }
}

TEST_F(KeyHintsTest, EveryKeysNameFitsTheBar)
{
    for (int key = 1; key < kKeyCount; ++key) {
        if (!isBindable(key)) continue;
        KeyBindings keys = defaultKeyBindings();
        ASSERT_TRUE(bindKey(keys, Action::Run, 0, key));
        keys[static_cast<int>(Action::Spray)] = {kKeyRCtrl, 0}; // so that the hints are written for any key
        const std::pair<int, int> columns = drawnColumns(drawHud(keys), kBarWithoutKeys);
        EXPECT_GE(columns.first, kLeft) << keyName(key);
        EXPECT_LT(columns.second, kRight) << keyName(key);
    }
}

// Tab's minimap: a '#' for every cell whose wall code is not 0 (negative ones too) and an '@' on the
// player's cell, the world x axis running down the screen, 5 pixels per cell.
TEST_F(DrawOverlaysTest, TheMinimapMarksWallsAndThePlayer)
{
    TestGrid().ring(1).wall(3, 7, -2).build(mGame->world().mMap);
    placeCamera(*mGame, 10.5, 20.5, -1.0, 0.0);
    const auto litPixel = [](char c) {
        for (int v = 0; v < 8; ++v)
            for (int u = 0; u < 8; ++u)
                if (font[static_cast<unsigned char>(c)][u][v]) return std::make_pair(u, v);
        return std::make_pair(-1, -1);
    };
    const std::pair<int, int> hash = litPixel('#'), at = litPixel('@');

    for (const bool mini : {false, true}) {
        mGame->world().mMini = mini;
        const std::vector<Uint32> expected = referenceFrame(*mGame).screen;
        drawFrame(*mGame);
        const std::vector<Uint32> screen = readScreen();
        EXPECT_EQ(screenAt(screen, 5 * 7 + hash.first, 5 * 3 + hash.second) == kWhite, mini) << "negative wall";
        EXPECT_EQ(screenAt(screen, 5 * 20 + at.first, 5 * 10 + at.second) == kWhite, mini) << "player";
        EXPECT_EQ(screenAt(screen, 5 * 29 + hash.first, 5 * 29 + hash.second) == kWhite, mini) << "ring corner";
        EXPECT_NE(screenAt(screen, 5 * 15 + hash.first, 5 * 15 + hash.second), kWhite) << "open cell";
        EXPECT_EQ(screen, expected) << "minimap " << mini;
    }
}

// The frame counter shows whole frames per second, counted over each second, right-aligned in the top-right
// corner in the HUD's green; the first second shows 0.
TEST_F(DrawOverlaysTest, TheFrameCounterShowsFramesPerSecondTopRight)
{
    testUseVirtualClock(5000);
    // The counter in the HUD's green, bold, twice the letters' size, its end 8 pixels from the right and its top 8
    // from the top: the same pixels as the text written there.
    const auto shown = [](const std::string& text) {
        const std::vector<Uint32> screen = readScreen();
        cls(RGB_Black);
        const TextStyle style{2.0, TextWeight::Bold};
        drawText(text, 800 - 8 - textWidth(text, style), 8, ColorRGB(0, 255, 0), style);
        return readScreen() == screen;
    };
    cls(RGB_Black);
    mGame->renderer().DrawFrameRate();
    EXPECT_TRUE(shown("0 FPS"));
    for (int frame = 0; frame < 40; ++frame) {
        testAdvanceClock(25);
        cls(RGB_Black);
        mGame->renderer().DrawFrameRate();
    }
    EXPECT_TRUE(shown("40 FPS"));
    testUseRealClock();
}

// The timer stands at the top centre in the frame counter's letters and green, at the picture's size: the level's
// time, or the run's with the levels before this one; off, nothing is written there.
TEST_F(DrawOverlaysTest, TheTimerShowsTheLevelsOrTheRunsTimeAtTheTopCentre)
{
    struct TimerCase {
        TimerMode mode;
        const char* text; // "" for none
    };
    const TimerCase cases[] = {{TimerMode::Off, ""}, {TimerMode::Level, "0:47.38"}, {TimerMode::Campaign, "2:27.38"}};
    mGame->world().mTick = 2843;
    placeCamera(*mGame, 15.5, 15.5, -1.0, 0.0);
    PlayPicture picture;
    picture.camera = mGame->viewCamera();
    picture.ticksBefore = 6000;
    for (const TimerCase& c : cases) {
        Settings settings;
        settings.timer = c.mode;
        mGame->renderer().UseSettings(settings);
        mGame->renderer().DrawPlay(mGame->world(), picture);
        const std::string text = c.text;
        EXPECT_TRUE(onlyTextInRows(text, (800 - textWidth(text, 2)) / 2, 8, 2, 0x00FF00, 0, 40)) << c.text;
    }
}
