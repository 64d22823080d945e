/*
 * Runs single ticks on a game and checks the picture taken between them. RememberTick keeps the
 * state before a tick, RunTick moves on from it, and setPictureBlend then says how far between the
 * two viewCamera and drawnPosition stand: 0 is the earlier tick, 1 the latest. Its second argument
 * turns the view further without a tick.
 */
#include "Game/GameFixture.h"

#include <cmath>

// Pictures between two ticks: the camera and the shots stand where the blend puts them; nothing else moves, and
// nothing is blended across a level's first tick, a jump or a shot's first step.
class InterpolationTest : public GameTest {
protected:
    InterpolationTest() { placePlayer(10.5, 10.5, -1, 0); }
    // One tick that walks forward and turns left by turn.
    void walkAndTurn(double turn)
    {
        TickInput input;
        input.held = TickInput::bit(Action::Forward);
        input.turn = turn;
        // Must come before RunTick: remembered afterwards, both ends of the blend would be the
        // same pose.
        game->RememberTick();
        game->RunTick(input);
    }
};

TEST_F(InterpolationTest, TheCameraStandsWhereTheBlendPutsItBetweenTheLastTwoTicks)
{
    game->RememberTick();
    walkAndTurn(0.3);
    // Read before a blend is set, when the view is the latest tick's, so its x can serve as the
    // far end of the cases.
    const Camera latest = game->viewCamera();
    EXPECT_NEAR(latest.pos.x, 10.5 - 4.5 / 60 * std::cos(0.3), 1e-9) << "the tick turns, then walks";

    struct BlendCase {
        double blend;
        double x, angle;
    };
    const BlendCase cases[] = {{0.0, 10.5, 0.0}, {0.5, (10.5 + latest.pos.x) / 2, 0.15}, {1.0, latest.pos.x, 0.3}};
    for (const BlendCase& c : cases) {
        game->setPictureBlend(c.blend, 0.0);
        const Camera view = game->viewCamera();
        EXPECT_NEAR(view.pos.x, c.x, 1e-9) << c.blend;
        // The player starts facing (-1, 0), where atan2 jumps between pi and -pi, so equal
        // headings can differ by 2 pi here; remainder takes that out.
        const double angle = std::atan2(view.dir.y, view.dir.x) - std::atan2(-std::sin(c.angle), -std::cos(c.angle));
        EXPECT_NEAR(std::remainder(angle, 2 * M_PI), 0.0, 1e-9) << c.blend;
        // Blending the plane as a plain vector would shorten it: halfway through a turn of 0.3 it
        // would be 0.66 * cos(0.15), about 0.653.
        EXPECT_NEAR(std::hypot(view.plane.x, view.plane.y), 0.66, 1e-9) << "the plane keeps its width";
        EXPECT_NEAR(view.dir.x * view.plane.x + view.dir.y * view.plane.y, 0.0, 1e-9)
            << "and stays square to the view";
    }

    // A jump (a level's start placed) is shown where it lands.
    game->setPlayerPos(20.5, 20.5);
    // A blended jump would show x near 15.5, halfway from about 10.5 to 20.5.
    game->setPictureBlend(0.5, 0.0);
    EXPECT_EQ(game->viewCamera().pos.x, 20.5);
}

TEST_F(InterpolationTest, AtBlendOneThePictureIsTheLatestTickAndThePointerTurnsTheViewAtOnce)
{
    game->RememberTick();
    walkAndTurn(0.2);
    game->setPictureBlend(1.0, 0.0);
    const Camera view = game->viewCamera();
    const Vector2<double> pairs[][2] = {{view.pos, world.mPlayer.getPosition()},
                                        {view.dir, world.mPlayer.getDirection()},
                                        {view.plane, world.mPlayer.getCameraPlane()}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(pair[0].x, pair[1].x);
        EXPECT_EQ(pair[0].y, pair[1].y);
    }

    game->setPictureBlend(1.0, -0.1);
    const Vector2<double> turnedDir = game->viewCamera().dir;
    const double angle = std::atan2(turnedDir.y, turnedDir.x) - std::atan2(view.dir.y, view.dir.x);
    EXPECT_NEAR(std::remainder(angle, 2 * M_PI), -0.1, 1e-9);
}

TEST_F(InterpolationTest, AShotIsBlendedOnlyOnceItHasTakenTwoSteps)
{
    Projectile* const shot = new Projectile(Vector2<double>(5.5, 10.5), Vector2<double>(1, 0), 0.3, 1, breakpoint);
    world.mObjects.insertAtEnd(shot);
    game->setPictureBlend(0.5, 0.0);
    EXPECT_EQ(game->drawnPosition(*shot).x, 5.5) << "not yet fired";
    shot->Move(Vector2<double>(1, 0));
    EXPECT_EQ(game->drawnPosition(*shot).x, 5.8) << "its first step: shown where it is, never behind the bug";
    shot->Move(Vector2<double>(1, 0));
    // The last two steps stand at 5.8 and 6.1, so half a blend gives 5.95.
    EXPECT_NEAR(game->drawnPosition(*shot).x, 5.95, 1e-9);
    Enemy* const bug = addEnemy(eSpider, 3.5, 3.5);
    EXPECT_EQ(game->drawnPosition(*bug).x, bug->getPosition().x) << "bugs stand still";
    game->setPictureBlend(1.0, 0.0);
    EXPECT_NEAR(game->drawnPosition(*shot).x, 6.1, 1e-9);
}
