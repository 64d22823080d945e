// What the editor paints with, in the groups its palette shows: walls (open floor, an invisible wall and each of the
// world's surfaces), floors, ceilings, the things a level places (nothing, each kind of bug, the boss, a marker, a
// spray bottle) and the player's start. Each entry is a brush and its name; the picture of it is drawn from the
// brush.
#pragma once

#include "Editor/LevelEdit.h"

#include <string>
#include <vector>

enum class PaletteGroup { Walls, Floors, Ceilings, Things, Start };
inline constexpr int kPaletteGroups = 5;

struct PaletteEntry {
    Brush brush; // the start's faces the way the editor's view does when it is put down
    std::string name;
};

const char* paletteGroupName(PaletteGroup group); // "Walls", ...
const std::vector<PaletteEntry>& paletteEntries(PaletteGroup group);
// Where the palette shows what a brush paints: its group and its place there; false for a code the palette has no
// entry for (a level file may hold any), and then the brush is still painted as it is.
bool paletteEntryOf(const Brush& brush, PaletteGroup& group, int& index);
