/*
 * Plays shots, sprays, pickups and sounds through a whole game and checks what the player gets
 * from them: caption lines, narration, coloured edges on the picture and the hurt sound. A test
 * usually chooses its settings, places the player and a bug, and calls CheckShoot twice to get the
 * shot. Captions are then read with the player's own position and direction, while tests of hits
 * first run ticks until no shot is left. Keys are held through test hooks and stay held until
 * released, so each test that presses one lets go of it again.
 */
#include "Game/GameFixture.h"
#include "Platform/Text.h"
#include "Support/RenderSupport.h"
#include "Platform/quickcg_test_hooks.h"
#include "Support/SsipStandIn.h"

#include <string>
#include <vector>

namespace {

// The other settings keep their defaults, so a test turns on just the cue it is about and the two
// kinds cannot be mixed up.
Settings cueSettings(CaptionMode captions, DamageCueMode damageCues)
{
    Settings settings;
    settings.captions = captions;
    settings.damageCues = damageCues;
    return settings;
}

} // namespace

// The player stands at (10.5, 10.5) facing -x; his left is -y.
TEST_F(GameTest, ABugsShotIsCaptionedWithItsSideOnlyWhenInSightAndReach)
{
    struct ShotCase {
        const char* what;
        CaptionMode mode;
        double bugX, bugY;
        bool wallBetween;
        std::vector<std::string> expected;
    };
    // The bugs stand 6 cells away except for the one at 11, which is out of reach for a caption.
    // The last two rows repeat the first row's place, so the mode alone makes the difference.
    const ShotCase cases[] = {
        {"on the right", CaptionMode::All, 10.5, 16.5, false, {"[cockroach fires] >"}},
        {"on the left", CaptionMode::All, 10.5, 4.5, false, {"< [cockroach fires]"}},
        {"in front", CaptionMode::All, 4.5, 10.5, false, {"[cockroach fires]"}},
        {"behind", CaptionMode::All, 16.5, 10.5, false, {"[cockroach fires] (behind)"}},
        {"behind a wall", CaptionMode::All, 10.5, 16.5, true, {}},
        {"11 cells away", CaptionMode::All, 10.5, 21.5, false, {}},
        {"with speech captions only", CaptionMode::Speech, 10.5, 16.5, false, {}},
        {"with captions off", CaptionMode::Off, 10.5, 16.5, false, {}},
    };
    for (const ShotCase& c : cases) {
        // A fresh game clears the last case's bug, shot and captions; the count of exactly one
        // shot below relies on it. The map and settings have to be set up again after it.
        newGame();
        TestGrid grid;
        grid.ring(1);
        // Cell (10, 13) lies on the straight line from the player at y 10.5 to the bug at y 16.5.
        if (c.wallBetween) grid.wall(10, 13, 1);
        grid.build(world.mMap);
        game->UseSettings(cueSettings(c.mode, DamageCueMode::Off));
        placePlayer(10.5, 10.5, -1, 0);
        addEnemy(eCockroach, c.bugX, c.bugY);
        game->CheckShoot();
        game->CheckShoot();
        // The shot must be there even when no caption is expected. Without this check the cases
        // with an empty list would also pass if the bug had never fired.
        ASSERT_EQ(world.mNumProjectiles, 1) << c.what;
        EXPECT_EQ(game->captions().lines(world.mPlayer.getPosition(), world.mPlayer.getDirection()), c.expected)
            << c.what;
    }
}

// Two cockroaches in front, far enough apart to be two sources, fire together: one line says so.
TEST_F(GameTest, TwoBugsOfAKindFiringFromOneSideMakeOneLine)
{
    game->UseSettings(cueSettings(CaptionMode::All, DamageCueMode::Off));
    placePlayer(10.5, 10.5, -1, 0);
    // The two stand 3.5 cells apart, about 14 degrees left and 18 degrees right of straight ahead,
    // so both are well inside the front quarter and the line has no side mark.
    addEnemy(eCockroach, 4.5, 9.0);
    addEnemy(eCockroach, 4.5, 12.5);
    game->CheckShoot();
    game->CheckShoot();
    ASSERT_EQ(world.mNumProjectiles, 2);
    EXPECT_EQ(game->captions().lines(world.mPlayer.getPosition(), world.mPlayer.getDirection()),
              std::vector<std::string>{"[2 cockroaches fire]"});
}

