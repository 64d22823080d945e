#include "PlayBot.h"

#include "Character/Boss.h"
#include "Character/Enemy.h"
#include "Game/Game.h"
#include "HelperClasses/HelperFunctions.h"
#include "Objects/Pickup.h"
#include "Objects/Projectile.h"
#include "Objects/SprayBottle.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"
#include "World/Rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <queue>

// He sprays from a little inside the spray's reach, since he never stands quite on a cell's centre.
static constexpr double kSprayMarginSqr = 5.0;
static constexpr double kBotSprayRangeSqr = kSprayRangeSqr - kSprayMarginSqr;
static constexpr double kArrived = 0.2;        // close enough to a cell centre to head for the next one
static constexpr double kArrivedLast = 0.12;   // ... and to the centre of the spot he sprays from
static constexpr double kTurnSlack = 0.05;     // radians off course that walking tolerates
static constexpr double kTurnStep = 0.021;     // half a frame's turn: turning further would overshoot
static constexpr double kAimReach = 0.3;       // cells beside a bug's centre that his crosshair may rest on
static constexpr double kPictureReach = 0.45;  // cells from a bug's centre to the edges of its picture
static constexpr double kAxisShare = 0.38;     // share of the way along an axis that is worth a key (sin 22.5 deg)
static constexpr double kDangerWeight = 2.0;   // his cost of crossing one unit of fire
static constexpr double kStandingWeight = 2.0; // ... and of standing in it for one spray
static constexpr int kHealthToFetch = 50;      // he fetches markers below this health
static constexpr int kCarefulRefill = 20;      // a careful player fetches bottles below this much ammunition
static constexpr double kHomingThreat = 2.5;   // cells: a homing shot this close sends him behind cover
static constexpr double kHomingSpeed = 0.2;    // shots slower than this per frame home in
static constexpr int kCoverWait = 20;          // frames behind cover before he looks again
static constexpr double kHomingFollow = 3.0;   // cells: homing shots further off die on a wall before they reach him
static constexpr double kCoverReach = 6.0;     // steps: cover further off is no use against a shot this close
static constexpr double kPeekWeight = 20.0;    // on the boss level he sprays from a step beside cover
static constexpr int kReplanEvery = 90;        // frames between fresh looks at the level
static constexpr double kDodgeReach = 8.0;     // cells: straight shots further off are left for later
static constexpr double kDodgeMiss = 0.8;      // a shot whose line passes further from him than this misses
static constexpr double kRunStep = kMoveSpeed * kRunFactor * kTickSeconds; // cells a running frame covers
static constexpr double kDodgeMargin = 0.1;                                // how close to a wall a dodge may end
static constexpr int kStuckLimit = 45;        // frames without a step before he plans afresh
static constexpr int kUsualShotInterval = 87; // frames between a bug's shots on normal
static constexpr int kGiveUpSpot = 150;       // frames aimed from one spot without a hit before he moves

PlayBot::PlayBot(Game& game, bool careful, bool trace) : mGame(game), mCareful(careful), mTrace(trace)
{
}

void PlayBot::StartLevel()
{
    mStats = PlayStats();
    mSeeing.clear();
    mPath.clear();
    mTarget = nullptr;
    mCoverFrames = 0;
    mReplanIn = 0;
    mStuckFrames = 0;
    mLastAmmo = -1;
    mLastMarkers = -1;
    mLastHealth = -1;
    mBadSpots.clear();
    mWaitFrames = 0;
    mTargetHealth = -1;
}

//--------------------------------------------------------------------------------------------------------------
// What the player sees
//--------------------------------------------------------------------------------------------------------------

std::vector<PlayBot::Foe> PlayBot::liveFoes() const
{
    std::vector<Foe> foes;
    for (int i = 0; i < mGame.world().mNumEnemies && i < mGame.world().mObjects.size(); ++i) {
        Enemy* enemy = dynamic_cast<Enemy*>(mGame.world().mObjects.at(i));
        if (enemy == nullptr || enemy->isDead()) continue;
        const Boss* boss = dynamic_cast<const Boss*>(enemy);
        if (boss != nullptr && boss->isDying()) continue;
        // What standing in its sight costs: its damage, weighed by how often it fires against a bug's usual cadence.
        const int threat = enemy->getDamage() * kUsualShotInterval / std::max(enemy->getShotInterval(), 1);
        foes.push_back({enemy, enemy->getPosition(), threat, enemy->getHealth(), boss != nullptr});
    }
    return foes;
}

