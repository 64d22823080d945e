/*
 * Keeps the player's health, guns and view, and draws the quip that may go with a shot. Shoot and
 * both getCurrentGun methods work on the gun at mCurrentGun, which starts at 0, so the first gun
 * added is the one in hand; before that hasGun is false. Direction and camera plane are turned
 * together by Rotate, while setCameraPlane changes the plane alone.
 */
#include "Character/Player.h"

#include "HelperClasses/Assets.h"

#include <cmath>

// A player carries a gun or two; a list longer than this in a world's text is no player of the game's.
static constexpr size_t kMostGuns = 16;
// A shot carries a quip when a roll of 1..kQuipDie lands on one of the quips; otherwise it is silent.
static constexpr int kQuipDie = 30;
// The order ties each quip to a roll: 1 gives Absent, 7 gives TypeDeath.
static const Sounds kQuips[] = {Absent, EatGuard, SinkIn, StackOverflow, TestWrapper, TryCatch, TypeDeath};

Player::Player()
    : Character(0, 0.0, 0.0, 0.0, 0.0, 0.0, -1), mCameraPlane(0.0, 0.0), mArmor(0), mBattery(0), mCurrentGun(0),
      mAmmo(0)
{
}

Player::Player(int health, int armor, int battery, double speed, double posX, double posY, double dirX, double dirY,
               double cameraX, double cameraY)
    : Character(health, speed, posX, posY, dirX, dirY, -1), mCameraPlane(cameraX, cameraY), mArmor(armor),
      mBattery(battery), mCurrentGun(0), mAmmo(0)
{
}

Player::Player(int health, int armor, int battery, double speed, Vector2<double> pos, Vector2<double> dir,
               Vector2<double> camera)
    : Character(health, speed, pos, dir, -1), mCameraPlane(camera), mArmor(armor), mBattery(battery), mCurrentGun(0),
      mAmmo(0)
{
}

void Player::TakeDamage(int damage)
{
    // With 5 health, a damage of 8 gives -3, which is raised to 0 before Die; exactly 0 is death
    // as well.
    mHealth -= damage;
    if (mHealth <= 0) {
        mHealth = 0;
        Die();
    }
}

// Needs a gun in hand: getCurrentGun throws without one, and by then the sound has been asked for.
void Player::Shoot()
{
    AskForSound(mShootSound);
    getCurrentGun().shoot();
}

void Player::Die()
{
    mIsDead = true;
}

Object* Player::Clone() const
{
    return new Player(*this);
}

const char* Player::typeName() const
{
    return "player";
}

void Player::VisitFields(FieldVisitor& visitor)
{
    Character::VisitFields(visitor);
    visitor.Field("plane", mCameraPlane);
    visitor.Field("armour", mArmor);
    visitor.Field("battery", mBattery);
    visitor.Field("gun", mCurrentGun);
    visitor.Field("ammo", mAmmo);
    size_t guns = mGuns.size();
    visitor.Count("guns", guns, kMostGuns);
    // The visitor may have changed the count, so the list is brought to that length first; the
    // zero guns added here are placeholders whose fields the loop below visits.
    mGuns.resize(guns, Gun(0, 0, 0, 0, 0));
    for (Gun& gun : mGuns) gun.VisitFields(visitor);
}

void Player::Rotate(double rotSpeed)
{
    const double cosA = std::cos(rotSpeed);
    const double sinA = std::sin(rotSpeed);
    // The new y needs the x from before the turn, which the next line overwrites. Turning (1, 0)
    // by a quarter circle gives (0, 1).
    const double oldDirX = mDirection.x;
    mDirection.x = mDirection.x * cosA - mDirection.y * sinA;
    mDirection.y = oldDirX * sinA + mDirection.y * cosA;
    // The plane turns by the same angle, so its angle to the direction and its length, and with
    // them the field of view, stay as they were.
    const double oldPlaneX = mCameraPlane.x;
    mCameraPlane.x = mCameraPlane.x * cosA - mCameraPlane.y * sinA;
    mCameraPlane.y = oldPlaneX * sinA + mCameraPlane.y * cosA;
}

Mix_Chunk* Player::PlayQuip(const std::vector<Mix_Chunk*>& sounds, Random& random)
{
    // Takes one number from the generator whether or not a quip comes of it. Rolls 8 to 30 are
    // silent, so 7 shots in 30 speak on average.
    const int roll = 1 + random.Below(kQuipDie);
    const int quipCount = static_cast<int>(sizeof(kQuips) / sizeof(kQuips[0]));
    if (roll > quipCount) return nullptr;
    return loadedSound(sounds, kQuips[roll - 1]);
}

Vector2<double> Player::getCameraPlane() const
{
    return mCameraPlane;
}

void Player::setCameraPlane(const double& camX, const double& camY)
{
    mCameraPlane.x = camX;
    mCameraPlane.y = camY;
}

void Player::setCameraPlane(const Vector2<double>& cam)
{
    setCameraPlane(cam.x, cam.y);
}

int Player::getHealth() const
{
    return mHealth;
}

// Stores the value as it is: unlike TakeDamage, it neither stops at 0 nor calls Die.
void Player::setHealth(const int& health)
{
    mHealth = health;
}

int Player::getArmor() const
{
    return mArmor;
}

void Player::setArmor(const int& armor)
{
    mArmor = armor;
}

int Player::getBattery() const
{
    return mBattery;
}

void Player::setBattery(const int& battery)
{
    mBattery = battery;
}

int Player::getAmmo() const
{
    return mAmmo;
}

void Player::setAmmo(const int& ammo)
{
    mAmmo = ammo;
}

Gun& Player::getCurrentGun()
{
    // A negative index turns into a huge unsigned one, so at() throws for it too. The reference
    // lasts only until AddGun, which may move the guns.
    return mGuns.at(mCurrentGun);
}

const Gun& Player::getCurrentGun() const
{
    return mGuns.at(mCurrentGun);
}

bool Player::hasGun() const
{
    return mCurrentGun >= 0 && mCurrentGun < static_cast<int>(mGuns.size());
}

void Player::AddGun(int screenX, int screenY, int damage, int shotDelay, int defaultTexture)
{
    mGuns.push_back(Gun(screenX, screenY, damage, shotDelay, defaultTexture));
}

void Player::AddGun(Vector2<int> screenPos, int damage, int shotDelay, int defaultTexture)
{
    mGuns.push_back(Gun(screenPos, damage, shotDelay, defaultTexture));
}
