/*
 * Keeps the position, direction, texture and rotation flag that the kinds of object share. Both
 * constructors and the vector setters end in the setters that take two numbers, so a direction
 * given through any of them is normalised in one place.
 */
#include "Objects/Object.h"

Object::Object(double posX, double posY, double directionX, double directionY, int texture, bool rotates)
    : mPosition(0.0, 0.0), mDirection(0.0, 0.0), mTexture(0), mRotates(false)
{
    setPosition(posX, posY);
    setDirection(directionX, directionY);
    setRotation(rotates);
    setTexture(texture);
}

Object::Object(Vector2<double> pos, Vector2<double> dir, int texture, bool rotates)
    : mPosition(0.0, 0.0), mDirection(0.0, 0.0), mTexture(0), mRotates(false)
{
    setPosition(pos);
    setDirection(dir);
    setRotation(rotates);
    setTexture(texture);
}

Vector2<double> Object::getPosition() const
{
    return mPosition;
}

Vector2<double> Object::getDirection() const
{
    return mDirection;
}

void Object::setPosition(const double& posX, const double& posY)
{
    mPosition.setX(posX);
    mPosition.setY(posY);
}

void Object::setPosition(const Vector2<double>& pos)
{
    setPosition(pos.x, pos.y);
}

void Object::setDirection(const double& dirX, const double& dirY)
{
    mDirection.setX(dirX);
    mDirection.setY(dirY);
    // Only the heading survives, not the length: (3, 4) is kept as (0.6, 0.8). A projectile's step
    // relies on this, as it multiplies the direction by its speed.
    mDirection.normalize();
}

void Object::setDirection(const Vector2<double>& dir)
{
    setDirection(dir.x, dir.y);
}

// The visitor gets the fields themselves, so a direction it writes does not pass through
// setDirection.
void Object::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("pos", mPosition);
    visitor.Field("dir", mDirection);
    visitor.Field("texture", mTexture);
    visitor.Field("rotates", mRotates);
}

int Object::getTexture() const
{
    return mTexture;
}

void Object::setTexture(const int& texture)
{
    mTexture = texture;
}

bool Object::rotates() const
{
    return mRotates;
}

void Object::setRotation(const bool& rotates)
{
    mRotates = rotates;
}
