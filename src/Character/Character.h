// The base of the living things of a level: health, a speed, sound handles and a death flag, and the three
// operations every living thing answers. Sound handles point into the game's sound table and are not owned; a
// living thing never plays one, it asks for it (TakeSound), and the rules report what it asked for.
#pragma once

#include "Objects/Object.h"
#include "Platform/SoundHandle.h"

class Character : public Object {
public:
    Character(int health, double speed, double posX, double posY, double directionX, double directionY, int texture);
    Character(int health, double speed, Vector2<double> pos, Vector2<double> dir, int texture);

    void Move(double x, double y) override; // (x, y) is the new position, not a step
    virtual void TakeDamage(int damage) = 0;
    virtual void Shoot() = 0;
    virtual void Die() = 0;

    int getHealth() const;
    void setHealth(int health);
    int getMaxHealth() const;
    void setMaxHealth(const int& maxHealth); // also heals to full
    double getSpeed() const;                 // the design names it; nothing in the game calls it
    void setSpeed(double speed);
    void setDamageSound(Mix_Chunk* sound);
    void setDeathSound(Mix_Chunk* sound);
    void setShootSound(Mix_Chunk* sound);
    bool isDead() const;
    void Revive(); // no longer dead: a new level begins with the player alive, whatever ended the last
    // The sound the last thing it did asks for (a cry, a death, a shot), handed over once; null when it asked for
    // none. Nothing here plays it: the rules report it for the game to play.
    Mix_Chunk* TakeSound();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void AskForSound(Mix_Chunk* sound);

    Mix_Chunk* mDamageSound; // played when a hit is survived
    Mix_Chunk* mTauntSound;  // the design names it; nothing sets or reads it: the boss's taunts live in its frames
    Mix_Chunk* mDeathSound;
    Mix_Chunk* mShootSound;
    int mHealth;
    int mMaxHealth; // 0 unless set
    double mSpeed;  // the design names it; no rule reads it, walking speed is a rule of its own
    bool mIsDead;
    Mix_Chunk* mAskedSound = nullptr; // until the rules take it, within the tick that asked
};
