// A level and what stands in it: the grid from its file, the objects from the grid, the player and the boss.
#include "World/World.h"

#include "Character/Boss.h"
#include "Character/Enemy.h"
#include "HelperClasses/Assets.h"
#include "Objects/Pickup.h"
#include "Objects/SprayBottle.h"
#include "Platform/Files.h"
#include "World/Level.h"
#include "World/LevelCodes.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

static constexpr int kMaxTokenReports = 5; // a broken file reports its first few tokens, then a count

void World::LoadMap(std::string mapName)
{
    const std::string path = levelFilePath(mapName);
    std::string text, failure;
    if (!readFileWhole(path, kMaxLevelFileBytes, text, failure)) {
        std::cout << path << ": cannot open the level file: " << failure.substr(path.size() + 2)
                  << "; the grid keeps its cells\n";
    }
    // A file shorter than the four blocks leaves the fields it does not reach as they were.
    const std::vector<UnusableToken> unusable = readLevelGrid(text, mMap);
    for (size_t n = 0; n < unusable.size() && n < static_cast<size_t>(kMaxTokenReports); ++n) {
        const size_t k = unusable[n].index;
        std::cout << path << ": token " << k << " (" << kLevelBlockNames[k / kBlockValues] << " of cell "
                  << k % kBlockValues / kMapSize << "," << k % kMapSize << ") "
                  << (unusable[n].kind == LevelToken::NoNumber ? "holds no number" : "is out of range")
                  << "; the cell keeps its value\n";
    }
    if (unusable.size() > static_cast<size_t>(kMaxTokenReports))
        std::cout << path << ": " << unusable.size() - kMaxTokenReports << " more unusable tokens\n";
    std::cout << "Map Loaded\n";
}

//--------------------------------------------------------------------------------------------------------------
// Level population
//--------------------------------------------------------------------------------------------------------------

static constexpr int kMarkerLooks = 3; // BlackMarker, BlueMarker, RedMarker
static constexpr int kMarkerHeal = 5;
static constexpr int kMarkerArmour = 0;
static constexpr int kBottleAmmo = 25;

struct BossFrame {
    Textures texture;
    int taunt; // Sounds index, or kNoSound
    int stage;
};
static constexpr BossFrame kBossFrames[] = {
    {geek, Geek, 3},          {happy, BossLaugh, 3},   {loser, Loser, 3}, {mad, Gugh, 3},      {nerd, Nerd, 3},
    {surprised, BossHit1, 3}, {geek2, Geek, 2},        {nerd2, Nerd, 2},  {sad2, Gugh, 2},     {mad2, BossHit2, 2},
    {loser3, Loser, 1},       {mad3, BossHit1, 1},     {sad3, Gugh, 1},   {verysad3, Gugh, 1}, {why, WHY, 0},
    {die, kNoSound, 0},       {gameover, kNoSound, 0},
};

static constexpr int kPlayerArmour = 0;
static constexpr int kPlayerBattery = 100;
static constexpr double kPlayerCameraX = 0.0;
static constexpr double kPlayerCameraY = 0.66;
static constexpr int kPlayerHealth = 100;
static constexpr double kPlayerSpeed = 1.0;
static constexpr double kPlayerDirX = -1.0;
static constexpr double kPlayerDirY = 0.0;
static constexpr int kGunTop = 150;
static constexpr int kGunLeft = 275;
static constexpr int kGunDamage = 2;
static constexpr int kGunShotDelay = 1000;

// Reports the first few cells left empty by LoadEnemies; count is how many there have been so far.
static void reportEmptyCell(const std::string& path, int i, int j, int32_t code, bool secondBoss, int count)
{
    if (count > kMaxTokenReports || path.empty()) return;
    std::cout << path << ": enemy code " << code << " of cell " << i << "," << j << " "
              << (secondBoss ? "is a second boss" : "names no enemy, boss or pickup") << "; nothing is placed there\n";
}

// Enemies and the boss go to the front of the list and pickups and bottles to its end, so that the enemies always
// hold positions 0 .. mNumEnemies - 1. A cell whose code names nothing the game knows is reported and left empty.
// Whatever the last level left is gone first: a level after the boss's gets no homing shots, a boss level with
// no boss no step of a boss long gone. The tally begins afresh, its totals what the level now holds.
void World::LoadEnemies(std::string mapName)
{
    PlaceObjects(levelFilePath(mapName));
    std::cout << "Enemies Loaded\n";
}

