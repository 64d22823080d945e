#include "HelperClasses/Assets.h"

#include <cstddef>

// A table of Slots files from a list that must hold exactly one row per slot.
template <size_t Slots, size_t Rows>
static constexpr std::array<const char*, Slots> slotFiles(const char* const (&rows)[Rows])
{
    static_assert(Rows == Slots, "a file table needs one row per slot");
    std::array<const char*, Slots> table{};
    for (size_t slot = 0; slot < Slots; ++slot) table[slot] = rows[slot];
    return table;
}

constexpr std::array<const char*, kTextureSlots> kTextureFiles = slotFiles<kTextureSlots>({
    "Textures/Walls/dorvWall.png",
    "Textures/Ceilings/dorvWall1.png",
    "Textures/Walls/dorvWall2.png",
    "Textures/Walls/dorvWall3.png",
    "Textures/Walls/dorvWall4.png",
    "Textures/Walls/dorvWall5.png",
    "Textures/Walls/dorvWall6.png",
    "Textures/Walls/dorvWall7.png",
    "Textures/Floors/ground.png",
    "Textures/Walls/computer.png",
    "Textures/Floors/computer_floor.png",
    "Textures/Ceilings/computer_ceiling.png",
    "Textures/Walls/Computer_4.png",
    "Textures/Walls/computer_3.png",
    "Textures/Walls/computer_2.png",
    "Textures/Enemies/caterpillar.png",
    "Textures/Enemies/caterpillar_hurt.png",
    "Textures/Enemies/worm.png",
    "Textures/Enemies/worm_hurt.png",
    "Textures/Enemies/Cock.png",
    "Textures/Enemies/Cock_hurt.png",
    "Textures/Enemies/grasshopper.png",
    "Textures/Enemies/grasshopper_hurt.png",
    "Textures/Enemies/Mosquito.png",
    "Textures/Enemies/Mosquito_hurt.png",
    "Textures/Enemies/spider.png",
    "Textures/Enemies/spider_hurt.png",
    "Textures/Enemies/Wasp.png",
    "Textures/Enemies/Wasp_hurt.png",
    "Textures/Enemies/_Geek.png",
    "Textures/Enemies/_happy.png",
    "Textures/Enemies/_Loser.png",
    "Textures/Enemies/_Mad.png",
    "Textures/Enemies/_Nerd.png",
    "Textures/Enemies/_Suprised.png",
    "Textures/Enemies/2attack.png",
    "Textures/Enemies/2Geek.png",
    "Textures/Enemies/2Nerd.png",
    "Textures/Enemies/2sad.png",
    "Textures/Enemies/3Loser.png",
    "Textures/Enemies/3Mad.png",
    "Textures/Enemies/3Sad.png",
    "Textures/Enemies/3verySad.png",
    "Textures/Enemies/4why.png",
    "Textures/Enemies/5dying2.png",
    "Textures/Enemies/5evenMoredead.png",
    "Textures/Sprites/Breakpoint.png",
    "Textures/gamelogo.png",
    nullptr, // UI: the HUD bar goes to its own table
    "Textures/Pickups/markerBlack.png",
    "Textures/Pickups/markerBlue.png",
    "Textures/Pickups/markerRed.png",
    "Textures/Pickups/raid_bottle.png",
    nullptr,
});

constexpr std::array<const char*, kGunTextureSlots> kGunTextureFiles = slotFiles<kGunTextureSlots>({
    "Textures/UI/raid.png",
    "Textures/UI/raidboom1.png",
    "Textures/UI/raidboom2.png",
    "Textures/UI/raidboom3.png",
});

const char* const kHudFile = "Textures/UI/brinmoorui.png";
const char* const kHudWithoutKeysFile = "Textures/UI/brinmoorui_nokeys.png";
const char* const kHudSideFile = "Textures/UI/hudside.png";

std::string sharpFile(const std::string& file)
{
    const size_t dot = file.rfind('.');
    return dot == std::string::npos ? file + "@2x" : file.substr(0, dot) + "@2x" + file.substr(dot);
}

constexpr std::array<const char*, kSoundSlots> kSoundFiles = slotFiles<kSoundSlots>({
    "sound/Absent.wav",      "sound/BossHit1.wav",    "sound/BossHit2.wav",       "sound/BossLaugh.wav",
    "sound/Caterpillar.wav", "sound/Cockroach.wav",   "sound/CockroachDeath.wav", "sound/EatGuard.wav",
    "sound/Geek.wav",        "sound/Grasshopper.wav", "sound/Gugh.wav",           "sound/Hurt.wav",
    "sound/InheritThis.wav", "sound/Loser.wav",       "sound/MosqDeath.wav",      "sound/Mosquito.wav",
    "sound/Nerd.wav",        "sound/PenCap.wav",      "sound/RaidPickup.wav",     "sound/rap.wav",
    "sound/SinkIn.wav",      "sound/Spider.wav",      "sound/StackOverflow.wav",  "sound/TestWrapper.wav",
    "sound/TryCatch.wav",    "sound/TypeDeath.wav",   "sound/urgh.wav",           "sound/Wasp.wav",
    "sound/WaspDedded.wav",  "sound/WHY.wav",         "sound/Worm.wav",           "sound/Worm2.wav",
});

constexpr std::array<const char*, kSongSlots> kSongFiles = slotFiles<kSongSlots>({
    "Music/Dorv.wav",
    "Music/8BitFeel.wav",
    "Music/DorvAreYouOkay.wav",
    "Music/CallMe8bit.wav",
    "Music/Credits.wav",
    "Music/DukeOfDorv.wav",
    "Music/MachoBit.wav",
    "Music/Quorvanefeld.wav",
    "Music/SoundOfDorv.wav",
    "Music/TakeOnDorv.wav",
});