// Where the objects of type T lie.
template <typename T>
static std::vector<Vector2<double>> lying(Game& game)
{
    std::vector<Vector2<double>> found;
    for (int i = 0; i < game.world().mObjects.size(); ++i) {
        const T* item = dynamic_cast<const T*>(game.world().mObjects.at(i));
        if (item != nullptr) found.push_back(item->getPosition());
    }
    return found;
}

std::vector<Vector2<double>> PlayBot::markers() const
{
    return lying<Pickup>(mGame);
}

std::vector<Vector2<double>> PlayBot::bottles() const
{
    return lying<SprayBottle>(mGame);
}

// Whether the game's ray from `from` reaches `to` before a positive wall.
static bool clearView(const mapTile (&map)[kMapSize][kMapSize], const Vector2<double>& from, const Vector2<double>& to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance < 1e-9) return true;
    const Vector2<double> dir(dx / distance, dy / distance);
    Vector2<double> stepDir(0, 0);
    int hit = 0;
    int side = 0;
    const Vector2<int> wall = Raycast(map, from, dir, stepDir, hit, side);
    if (hit == 0) return true;
    const double wallDistance =
        side == 0 ? (wall.x - from.x + (1 - stepDir.x) / 2) / dir.x : (wall.y - from.y + (1 - stepDir.y) / 2) / dir.y;
    return wallDistance > distance;
}

// Whether every point near the centre of cell (x, y) sees the target's picture whole: he never stands exactly
// on the centre, and from a spot that sees all of it his crosshair finds the picture wherever it rests on it.
bool PlayBot::seesWholly(int x, int y, const Vector2<double>& target)
{
    static constexpr double kOffsets[][2] = {{0, 0}, {0.25, 0}, {-0.25, 0}, {0, 0.25}, {0, -0.25}};
    for (const auto& offset : kOffsets) {
        const Vector2<double> from(x + 0.5 + offset[0], y + 0.5 + offset[1]);
        const double dx = target.x - from.x;
        const double dy = target.y - from.y;
        const double length = std::hypot(dx, dy);
        if (length < 0.5) return false;
        const Vector2<double> right(target.x + kPictureReach * dy / length, target.y - kPictureReach * dx / length);
        const Vector2<double> left(target.x - kPictureReach * dy / length, target.y + kPictureReach * dx / length);
        if (!clearView(mGame.world().mMap, from, target) || !clearView(mGame.world().mMap, from, right) ||
            !clearView(mGame.world().mMap, from, left))
            return false;
    }
    return true;
}

const PlayBot::Visibility& PlayBot::cellsSeeing(const Vector2<double>& target)
{
    const int key = static_cast<int>(target.x) * kMapSize + static_cast<int>(target.y);
    auto found = mSeeing.find(key);
    if (found != mSeeing.end()) return found->second;
    Visibility seeing(kMapSize, std::vector<bool>(kMapSize, false));
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y)
            seeing[x][y] =
                mGame.world().mMap[x][y].wall == 0 && clearView(mGame.world().mMap, {x + 0.5, y + 0.5}, target);
    return mSeeing.emplace(key, std::move(seeing)).first->second;
}

std::vector<std::vector<int>> PlayBot::exposure(const std::vector<Foe>& foes, const Foe* except)
{
    std::vector<std::vector<int>> danger(kMapSize, std::vector<int>(kMapSize, 0));
    for (const Foe& foe : foes) {
        if (except != nullptr && foe.enemy == except->enemy) continue;
        const Visibility& seeing = cellsSeeing(foe.pos);
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y)
                if (seeing[x][y]) danger[x][y] += foe.threat;
    }
    return danger;
}

//--------------------------------------------------------------------------------------------------------------
// Planning
//--------------------------------------------------------------------------------------------------------------

