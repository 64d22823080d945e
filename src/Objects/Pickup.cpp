/*
 * An object that stays put and carries an amount of health and one of armour; it gives the base no
 * direction, and its Move does nothing.
 */
#include "Objects/Pickup.h"

Pickup::Pickup(double posX, double posY, int texture, int heal, int arm)
    : Object(posX, posY, 0.0, 0.0, texture, true), mHealAmount(heal), mArmAmount(arm)
{
}

void Pickup::Move(double, double)
{
}

int Pickup::getHealAmount() const
{
    return mHealAmount;
}

void Pickup::setHealAmount(const int& heal)
{
    mHealAmount = heal;
}

int Pickup::getArmAmount() const
{
    return mArmAmount;
}

void Pickup::setArmAmount(const int& arm)
{
    mArmAmount = arm;
}

Object* Pickup::Clone() const
{
    return new Pickup(*this);
}

const char* Pickup::typeName() const
{
    return "pickup";
}

// The base's fields go first, so their order is the same for each kind of object.
void Pickup::VisitFields(FieldVisitor& visitor)
{
    Object::VisitFields(visitor);
    visitor.Field("heal", mHealAmount);
    visitor.Field("armour", mArmAmount);
}
