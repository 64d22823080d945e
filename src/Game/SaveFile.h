// One save: where in the campaign play stood, what the level began from, the whole World, how long the player had
// played, when, where the next levels' seeds come from, and a small picture of the view. A save is a text file
// (the world as its own text, World/WorldText.cpp) ending in its picture as PNG bytes:
//
//   QUORVANE 3D save
//   format 1
//   rules 1                                    as a demo's: saves of other rules are refused plainly
//   version 1.2.0                              the game that wrote it
//   level QV2 9f2c4a7d1e0b3c55                 the level (escaped, HelperClasses/Words.h) and its file's hash
//   campaign 1                                 its place in the campaign, or "campaign -" and a "file" line with
//                                              the level file's path
//   difficulty normal
//   start 1804289383 100 0x1.bp+4 0x1p+1 ...   the level's seed, then what it began from: ammunition, position,
//                                              direction, camera plane, the minimap (the demo's level header)
//   played 12345                               ticks played in the campaign up to the save
//   date 2027-01-04T10:20:30Z                  when, UTC, as ISO 8601 writes it
//   seeds 48271                                the generator of the next levels' seeds
//   world                                      then the world's own text, to its "end"
//   picture 200 150 23456                      then that many bytes of PNG, the view when it was saved
#pragma once

#include "Game/Demo.h"
#include "Platform/SoundHandle.h"
#include "Platform/quickcg.h"
#include "World/World.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kSaveFormat = 1;
inline constexpr int kSavePictureWidth = 200; // the view at the save, about 200 x 150
inline constexpr int kSavePictureHeight = 150;
inline constexpr std::size_t kMaxSaveBytes = 4 << 20; // a save is some tens of kilobytes

struct SaveGame {
    std::string version;     // the game that wrote it
    DemoLevelStart start;    // the level (its name and hash), the difficulty, its seed, what it began from
    int campaignLevel = -1;  // its place in the campaign, or -1 for a level file played alone
    std::string levelFile;   // that level file's path
    long ticksPlayed = 0;    // the campaign's levels before this one and this one's ticks
    std::string date;        // when it was saved, UTC: 2027-01-04T10:20:30Z
    std::uint32_t seeds = 1; // the state of the generator that draws each next level's seed
    World world;
    std::vector<Uint32> picture; // 0xRRGGBB, pictureWidth x pictureHeight; empty when it had none
    int pictureWidth = 0, pictureHeight = 0;
};

// The save as its file's bytes; "" with failure set when its picture could not be encoded.
std::string saveText(const SaveGame& save, std::string& failure);
// Reads a whole save from a file's bytes, its world's sounds as handles of the table given. "" when it is one
// this game plays; otherwise what is wrong in a few words ("line 12: expected health", "a save of rules 2"), and
// save may be half filled.
std::string readSaveText(const std::string& bytes, const std::vector<Mix_Chunk*>& sounds, SaveGame& save);
// The time of day now, UTC, as saves write it.
std::string saveDateNow();