namespace {
struct Costs {
    std::vector<std::vector<double>> cost;
    std::vector<std::vector<int>> parent; // x * kMapSize + y of the cell he came from, -1 at the start
};

// Cheapest walks from the player's cell, each step costing 1 plus the weighted fire on the cell entered.
Costs cheapestWalks(mapTile (&map)[kMapSize][kMapSize], int sx, int sy, const std::vector<std::vector<int>>& danger,
                    double weight)
{
    const double none = std::numeric_limits<double>::infinity();
    Costs walks{std::vector<std::vector<double>>(kMapSize, std::vector<double>(kMapSize, none)),
                std::vector<std::vector<int>>(kMapSize, std::vector<int>(kMapSize, -1))};
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    walks.cost[sx][sy] = 0;
    open.push({0, sx * kMapSize + sy});
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty()) {
        const auto [cost, cell] = open.top();
        open.pop();
        const int x = cell / kMapSize;
        const int y = cell % kMapSize;
        if (cost > walks.cost[x][y]) continue;
        for (const auto& step : kSteps) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (nx < 0 || ny < 0 || nx >= kMapSize || ny >= kMapSize || map[nx][ny].wall != 0) continue;
            const double next = cost + 1.0 + weight * danger[nx][ny];
            if (next < walks.cost[nx][ny]) {
                walks.cost[nx][ny] = next;
                walks.parent[nx][ny] = cell;
                open.push({next, nx * kMapSize + ny});
            }
        }
    }
    return walks;
}
} // namespace

bool PlayBot::planPath(const Cell& goal, const std::vector<std::vector<int>>& danger)
{
    const Vector2<double> pos = mGame.world().mPlayer.getPosition();
    const Costs walks =
        cheapestWalks(mGame.world().mMap, static_cast<int>(pos.x), static_cast<int>(pos.y), danger, kDangerWeight);
    if (std::isinf(walks.cost[goal.x][goal.y])) return false;
    mPath.clear();
    for (int cell = goal.x * kMapSize + goal.y; cell != -1; cell = walks.parent[cell / kMapSize][cell % kMapSize])
        mPath.push_back({cell / kMapSize, cell % kMapSize});
    std::reverse(mPath.begin(), mPath.end());
    return true;
}

void PlayBot::plan(const std::vector<Foe>& foes)
{
    mPath.clear();
    mTarget = nullptr;
    const Vector2<double> pos = mGame.world().mPlayer.getPosition();
    const std::vector<std::vector<int>> danger = exposure(foes, nullptr);
    const Costs walks =
        cheapestWalks(mGame.world().mMap, static_cast<int>(pos.x), static_cast<int>(pos.y), danger, kDangerWeight);

    // Markers when he is hurt or nothing else is left, a bottle when the can runs short.
    const bool hurt = mGame.world().mPlayer.getHealth() < kHealthToFetch;
    if ((foes.empty() || hurt) && fetch(markers(), walks.cost, danger)) return;
    if (!foes.empty() && mGame.world().mPlayer.getAmmo() < ammoToFetch() && fetch(bottles(), walks.cost, danger))
        return;

    double bestScore = std::numeric_limits<double>::infinity();
    Cell bestSpot = {0, 0};
    const std::vector<std::vector<int>> cover = stepsToCover(foes);
    // He clears the guards before he takes on the boss.
    const bool guardsLeft = std::any_of(foes.begin(), foes.end(), [](const Foe& f) { return !f.boss; });
    for (const Foe& foe : foes) {
        if (foe.boss && guardsLeft) continue;
        const Visibility& seeing = cellsSeeing(foe.pos);
        const std::vector<std::vector<int>> others = exposure(foes, &foe);
        const int sprays = (foe.health + 1) / 2;
        for (int x = 0; x < kMapSize; ++x) {
            for (int y = 0; y < kMapSize; ++y) {
                const double dx = x + 0.5 - foe.pos.x;
                const double dy = y + 0.5 - foe.pos.y;
                const double distanceSqr = dx * dx + dy * dy;
                if (!seeing[x][y] || distanceSqr < 0.5 || distanceSqr >= kBotSprayRangeSqr) continue;
                if (std::isinf(walks.cost[x][y]) || mBadSpots.count(x * kMapSize + y) != 0) continue;
                if (!seesWholly(x, y, foe.pos)) continue;
                double score = walks.cost[x][y];
                score += kStandingWeight * others[x][y] * sprays;
                if (hemmedIn(x, y, foe.pos)) score += kStandingWeight * foe.threat * sprays;
                if (mGame.world().mIsBossLevel)
                    score += cover[x][y] < 0 ? kPeekWeight * kMapSize : kPeekWeight * cover[x][y];
                if (score < bestScore) {
                    bestScore = score;
                    bestSpot = {x, y};
                    mTarget = foe.enemy;
                    mTargetPos = foe.pos;
                }
            }
        }
    }
    if (mTarget != nullptr) planPath(bestSpot, danger);
}

