// A bottle of spray lying on the floor: it never moves, and refills the can of the player who walks over it
// while the can has room. A level does not wait for its bottles to be taken.
#pragma once

#include "Objects/Object.h"

class SprayBottle : public Object {
public:
    SprayBottle(double posX, double posY, int texture, int ammo);

    void Move(double x, double y) override; // a bottle stays where it lies
    Object* Clone() const override;
    const char* typeName() const override;
    void VisitFields(FieldVisitor& visitor) override;

    int getAmmoAmount() const;

private:
    int mAmmoAmount;
};