void World::PlaceObjects(const std::string& reportAs)
{
    mObjects.clear();
    mEvents.clear();
    mNumEnemies = 0;
    mNumProjectiles = 0;
    mIsBossLevel = false;
    mpBoss = nullptr;
    int emptied = 0;
    for (int i = 0; i < kMapSize; ++i) {
        for (int j = 0; j < kMapSize; ++j) {
            const int32_t code = mMap[i][j].enemy;
            const double x = i + 0.5;
            const double y = j + 0.5;
            const Placement placed = placedBy(code);
            switch (placed.what) {
            case Placed::Nothing: break;
            case Placed::Marker: {
                const int look = BlackMarker + mRandom.Below(kMarkerLooks);
                mObjects.insertAtEnd(new Pickup(x, y, look, markerHeal(mDifficulty, kMarkerHeal), kMarkerArmour));
                break;
            }
            case Placed::Bottle: mObjects.insertAtEnd(new SprayBottle(x, y, RaidBottle, kBottleAmmo)); break;
            case Placed::Enemy: AddEnemy(new Enemy(placed.kind, x, y, mSounds)); break;
            case Placed::Boss:
                if (mpBoss == nullptr) {
                    mIsBossLevel = true;
                    InitBoss(x, y);
                    break;
                }
                reportEmptyCell(reportAs, i, j, code, true, ++emptied);
                break;
            case Placed::Unknown: reportEmptyCell(reportAs, i, j, code, false, ++emptied); break;
            }
        }
    }
    if (emptied > kMaxTokenReports && !reportAs.empty())
        std::cout << reportAs << ": " << emptied - kMaxTokenReports << " more cells left empty\n";
    mSprays = mSpraysOnBugs = mBugsSprayed = mMarkersTaken = mDamageTaken = 0;
    mBugsAtStart = mNumEnemies;
    mMarkersAtStart = markersLeft();
}

void World::InitPlayer()
{
    mPlayer.setArmor(kPlayerArmour);
    mPlayer.setBattery(kPlayerBattery);
    mPlayer.setCameraPlane(kPlayerCameraX, kPlayerCameraY);
    mPlayer.setHealth(kPlayerHealth);
    mPlayer.setSpeed(kPlayerSpeed);
    mPlayer.setPosition(kDesignStart.x, kDesignStart.y);
    mPlayer.setDirection(kPlayerDirX, kPlayerDirY);
    mPlayer.AddGun(kGunTop, kGunLeft, kGunDamage, kGunShotDelay, Raid);
    for (const GunTextures frame : {RaidAnim1, RaidAnim2, RaidAnim3}) mPlayer.getCurrentGun().addAnimationFrame(frame);
    mPlayer.setShootSound(loadedSound(mSounds, Spray));
    std::cout << "Player Initialized\n";
}

void World::FacePlayer(Facing facing)
{
    const Vector2<double> direction = facingDirection(facing);
    mPlayer.setDirection(direction);
    // At right angles to the direction, to its right on the map: the design's north has (0, 0.66).
    mPlayer.setCameraPlane(direction.y * kPlayerCameraY, -direction.x * kPlayerCameraY);
}

void World::AddEnemy(Enemy* enemy)
{
    enemy->setDamage(shotDamage(mDifficulty, enemy->getDamage()));
    enemy->setShotInterval(shotInterval(mDifficulty, enemy->getShotInterval()));
    mObjects.insertAtFront(enemy);
    ++mNumEnemies;
}

// The boss laughs as it is placed: the level's loading reports that as the first of its events.
void World::InitBoss(double posX, double posY)
{
    const EnemyKind& kind = *enemyKind(eBoss);
    mpBoss = new Boss(kind.damage, Vector2<double>(posX, posY), kind.texture);
    AddEnemy(mpBoss);
    for (const BossFrame& frame : kBossFrames)
        mpBoss->AddFrame(frame.texture, loadedSound(mSounds, frame.taunt), frame.stage);
    ReportSound(WorldEventKind::Taunt, loadedSound(mSounds, BossLaugh));
}