// Whether walls on both sides of cell (x, y), across the line to the target, leave him no room to step out of
// the target's shots.
bool PlayBot::hemmedIn(int x, int y, const Vector2<double>& target) const
{
    const double dx = target.x - (x + 0.5);
    const double dy = target.y - (y + 0.5);
    const double length = std::hypot(dx, dy);
    const int sideX = static_cast<int>(std::lround(-dy / length));
    const int sideY = static_cast<int>(std::lround(dx / length));
    return mGame.world().mMap[x + sideX][y + sideY].wall != 0 && mGame.world().mMap[x - sideX][y - sideY].wall != 0;
}

// Plans the way to the nearest of the items that he can walk to; false when there is none.
bool PlayBot::fetch(const std::vector<Vector2<double>>& items, const std::vector<std::vector<double>>& walkCost,
                    const std::vector<std::vector<int>>& danger)
{
    const Vector2<double>* best = nullptr;
    for (const Vector2<double>& item : items) {
        const double cost = walkCost[static_cast<int>(item.x)][static_cast<int>(item.y)];
        if (!std::isinf(cost) && (best == nullptr || cost < walkCost[int(best->x)][int(best->y)])) best = &item;
    }
    if (best == nullptr) return false;
    return planPath({static_cast<int>(best->x), static_cast<int>(best->y)}, danger);
}

// A careful player refills before the can runs dry; a careless one when it has.
int PlayBot::ammoToFetch() const
{
    return mCareful ? kCarefulRefill : 1;
}

// He ducks when one of the boss's homing shots closes in and he stands where it can reach him; the guards' lighter
// shots are cheaper to take than to run from.
bool PlayBot::inDanger()
{
    if (mGame.world().mpBoss == nullptr) return false;
    const int heavy = mGame.world().mpBoss->getDamage();
    const Vector2<double> pos = mGame.world().mPlayer.getPosition();
    for (int i = mGame.world().mNumEnemies; i < mGame.world().mObjects.size(); ++i) {
        const Projectile* shot = dynamic_cast<const Projectile*>(mGame.world().mObjects.at(i));
        if (shot == nullptr || shot->getSpeed() >= kHomingSpeed || shot->getDamage() < heavy) continue;
        const Vector2<double> at = shot->getPosition();
        const double dx = at.x - pos.x;
        const double dy = at.y - pos.y;
        if (dx * dx + dy * dy < kHomingThreat * kHomingThreat && clearView(mGame.world().mMap, at, pos)) return true;
    }
    return false;
}

// Cover: the open cells that no live enemy can see. Homing shots fly straight at him, so from there the wall
// between takes them.
std::vector<std::vector<int>> PlayBot::stepsToCover(const std::vector<Foe>& foes)
{
    std::vector<std::vector<int>> steps(kMapSize, std::vector<int>(kMapSize, -1));
    std::queue<Cell> frontier;
    const std::vector<std::vector<int>> danger = exposure(foes, nullptr);
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            if (mGame.world().mMap[x][y].wall != 0 || danger[x][y] != 0) continue;
            steps[x][y] = 0;
            frontier.push({x, y});
        }
    }
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!frontier.empty()) {
        const Cell cell = frontier.front();
        frontier.pop();
        for (const auto& step : kSteps) {
            const int nx = cell.x + step[0];
            const int ny = cell.y + step[1];
            if (nx < 0 || ny < 0 || nx >= kMapSize || ny >= kMapSize) continue;
            if (mGame.world().mMap[nx][ny].wall != 0 || steps[nx][ny] >= 0) continue;
            steps[nx][ny] = steps[cell.x][cell.y] + 1;
            frontier.push({nx, ny});
        }
    }
    return steps;
}

