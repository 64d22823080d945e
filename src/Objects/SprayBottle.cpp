/*
 * An object that stays put and carries an amount of ammunition; its Move does nothing, and its own
 * field is listed after the base's.
 */
#include "Objects/SprayBottle.h"

SprayBottle::SprayBottle(double posX, double posY, int texture, int ammo)
    : Object(posX, posY, 0.0, 0.0, texture, true), mAmmoAmount(ammo)
{
}

void SprayBottle::Move(double, double)
{
}

int SprayBottle::getAmmoAmount() const
{
    return mAmmoAmount;
}

// The copy is a new heap object, which the caller has to delete.
Object* SprayBottle::Clone() const
{
    return new SprayBottle(*this);
}

const char* SprayBottle::typeName() const
{
    return "bottle";
}

void SprayBottle::VisitFields(FieldVisitor& visitor)
{
    Object::VisitFields(visitor);
    visitor.Field("ammo", mAmmoAmount);
}
