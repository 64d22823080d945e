// The steps of a tick, in the order RunTick runs them.
#include "World/World.h"

#include "Character/Boss.h"
#include "Character/Enemy.h"
#include "HelperClasses/Assets.h"
#include "HelperClasses/PictureSize.h"
#include "HelperClasses/Raycast.h"
#include "HelperClasses/SpriteProjection.h"
#include "Objects/Pickup.h"
#include "Objects/Projectile.h"
#include "Objects/SprayBottle.h"
#include "World/Rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Walking and turning.
static constexpr double kSlideStep = 0.1; // of the unit direction, per tick, along a wall
// The aim assist's reach beside the crosshair column, in the design picture's 800 columns.
static constexpr int kLightAssistColumns = 24;
static constexpr int kStrongAssistColumns = 64;

// The player's spray.
static constexpr int kAmmoCap = 100;
static constexpr int kAmmoPerShot = 1;

// The enemies' shots.
static constexpr double kShotSpeed = 1.0 / 3.0; // cells per tick
static constexpr double kBossShotSpeed = 0.1;
static constexpr float kShotHitRadius = 0.6f;

static constexpr float kPickupRadiusSqr = 0.25f;

// The player must stay off the outer ring: the renderer and the slide test look one cell beyond him.
static bool insideInnerGrid(const Vector2<double>& pos)
{
    return pos.x >= 1.0 && pos.x < kMapSize - 1 && pos.y >= 1.0 && pos.y < kMapSize - 1;
}

// Whether the cell holding pos lets the player through; outside the grid counts as wall.
static bool isOpen(const mapTile (&map)[kMapSize][kMapSize], const Vector2<double>& pos)
{
    return insideGrid(pos.x, pos.y) && map[static_cast<int>(pos.x)][static_cast<int>(pos.y)].wall == 0;
}

// Whether a player at pos would touch a wall: probes in the eight directions around it, ignoring probes that
// fall outside the grid.
static bool touchesWall(const mapTile (&map)[kMapSize][kMapSize], const Vector2<double>& pos)
{
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0) continue;
            Vector2<double> offset(i, j);
            offset.normalize();
            const Vector2<double> probe = pos + kProbeMargin * offset;
            if (insideGrid(probe.x, probe.y) && !isOpen(map, probe)) return true;
        }
    }
    return false;
}

// Visits the objects from position `from` on; visit returns true to remove the object it was given (the list
// destroys it), and the object that moves up into its place is visited next.
template <typename Visit>
static void visitFrom(List<Object*>& objects, int from, Visit visit)
{
    int i = from;
    while (i < objects.size()) {
        if (visit(objects[i])) objects.deleteAt(i);
        else ++i;
    }
}

// The aim is taken in the design's picture (HelperClasses/PictureSize.h), whatever size the player's picture is
// drawn at, so that the picture settings can never change who is hit.
// An enemy is under the crosshair when its sprite covers the crosshair column with at least one row, reaches into
// the view, and stands nearer than the wall that column's ray meets: exactly where the sprite pass draws it over
// the crosshair, whatever its picture holds.
// How far from the crosshair column the aim assist reaches, in the design picture's columns.
static int assistColumns(AimAssist assist)
{
    switch (assist) {
    case AimAssist::Light: return kLightAssistColumns;
    case AimAssist::Strong: return kStrongAssistColumns;
    case AimAssist::Off: break;
    }
    return 0;
}

