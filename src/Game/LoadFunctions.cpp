#include "Game/Game.h"

#include "HelperClasses/HelperFunctions.h"
#include "quickcg.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iostream>

//--------------------------------------------------------------------------------------------------------------
// Level files: comma-separated integers, four blocks (floor, wall, enemy, ceiling) of 30 x 30 values each.
//--------------------------------------------------------------------------------------------------------------

static constexpr int kMapBlocks = 4;
static constexpr int kEnemyBlock = 2;
static constexpr int32_t kFileMarkerCode = 18;   // level files write a marker pickup as 18 ...
static constexpr int32_t kMarkerCode = 49;       // ... and the grid keeps it as 49
static constexpr int kMaxTokenReports = 5;       // a broken file reports its first few tokens, then a count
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

void Game::LoadMap(std::string mapName)
{
    const std::string path = "./Maps/" + mapName + ".txt";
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

void Game::LoadTextures()
{
    for (std::vector<Uint32>& slot : mTextures) slot.assign(kTextureSize * kTextureSize, 0);
    for (std::vector<Uint32>& slot : mGuns) slot.assign(kGunWidth * kGunHeight, 0);
    mUI.assign(kHudWidth * kHudPreparedHeight, 0);

    // A picture of the wrong size is refused, so that drawing never reads outside a slot.
    int status = 0;
    for (int i = 0; i < kTextureSlots; ++i) {
        if (kTextureFiles[i] != nullptr)
            status |= loadSizedImage(mTextures[i], kTextureFiles[i], kTextureSize, kTextureSize, kTextureSize);
    }
    for (int i = 0; i < kGunTextureSlots; ++i)
        status |= loadSizedImage(mGuns[i], kGunTextureFiles[i], kGunWidth, kGunHeight, kGunHeight);
    status |= loadSizedImage(mUI, kHudFile, kHudWidth, kHudHeight, kHudPreparedHeight);

    std::cout << (status == 0 ? "Textures Loaded" : "Textures Not Loaded") << '\n';
}

void Game::LoadSounds()
{
    mSounds.assign(kSoundSlots, nullptr);
    bool allSounds = true;
    for (int i = 0; i < kSoundSlots; ++i) {
        mSounds[i] = Mix_LoadWAV_RW(SDL_RWFromFile(kSoundFiles[i], "rb"), 1);
        allSounds = allSounds && mSounds[i] != nullptr;
    }
    std::cout << (allSounds ? "Sound Chunks Loaded" : "Sound Chunks NOT Loaded") << '\n';

    mSongs.assign(kSongSlots, nullptr);
    bool allSongs = true;
    for (int i = 0; i < kSongSlots; ++i) {
        mSongs[i] = Mix_LoadMUS(kSongFiles[i]);
        allSongs = allSongs && mSongs[i] != nullptr;
    }
    // The mixer's last error text opens the line that the summary then closes.
    std::cout << SDL_GetError() << (allSongs ? "Music Loaded" : "Music NOT Loaded") << '\n';
}

//--------------------------------------------------------------------------------------------------------------
// Level population
//--------------------------------------------------------------------------------------------------------------

void Game::LoadEnemies(std::string)
{
}

void Game::InitPlayer()
{
}

void Game::InitBoss(double, double)
{
}
