// The editor's palette offers every surface of the world for walls, floors and ceilings, every kind of bug and
// every other thing a level places, and nothing the level checker would refuse.
#include "Editor/Palette.h"

#include "Character/Enemy.h"
#include "HelperClasses/Assets.h"
#include "World/LevelCodes.h"
#include "World/LevelRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::set<int> codesOf(PaletteGroup group)
{
    std::set<int> codes;
    for (const PaletteEntry& entry : paletteEntries(group)) codes.insert(entry.brush.code);
    return codes;
}

} // namespace

TEST(PaletteTest, EveryThingALevelPlacesIsOffered)
{
    const std::set<int> things = codesOf(PaletteGroup::Things);
    for (int kind = 0; kind < kEnemyKinds; ++kind)
        EXPECT_TRUE(things.count(kEnemyKindRows[kind].code)) << kEnemyKindRows[kind].name;
    for (const int code : {0, kMarkerCode, kBottleCode}) EXPECT_TRUE(things.count(code)) << code;
    EXPECT_EQ(things.size(), paletteEntries(PaletteGroup::Things).size()) << "a thing twice";

    // The world's surfaces, the same in each group, and the sprites among none of them.
    const std::set<int> floors = codesOf(PaletteGroup::Floors);
    EXPECT_EQ(codesOf(PaletteGroup::Ceilings), floors);
    std::set<int> walls = codesOf(PaletteGroup::Walls);
    EXPECT_TRUE(walls.count(0) && walls.count(-1)) << "open floor and an invisible wall";
    walls.erase(0);
    walls.erase(-1);
    EXPECT_EQ(walls, floors);
    for (const int code : {DorvWall + 1, Ground + 1, DorvCeiling + 1, computerFloor + 1, Comp2 + 1})
        EXPECT_TRUE(floors.count(code)) << code;
    for (const int code : {cock + 1, RedMarker + 1, nerd + 1, RaidBottle + 1})
        EXPECT_FALSE(floors.count(code)) << code;
    for (int g = 0; g < kPaletteGroups; ++g)
        for (const PaletteEntry& entry : paletteEntries(static_cast<PaletteGroup>(g)))
            EXPECT_FALSE(entry.name.empty()) << paletteGroupName(static_cast<PaletteGroup>(g)) << entry.brush.code;
}

// Each brush painted on an open cell of a fine room leaves it fine as far as its codes go, and is found again in
// the palette where it stands.
TEST(PaletteTest, EveryBrushPaintsWhatTheCheckerAcceptsAndIsFoundAgain)
{
    for (int g = 0; g < kPaletteGroups; ++g) {
        const PaletteGroup group = static_cast<PaletteGroup>(g);
        const std::vector<PaletteEntry>& entries = paletteEntries(group);
        for (size_t i = 0; i < entries.size(); ++i) {
            LevelEdit level;
            level.Paint({{10, 10}}, entries[i].brush);
            for (const LevelProblem& problem : checkLevel(level.grid(), level.start())) {
                const bool ofCodes = problem.rule == LevelRule::WallCode || problem.rule == LevelRule::FloorCode ||
                                     problem.rule == LevelRule::CeilingCode || problem.rule == LevelRule::EnemyCode;
                EXPECT_FALSE(ofCodes) << entries[i].name << ": " << problem.text.english();
            }
            PaletteGroup foundGroup = PaletteGroup::Start;
            int found = -1;
            ASSERT_TRUE(paletteEntryOf(entries[i].brush, foundGroup, found)) << entries[i].name;
            EXPECT_EQ(foundGroup, group) << entries[i].name;
            EXPECT_EQ(found, static_cast<int>(i)) << entries[i].name;
        }
    }
    PaletteGroup group = PaletteGroup::Walls;
    int index = 0;
    EXPECT_FALSE(paletteEntryOf({Layer::Thing, 9}, group, index));
    EXPECT_FALSE(paletteEntryOf({Layer::Wall, cock + 1}, group, index));
}