// With narration of everything, play says what the captions show: what is said as a message, what happens as a
// notification with its side as the player faces it, and the empty can, which is his own, without one.
TEST_F(GameTest, NarrationSaysThePlaysCaptionsWithTheirSides)
{
    SsipStandIn service;
    setNarration(Narration::All, 0);
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    game->UseSettings(cueSettings(CaptionMode::All, DamageCueMode::Off));
    placePlayer(10.5, 10.5, -1, 0);
    addEnemy(eCockroach, 10.5, 4.5);
    game->CheckShoot();
    game->CheckShoot();
    game->Heard(sounds[TryCatch]);
    world.mPlayer.setAmmo(0);
    // Holding the spray key with no ammo for one tick brings the last notification.
    testHoldKey(kKeyLCtrl, true);
    stepTick();
    testReleaseAllKeys();
    // The log is in the order things happened. The brackets of the caption are gone and the side
    // is a word after a comma instead of an arrow.
    EXPECT_EQ(service.log(),
              (std::vector<std::string>{"rate 0", "notification: cockroach fires, left",
                                        "message: Dorv: Try to catch this!", "notification: spray can empty"}));
}

TEST_F(GameTest, SprayingPickingUpAndAnEmptyCanAreCaptioned)
{
    game->UseSettings(cueSettings(CaptionMode::All, DamageCueMode::Off));
    placePlayer(10.5, 10.5, -1, 0);
    // Two cells straight ahead of the player, and put under the crosshair so that the spray finds
    // it.
    Enemy* const wasp = addEnemy(eWasp, 8.5, 10.5);
    underCrosshair(wasp);
    testHoldKey(kKeyLCtrl, true);
    takeInput();
    game->CheckShoot(); // the wasp, 5 strong, takes the gun's damage
    testReleaseAllKeys();
    const std::vector<std::string> lines =
        game->captions().lines(world.mPlayer.getPosition(), world.mPlayer.getDirection());
    // back() on an empty list is undefined, so the test has to stop here if there is no line. Only
    // the last line is looked at, since the newest stands there, and either outcome of the damage
    // is accepted.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back() == "[wasp hurt]" || lines.back() == "[wasp killed]") << lines.back();

    // Placed on the player's own spot, so the pickup check finds it without a step being taken.
    addPickup(10.5, 10.5);
    game->CheckPickup();
    EXPECT_EQ(game->captions().lines(world.mPlayer.getPosition(), world.mPlayer.getDirection()).back(),
              "[marker picked up]");
}

TEST_F(GameTest, TheCanSprayedEmptyIsCaptionedOncePerPress)
{
    game->UseSettings(cueSettings(CaptionMode::All, DamageCueMode::Off));
    placePlayer(10.5, 10.5, -1, 0);
    world.mPlayer.setAmmo(0);
    testHoldKey(kKeyLCtrl, true);
    // Five ticks with the key held are still one press and count once.
    for (int i = 0; i < 5; ++i) stepTick();
    testReleaseAllKeys();
    // A tick with the key up lets the game see the release. Without it the second hold would look
    // like the first one going on, and the count would stay at 1.
    stepTick();
    testHoldKey(kKeyLCtrl, true);
    stepTick();
    testReleaseAllKeys();
    EXPECT_EQ(game->captions().lines(world.mPlayer.getPosition(), world.mPlayer.getDirection()),
              std::vector<std::string>{"[spray can empty] x2"});
}