void World::UpdateAim()
{
    const Vector2<double> pos = mPlayer.getPosition();
    const Vector2<double> dir = mPlayer.getDirection();
    const Vector2<double> plane = mPlayer.getCameraPlane();
    const bool inside = insideGrid(pos.x, pos.y);
    // A column's ray is worked out as the view's columns work theirs out, bit for bit.
    const auto wallDepthAt = [&](int column) {
        const double cameraX = 2.0 * column / kPictureWidth - 1.0;
        const Vector2<double> rayDir(dir.x + plane.x * cameraX, dir.y + plane.y * cameraX);
        if (!inside) return std::numeric_limits<double>::infinity();
        const RayHit ray = castRay(mMap, pos, rayDir);
        return ray.isWall && std::isfinite(ray.distance) ? ray.distance : std::numeric_limits<double>::infinity();
    };
    const double wallDepth = wallDepthAt(kCrosshairColumn);
    // The assist's choice: the bug whose sprite comes nearest the crosshair column, seen in its own nearest column.
    Enemy* nearest = nullptr;
    int nearestColumns = assistColumns(mAimAssist) + 1;
    bool anyUnder = false;
    for (int i = 0; i < mObjects.size(); ++i) {
        Enemy* const enemy = dynamic_cast<Enemy*>(mObjects[i]);
        if (enemy == nullptr) continue;
        const Vector2<double> where = enemy->getPosition();
        SpriteProjection sprite;
        const bool shown =
            projectSprite(pos, dir, plane, where, kPictureWidth, kPictureHeight, kPictureHeight, sprite) &&
            sprite.drawStartY < sprite.drawEndY && sprite.drawStartX < sprite.drawEndX &&
            reachesIntoView(pos, dir, plane, where);
        const bool under = shown && sprite.drawStartX <= kCrosshairColumn && kCrosshairColumn < sprite.drawEndX &&
                           sprite.depth < wallDepth;
        enemy->setUnderCrosshair(under);
        anyUnder = anyUnder || under;
        if (!shown || under || mAimAssist == AimAssist::Off) continue;
        const int column = kCrosshairColumn < sprite.drawStartX ? sprite.drawStartX : sprite.drawEndX - 1;
        const int columns = std::abs(column - kCrosshairColumn);
        if (columns < nearestColumns && column >= 0 && column < kPictureWidth && sprite.depth < wallDepthAt(column)) {
            nearest = enemy;
            nearestColumns = columns;
        }
    }
    if (!anyUnder && nearest != nullptr) nearest->setUnderCrosshair(true);
}

void World::UpdateRotation()
{
    if (mInput.turn != 0.0) mPlayer.Rotate(mInput.turn);
}

void World::UpdateMovement()
{
    const Vector2<double> pos = mPlayer.getPosition();
    const Vector2<double> dir = mPlayer.getDirection();
    const Vector2<double> leftward(-dir.y, dir.x);

    Vector2<double> velocity = mInput.padForward * dir + mInput.padLeftward * leftward;
    if (mInput.isHeld(Action::Forward)) velocity = velocity + dir;
    if (mInput.isHeld(Action::Back)) velocity = velocity - dir;
    if (mInput.isHeld(Action::StrafeRight)) velocity = velocity - leftward;
    if (mInput.isHeld(Action::StrafeLeft)) velocity = velocity + leftward;
    if (velocity.x == 0.0 && velocity.y == 0.0) return;

    // Diagonal input is no faster than straight input.
    velocity.normalize();
    double step = kMoveSpeed * mFrameTime;
    if (mInput.isHeld(Action::Run) || mInput.padRun) step *= kRunFactor;
    const Vector2<double> newMapPos = pos + step * velocity;
    if (insideInnerGrid(newMapPos) && !touchesWall(mMap, newMapPos)) {
        mPlayer.Move(newMapPos.x, newMapPos.y);
        return;
    }

    // Blocked: slide along the wall. The tests look from where the player stands by the components of the unit
    // direction, so a corner post alone (both axis cells open) stops him for this tick.
    Vector2<double> slide = velocity;
    if (isOpen(mMap, Vector2<double>(pos.x, pos.y + slide.y))) slide.x = 0.0;
    if (isOpen(mMap, Vector2<double>(pos.x + velocity.x, pos.y))) slide.y = 0.0;
    const Vector2<double> slideTo = pos + kSlideStep * slide;
    if (isOpen(mMap, pos + slide) && insideInnerGrid(slideTo)) mPlayer.Move(slideTo.x, slideTo.y);
}

// A player with no gun in hand (a game whose player was never set up) cannot spray, but is still shot at.
void World::CheckShoot()
{
    if (mPlayer.hasGun()) PlayerFires();
    EnemiesFire();
}

