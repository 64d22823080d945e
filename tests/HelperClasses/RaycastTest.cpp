/*
 * Checks the walk of a ray through the map's grid, cell by cell, until it meets a wall or leaves
 * the grid, along with the sign and distance helpers. The tests build a map with TestGrid, cast a
 * ray and compare the returned cell with the step, hit and side values that Raycast writes through
 * its reference parameters.
 */
#include "HelperClasses/Raycast.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

struct RayCase {
    Vector2<double> pos, dir;
    int hitX, hitY, side;
    double stepX, stepY;
};

class RaycastTest : public ::testing::Test {
protected:
    // Raycast takes no step when the hit is already set, so it must be cleared before each cast.
    // Side -1 differs from both results, 0 for a border crossed along x and 1 along y.
    Vector2<int> cast(Vector2<double> pos, Vector2<double> dir)
    {
        mHit = 0;
        mSide = -1;
        return Raycast(mMap, pos, dir, mStep, mHit, mSide);
    }

    mapTile mMap[kMapSize][kMapSize];
    Vector2<double> mStep{0, 0};
    int mHit = 0;
    int mSide = -1;
};

TEST_F(RaycastTest, StopsAtTheFirstPositiveWallWithSideAndSteps)
{
    TestGrid().ring(1).wall(3, 1, 5).wall(5, 5, 2).build(mMap);
    // In the last case the ray meets the y border after 0.5 / 1 = 0.5 and the x border only after
    // 0.5 / 0.3 = 1.67, so it enters cell (1, 0) with side 1. A zero component gives step 1.
    const RayCase cases[] = {
        {{1.5, 1.5}, {1, 0}, 3, 1, 0, 1, 1},       {{1.5, 1.5}, {0, -1}, 1, 0, 1, 1, -1},
        {{5.5, 1.5}, {0, 1}, 5, 5, 1, 1, 1},       {{7.5, 5.5}, {-1, 0}, 5, 5, 0, -1, 1},
        {{1.5, 1.5}, {-0.3, -1}, 1, 0, 1, -1, -1},
    };
    for (const RayCase& c : cases) {
        const Vector2<int> cell = cast(c.pos, c.dir);
        EXPECT_EQ(mHit, 1);
        EXPECT_EQ(cell.x, c.hitX) << c.dir.x << "," << c.dir.y;
        EXPECT_EQ(cell.y, c.hitY) << c.dir.x << "," << c.dir.y;
        EXPECT_EQ(mSide, c.side) << c.dir.x << "," << c.dir.y;
        EXPECT_EQ(mStep.x, c.stepX);
        EXPECT_EQ(mStep.y, c.stepY);
    }
}

TEST_F(RaycastTest, TiesStepAlongYFirst)
{
    // From the middle of cell (3, 3) both borders are equally far; going along y first meets the
    // wall at (3, 4).
    TestGrid().ring(1).wall(3, 4, 1).build(mMap);
    cast({3.5, 3.5}, {1, 1});
    EXPECT_EQ(mSide, 1);
}

TEST_F(RaycastTest, NegativeWallsLetRaysThroughAndTheStartCellIsNeverTested)
{
    TestGrid().ring(1).wall(2, 1, -3).wall(4, 1, 6).wall(10, 10, 2).build(mMap);
    Vector2<int> cell = cast({1.5, 1.5}, {1, 0});
    EXPECT_EQ(cell.x, 4);

    cell = cast({10.5, 10.5}, {1, 0}); // starts inside a wall cell
    EXPECT_EQ(mHit, 1);
    EXPECT_EQ(cell.x, kMapSize - 1);
    EXPECT_EQ(cell.y, 10);
}

TEST_F(RaycastTest, AHitAlreadySetTakesNoStep)
{
    TestGrid().ring(1).build(mMap);
    mHit = 1;
    mSide = 7;
    // Called directly, since cast() would clear the hit and the side set above.
    const Vector2<int> cell = Raycast(mMap, {4.5, 6.5}, {1, 0}, mStep, mHit, mSide);
    EXPECT_EQ(cell.x, 4);
    EXPECT_EQ(cell.y, 6);
    EXPECT_EQ(mSide, 7);
}

TEST_F(RaycastTest, AnOpenBorderOrAStartOutsideTheGridReportsNoHit)
{
    TestGrid().build(mMap); // no ring at all
    cast({1.5, 1.5}, {1, 0.2});
    EXPECT_EQ(mHit, 0);
    cast({-3.0, 4.0}, {1, 0});
    EXPECT_EQ(mHit, 0);
    // Far beyond the range of int, where converting to a cell number is undefined in C++.
    cast({1e300, 4.0}, {1, 0});
    EXPECT_EQ(mHit, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    cast({4.5, 4.5}, {nan, nan}); // walks along y to the open edge
    EXPECT_EQ(mHit, 0);
}

TEST_F(RaycastTest, AZeroDirectionWalksTowardsIncreasingY)
{
    // Both steps are 1 for a zero direction and the tie goes to y, so x stays at 4 down to the
    // ring.
    TestGrid().ring(1).build(mMap);
    const Vector2<int> cell = cast({4.5, 4.5}, {0, 0});
    EXPECT_EQ(mHit, 1);
    EXPECT_EQ(cell.x, 4);
    EXPECT_EQ(cell.y, kMapSize - 1);
}

TEST(SignTest, SgnOfEachKindOfValue)
{
    struct Case {
        double value;
        int sign;
    };
    // NaN compares false with everything and so has no sign; 1e-300 shows that there is no
    // tolerance around zero.
    const Case cases[] = {{2.5, 1},   {-0.1, -1}, {0.0, 0}, {-0.0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
                          {1e-300, 1}};
    for (const Case& c : cases) EXPECT_EQ(sgn(c.value), c.sign) << c.value;
}

TEST(SqrDistTest, SqrDistIsTheSquaredDistanceToTheWholeLine)
{
    // The direction's length does not scale the result: the cross product is 2 * 3 = 6, and 36 / 4
    // = 9.
    EXPECT_DOUBLE_EQ(SqrDistFromPointToRay({0, 0}, {2, 0}, {5, 3}), 9.0);
    EXPECT_DOUBLE_EQ(SqrDistFromPointToRay({0, 0}, {2, 0}, {5, -3}), 9.0);
    EXPECT_DOUBLE_EQ(SqrDistFromPointToRay({0, 0}, {1, 1}, {2, 0}), 2.0);
}
