/*
 * Builds the tables that turn a slot index into a file path, and names the enlarged copies of
 * pictures. The tables are constant expressions, ready before any code runs. sharpFile and
 * detailedFile differ only in the factor they hand to markedFile.
 */
#include "HelperClasses/Assets.h"

#include <cstddef>

// A table of Slots files from a list that must hold exactly one row per slot.
template <size_t Slots, size_t Rows>
static constexpr std::array<const char*, Slots> slotFiles(const char* const (&rows)[Rows])
{
    // Without this a short list would leave null paths in the last slots; the order of the rows is
    // not checked.
    static_assert(Rows == Slots, "a file table needs one row per slot");
    std::array<const char*, Slots> table{};
    for (size_t slot = 0; slot < Slots; ++slot) table[slot] = rows[slot];
    return table;
}

// The named slots as their manifest gives them, then the blank one.
static constexpr std::array<const char*, kTextureSlots> worldTextureFiles()
{
    // Starts all null, so the last slot, which the loop does not reach, stays null.
    std::array<const char*, kTextureSlots> table{};
    for (int slot = 0; slot < kNamedTextureSlots; ++slot) table[slot] = kNamedTextureFiles[slot];
    return table;
}

constexpr std::array<const char*, kTextureSlots> kTextureFiles = worldTextureFiles();

constexpr std::array<const char*, kGunTextureSlots> kGunTextureFiles = slotFiles<kGunTextureSlots>({
    "Textures/UI/raid.png",
    "Textures/UI/raidboom1.png",
    "Textures/UI/raidboom2.png",
    "Textures/UI/raidboom3.png",
});

const char* const kHudFile = "Textures/UI/brinmoorui.png";
const char* const kHudWithoutKeysFile = "Textures/UI/brinmoorui_nokeys.png";
const char* const kHudSideFile = "Textures/UI/hudside.png";

// The file with a mark before its extension.
static std::string markedFile(const std::string& file, const std::string& mark)
{
    const size_t dot = file.rfind('.');
    // With "@2x", "Textures/UI/raid.png" splits at index 16, before ".png"; a name with no dot
    // gets the mark at its end.
    return dot == std::string::npos ? file + mark : file.substr(0, dot) + mark + file.substr(dot);
}

std::string sharpFile(const std::string& file)
{
    return markedFile(file, "@" + std::to_string(kSharpFactor) + "x");
}

std::string detailedFile(const std::string& file)
{
    return markedFile(file, "@" + std::to_string(kDetailFactor) + "x");
}

constexpr std::array<const char*, kSoundSlots> kSoundFiles = slotFiles<kSoundSlots>(kSoundSlotFiles);

// Rows follow the order of Songs, whose enumerators are the indices: BitFeel is 1, the second row.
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
