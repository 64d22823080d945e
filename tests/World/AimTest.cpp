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
