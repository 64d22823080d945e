#include "Character/Enemy.h"

#include "HelperClasses/Assets.h"
#include "Platform/Sound.h"

#include <iterator>

static constexpr int kBugShootDelay = 85;
// After a shot the counter starts again at the old threshold and must pass the new one, a delay later: a delay
// of d makes a shot every d + 2 calls, one call a frame.
static constexpr int kIntervalOverDelay = 2;
static constexpr int kNoSound = -1;

struct EnemyKind {
    double speed;
    int health; // both the full and the starting health
    int damage; // of each shot
    int texture;
    int hurtTexture;
    int damageSound; // Sounds index, or kNoSound
    int deathSound;
};

// Indexed by Enemies. The level loader builds the boss as a Boss, never from its row here.
static constexpr EnemyKind kKinds[] = {
    {5.0, 1, 1, cock, cockHurt, Cockroach, CockroachDeath},
    {3.0, 5, 3, caterpillar, caterpillarHurt, kNoSound, Caterpillar},
    {5.0, 1, 1, grasshopper, grasshopperHurt, kNoSound, Grasshopper},
    {5.0, 1, 5, mosquito, mosquitoHurt, Mosquito, MosqDeath},
    {5.0, 10, 5, spider, spiderHurt, kNoSound, Spider},
    {5.0, 5, 5, wasp, waspHurt, Wasp, WaspDead},
    {1.0, 5, 3, worm, wormHurt, Worm2, Worm},
    {2.0, 50, 10, geek, 0, kNoSound, kNoSound},
};
static constexpr int kKindCount = static_cast<int>(std::size(kKinds));
static_assert(kKindCount == eBoss + 1, "one row per kind of enemy");

Enemy::Enemy(const Enemies& enemy, double posX, double posY, std::vector<Mix_Chunk*>& soundlist)
    : Character(0, 0.0, posX, posY, 0.0, 0.0, 0), mDamage(0), mCameraX(0), mShotTime(0), mOldShotTime(0),
      mShootDelay(kBugShootDelay), mIsVisible(false), mHurtTexture(0)
{
    setPosition(posX, posY);
    if (enemy < 0 || enemy >= kKindCount) return;
    const EnemyKind& kind = kKinds[enemy];
    setSpeed(kind.speed);
    setMaxHealth(kind.health);
    setDamage(kind.damage);
    setTexture(kind.texture);
    setHurtTexture(kind.hurtTexture);
    setDamageSound(loadedSound(soundlist, kind.damageSound));
    setDeathSound(loadedSound(soundlist, kind.deathSound));
}

Enemy::Enemy(int health, int damage, double speed, Vector2<double> pos, int texture)
    : Character(health, speed, 0.0, 0.0, 0.0, 0.0, texture), mDamage(damage), mCameraX(0), mShotTime(0),
      mOldShotTime(0), mShootDelay(kBugShootDelay), mIsVisible(false), mHurtTexture(0)
{
    setPosition(pos);
}

Enemy::Enemy(int health, int damage, double speed, double posX, double posY, int texture)
    : Character(health, speed, posX, posY, 0.0, 0.0, texture), mDamage(damage), mCameraX(0), mShotTime(0),
      mOldShotTime(0), mShootDelay(kBugShootDelay), mIsVisible(false), mHurtTexture(0)
{
}

void Enemy::TakeDamage(int damage)
{
    setHealth(getHealth() - damage);
    if (getHealth() <= 0) Die();
    else playSound(mDamageSound);
    // A fatal hit swaps the picture too; nobody sees it, since the shooting rule removes the bug at once.
    if (getHealth() < getMaxHealth() / 2) setTexture(mHurtTexture);
}

void Enemy::Shoot()
{
    mOldShotTime = mShotTime;
    mShotTime += mShootDelay;
}

void Enemy::Die()
{
    playSound(mDeathSound);
    mIsDead = true;
}

bool Enemy::CanShoot()
{
    const int count = mOldShotTime++;
    return count > mShotTime;
}

int Enemy::getDamage() const
{
    return mDamage;
}

void Enemy::setDamage(const int& damage)
{
    mDamage = damage;
}

int Enemy::getShotInterval() const
{
    return mShootDelay + kIntervalOverDelay;
}

void Enemy::setShotInterval(int frames)
{
    mShootDelay = frames - kIntervalOverDelay;
}

bool Enemy::isUnderCrosshair() const
{
    return mUnderCrosshair;
}

void Enemy::setUnderCrosshair(bool under)
{
    mUnderCrosshair = under;
}

bool Enemy::isVisible() const
{
    return mIsVisible;
}

void Enemy::setVisibility(const bool& visibility)
{
    mIsVisible = visibility;
}

int Enemy::getCameraX() const
{
    return mCameraX;
}

void Enemy::setCameraX(const int& cameraX)
{
    mCameraX = cameraX;
}

int Enemy::getHurtTexture() const
{
    return mHurtTexture;
}

void Enemy::setHurtTexture(int texture)
{
    mHurtTexture = texture;
}
