// A shot fired at the player by a bug or the boss. It moves a fixed distance per tick along its direction,
// remembers where it was one step earlier, and can tell whether its last step crossed the corner of the wall
// cell that its straight path was found to hit at launch. The rules decide how it steers and when it ends.
#pragma once

#include "Objects/Object.h"

class Projectile : public Object {
public:
    Projectile(double posX, double posY, double directionX, double directionY, double speed, int damage, int texture);
    Projectile(Vector2<double> pos, Vector2<double> dir, double speed, int damage, int texture);

    void Move(double x, double y) override; // turn to (x, y) if that differs from the direction, then one step
    void Move(Vector2<double> dir);
    Object* Clone() const override;
    const char* typeName() const override;
    void VisitFields(FieldVisitor& visitor) override;
    bool HasHit() const;                         // the last step crossed both grid lines through the hit cell's corner
    Vector2<double> getPreviousPosition() const; // where it stood before its last step
    int getSteps() const;                        // steps taken since it was fired

    int getDamage() const;
    void setDamage(int newDamage);
    double getSpeed() const; // cells per Move; the design names it; nothing in the game calls it
    void setSpeed(double newSpeed);
    void setHitLocation(const Vector2<int>& hit);
    void setStepDir(const Vector2<double>& stepDir);

private:
    int mDamage;
    double mSpeed;
    Vector2<double> mPreviousPosition;
    int mSteps = 0;
    Vector2<double> mStepDir;  // per axis the sign of travel as the ray walk reported it; (0, 0) unset
    Vector2<int> mHitLocation; // the first wall cell on the straight path
};
