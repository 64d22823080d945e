// The base of everything that stands in a level: a position and a facing direction in map cells, the texture
// that draws it, and its one virtual operation, Move. Objects of a level live on the heap, owned by the level's
// object list, which deletes them through Object*; the rules tell them apart by checked downcasts. Each is a value
// too, so that a world can be copied, compared and written: it clones itself and lists its fields.
#pragma once

#include "HelperClasses/FieldVisitor.h"
#include "HelperClasses/Vector2.h"

class Object {
public:
    Object(double posX, double posY, double directionX, double directionY, int texture, bool rotates);
    Object(Vector2<double> pos, Vector2<double> dir, int texture, bool rotates);
    virtual ~Object() = default;

    virtual void Move(double x, double y) = 0;
    virtual Object* Clone() const = 0;               // another like it, owning nothing in common with it
    virtual const char* typeName() const = 0;        // its kind of object in a world's text: "pickup", "enemy", ...
    virtual void VisitFields(FieldVisitor& visitor); // every field, its class's after its base's

    Vector2<double> getPosition() const;
    Vector2<double> getDirection() const;
    void setPosition(const double& posX, const double& posY);
    void setPosition(const Vector2<double>& pos);
    void setDirection(const double& dirX, const double& dirY); // stored normalised
    void setDirection(const Vector2<double>& dir);
    int getTexture() const;
    void setTexture(const int& texture);
    bool rotates() const;
    void setRotation(const bool& rotates);

protected:
    Vector2<double> mPosition;
    Vector2<double> mDirection;
    int mTexture; // index into the game's texture table; -1 for the player, who is never drawn
    bool mRotates;
};