void World::PlayerFires()
{
    Gun& gun = mPlayer.getCurrentGun();
    gun.update();
    const bool trigger = mInput.isHeld(Action::Spray) || mInput.padSpray;
    if (trigger && gun.canShoot() && mPlayer.getAmmo() > 0) {
        ReportSound(WorldEventKind::Quip, mPlayer.PlayQuip(mSounds, mRandom));
        mPlayer.Shoot();
        ReportAskedSound(mPlayer);
        WorldEvent spray;
        spray.kind = WorldEventKind::Spray;
        spray.place = mPlayer.getPosition();
        Report(spray);
        ++mSprays;
        if (SprayEnemies(gun.getDamage())) ++mSpraysOnBugs;
        mPlayer.setAmmo(mPlayer.getAmmo() - kAmmoPerShot);
    } else if (trigger && !mSprayHeld && mPlayer.getAmmo() <= 0) {
        WorldEvent empty;
        empty.kind = WorldEventKind::EmptySpray;
        empty.place = mPlayer.getPosition();
        Report(empty);
    }
    mSprayHeld = trigger;
    if (gun.isShooting()) gun.animate(); // every tick, so that a spray's animation finishes without ammunition
}

// The spray passes through enemies but not through walls: the aim of this tick has marked every enemy drawn over
// the crosshair column in front of the walls.
bool World::SprayEnemies(int damage)
{
    const Vector2<double> playerPos = mPlayer.getPosition();
    bool hit = false;
    visitFrom(mObjects, 0, [&](Object* object) {
        Enemy* const enemy = dynamic_cast<Enemy*>(object);
        if (enemy == nullptr || !enemy->isUnderCrosshair()) return false;
        if (!withinSprayRange(playerPos, enemy->getPosition())) return false;
        hit = true;
        // The boss is not dead when its health runs out but dying, and stays in the list until its death is over:
        // it counts as sprayed dead by the spray that ends its health, once.
        const bool wasAlive = enemy->getHealth() > 0;
        enemy->TakeDamage(damage);
        if (wasAlive && enemy->getHealth() <= 0) ++mBugsSprayed;
        ReportAskedSound(*enemy);
        WorldEvent sprayed;
        sprayed.kind = WorldEventKind::Sprayed;
        sprayed.place = enemy->getPosition();
        sprayed.bug = enemy->getKind();
        sprayed.killed = enemy->isDead();
        Report(sprayed);
        if (!enemy->isDead()) return false;
        mPlayer.setAmmo(std::min(mPlayer.getAmmo() + enemy->getMaxHealth() / 2, kAmmoCap));
        ForgetEnemy(enemy);
        return true;
    });
    return hit;
}

void World::EnemiesFire()
{
    for (int i = 0; i < mNumEnemies; ++i) {
        Enemy* const enemy = dynamic_cast<Enemy*>(mObjects[i]);
        if (enemy == nullptr || !enemy->CanShoot()) continue;
        enemy->Shoot();
        const Vector2<double> aim = mPlayer.getPosition() - enemy->getPosition();
        const double speed = mIsBossLevel ? kBossShotSpeed : kShotSpeed;
        Projectile* const shot = new Projectile(enemy->getPosition(), aim, speed, enemy->getDamage(), breakpoint);
        if (!mIsBossLevel) {
            // A straight shot learns which wall cell it will strike. With no wall ahead inside the grid (a level
            // whose ring is open) it keeps no cell, and the grid's edge ends it instead.
            Vector2<double> stepDir(0.0, 0.0);
            int hit = 0;
            int side = 0;
            const Vector2<int> cell = Raycast(mMap, shot->getPosition(), shot->getDirection(), stepDir, hit, side);
            if (hit != 0) {
                shot->setHitLocation(cell);
                shot->setStepDir(stepDir);
            }
        }
        mObjects.insertAtEnd(shot);
        ++mNumProjectiles;
        WorldEvent fired;
        fired.kind = WorldEventKind::Shot;
        fired.place = enemy->getPosition();
        fired.bug = enemy->getKind();
        Report(fired);
    }
}

