/*
 * Checks the base object through a bare subclass, then the pickup built on it. Directions come
 * back at unit length whether set by constructor or setter, while positions are kept as given. The
 * pickup cases cover its stored amounts, its refusal to move and its destruction through a base
 * pointer.
 */
#include "Objects/Object.h"
#include "Objects/Pickup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// The smallest concrete object, to exercise the base class on its own.
class Marker : public Object {
public:
    using Object::Object;
    void Move(double x, double y) override { setPosition(x, y); }
    Object* Clone() const override { return new Marker(*this); }
    const char* typeName() const override { return "marker"; }
};

TEST(ObjectTest, ConstructionStoresPositionAndUnitDirection)
{
    const Marker fromNumbers(1.5, 2.5, 3.0, 4.0, 7, true);
    const Marker fromVectors(Vector2<double>(1.5, 2.5), Vector2<double>(3.0, 4.0), 7, true);
    for (const Marker* object : {&fromNumbers, &fromVectors}) {
        EXPECT_DOUBLE_EQ(object->getPosition().x, 1.5);
        EXPECT_DOUBLE_EQ(object->getPosition().y, 2.5);
        // The length of (3, 4) is 5, so the parts become 3/5 and 4/5.
        EXPECT_DOUBLE_EQ(object->getDirection().x, 0.6);
        EXPECT_DOUBLE_EQ(object->getDirection().y, 0.8);
        EXPECT_EQ(object->getTexture(), 7);
        EXPECT_TRUE(object->rotates());
    }
}

TEST(ObjectTest, SettersNormaliseDirectionsButNotPositions)
{
    Marker object(0, 0, 1, 0, 0, false);
    object.setDirection(0, -2);
    EXPECT_DOUBLE_EQ(object.getDirection().x, 0.0);
    EXPECT_DOUBLE_EQ(object.getDirection().y, -1.0);
    object.setPosition(-40.0, 1e6);
    EXPECT_DOUBLE_EQ(object.getPosition().x, -40.0);
    EXPECT_DOUBLE_EQ(object.getPosition().y, 1e6);
    // Compared as floats, which near 1e12 lie 65536 apart, so the 1600 from x is rounded away.
    EXPECT_FLOAT_EQ(object.getPosition().getSqrMagnitude(), static_cast<float>(1600.0 + 1e12));

    // A zero direction has no length to divide by: 0/0 gives NaN, which equals nothing, hence
    // isnan.
    Marker still(1, 1, 0, 0, 0, true);
    EXPECT_TRUE(std::isnan(still.getDirection().x));
}

TEST(PickupTest, HoldsItsAmountsAndNeverMoves)
{
    Pickup pickup(3.5, 4.5, 50, 5, 0);
    EXPECT_EQ(pickup.getTexture(), 50);
    EXPECT_EQ(pickup.getHealAmount(), 5);
    EXPECT_EQ(pickup.getArmAmount(), 0);
    EXPECT_TRUE(pickup.rotates());
    pickup.Move(5, 5);
    EXPECT_DOUBLE_EQ(pickup.getPosition().x, 3.5);
    EXPECT_DOUBLE_EQ(pickup.getPosition().y, 4.5);
}

TEST(PickupTest, DeletingThroughTheBaseDestroysTheWholeObject)
{
    // Static because a local struct's methods cannot use the enclosing function's automatic
    // variables.
    static int destroyed = 0;
    struct CountedPickup : Pickup {
        using Pickup::Pickup;
        ~CountedPickup() override { ++destroyed; }
    };
    std::unique_ptr<Object> object(new CountedPickup(1, 1, 49, 5, 0));
    object.reset();
    EXPECT_EQ(destroyed, 1);
}
