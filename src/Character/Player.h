// The character the user steers: besides health it carries the raycaster's camera plane, ammunition and the
// guns in hand, turns, and picks a spoken quip to go with a shot. It is a member of the world, never in the list.
#pragma once

#include "Character/Character.h"
#include "HelperClasses/Random.h"
#include "Objects/Gun.h"

#include <vector>

class Player : public Character {
public:
    Player();
    Player(int health, int armor, int battery, double speed, double posX, double posY, double dirX, double dirY,
           double cameraX, double cameraY);
    Player(int health, int armor, int battery, double speed, Vector2<double> pos, Vector2<double> dir,
           Vector2<double> camera);

    void TakeDamage(int damage) override; // health never stays below 0; 0 kills
    void Shoot() override;                // asks for the shot sound; the gun's shot
    void Die() override;
    Object* Clone() const override;
    const char* typeName() const override;
    void VisitFields(FieldVisitor& visitor) override;

    void Rotate(double rotSpeed); // turns direction and camera plane together, counter-clockwise
    // A quip from sounds drawn from the level's generator, or null; plays nothing.
    Mix_Chunk* PlayQuip(const std::vector<Mix_Chunk*>& sounds, Random& random);

    Vector2<double> getCameraPlane() const;
    void setCameraPlane(const double& camX, const double& camY);
    void setCameraPlane(const Vector2<double>& cam);
    int getHealth() const;
    void setHealth(const int& health);
    int getArmor() const; // the design names it; nothing in the game calls it
    void setArmor(const int& armor);
    int getBattery() const; // the design names it; nothing in the game calls it
    void setBattery(const int& battery);
    int getAmmo() const;
    void setAmmo(const int& ammo);
    Gun& getCurrentGun(); // throws std::out_of_range when no gun was added
    const Gun& getCurrentGun() const;
    bool hasGun() const;
    void AddGun(int screenX, int screenY, int damage, int shotDelay, int defaultTexture);
    void AddGun(Vector2<int> screenPos, int damage, int shotDelay, int defaultTexture);

private:
    Vector2<double> mCameraPlane;
    int mArmor;   // read by no rule: damage ignores it
    int mBattery; // read by no rule
    int mCurrentGun;
    int mAmmo;
    std::vector<Gun> mGuns;
};