TEST_F(GameTest, SpokenSoundsAreCaptionedWithTheirSpeakerAndEffectsAreNot)
{
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    game->UseSettings(cueSettings(CaptionMode::Speech, DamageCueMode::Off));
    game->Heard(sounds[Nerd]);
    // An effect and not speech, so it must leave no line between the two spoken ones.
    game->Heard(sounds[Cockroach]);
    game->Heard(sounds[TryCatch]);
    EXPECT_EQ(game->captions().lines(world.mPlayer.getPosition(), world.mPlayer.getDirection()),
              (std::vector<std::string>{"Monster: Nerd alert!", "Dorv: Try to catch this!"}));

    // Turning captions off keeps new ones out but does not take away the two already up. No time
    // has passed either, so the count stays at 2 and does not become 3.
    game->UseSettings(cueSettings(CaptionMode::Off, DamageCueMode::Off));
    game->Heard(sounds[Geek]);
    EXPECT_EQ(game->captions().lines(world.mPlayer.getPosition(), world.mPlayer.getDirection()).size(), 2u);
}

// Large captions on a picture too narrow for the line (a small window drawn at its own resolution): the line is
// written whole in rows, every letter of it in the picture, and the band stays inside the picture's sides.
TEST_F(GameTest, ACaptionTooWideForThePictureIsWrittenWholeInRows)
{
    constexpr int kWidth = 320, kHeight = 240;
    // The band's colour holds only over the 0x40 grey painted below; on another background the
    // search for band pixels would find nothing.
    constexpr Uint32 kWhite = 0xFFFFFF, kBand = 0x101010; // on grey
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    Settings settings = cueSettings(CaptionMode::Speech, DamageCueMode::Off);
    settings.largeCaptions = true;
    settings.view.nativeResolution = true;
    game->UseSettings(settings);
    game->renderer().SetPictureSize(kWidth, kHeight);
    game->Heard(sounds[TypeDeath]);
    const std::string words = "Dorv: Type error. You're dead!";
    ASSERT_EQ(game->captions().lines(world.mPlayer.getPosition(), world.mPlayer.getDirection()),
              std::vector<std::string>{words});
    // If the line fitted on one row, the checks below would pass without any breaking having been
    // tested.
    ASSERT_GT(textWidth(words, 3), kWidth) << "the line must not fit on one row for this test";

    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pset(x, y, ColorRGB(0x40, 0x40, 0x40));
    game->DrawCaptions();
    // A copy taken now, because the picture is resized and cleared next to measure the line on its
    // own.
    const std::vector<Uint32> picture = readPicture();
    // The same letters written in one row on a picture wide enough for them: as many fully lit pixels.
    setPictureSize(2000, 200);
    cls(RGB_Black);
    drawText(words, 0, 0, RGB_White, 3);
    int wholeLine = 0;
    for (const Uint32 pixel : readPicture()) wholeLine += (pixel & 0xFFFFFF) == kWhite ? 1 : 0;
    // The size outlives this test if it is not put back, and the edge test further down counts on
    // pixels up to 799 and 599.
    setPictureSize(800, 600);
    int white = 0, bandRows = 0;
    for (int y = 0; y < kHeight; ++y) {
        bool band = false;
        for (int x = 0; x < kWidth; ++x) {
            // The mask drops the top byte, so only the colour itself is compared.
            const Uint32 pixel = picture[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF;
            white += pixel == kWhite ? 1 : 0;
            band = band || pixel == kBand;
        }
        bandRows += band ? 1 : 0;
        EXPECT_NE(picture[static_cast<size_t>(y) * kWidth] & 0xFFFFFF, kBand) << "the band reaches the left side";
        EXPECT_NE(picture[static_cast<size_t>(y) * kWidth + kWidth - 1] & 0xFFFFFF, kBand) << "and the right";
    }
    // Spaces dropped at a break have no lit pixels, so the count should hardly change with the
    // breaking, while letters cut off at a side or left out would lower it. A twentieth of the
    // count is allowed either way.
    EXPECT_NEAR(white, wholeLine, wholeLine / 20) << "every letter of the line";
    EXPECT_GT(bandRows, 2 * 8 * 3) << "two rows of letters at least";
}

// A hit from each quarter lights that edge of the view and no other; the bottom edge stands for behind.
TEST_F(GameTest, AHitFromEachQuarterDrawsItsEdgeOfTheView)
{
    struct EdgeCase {
        const char* what;
        double bugX, bugY;
        Quarter quarter;
        int pixelX, pixelY;       // on the lit edge
        int oppositeX, oppositeY; // on the edge across
    };
    // Each bug is 3 cells away in one direction. The pixels are the middles of the four sides of
    // an 800 by 600 picture: for a hit from the left, (0, 300) must light up and (799, 300) must
    // stay grey.
    const EdgeCase cases[] = {
        {"front", 7.5, 10.5, Quarter::Front, 400, 0, 400, 599},
        {"left", 10.5, 7.5, Quarter::Left, 0, 300, 799, 300},
        {"right", 10.5, 13.5, Quarter::Right, 799, 300, 0, 300},
        {"behind", 13.5, 10.5, Quarter::Behind, 400, 599, 400, 0},
    };
    const Uint32 grey = 0x404040;
    for (const EdgeCase& c : cases) {
        newGame();
        TestGrid().ring(1).build(world.mMap);
        game->UseSettings(cueSettings(CaptionMode::Off, DamageCueMode::All));
        placePlayer(10.5, 10.5, -1, 0);
        addEnemy(eWasp, c.bugX, c.bugY);
        game->CheckShoot();
        game->CheckShoot();
        // The edge lights when the shot lands, not when it is fired. It also fades within half a
        // second, so its strength has to be read right after this, with no more ticks between.
        ticksUntilNoShotIsLeft();
        ASSERT_LT(world.mPlayer.getHealth(), 100) << c.what;
        for (const Quarter quarter : {Quarter::Front, Quarter::Left, Quarter::Right, Quarter::Behind})
            EXPECT_EQ(game->damageCues().edgeStrength(quarter) > 0.0, quarter == c.quarter) << c.what;

        // Painting over whatever the ticks drew gives a known background, so a changed pixel can
        // only come from the edges drawn next.
        for (int y = 0; y < game->renderer().buffer().height(); ++y)
            for (int x = 0; x < game->renderer().buffer().width(); ++x) game->renderer().buffer()[y][x] = grey;
        game->DrawDamageEdges();
        const Uint32 lit = game->renderer().buffer()[c.pixelY][c.pixelX];
        // Red must rise from 0x40 to above 0x80 while blue, the lowest byte, falls below 0x40. An
        // edge that merely got brighter would fail the second check.
        EXPECT_GT(lit >> 16 & 0xFF, 0x80u) << c.what;
        EXPECT_LT(lit & 0xFF, 0x40u) << c.what;
        EXPECT_EQ(game->renderer().buffer()[c.oppositeY][c.oppositeX], grey) << c.what;
        EXPECT_EQ(game->renderer().buffer()[300][400], grey) << c.what << ": the middle of the view stays clear";
    }
}

TEST_F(GameTest, WithTheDefaultCuesAHitSoundsButDrawsNothing)
{
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    game->UseSettings(Settings());
    placePlayer(10.5, 10.5, -1, 0);
    addEnemy(eWasp, 10.5, 7.5);
    game->CheckShoot();
    game->CheckShoot();
    ticksUntilNoShotIsLeft();
    ASSERT_LT(world.mPlayer.getHealth(), 100);
    // Shows that the hit was really noticed, so the unchanged pixel below means the edge is off
    // and not that nothing happened.
    EXPECT_TRUE(sounds.started(sounds[Hurt]));
    for (int y = 0; y < game->renderer().buffer().height(); ++y)
        for (int x = 0; x < game->renderer().buffer().width(); ++x) game->renderer().buffer()[y][x] = 0x404040;
    game->DrawDamageEdges();
    // The middle of the left side, where a wasp in this same place lights the edge when damage
    // cues are set to All.
    EXPECT_EQ(game->renderer().buffer()[300][0], 0x404040u);
}
