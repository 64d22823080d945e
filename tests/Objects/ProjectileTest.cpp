#include "Objects/Projectile.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Projectile, StartsWhereItIsFiredAndStepsAlongItsNormalisedDirection)
{
    Projectile shot(Vector2<double>(1.5, 1.5), Vector2<double>(3, 4), 0.5, 7, 46);
    EXPECT_DOUBLE_EQ(shot.getDirection().x, 0.6);
    EXPECT_DOUBLE_EQ(shot.getDirection().y, 0.8);
    EXPECT_EQ(shot.getDamage(), 7);
    EXPECT_EQ(shot.getSpeed(), 0.5);
    EXPECT_EQ(shot.getTexture(), 46);
    EXPECT_FALSE(shot.rotates());
    EXPECT_FALSE(shot.HasHit()) << "a new shot has not moved";

    shot.Move(shot.getDirection());
    EXPECT_DOUBLE_EQ(shot.getPosition().x, 1.8);
    EXPECT_DOUBLE_EQ(shot.getPosition().y, 1.9);

    const Projectile byNumbers(1.5, 1.5, 3, 4, 0.5, 7, 46);
    EXPECT_DOUBLE_EQ(byNumbers.getDirection().x, 0.6);
    EXPECT_EQ(byNumbers.getPosition().x, 1.5);
}

TEST(Projectile, MoveTurnsToANewDirectionBeforeStepping)
{
    struct TurnCase {
        double x, y;       // the direction passed to Move
        double dirX, dirY; // the shot's direction afterwards
    };
    const TurnCase cases[] = {{0, 2, 0, 1}, {2, 0, 1, 0}, {1, 0, 1, 0}, {-3, 0, -1, 0}};
    for (const TurnCase& c : cases) {
        Projectile shot(5.0, 5.0, 1, 0, 0.25, 1, 46);
        shot.Move(c.x, c.y);
        EXPECT_DOUBLE_EQ(shot.getDirection().x, c.dirX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(shot.getDirection().y, c.dirY) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(shot.getPosition().x, 5.0 + 0.25 * c.dirX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(shot.getPosition().y, 5.0 + 0.25 * c.dirY) << c.x << "," << c.y;
    }
}

TEST(Projectile, AZeroAimLeavesTheShotNowhere)
{
    Projectile shot(Vector2<double>(4.5, 4.5), Vector2<double>(0, 0), 1.0 / 3.0, 1, 46);
    shot.Move(shot.getDirection()); // NaN differs from NaN: the shot renormalises, still NaN, and moves there
    EXPECT_TRUE(std::isnan(shot.getPosition().x));
    EXPECT_FALSE(shot.HasHit());
}

TEST(Projectile, HasHitWhenTheLastStepCrossedBothLinesThroughTheCellsCorner)
{
    struct HitCase {
        double stepX, stepY;
        int cellX, cellY;
        double fromX, fromY; // where the step starts
        double toX, toY;     // where it ends
        bool hit;
    };
    const HitCase cases[] = {
        {1, 1, 3, 4, 2.9, 3.9, 3.1, 4.1, true},
        {1, 1, 3, 4, 2.9, 3.5, 3.1, 3.9, false}, // y not crossed
        {1, 1, 3, 4, 3.0, 3.9, 3.2, 4.1, false}, // starting on the line is no crossing
        {1, 1, 3, 4, 2.9, 3.9, 3.0, 4.1, false}, // nor is ending on it
        {-1, 1, 3, 4, 3.2, 3.9, 2.9, 4.2, true},
        {1, -1, 3, 4, 2.9, 4.1, 3.1, 3.9, true},
        {-1, -1, 3, 4, 3.1, 4.1, 2.9, 3.9, true},
        {1, 1, 3, 4, 3.1, 4.1, 2.9, 3.9, false}, // crossed, but against the direction of travel
        {0, 0, 3, 4, 2.9, 3.9, 3.1, 4.1, false}, // step signs never set
        {1, 0, 3, 4, 2.9, 3.9, 3.1, 4.1, false},
    };
    for (const HitCase& c : cases) {
        Projectile shot(c.fromX, c.fromY, c.toX - c.fromX, c.toY - c.fromY, 0.0, 1, 46);
        shot.setStepDir(Vector2<double>(c.stepX, c.stepY));
        shot.setHitLocation(Vector2<int>(c.cellX, c.cellY));
        // A step of exactly the distance between the two points, however the direction was normalised.
        const double length = std::hypot(c.toX - c.fromX, c.toY - c.fromY);
        shot.setSpeed(length);
        shot.Move(shot.getDirection());
        shot.setPosition(c.toX, c.toY); // exact, free of rounding in the step
        EXPECT_EQ(shot.HasHit(), c.hit) << c.fromX << "," << c.fromY << " -> " << c.toX << "," << c.toY << " step "
                                        << c.stepX << "," << c.stepY;
    }
}
