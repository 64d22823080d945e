/*
 * Pins down when a vector's stored squared length agrees with its coordinates. Construction,
 * copying, arithmetic and normalizing leave it fresh, while the setters leave it stale until
 * updateMagnitude is called. Code that sets a coordinate must therefore refresh before asking for
 * a magnitude, though distanceTo needs no refresh.
 */
#include "HelperClasses/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Vector2Test, CacheIsFreshAfterConstructionAndStaleAfterSettersUntilRefreshed)
{
    Vector2<double> v(3, 4);
    EXPECT_FLOAT_EQ(v.getSqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.getMagnitude(), 5.0f);

    v.setX(0);
    EXPECT_FLOAT_EQ(v.getSqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.getMagnitude(), 5.0f);

    v.updateMagnitude();
    EXPECT_FLOAT_EQ(v.getSqrMagnitude(), 16.0f);
    EXPECT_FLOAT_EQ(v.getMagnitude(), 4.0f);
}

TEST(Vector2Test, CopyRecomputesTheCacheInsteadOfCopyingIt)
{
    Vector2<double> stale(3, 4);
    stale.setX(6);
    stale.setY(8);
    // A copied cache would still say 25 from (3, 4); recomputing gives 36 + 64 = 100.
    const Vector2<double> copy(stale);
    EXPECT_FLOAT_EQ(copy.getSqrMagnitude(), 100.0f);
}

// Whole numbers as large as a save file may give (a gun's screen place) square beyond int without going wrong.
TEST(Vector2Test, TheSquaredLengthOfLargeWholeNumbersIsTheirSquaresSum)
{
    // Each square is 2.25e18, far past a 32-bit int, and their sum 4.5e18 still fits a signed
    // 64-bit integer.
    const Vector2<int> v(1500000000, -1500000000);
    EXPECT_FLOAT_EQ(v.getSqrMagnitude(), 4.5e18f);
}

TEST(Vector2Test, NormalizeGivesAUnitVectorAndZeroGivesNaN)
{
    Vector2<double> v(3, 4);
    v.normalize();
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.y, 0.8);
    EXPECT_NEAR(v.getSqrMagnitude(), 1.0f, 1e-6f);

    Vector2<double> zero(0, 0);
    // Zero length is not guarded against: the coordinates become NaN, so callers that may hold a
    // zero vector must check first.
    zero.normalize();
    EXPECT_TRUE(std::isnan(zero.x));
    EXPECT_TRUE(std::isnan(zero.y));
}

TEST(Vector2Test, DistanceUsesTheCoordinatesNotTheCaches)
{
    Vector2<double> a(100, 100);
    a.setX(1);
    a.setY(1);
    // From (1, 1) to (4, 5) is 3 across and 4 down, hence 5; the cache of a still belongs to (100,
    // 100).
    EXPECT_FLOAT_EQ(a.distanceTo(Vector2<double>(4, 5)), 5.0f);
}

TEST(Vector2Test, OperatorsBuildFreshVectors)
{
    const Vector2<double> a(1, 2), b(3, 5);
    const Vector2<double> sum = a + b, difference = b - a, scaled = 2.0 * b;
    EXPECT_DOUBLE_EQ(sum.x, 4);
    EXPECT_DOUBLE_EQ(sum.y, 7);
    // 16 + 49 = 65: the result's cache comes from its own coordinates, not from adding 5 and 34.
    EXPECT_FLOAT_EQ(sum.getSqrMagnitude(), 65.0f);
    EXPECT_DOUBLE_EQ(difference.x, 2);
    EXPECT_DOUBLE_EQ(difference.y, 3);
    EXPECT_DOUBLE_EQ(scaled.x, 6);
    EXPECT_DOUBLE_EQ(scaled.y, 10);
    EXPECT_FLOAT_EQ(scaled.getSqrMagnitude(), 136.0f);
}

TEST(Vector2Test, IntVectorCachesItsSquaredLength)
{
    const Vector2<int> v(3, 4);
    EXPECT_FLOAT_EQ(v.getSqrMagnitude(), 25.0f);
    EXPECT_EQ(v.getX(), 3);
    EXPECT_EQ(v.getY(), 4);
}