void PlayBot::seekCover(const std::vector<Foe>& foes)
{
    // Out of sight of every enemy and of the homing shots close enough to follow him there; failing that, out of
    // the enemies' sight alone.
    const std::vector<std::vector<int>> enemies = exposure(foes, nullptr);
    std::vector<std::vector<int>> danger = enemies;
    const Vector2<double> pos = mGame.world().mPlayer.getPosition();
    for (int i = mGame.world().mNumEnemies; i < mGame.world().mObjects.size(); ++i) {
        const Projectile* shot = dynamic_cast<const Projectile*>(mGame.world().mObjects.at(i));
        if (shot == nullptr || shot->getSpeed() >= kHomingSpeed) continue;
        const Vector2<double> at = shot->getPosition();
        if (std::hypot(at.x - pos.x, at.y - pos.y) > kHomingFollow) continue;
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y)
                if (mGame.world().mMap[x][y].wall == 0 && clearView(mGame.world().mMap, at, {x + 0.5, y + 0.5}))
                    danger[x][y] += shot->getDamage();
    }
    const Costs walks =
        cheapestWalks(mGame.world().mMap, static_cast<int>(pos.x), static_cast<int>(pos.y), enemies, 0.0);
    const auto nearestSafe = [&](const std::vector<std::vector<int>>& threat) {
        Cell best = {-1, -1};
        for (int x = 0; x < kMapSize; ++x) {
            for (int y = 0; y < kMapSize; ++y) {
                if (threat[x][y] != 0 || std::isinf(walks.cost[x][y]) || walks.cost[x][y] > kCoverReach) continue;
                if (best.x < 0 || walks.cost[x][y] < walks.cost[best.x][best.y]) best = {x, y};
            }
        }
        return best;
    };
    Cell best = nearestSafe(danger);
    if (best.x < 0) best = nearestSafe(enemies);
    mPath.clear();
    mTarget = nullptr;
    if (best.x >= 0) planPath(best, enemies);
    mCoverFrames = kCoverWait;
}

// He gets out of the way of a straight shot that would reach him: he tries each way of moving,
// running, and takes the first that leaves him clear of the shot's line (or behind a wall) by the time it
// arrives. Returns that key, or 0 when nothing threatens or nothing helps.
int PlayBot::dodgeKey()
{
    const Vector2<double> pos = mGame.world().mPlayer.getPosition();
    const Vector2<double> facing = mGame.world().mPlayer.getDirection();
    for (int i = mGame.world().mNumEnemies; i < mGame.world().mObjects.size(); ++i) {
        const Projectile* shot = dynamic_cast<const Projectile*>(mGame.world().mObjects.at(i));
        if (shot == nullptr || shot->getSpeed() < kHomingSpeed) continue;
        const Vector2<double> at = shot->getPosition();
        const Vector2<double> dir = shot->getDirection();
        const double ahead = (pos.x - at.x) * dir.x + (pos.y - at.y) * dir.y;
        const double across = dir.x * (pos.y - at.y) - dir.y * (pos.x - at.x);
        if (ahead <= 0 || ahead > kDodgeReach || std::fabs(across) > kDodgeMiss) continue;
        if (!clearView(mGame.world().mMap, at, pos)) continue;

        const double framesLeft = ahead / shot->getSpeed();
        struct Move {
            int key;
            double x, y;
        };
        const Move moves[] = {{'a', -facing.y, facing.x},
                              {'d', facing.y, -facing.x},
                              {kKeyDown, -facing.x, -facing.y},
                              {kKeyUp, facing.x, facing.y}};
        for (const Move& move : moves) {
            // Where running this way leaves him when the shot arrives, stopping at the first wall.
            Vector2<double> end = pos;
            const int steps = static_cast<int>(framesLeft);
            for (int k = 0; k < steps; ++k) {
                const Vector2<double> next(end.x + move.x * kRunStep, end.y + move.y * kRunStep);
                const int cx = static_cast<int>(next.x + move.x * kDodgeMargin);
                const int cy = static_cast<int>(next.y + move.y * kDodgeMargin);
                if (mGame.world().mMap[cx][cy].wall != 0) break;
                end = next;
            }
            const double missBy = std::fabs(dir.x * (end.y - at.y) - dir.y * (end.x - at.x));
            if (missBy > kDodgeMiss || !clearView(mGame.world().mMap, at, end)) return move.key;
        }
        return 0;
    }
    return 0;
}