// A shot ends on a wall, at the grid's edge, on the wall cell found at launch (straight shots), or on the
// player. The wall comes first: a shot that enters a wall next to the player does no damage.
void World::CheckHit()
{
    if (mNumProjectiles <= 0) return;
    const Vector2<double> playerPos = mPlayer.getPosition();
    visitFrom(mObjects, mNumEnemies, [&](Object* object) {
        Projectile* const shot = dynamic_cast<Projectile*>(object);
        if (shot == nullptr) return false;
        const Vector2<double> from = shot->getPosition();
        if (mIsBossLevel) shot->Move(playerPos - shot->getPosition()); // boss shots home in on the player
        else shot->Move(shot->getDirection());
        const Vector2<double> pos = shot->getPosition();
        bool spent = !isOpen(mMap, pos) || (!mIsBossLevel && shot->HasHit());
        if (!spent && pos.distanceTo(playerPos) < kShotHitRadius) {
            mPlayer.TakeDamage(shot->getDamage());
            mDamageTaken += shot->getDamage();
            WorldEvent hit;
            hit.kind = WorldEventKind::Hit;
            hit.place = from;
            hit.damage = shot->getDamage();
            Report(hit);
            spent = true;
        }
        if (spent) --mNumProjectiles;
        return spent;
    });
}

// A bottle is left lying while the can is full, for when it is not.
void World::CheckPickup()
{
    const Vector2<double> playerPos = mPlayer.getPosition();
    visitFrom(mObjects, mNumEnemies, [&](Object* object) {
        const Pickup* const pickup = dynamic_cast<Pickup*>(object);
        const SprayBottle* const bottle = dynamic_cast<SprayBottle*>(object);
        if (pickup == nullptr && bottle == nullptr) return false;
        if ((object->getPosition() - playerPos).getSqrMagnitude() >= kPickupRadiusSqr) return false;
        WorldEvent taken;
        taken.kind = WorldEventKind::PickedUp;
        taken.place = object->getPosition();
        taken.bottle = bottle != nullptr;
        if (pickup != nullptr) {
            mPlayer.setHealth(mPlayer.getHealth() + pickup->getHealAmount());
            ++mMarkersTaken;
            Report(taken);
            return true;
        }
        if (mPlayer.getAmmo() >= kAmmoCap) return false;
        mPlayer.setAmmo(std::min(mPlayer.getAmmo() + bottle->getAmmoAmount(), kAmmoCap));
        ReportSound(WorldEventKind::Sound, loadedSound(mSounds, RaidPickup));
        Report(taken);
        return true;
    });
}

// Bottles are there for a player who runs short, not to be collected: they do not hold up the win.
static bool nothingButBottlesLeft(List<Object*>& objects)
{
    for (int i = 0; i < objects.size(); ++i)
        if (dynamic_cast<SprayBottle*>(objects[i]) == nullptr) return false;
    return true;
}

// The quit and skip keys act once per press: a key still held when the next level begins is the same press.
void World::CheckQuit()
{
    if (mInput.isPressed(Action::GiveUp)) mQuit = true;
}

bool World::CheckWin()
{
    return nothingButBottlesLeft(mObjects) || mInput.isPressed(Action::SkipLevel);
}

// The boss is removed in the tick in which its death sequence ends.
void World::CheckBoss()
{
    if (!mIsBossLevel || mpBoss == nullptr) return;
    const bool over = mpBoss->Update(mRandom);
    ReportSound(WorldEventKind::Taunt, mpBoss->TakeSound());
    if (!over) return;
    for (int i = 0; i < mNumEnemies; ++i) {
        if (mObjects[i] != mpBoss) continue;
        ForgetEnemy(mpBoss);
        mObjects.deleteAt(i);
        return;
    }
}

void World::ForgetEnemy(const Enemy* enemy)
{
    if (enemy == mpBoss) mpBoss = nullptr;
    --mNumEnemies;
}

// A window that lost the focus in play (another window came to the front) asks for the pause screen as Escape
// does. The screen itself belongs to the menus, which the Game opens after the tick; a give-up there is noted in the
// tick's input (GiveUpInPause), so that a demo replays it without the screen.
void World::CheckPause()
{
    mPause = mInput.pause;
    if (mInput.gaveUpInPause) mQuit = true;
}
