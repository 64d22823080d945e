#include "Character/Enemy.h"
#include "Game/Game.h"
#include "Objects/Pickup.h"
#include "Objects/Projectile.h"
#include "Support/ReferenceRenderer.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The game's whole frame against the plain reference renderer, pixel for pixel, over a level that puts
// every case of the picture in view from some pose. Speed work on the renderer must keep this passing. From the
// same poses the rules' aim must mark the enemies the picture shows over the crosshair, and only those.

// Walls of many codes seen from every side, pillars, wall codes without a texture, a negative wall, a gap in
// the border through which rays leave the grid, and cells without a usable floor or ceiling.
static void buildLevel(Game& game)
{
    TestGrid grid;
    grid.ring(1);
    for (int y = 12; y <= 14; ++y) grid.wall(0, y, 0);
    grid.wall(29, 5, 60).wall(8, 8, 3).wall(8, 9, 4).wall(20, 20, 13).wall(22, 10, 15).wall(5, 25, 54);
    grid.wall(25, 25, 60).wall(15, 5, -4).wall(10, 15, 10).wall(3, 3, 49);
    for (int y = 18; y <= 21; ++y) grid.wall(18, y, y - 13);
    grid.build(game.world().mMap);
    for (int i = 0; i < kMapSize; ++i) {
        for (int j = 0; j < kMapSize; ++j) {
            game.world().mMap[i][j].floor = (i * 7 + j * 3) % 3 == 0 ? 11 : 9;
            game.world().mMap[i][j].ceiling = (i + j) % 2 == 0 ? 2 : 12;
        }
    }
    for (int y = 20; y <= 22; ++y) game.world().mMap[5][y].floor = game.world().mMap[6][y].floor = 0;
    for (int y = 5; y <= 7; ++y) game.world().mMap[20][y].ceiling = 0;
    game.world().mMap[12][12].floor = 70;
    game.world().mMap[13][13].ceiling = 54;
}

// Enemies with and without a texture, a boss face, pickups (two of them at equal distances from one pose)
// and a shot.
static void placeObjects(Game& game)
{
    const struct {
        double x, y;
        int texture;
    } enemies[] = {
        {12.5, 14.5, cock}, {6.5, 15.5, spider}, {7.5, 8.5, wasp},
        {20.5, 15.5, 99},   {24.5, 24.5, nerd},  {9.5, 16.5, mosquitoHurt},
    };
    for (const auto& e : enemies) game.world().mObjects.insertAtEnd(new Enemy(10, 1, 1.0, e.x, e.y, e.texture));
    game.world().mObjects.insertAtEnd(new Pickup(10.5, 10.5, BlackMarker, 10, 0));
    game.world().mObjects.insertAtEnd(new Pickup(16.5, 16.25, BlueMarker, 10, 0));
    game.world().mObjects.insertAtEnd(new Pickup(16.5, 16.75, RedMarker, 10, 0));
    game.world().mObjects.insertAtEnd(new Projectile(14.5, 12.3, 1.0, 0.0, 0.1, 5, breakpoint));
    // A crowd at equal distances from (15.5, 15.5): enough objects for every step of the sort's gap rule.
    for (const double y : {13.5, 17.5}) game.world().mObjects.insertAtEnd(new Pickup(12.5, y, RaidBottle, 10, 0));
    game.world().mObjects.insertAtEnd(new Enemy(10, 1, 1.0, 17.5, 12.5, grasshopper));
    game.world().mObjects.insertAtEnd(new Enemy(10, 1, 1.0, 17.5, 18.5, caterpillar));
}

struct Pose {
    double x, y, dirX, dirY;
    bool mini;
    int health, ammo;
    int gunAnimateCalls; // after a shot: 0 shows the can at rest, 6, 11 and 16 the three firing frames
};

static std::string describe(const Pose& p)
{
    std::ostringstream out;
    out << "pose (" << p.x << ", " << p.y << ") looking (" << p.dirX << ", " << p.dirY << ")";
    return out.str();
}

static std::string firstDifferences(const std::vector<Uint32>& actual, const std::vector<Uint32>& expected)
{
    std::ostringstream out;
    int count = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        if (++count <= 5)
            out << " (" << i % 800 << ", " << i / 800 << "): " << std::hex << actual[i] << " not " << expected[i]
                << std::dec;
    }
    return std::to_string(count) + " pixels differ;" + out.str();
}

class ReferenceFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadCodedTextures(*mGame);
        buildLevel(*mGame);
        placeObjects(*mGame);
    }

    void expectSameFrame(const Pose& pose)
    {
        Game& game = *mGame;
        game.world().mPlayer = Player();
        placeCamera(game, pose.x, pose.y, pose.dirX, pose.dirY);
        game.world().mPlayer.setHealth(pose.health);
        game.world().mPlayer.setAmmo(pose.ammo);
        game.world().mPlayer.AddGun(150, 275, 1, 500, Raid);
        Gun& gun = game.world().mPlayer.getCurrentGun();
        for (const int frame : {RaidAnim1, RaidAnim2, RaidAnim3}) gun.addAnimationFrame(frame);
        if (pose.gunAnimateCalls > 0) gun.shoot();
        for (int i = 0; i < pose.gunAnimateCalls; ++i) gun.animate();
        game.world().mMini = pose.mini;
        // Every other enemy starts marked, so that a mark left over from an earlier pose would show.
        for (int i = 0; i < game.world().mObjects.size(); ++i)
            if (Enemy* enemy = dynamic_cast<Enemy*>(game.world().mObjects.at(i))) enemy->setUnderCrosshair(i % 2 == 0);

        const ReferenceFrame expected = referenceFrame(game);
        drawFrame(game);

        const std::vector<Uint32> screen = readScreen();
        EXPECT_TRUE(screen == expected.screen) << describe(pose) << ": " << firstDifferences(screen, expected.screen);
        for (int x = 0; x < 800; ++x) {
            const bool same = game.renderer().zBuffer()[x] == expected.depth[x];
            EXPECT_TRUE(same) << describe(pose) << " column " << x << ": " << game.renderer().zBuffer()[x] << " not "
                              << expected.depth[x];
            if (!same) break;
        }
        // The rules aim by themselves, and mark exactly the enemies the picture shows over the crosshair.
        game.UpdateAim();
        for (int i = 0; i < game.world().mObjects.size(); ++i) {
            const Enemy* enemy = dynamic_cast<const Enemy*>(game.world().mObjects.at(i));
            if (enemy == nullptr) continue;
            EXPECT_EQ(enemy->isUnderCrosshair(), expected.underCrosshair[i]) << describe(pose) << " object " << i;
            if (expected.underCrosshair[i]) ++mMarked;
        }
    }

    void TearDown() override { EXPECT_GT(mMarked, 0) << "no pose puts an enemy under the crosshair"; }

    std::unique_ptr<Game> mGame = std::make_unique<Game>(800, 600);
    int mMarked = 0; // enemies under the crosshair over the test's poses
};

TEST_F(ReferenceFrameTest, AxisAlignedPosesMatchPixelForPixel)
{
    const Pose poses[] = {
        {15.5, 15.5, -1.0, 0.0, false, 100, 100, 0}, {15.5, 15.5, 0.0, 1.0, true, 5, 37, 6},
        {15.5, 15.5, 1.0, 0.0, false, 0, 0, 11},     {15.5, 15.5, 0.0, -1.0, true, -3, 150, 16},
        {20.5, 16.5, -1.0, 0.0, false, 100, 100, 0}, // two markers at exactly the same distance
        {2.5, 13.5, -1.0, 0.0, false, 100, 100, 0},  // out through the gap in the border
    };
    for (const Pose& pose : poses) expectSameFrame(pose);
}

TEST_F(ReferenceFrameTest, PosesAtOddAnglesMatchPixelForPixel)
{
    const Pose poses[] = {
        {14.3, 17.9, std::cos(0.3), std::sin(0.3), false, 100, 100, 0},
        {3.7, 13.2, std::cos(3.0), std::sin(3.0), true, 42, 7, 0},
        {11.11, 7.77, std::cos(1.234), std::sin(1.234), false, 100, 100, 6},
        {26.2, 26.9, std::cos(-2.9), std::sin(-2.9), false, 100, 100, 0},
        {17.0, 12.0, std::cos(-0.785398), std::sin(-0.785398), false, 100, 100, 0}, // from a grid corner
        {13.37, 22.4, std::cos(4.0), std::sin(4.0), true, 100, 100, 0},
        {5.5, 21.0, std::cos(-1.9), std::sin(-1.9), false, 100, 100, 0}, // over the missing floor
        {21.2, 6.4, std::cos(2.2), std::sin(2.2), false, 100, 100, 0},   // under the missing ceiling
    };
    for (const Pose& pose : poses) expectSameFrame(pose);
}

TEST_F(ReferenceFrameTest, PosesCloseToWallsAndSpritesMatchPixelForPixel)
{
    const Pose poses[] = {
        {9.5, 8.5, -1.0, 0.0, false, 100, 100, 0},                        // wall at half a cell: fills the column
        {9.02, 8.5, std::cos(3.1), std::sin(3.1), false, 100, 100, 0},    // a hair from the pillar
        {9.0, 8.5, -1.0, 0.0, false, 100, 100, 0},                        // exactly on its face
        {9.0001, 8.0, std::cos(2.5), std::sin(2.5), false, 100, 100, 0},  // at its corner
        {28.99, 1.01, std::cos(-2.2), std::sin(-2.2), true, 100, 100, 0}, // in a corner of the border
        {12.502, 14.5, -1.0, 0.0, false, 100, 100, 0},                    // a bug right at the eye
        {8.2, 9.9, std::cos(-2.0), std::sin(-2.0), false, 100, 100, 0},   // the wasp half behind a pillar
        {-2.0, 13.5, 1.0, 0.0, false, 100, 100, 0},                       // outside the grid
    };
    for (const Pose& pose : poses) expectSameFrame(pose);
}
