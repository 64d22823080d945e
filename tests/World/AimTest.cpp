#include "Game/GameFixture.h"

#include <vector>

// The rules' aim from (10.5, 15.5) looking along -x in a walled hall: an enemy at (x, 15.5) stands centred on
// the crosshair column at depth 10.5 - x, 600 / depth pixels wide in the design's picture.
class AimTest : public GameTest {
protected:
    AimTest() { placePlayer(10.5, 15.5, -1, 0); }
};

// Walls that hide part of a sprite are the shooting tests' cases; every pose of the reference-frame tests is
// checked against the picture's own record there.
TEST_F(AimTest, MarksTheEnemiesTheDesignsPictureShowsOverTheCrosshair)
{
    struct AimCase {
        double x, y;
        int wallX, wallY; // a wall cell, or 0, 0 for none
        int texture;
        bool under;
        const char* what;
    };
    const AimCase cases[] = {
        {6.5, 15.5, 0, 0, cock, true, "straight ahead, spanning the crosshair column"},
        {6.5, 16.5, 0, 0, cock, false, "to the right: its first column is 476"},
        {6.5, 15.5, 8, 15, cock, false, "behind a wall on the crosshair's ray"},
        {9.1, 15.5, 8, 15, cock, true, "in front of that wall"},
        {12.5, 15.5, 0, 0, cock, false, "behind the player"},
        {10.5, 15.5, 0, 0, cock, false, "at the player's own spot"},
        {6.5, 28.5, 0, 0, cock, false, "far off to the right, outside the view"},
        {6.5, 15.5, 0, 0, -1, true, "without a picture: the spray does not depend on the art"},
    };
    for (const AimCase& c : cases) {
        TestGrid grid;
        grid.ring(1);
        if (c.wallX != 0) grid.wall(c.wallX, c.wallY, 1);
        grid.build(world.mMap);
        Enemy* const enemy = addEnemy(eSpider, c.x, c.y);
        enemy->setTexture(c.texture);
        enemy->setUnderCrosshair(!c.under);
        game->UpdateAim();
        EXPECT_EQ(enemy->isUnderCrosshair(), c.under) << c.what;
        world.mObjects.clear();
        world.mNumEnemies = 0;
    }
}

// The aim is taken as the frame's rules begin, from where the camera stood when the frame's picture was drawn:
// the spray in the frame that turns the player away still hits what he saw under the crosshair.
TEST_F(AimTest, TheRulesAimBeforeTheyTurnAndSprayWhatWasUnderTheCrosshair)
{
    Enemy* const spider = addEnemy(eSpider, 6.5, 15.5);
    TickInput sprayAndTurn;
    sprayAndTurn.held = TickInput::bit(Action::Spray);
    sprayAndTurn.turn = 0.25; // a quick flick of the mouse: the spider goes some 150 columns off the crosshair
    game->RunTick(sprayAndTurn);
    EXPECT_EQ(spider->getHealth(), 8) << "hit as the frame's picture showed it";
    game->UpdateAim();
    EXPECT_FALSE(spider->isUnderCrosshair()) << "the next frame's aim sees it turned away";
}

// The aim assist from the same place: a bug at depth 4 (x = 6.5) is 150 columns wide, and each 0.0066 cells to the
// side moves it one column; its nearest column stands so many columns ("gap") from the crosshair's. Light reaches
// 24 columns, strong 64; a bug under the crosshair is sprayed alone, and of the bugs beside it the nearest.
TEST_F(AimTest, TheAimAssistSpraysTheBugNearestTheCrosshairWithinItsReachAndInSight)
{
    struct Bug {
        double x, y;
        bool off, light, strong; // under the crosshair without the assist, and with each
    };
    struct AssistCase {
        const char* what;
        double playerY;
        int wallX, wallY; // a wall cell, or 0, 0
        std::vector<Bug> bugs;
    };
    const AssistCase cases[] = {
        {"20 columns to the right", 15.5, 0, 0, {{6.5, 16.127, false, true, true}}},
        {"30 columns to the right", 15.5, 0, 0, {{6.5, 16.193, false, false, true}}},
        {"60 columns to the left", 15.5, 0, 0, {{6.5, 14.609, false, false, true}}},
        {"70 columns to the right", 15.5, 0, 0, {{6.5, 16.457, false, false, false}}},
        {"the nearer of two, whichever side",
         15.5,
         0,
         0,
         {{6.5, 16.259, false, false, false}, {6.5, 14.939, false, true, true}}},
        {"one under the crosshair is sprayed alone",
         15.5,
         0,
         0,
         {{6.5, 15.5, true, true, true}, {6.5, 14.939, false, false, false}}},
        {"a wall before its nearest column, none before the crosshair's",
         15.95,
         8,
         16,
         {{6.5, 16.577, false, false, false}}},
        {"behind the player", 15.5, 0, 0, {{12.5, 15.6, false, false, false}}},
    };
    for (const AimAssist assist : {AimAssist::Off, AimAssist::Light, AimAssist::Strong}) {
        for (const AssistCase& c : cases) {
            TestGrid grid;
            grid.ring(1);
            if (c.wallX != 0) grid.wall(c.wallX, c.wallY, 1);
            grid.build(world.mMap);
            placePlayer(10.5, c.playerY, -1, 0);
            world.mAimAssist = assist;
            std::vector<Enemy*> bugs;
            for (const Bug& bug : c.bugs) bugs.push_back(addEnemy(eSpider, bug.x, bug.y));
            game->UpdateAim();
            for (size_t i = 0; i < c.bugs.size(); ++i) {
                const Bug& bug = c.bugs[i];
                const bool under = assist == AimAssist::Light    ? bug.light
                                   : assist == AimAssist::Strong ? bug.strong
                                                                 : bug.off;
                EXPECT_EQ(bugs[i]->isUnderCrosshair(), under)
                    << c.what << ", bug " << i << ", assist " << static_cast<int>(assist);
            }
            world.mObjects.clear();
            world.mNumEnemies = 0;
        }
    }
}

// The assist works on the design's picture: a wide view at the screen's pixels with another field of view changes
// the picture, not what is sprayed.
TEST_F(AimTest, TheAimAssistIsTheSameAtAnyViewSetting)
{
    Settings settings;
    settings.aimAssist = AimAssist::Light;
    settings.view.aspect = ViewAspect::Screen;
    settings.view.fieldOfView = 110;
    settings.view.nativeResolution = true;
    game->UseSettings(settings);
    game->renderer().SetPictureSize(3840, 1080);
    Enemy* const spider = addEnemy(eSpider, 6.5, 16.127);
    game->UpdateAim();
    EXPECT_TRUE(spider->isUnderCrosshair());
    spider->setPosition(6.5, 16.193);
    game->UpdateAim();
    EXPECT_FALSE(spider->isUnderCrosshair());
}
