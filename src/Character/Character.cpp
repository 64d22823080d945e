/*
 * Keeps the state that living things share and leaves its meaning to derived classes. Health and
 * the death flag are independent here: Boss, for one, reaches zero health well before it sets the
 * flag. Sound requests pass through a single slot, filled by AskForSound and emptied by TakeSound.
 */
#include "Character/Character.h"

Character::Character(int health, double speed, double posX, double posY, double directionX, double directionY,
                     int texture)
    : Object(posX, posY, directionX, directionY, texture, true), mDamageSound(nullptr), mTauntSound(nullptr),
      mDeathSound(nullptr), mShootSound(nullptr), mHealth(health), mMaxHealth(0), mSpeed(speed), mIsDead(false)
{
}

Character::Character(int health, double speed, Vector2<double> pos, Vector2<double> dir, int texture)
    : Object(pos, dir, texture, true), mDamageSound(nullptr), mTauntSound(nullptr), mDeathSound(nullptr),
      mShootSound(nullptr), mHealth(health), mMaxHealth(0), mSpeed(speed), mIsDead(false)
{
}

void Character::Move(double x, double y)
{
    setPosition(x, y);
}

int Character::getHealth() const
{
    return mHealth;
}

void Character::setHealth(int health)
{
    // Stored unclamped: it may exceed mMaxHealth, and zero does not set mIsDead.
    mHealth = health;
}

int Character::getMaxHealth() const
{
    return mMaxHealth;
}

void Character::setMaxHealth(const int& maxHealth)
{
    mMaxHealth = maxHealth;
    mHealth = maxHealth;
}

double Character::getSpeed() const
{
    return mSpeed;
}

void Character::setSpeed(double speed)
{
    mSpeed = speed;
}

void Character::setDamageSound(Mix_Chunk* sound)
{
    mDamageSound = sound;
}

void Character::setDeathSound(Mix_Chunk* sound)
{
    mDeathSound = sound;
}

void Character::setShootSound(Mix_Chunk* sound)
{
    mShootSound = sound;
}

bool Character::isDead() const
{
    return mIsDead;
}

void Character::Revive()
{
    // Health is left as it was, so a caller reviving at zero must restore it separately.
    mIsDead = false;
}

Mix_Chunk* Character::TakeSound()
{
    Mix_Chunk* const sound = mAskedSound;
    // Emptied on reading, so one request cannot be reported twice.
    mAskedSound = nullptr;
    return sound;
}

void Character::AskForSound(Mix_Chunk* sound)
{
    // The latest request wins: a second before TakeSound replaces the first, and a null one
    // cancels it.
    mAskedSound = sound;
}

void Character::VisitFields(FieldVisitor& visitor)
{
    Object::VisitFields(visitor);
    visitor.Field("hurtSound", mDamageSound);
    visitor.Field("tauntSound", mTauntSound);
    visitor.Field("deathSound", mDeathSound);
    visitor.Field("shotSound", mShootSound);
    // A request still waiting is part of the visited state.
    visitor.Field("asked", mAskedSound);
    visitor.Field("health", mHealth);
    visitor.Field("maxHealth", mMaxHealth);
    visitor.Field("speed", mSpeed);
    visitor.Field("dead", mIsDead);
}
