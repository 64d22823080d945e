#include "Game/Game.h"

#include "Character/Boss.h"
#include "Character/Enemy.h"
#include "HelperClasses/Pictures.h"
#include "Platform/Sound.h"
#include "Platform/SoundFiles.h"
#include "Objects/Pickup.h"
#include "Objects/SprayBottle.h"
#include "Platform/quickcg.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

//--------------------------------------------------------------------------------------------------------------
// Level files: comma-separated integers, four blocks (floor, wall, enemy, ceiling) of 30 x 30 values each.
//--------------------------------------------------------------------------------------------------------------

static constexpr int kMapBlocks = 4;
static constexpr int kEnemyBlock = 2;
static constexpr int32_t kFileMarkerCode = 18; // level files write a marker pickup as 18 ...
static constexpr int32_t kMarkerCode = 49;     // ... and the grid keeps it as 49
static constexpr int kMaxTokenReports = 5;     // a broken file reports its first few tokens, then a count
static const char* const kBlockNames[kMapBlocks] = {"floor", "wall", "enemy", "ceiling"};

enum class TokenKind { Empty, Number, NoNumber, OutOfRange };

struct MapToken {
    TokenKind kind;
    int32_t value;
};

// Reads one token: everything up to the next comma or the end of the file. Leading white space is skipped,
// then an optional sign and the digits count; whatever follows the digits is ignored. Parsed as it streams,
// so even a token of a million characters costs no memory.
static MapToken readMapToken(std::istream& in)
{
    int c = in.get();
    if (c == EOF || c == ',') return {TokenKind::Empty, 0};
    while (c != EOF && c != ',' && std::isspace(c)) c = in.get();
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = in.get();
    }
    int64_t magnitude = 0;
    bool anyDigit = false;
    bool overflow = false;
    while (c != EOF && std::isdigit(c)) {
        anyDigit = true;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > int64_t(INT32_MAX) + 1) {
            overflow = true;
            magnitude = int64_t(INT32_MAX) + 1;
        }
        c = in.get();
    }
    while (c != EOF && c != ',') c = in.get();

    const int64_t value = negative ? -magnitude : magnitude;
    if (!anyDigit) return {TokenKind::NoNumber, 0};
    if (overflow || value > INT32_MAX || value < INT32_MIN) return {TokenKind::OutOfRange, 0};
    return {TokenKind::Number, static_cast<int32_t>(value)};
}

static int32_t& mapField(mapTile& tile, int block)
{
    switch (block) {
    case 0: return tile.floor;
    case 1: return tile.wall;
    case 2: return tile.enemy;
    default: return tile.ceiling;
    }
}

std::string levelFilePath(const std::string& mapName)
{
    if (mapName.find('/') != std::string::npos) return mapName;
    return "./Maps/" + mapName + ".txt";
}

std::string demoLevelName(const std::string& mapName)
{
    const size_t slash = mapName.rfind('/');
    return slash == std::string::npos ? mapName : mapName.substr(slash + 1);
}

void Game::LoadMap(std::string mapName)
{
    const std::string path = levelFilePath(mapName);
    std::ifstream file(path, std::ios::binary);
    if (!file) std::cout << path << ": cannot open the level file; the grid keeps its cells\n";

    int unusable = 0;
    for (int block = 0; block < kMapBlocks; ++block) {
        for (int i = 0; i < kMapSize; ++i) {
            for (int j = 0; j < kMapSize; ++j) {
                const MapToken token = readMapToken(file);
                if (token.kind == TokenKind::Empty) continue;
                if (token.kind != TokenKind::Number) {
                    if (++unusable <= kMaxTokenReports) {
                        std::cout << path << ": token " << (block * kMapSize + i) * kMapSize + j << " ("
                                  << kBlockNames[block] << " of cell " << i << "," << j << ") "
                                  << (token.kind == TokenKind::NoNumber ? "holds no number" : "is out of range")
                                  << "; the cell keeps its value\n";
                    }
                    continue;
                }
                const bool marker = block == kEnemyBlock && token.value == kFileMarkerCode;
                mapField(mMap[i][j], block) = marker ? kMarkerCode : token.value;
            }
        }
    }
    if (unusable > kMaxTokenReports)
        std::cout << path << ": " << unusable - kMaxTokenReports << " more unusable tokens\n";
    std::cout << "Map Loaded\n";
}

//--------------------------------------------------------------------------------------------------------------
// Asset tables
//--------------------------------------------------------------------------------------------------------------

