// A health item lying on the floor: it never moves, and heals the player who walks over it.
#pragma once

#include "Objects/Object.h"

class Pickup : public Object {
public:
    Pickup(double posX, double posY, int texture, int heal, int arm);

    void Move(double x, double y) override; // a pickup stays where it lies
    Object* Clone() const override;
    const char* typeName() const override;
    void VisitFields(FieldVisitor& visitor) override;

    int getHealAmount() const;
    // The design names these three; nothing in the game calls them.
    void setHealAmount(const int& heal);
    int getArmAmount() const;
    void setArmAmount(const int& arm);

private:
    int mHealAmount;
    int mArmAmount; // carried, but the pickup rule gives only health
};