//--------------------------------------------------------------------------------------------------------------
// Steering
//--------------------------------------------------------------------------------------------------------------

// Radians from the view direction to the direction of `to`: positive means to the left (counter-clockwise).
static double angleTo(const Vector2<double>& dir, const Vector2<double>& from, const Vector2<double>& to)
{
    const double wx = to.x - from.x;
    const double wy = to.y - from.y;
    return std::atan2(dir.x * wy - dir.y * wx, dir.x * wx + dir.y * wy);
}

void PlayBot::holdKeys(bool forward, bool left, bool right, bool fire)
{
    testHoldKey(kKeyDown, false);
    testHoldKey('a', false);
    testHoldKey('d', false);
    testHoldKey(kKeyUp, forward);
    testHoldKey(kKeyLeft, left);
    testHoldKey(kKeyRight, right);
    testHoldKey(kKeyLCtrl, fire);
}

bool PlayBot::walk(const Vector2<double>* lookAt)
{
    const Vector2<double> pos = mGame.world().mPlayer.getPosition();
    while (!mPath.empty()) {
        const Vector2<double> centre(mPath.front().x + 0.5, mPath.front().y + 0.5);
        const double dx = centre.x - pos.x;
        const double dy = centre.y - pos.y;
        const double arrived = mPath.size() == 1 ? kArrivedLast : kArrived;
        if (dx * dx + dy * dy > arrived * arrived) break;
        mPath.erase(mPath.begin());
    }
    if (mPath.empty()) return true;
    const Vector2<double> centre(mPath.front().x + 0.5, mPath.front().y + 0.5);
    const Vector2<double> facing = mGame.world().mPlayer.getDirection();
    // Keep the crosshair on the bug (or turn towards the way) and walk sideways or backwards as the way requires.
    const double wx = centre.x - pos.x;
    const double wy = centre.y - pos.y;
    const double length = std::hypot(wx, wy);
    const double ahead = (wx * facing.x + wy * facing.y) / length;
    const double left = (wx * -facing.y + wy * facing.x) / length;
    const double off = angleTo(facing, pos, lookAt != nullptr ? *lookAt : centre);
    const double slack = lookAt != nullptr ? kTurnStep : kTurnSlack;
    holdKeys(ahead > kAxisShare, off > slack, off < -slack, false);
    testHoldKey(kKeyDown, ahead < -kAxisShare);
    testHoldKey('a', left > kAxisShare);
    testHoldKey('d', left < -kAxisShare);
    return false;
}

bool PlayBot::aimAt(const Vector2<double>& target)
{
    const Vector2<double> pos = mGame.world().mPlayer.getPosition();
    const double off = angleTo(mGame.world().mPlayer.getDirection(), pos, target);
    const double distance = std::hypot(target.x - pos.x, target.y - pos.y);
    holdKeys(false, off > kTurnStep, off < -kTurnStep, false);
    return std::fabs(off) < std::atan(kAimReach / std::max(distance, 0.5));
}

//--------------------------------------------------------------------------------------------------------------
// One frame
//--------------------------------------------------------------------------------------------------------------