// A picture of the wrong size is refused, so that drawing never reads outside a slot. The pictures decode side by
// side, and the lines about wrong sizes follow in table order. A slot whose picture did not load, or that has
// none, is left as prepared: width x maxHeight pixels of 0 (fully transparent black); a loaded one is not
// prepared first for nothing. The results of loadSizedImage, combined with a bitwise or.
static int loadTablePictures(std::vector<SizedImageLoad<Uint32>>& pictures)
{
    loadSizedImages(pictures);
    int status = 0;
    for (const SizedImageLoad<Uint32>& picture : pictures) {
        std::cout << picture.complaint;
        if (picture.result != 0) picture.out->assign(picture.width * picture.maxHeight, 0);
        if (!picture.file.empty()) status |= picture.result;
    }
    return status;
}

void Game::LoadTextures()
{
    std::vector<SizedImageLoad<Uint32>> pictures;
    for (int i = 0; i < kTextureSlots; ++i) {
        pictures.push_back({&mTextures[i], kTextureFiles[i] != nullptr ? kTextureFiles[i] : "", kTextureSize,
                            kTextureSize, kTextureSize});
    }
    for (int i = 0; i < kGunTextureSlots; ++i)
        pictures.push_back({&mGuns[i], kGunTextureFiles[i], kGunWidth, kGunHeight, kGunHeight});
    pictures.push_back({&mUI, kHudFile, kHudWidth, kHudHeight, kHudPreparedHeight});
    pictures.push_back({&mUIWithoutKeys, kHudWithoutKeysFile, kHudWidth, kHudHeight, kHudPreparedHeight});
    const int status = loadTablePictures(pictures);
    mHudArt.Forget();

    std::cout << (status == 0 ? "Textures Loaded" : "Textures Not Loaded") << '\n';
}

void Game::LoadSounds()
{
    mSounds.assign(kSoundSlots, nullptr);
    bool allSounds = true;
    for (int i = 0; i < kSoundSlots; ++i) {
        if (!refusedSoundFile(kSoundFiles[i])) mSounds[i] = loadSound(kSoundFiles[i]);
        allSounds = allSounds && mSounds[i] != nullptr;
    }
    std::cout << (allSounds ? "Sound Chunks Loaded" : "Sound Chunks NOT Loaded") << '\n';

    mSongs.assign(kSongSlots, nullptr);
    bool allSongs = true;
    // The mixer's word on the first song it could not load, taken at once (a later load may clear it), goes on a
    // line of its own before the summary: without a mixer every song fails for the same reason.
    std::string firstError;
    for (int i = 0; i < kSongSlots; ++i) {
        std::string failure;
        mSongs[i] = loadSong(kSongFiles[i], failure);
        if (!failure.empty() && firstError.empty()) firstError = std::string(kSongFiles[i]) + ": " + failure;
        allSongs = allSongs && mSongs[i] != nullptr;
    }
    if (!firstError.empty()) std::cout << firstError << '\n';
    std::cout << (allSongs ? "Music Loaded" : "Music NOT Loaded") << '\n';
}

//--------------------------------------------------------------------------------------------------------------
// Level population
//--------------------------------------------------------------------------------------------------------------

// Start contents of a cell's enemy code, besides kMarkerCode and 0 (nothing).
static constexpr int32_t kFirstEnemyCode = 1; // codes 1..7 are the bug kinds plus one
static constexpr int32_t kLastEnemyCode = 7;
static constexpr int32_t kBossCode = 8;
static constexpr int32_t kBottleCode = 19;
static constexpr int kMarkerLooks = 3; // BlackMarker, BlueMarker, RedMarker
static constexpr int kMarkerHeal = 5;
static constexpr int kMarkerArmour = 0;
static constexpr int kBottleAmmo = 25;

static constexpr int kBossDamage = 10;
struct BossFrame {
    Textures texture;
    int taunt; // Sounds index, or kNoTaunt
    int stage;
};
static constexpr int kNoTaunt = -1;
static constexpr BossFrame kBossFrames[] = {
    {geek, Geek, 3},          {happy, BossLaugh, 3},   {loser, Loser, 3}, {mad, Gugh, 3},      {nerd, Nerd, 3},
    {surprised, BossHit1, 3}, {geek2, Geek, 2},        {nerd2, Nerd, 2},  {sad2, Gugh, 2},     {mad2, BossHit2, 2},
    {loser3, Loser, 1},       {mad3, BossHit1, 1},     {sad3, Gugh, 1},   {verysad3, Gugh, 1}, {why, WHY, 0},
    {die, kNoTaunt, 0},       {gameover, kNoTaunt, 0},
};

