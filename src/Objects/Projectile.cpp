/*
 * Moves a shot step by step and tells when a step passes the corner of its hit cell. Move keeps
 * the position before the step, and HasHit compares it with the new one, using the cell and the
 * signs of travel set through setHitLocation and setStepDir.
 */
#include "Objects/Projectile.h"

Projectile::Projectile(double posX, double posY, double directionX, double directionY, double speed, int damage,
                       int texture)
    : Object(posX, posY, directionX, directionY, texture, false), mDamage(damage), mSpeed(speed),
      mPreviousPosition(posX, posY), mStepDir(0.0, 0.0), mHitLocation(0, 0)
{
}

Projectile::Projectile(Vector2<double> pos, Vector2<double> dir, double speed, int damage, int texture)
    : Object(pos, dir, texture, false), mDamage(damage), mSpeed(speed), mPreviousPosition(pos), mStepDir(0.0, 0.0),
      mHitLocation(0, 0)
{
}

void Projectile::Move(double x, double y)
{
    // Written as a negated equality so that a NaN on either side counts as a change.
    if (!(x == mDirection.x && y == mDirection.y)) setDirection(x, y);
    // Saved before the position changes; afterwards both would be equal and HasHit could never be
    // true.
    mPreviousPosition = mPosition;
    // The direction has length 1, so speed alone sets the step: 0.25 along (1, 0) takes (2, 3.5)
    // to (2.25, 3.5).
    setPosition(mPosition + mSpeed * mDirection);
    ++mSteps;
}

Object* Projectile::Clone() const
{
    return new Projectile(*this);
}

const char* Projectile::typeName() const
{
    return "shot";
}

void Projectile::VisitFields(FieldVisitor& visitor)
{
    Object::VisitFields(visitor);
    visitor.Field("damage", mDamage);
    visitor.Field("speed", mSpeed);
    visitor.Field("before", mPreviousPosition);
    visitor.Field("steps", mSteps);
    visitor.Field("stepDir", mStepDir);
    visitor.Field("hitCell", mHitLocation);
}

Vector2<double> Projectile::getPreviousPosition() const
{
    return mPreviousPosition;
}

int Projectile::getSteps() const
{
    return mSteps;
}

void Projectile::Move(Vector2<double> dir)
{
    Move(dir.x, dir.y);
}

// Whether the step from p to q crossed the line at h in the direction of travel s.
static bool crossed(double s, double h, double p, double q)
{
    // With s = 1 and h = 5, a step from 4.9 to 5.1 crosses; one that starts or ends exactly on 5
    // does not, nor does any step when s is 0.
    return (s > 0 && p < h && h < q) || (s < 0 && q < h && h < p);
}

// Both lines must be crossed in the same step, and while mStepDir is still (0, 0) the answer is
// false.
bool Projectile::HasHit() const
{
    return crossed(mStepDir.x, mHitLocation.x, mPreviousPosition.x, mPosition.x) &&
           crossed(mStepDir.y, mHitLocation.y, mPreviousPosition.y, mPosition.y);
}

int Projectile::getDamage() const
{
    return mDamage;
}

void Projectile::setDamage(int newDamage)
{
    mDamage = newDamage;
}

double Projectile::getSpeed() const
{
    return mSpeed;
}

void Projectile::setSpeed(double newSpeed)
{
    mSpeed = newSpeed;
}

void Projectile::setHitLocation(const Vector2<int>& hit)
{
    mHitLocation = hit;
}

void Projectile::setStepDir(const Vector2<double>& stepDir)
{
    mStepDir = stepDir;
}