void PlayBot::Step()
{
    Player& player = mGame.world().mPlayer;
    ++mStats.frames;
    const int ammo = player.getAmmo();
    if (mLastAmmo >= 0 && ammo < mLastAmmo) ++mStats.sprays;
    if (mLastAmmo >= ammoToFetch() && ammo < ammoToFetch()) mReplanIn = 0; // the can runs short: find a bottle
    mLastAmmo = ammo;
    const int markerCount = static_cast<int>(markers().size());
    if (mLastMarkers >= 0 && markerCount < mLastMarkers) mStats.markers += mLastMarkers - markerCount;
    mLastMarkers = markerCount;
    mStats.lowestHealth = std::min(mStats.lowestHealth, player.getHealth());
    if (mLastHealth >= 0 && player.getHealth() < mLastHealth) mStats.damageTaken += mLastHealth - player.getHealth();
    if (mTrace && mLastHealth >= 0 && player.getHealth() < mLastHealth) {
        const Vector2<double> at = player.getPosition();
        std::printf("frame %d: hit for %d at (%.2f, %.2f)%s\n", mStats.frames, mLastHealth - player.getHealth(), at.x,
                    at.y, mCoverFrames > 0 ? " behind cover" : "");
    }
    mLastHealth = player.getHealth();

    if (player.isDead()) {
        testReleaseAllKeys();
        testHoldKey('1', true); // the quit key: the level is lost
        return;
    }

    const std::vector<Foe> foes = liveFoes();
    if (!foes.empty() && ammo == 0 && bottles().empty()) mStats.stranded = true;
    const bool targetAlive = std::any_of(foes.begin(), foes.end(), [&](const Foe& f) { return f.enemy == mTarget; });

    // Stuck against a corner: plan afresh.
    const Vector2<double> pos = player.getPosition();
    if (!mPath.empty() && std::hypot(pos.x - mLastPos.x, pos.y - mLastPos.y) < 1e-4) ++mStuckFrames;
    else mStuckFrames = 0;
    mLastPos = pos;

    if (mCoverFrames > 0) {
        --mCoverFrames;
        const bool arrived = walk(nullptr);
        testHoldKey(kKeyLShift, !arrived);
        if (!arrived) return;
        holdKeys(false, false, false, false);
        if (inDanger()) {
            seekCover(foes);
            return;
        }
        if (mCoverFrames > 0) return;
        mReplanIn = 0;
    } else if (inDanger()) {
        seekCover(foes);
        testHoldKey(kKeyLShift, !walk(nullptr));
        return;
    }

    if (--mReplanIn <= 0 || (mTarget != nullptr && !targetAlive) || (mTarget == nullptr && mPath.empty()) ||
        mStuckFrames > kStuckLimit) {
        plan(foes);
        mReplanIn = kReplanEvery;
        mStuckFrames = 0;
    }

    // Anything under the crosshair and in reach gets sprayed; a careless player keeps the trigger down whenever a
    // bug is that near, wherever he looks and whatever stands between.
    bool onTarget = false;
    bool bugNear = false;
    for (const Foe& foe : foes) {
        const double dx = foe.pos.x - pos.x;
        const double dy = foe.pos.y - pos.y;
        if (dx * dx + dy * dy >= kBotSprayRangeSqr) continue;
        bugNear = true;
        if (foe.enemy->isUnderCrosshair()) onTarget = true;
    }
    const bool fire = onTarget || (!mCareful && bugNear);

    if (mTrace && mStats.frames % 60 == 0) {
        std::printf("frame %d pos (%.2f, %.2f) dir (%.2f, %.2f) health %d ammo %d foes %zu target %s (%.1f, %.1f) "
                    "path %zu%s\n",
                    mStats.frames, pos.x, pos.y, player.getDirection().x, player.getDirection().y, player.getHealth(),
                    ammo, foes.size(), mTarget ? "yes" : "no", mTargetPos.x, mTargetPos.y, mPath.size(),
                    onTarget ? " on target" : "");
        std::fflush(stdout);
    }

    const int dodge = dodgeKey();
    const bool aiming = mTarget != nullptr && targetAlive;
    if (!walk(aiming ? &mTargetPos : nullptr)) {
        testHoldKey(kKeyLCtrl, fire);
        if (dodge != 0) {
            // The dodge alone: a step the way holds as well would cancel it.
            for (const int key : {kKeyUp, kKeyDown, int('a'), int('d')}) testHoldKey(key, key == dodge);
        }
        testHoldKey(kKeyLShift, dodge != 0);
        return;
    }
    if (mTarget != nullptr && targetAlive) {
        const int health = mTarget->getHealth();
        mWaitFrames = health == mTargetHealth ? mWaitFrames + 1 : 0;
        mTargetHealth = health;
        if (mWaitFrames > kGiveUpSpot) {
            // The crosshair never lands from here: try another spot.
            const Vector2<double> at = player.getPosition();
            mBadSpots.insert(static_cast<int>(at.x) * kMapSize + static_cast<int>(at.y));
            mWaitFrames = 0;
            mReplanIn = 0;
        }
        aimAt(mTargetPos);
        testHoldKey(kKeyLCtrl, fire);
        testHoldKey(kKeyLShift, dodge != 0);
        if (dodge != 0) {
            testHoldKey(dodge, true);
            if (mPath.empty()) mPath.push_back({static_cast<int>(pos.x), static_cast<int>(pos.y)}); // back after
        }
        return;
    }
    holdKeys(false, false, false, fire);
}
