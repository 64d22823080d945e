// The game's asset tables: every picture, sound and song the levels use, by index. Map texture codes are
// Textures indices plus one. The world's pictures (Textures) and the sound effects (Sounds) are enumerated from
// their manifests' slot= marks (AssetSlots.h, made by cmake/AssetSlots.cmake); the rest are listed here.
#pragma once

#include "AssetSlots.h"
#include "HelperClasses/PictureSize.h"

#include <array>
#include <string>

enum GunTextures { Raid, RaidAnim1, RaidAnim2, RaidAnim3 };

enum Songs { DorvSong, BitFeel, DorvOkay, CallMe, Credits, DukeDorv, MachoBit, QuorvaneFeld, SoundDorv, TakeDorv };

static constexpr int kTextureSlots = kNamedTextureSlots + 1; // the design's table ends in a slot that stays blank
static constexpr int kTextureSize = 64;                      // world textures and sprites are kTextureSize square
// The world's pictures also come drawn at kDetailFactor times the size, kDetailedTextureSize = 1 << 8 square.
static constexpr int kDetailFactor = 4;
static constexpr int kDetailedTextureShift = 8;
static constexpr int kDetailedTextureSize = 1 << kDetailedTextureShift;
static_assert(kDetailedTextureSize == kDetailFactor * kTextureSize, "the detailed pictures are the design's enlarged");
static constexpr int kGunTextureSlots = RaidAnim3 + 1;
static constexpr int kGunWidth = 366;
static constexpr int kGunHeight = 342;
static constexpr int kHudWidth = kPictureWidth; // the bar spans the picture
static constexpr int kHudHeight = 150;
static constexpr int kHudPreparedHeight = 256; // the HUD slot is prepared larger than the bar it shows
static constexpr int kHudSideWidth = 200;      // a tile of the bar's sides, beyond the bar on a view wider than 4:3
static constexpr int kSharpFactor = 2;         // the sharp copies of the HUD's art are drawn this many times larger
static constexpr int kSongSlots = TakeDorv + 1;

// File of each slot, relative to the game's folder; null where a slot loads nothing (UI and the last). A table
// whose rows do not match its slots in number does not build.
extern const std::array<const char*, kTextureSlots> kTextureFiles;
extern const std::array<const char*, kGunTextureSlots> kGunTextureFiles;
extern const char* const kHudFile;
extern const char* const kHudWithoutKeysFile; // the same bar without the default keys' names, for rebound keys
extern const char* const kHudSideFile;        // kHudSideWidth x kHudHeight
// The sharp copy of a picture of the HUD or the gun: "Textures/UI/raid.png" has "Textures/UI/raid@2x.png".
std::string sharpFile(const std::string& file);
// The detailed copy of a picture of the world's table: "Textures/Walls/dorvWall.png" has
// "Textures/Walls/dorvWall@4x.png" (cmake/Pictures.cmake).
std::string detailedFile(const std::string& file);
extern const std::array<const char*, kSoundSlots> kSoundFiles;
extern const std::array<const char*, kSongSlots> kSongFiles;
