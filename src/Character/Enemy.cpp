/*
 * Builds a bug from its kind's row or from bare numbers, then keeps its firing cadence and its
 * health. CanShoot moves the shot counter one step and tells whether it has passed the threshold;
 * Shoot then sets the counter back and raises the threshold, so the two must be called in that
 * order. TakeDamage goes on to Die once no health is left.
 */
#include "Character/Enemy.h"

// After a shot the counter starts again at the old threshold and must pass the new one, a delay later: a delay
// of d makes a shot every d + 2 calls, one call a tick.
static constexpr int kIntervalOverDelay = 2;

const EnemyKind* enemyKind(Enemies kind)
{
    // The lower bound turns away kNoKind, which is -1, and the upper one every value from 8 up.
    return kind >= 0 && kind < kEnemyKinds ? &kEnemyKindRows[kind] : nullptr;
}

Enemy::Enemy(const Enemies& enemy, double posX, double posY, const std::vector<Mix_Chunk*>& soundlist)
    : Character(0, 0.0, posX, posY, 0.0, 0.0, 0), mDamage(0), mCameraX(0), mShotTime(0), mOldShotTime(0),
      mShootDelay(kBugShotDelay), mIsVisible(false), mHurtTexture(0)
{
    setPosition(posX, posY);
    const EnemyKind* const kind = enemyKind(enemy);
    // A kind outside the table keeps kNoKind and the default delay of 85.
    if (kind == nullptr) return;
    mKind = enemy;
    setSpeed(kind->speed);
    setMaxHealth(kind->health);
    setDamage(kind->damage);
    mShootDelay = kind->shotDelay;
    setTexture(kind->texture);
    setHurtTexture(kind->hurtTexture);
    setDamageSound(loadedSound(soundlist, kind->damageSound));
    setDeathSound(loadedSound(soundlist, kind->deathSound));
}

Enemy::Enemy(int health, int damage, double speed, Vector2<double> pos, int texture)
    : Character(health, speed, 0.0, 0.0, 0.0, 0.0, texture), mDamage(damage), mCameraX(0), mShotTime(0),
      mOldShotTime(0), mShootDelay(kBugShotDelay), mIsVisible(false), mHurtTexture(0)
{
    setPosition(pos);
}

Enemy::Enemy(int health, int damage, double speed, double posX, double posY, int texture)
    : Character(health, speed, posX, posY, 0.0, 0.0, texture), mDamage(damage), mCameraX(0), mShotTime(0),
      mOldShotTime(0), mShootDelay(kBugShotDelay), mIsVisible(false), mHurtTexture(0)
{
}

// Half is a whole-number division: for a full health of 5 it is 2, so the hurt picture comes at 1,
// not at 2.
void Enemy::TakeDamage(int damage)
{
    setHealth(getHealth() - damage);
    if (getHealth() <= 0) Die();
    else AskForSound(mDamageSound);
    // A fatal hit swaps the picture too; nobody sees it, since the shooting rule removes the bug at once.
    if (getHealth() < getMaxHealth() / 2) setTexture(mHurtTexture);
}

void Enemy::Shoot()
{
    // Drops the steps counted past the threshold. A new bug may fire on its second call (count 1
    // against 0); this then leaves counter 0 and threshold 85, and count 86 is reached on the 87th
    // call.
    mOldShotTime = mShotTime;
    mShotTime += mShootDelay;
}

void Enemy::Die()
{
    AskForSound(mDeathSound);
    mIsDead = true;
}

Object* Enemy::Clone() const
{
    return new Enemy(*this);
}

const char* Enemy::typeName() const
{
    return "enemy";
}

void Enemy::VisitFields(FieldVisitor& visitor)
{
    Character::VisitFields(visitor);
    visitor.Enumerator("kind", mKind, kNoKind, kEnemyKinds - 1);
    visitor.Field("damage", mDamage);
    visitor.Field("cameraX", mCameraX);
    visitor.Field("shotTime", mShotTime);
    visitor.Field("shotCounter", mOldShotTime);
    visitor.Field("shotDelay", mShootDelay);
    visitor.Field("visible", mIsVisible);
    visitor.Field("hurtTexture", mHurtTexture);
    visitor.Field("aimedAt", mUnderCrosshair);
}

Enemies Enemy::getKind() const
{
    return mKind;
}

bool Enemy::CanShoot()
{
    // Compares the count before its step. While no Shoot follows, the count goes on rising and the
    // answer stays true.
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

// Takes effect at the next Shoot, since the threshold already set stays. 87 ticks give a delay of
// 85.
void Enemy::setShotInterval(int ticks)
{
    mShootDelay = ticks - kIntervalOverDelay;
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
