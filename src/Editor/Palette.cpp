/*
 * Builds the palette's lists of brushes with their names, and finds a brush's place in them. The
 * table of pictures supplies the walls, floors and ceilings, and the table of enemy kinds supplies
 * the bugs, so a new row in either shows up here by itself. The lists are built once, on first
 * use, and both the palette's display and the search from a brush back to its entry read those
 * same lists.
 */
#include "Editor/Palette.h"

#include "Character/Enemy.h"
#include "HelperClasses/Assets.h"
#include "HelperClasses/Translate.h"
#include "World/LevelCodes.h"

#include <array>
#include <string_view>

// In the order of PaletteGroup, whose value is the index; the lists in paletteEntries follow the
// same order.
static constexpr std::array<const char*, kPaletteGroups> kGroupNames = {
    trLaterIn("palette", "Walls"), trLaterIn("palette", "Floors"), trLaterIn("palette", "Ceilings"),
    trLaterIn("palette", "Things"), trLaterIn("palette", "Start")};
// The world's surfaces are the pictures under these folders; any other picture of the table is a sprite.
static constexpr std::string_view kSurfaceFolders[] = {"Textures/Walls/", "Textures/Floors/", "Textures/Ceilings/"};

struct SurfaceName {
    Textures texture;
    const char* name;
};
// As a player would call them; a surface added to the table without a row here is named after its file.
static constexpr SurfaceName kSurfaceNames[] = {
    {DorvWall, trLaterIn("palette", "block wall")},
    {DorvCeiling, trLaterIn("palette", "ceiling tiles")},
    {DorvWall2, trLaterIn("palette", "chalkboard")},
    {DorvWall3, trLaterIn("palette", "window")},
    {DorvWall4, trLaterIn("palette", "door")},
    {DorvWall5, trLaterIn("palette", "poster")},
    {DorvWall6, trLaterIn("palette", "bookshelf")},
    {DorvWall7, trLaterIn("palette", "clock")},
    {Ground, trLaterIn("palette", "oak floor")},
    {computer, trLaterIn("palette", "circuit board")},
    {computerFloor, trLaterIn("palette", "glowing grid")},
    {computerCeiling, trLaterIn("palette", "cable runs")},
    {Comp4, trLaterIn("palette", "server rack")},
    {Comp3, trLaterIn("palette", "code")},
    {Comp2, trLaterIn("palette", "memory")},
};

const char* paletteGroupName(PaletteGroup group)
{
    return kGroupNames[static_cast<size_t>(group)];
}

static bool isSurface(int slot)
{
    const char* const file = kTextureFiles[static_cast<size_t>(slot)];
    // A slot may have no file, and a string_view must not be made from null.
    if (file == nullptr) return false;
    for (const std::string_view folder : kSurfaceFolders)
        if (std::string_view(file).substr(0, folder.size()) == folder) return true;
    return false;
}

// Call it only for a slot isSurface accepts: the fallback reads the file's path without testing
// for null.
static std::string surfaceName(int slot)
{
    for (const SurfaceName& row : kSurfaceNames)
        if (row.texture == slot) return row.name;
    const std::string_view file = kTextureFiles[static_cast<size_t>(slot)];
    const size_t slash = file.rfind('/');
    // For "Textures/Walls/brick.png" the last slash is at 14 and the last dot at 20, so 5
    // characters are taken from 15: "brick".
    return std::string(file.substr(slash + 1, file.rfind('.') - slash - 1));
}

// Adds every surface after the entries given, whichever folder it lies in, so that a wall's
// picture can also be laid on a floor or ceiling.
static std::vector<PaletteEntry> surfaces(Layer layer, std::vector<PaletteEntry> entries)
{
    // A cell's code is the slot plus one, since 0 on the wall layer means open floor: slot 0 is
    // painted as code 1.
    for (int slot = 0; slot < kTextureSlots; ++slot)
        if (isSurface(slot)) entries.push_back({{layer, slot + 1}, surfaceName(slot)});
    return entries;
}

static std::vector<PaletteEntry> things()
{
    std::vector<PaletteEntry> entries = {{{Layer::Thing, 0}, trLaterIn("palette", "nothing")}};
    for (int kind = 0; kind < kEnemyKinds; ++kind) {
        const EnemyKind& row = kEnemyKindRows[kind];
        entries.push_back({{Layer::Thing, row.code}, kind == eBoss ? trLaterIn("palette", "the boss") : row.name});
    }
    entries.push_back({{Layer::Thing, kMarkerCode}, trLaterIn("palette", "marker")});
    entries.push_back({{Layer::Thing, kBottleCode}, trLaterIn("palette", "spray bottle")});
    return entries;
}

const std::vector<PaletteEntry>& paletteEntries(PaletteGroup group)
{
    static const std::array<std::vector<PaletteEntry>, kPaletteGroups> kEntries = {
        surfaces(Layer::Wall, {{{Layer::Wall, 0}, trLaterIn("palette", "open floor")},
                               {{Layer::Wall, -1}, trLaterIn("palette", "invisible wall")}}),
        surfaces(Layer::Floor, {}),
        surfaces(Layer::Ceiling, {}),
        things(),
        {{{Layer::Start, 0}, trLaterIn("palette", "the player's start")}},
    };
    return kEntries[static_cast<size_t>(group)];
}

// Group and index are written only when an entry is found; on false they keep what the caller had
// in them.
bool paletteEntryOf(const Brush& brush, PaletteGroup& group, int& index)
{
    for (int g = 0; g < kPaletteGroups; ++g) {
        const std::vector<PaletteEntry>& entries = paletteEntries(static_cast<PaletteGroup>(g));
        for (size_t i = 0; i < entries.size(); ++i) {
            const Brush& entry = entries[i].brush;
            // The start matches by its layer alone, whatever code the brush carries; any other
            // brush must match in both layer and code.
            if (entry.layer != brush.layer || (entry.layer != Layer::Start && entry.code != brush.code)) continue;
            group = static_cast<PaletteGroup>(g);
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}