static constexpr int kPlayerArmour = 0;
static constexpr int kPlayerBattery = 100;
static constexpr double kPlayerCameraX = 0.0;
static constexpr double kPlayerCameraY = 0.66;
static constexpr int kPlayerHealth = 100;
static constexpr double kPlayerSpeed = 1.0;
static constexpr double kPlayerStartX = 28.0;
static constexpr double kPlayerStartY = 15.0;
static constexpr double kPlayerDirX = -1.0;
static constexpr double kPlayerDirY = 0.0;
static constexpr int kGunTop = 150;
static constexpr int kGunLeft = 275;
static constexpr int kGunDamage = 2;
static constexpr int kGunShotDelay = 1000;

// Reports the first few cells left empty by LoadEnemies; count is how many there have been so far.
static void reportEmptyCell(const std::string& path, int i, int j, int32_t code, int count)
{
    if (count > kMaxTokenReports) return;
    std::cout << path << ": enemy code " << code << " of cell " << i << "," << j << " "
              << (code == kBossCode ? "is a second boss" : "names no enemy, boss or pickup")
              << "; nothing is placed there\n";
}

// Enemies and the boss go to the front of the list and pickups and bottles to its end, so that the enemies always
// hold positions 0 .. mNumEnemies - 1. A cell whose code names nothing the game knows is reported and left empty.
// Whatever the last level left is gone first: a level after the boss's gets no homing shots, a boss level with
// no boss no step of a boss long gone.
void Game::LoadEnemies(std::string mapName)
{
    mObjects.clear();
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
            if (code == 0) continue;
            if (code == kMarkerCode) {
                const int look = BlackMarker + mRandom.Below(kMarkerLooks);
                mObjects.insertAtEnd(new Pickup(x, y, look, markerHeal(mDifficulty, kMarkerHeal), kMarkerArmour));
            } else if (code == kBottleCode) {
                mObjects.insertAtEnd(new SprayBottle(x, y, RaidBottle, kBottleAmmo));
            } else if (code >= kFirstEnemyCode && code <= kLastEnemyCode) {
                AddEnemy(new Enemy(static_cast<Enemies>(code - 1), x, y, mSounds));
            } else if (code == kBossCode && mpBoss == nullptr) {
                mIsBossLevel = true;
                InitBoss(x, y);
            } else {
                reportEmptyCell(levelFilePath(mapName), i, j, code, ++emptied);
            }
        }
    }
    if (emptied > kMaxTokenReports)
        std::cout << levelFilePath(mapName) << ": " << emptied - kMaxTokenReports << " more cells left empty\n";
    std::cout << "Enemies Loaded\n";
}

void Game::InitPlayer()
{
    mPlayer.setArmor(kPlayerArmour);
    mPlayer.setBattery(kPlayerBattery);
    mPlayer.setCameraPlane(kPlayerCameraX, kPlayerCameraY);
    mPlayer.setHealth(kPlayerHealth);
    mPlayer.setSpeed(kPlayerSpeed);
    mPlayer.setPosition(kPlayerStartX, kPlayerStartY);
    mPlayer.setDirection(kPlayerDirX, kPlayerDirY);
    mPlayer.AddGun(kGunTop, kGunLeft, kGunDamage, kGunShotDelay, Raid);
    for (const GunTextures frame : {RaidAnim1, RaidAnim2, RaidAnim3}) mPlayer.getCurrentGun().addAnimationFrame(frame);
    mPlayer.setShootSound(loadedSound(mSounds, Spray));
    std::cout << "Player Initialized\n";
}

void Game::AddEnemy(Enemy* enemy)
{
    enemy->setDamage(shotDamage(mDifficulty, enemy->getDamage()));
    enemy->setShotInterval(shotInterval(mDifficulty, enemy->getShotInterval()));
    mObjects.insertAtFront(enemy);
    ++mNumEnemies;
}

void Game::InitBoss(double posX, double posY)
{
    mpBoss = new Boss(kBossDamage, Vector2<double>(posX, posY), nerd);
    AddEnemy(mpBoss);
    for (const BossFrame& frame : kBossFrames)
        mpBoss->AddFrame(frame.texture, loadedSound(mSounds, frame.taunt), frame.stage);
    playSound(loadedSound(mSounds, BossLaugh));
}
