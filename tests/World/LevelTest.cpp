// A level file's own lines (start, facing, par) after its values: written with the grid, read back exactly, never
// in the way of the design's loader, and each line that cannot be read named.
#include "Game/Game.h"
#include "World/Level.h"

#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every field of every cell a value of its own, markers among the contents, as the grid keeps them.
void numberedGrid(mapTile (&map)[kMapSize][kMapSize])
{
    for (int i = 0; i < kMapSize; ++i) {
        for (int j = 0; j < kMapSize; ++j) {
            const int n = i * kMapSize + j;
            map[i][j] = {n % 15 + 1, n % 7 == 0 ? -1 : n % 3, (n % 11 == 0) ? 49 : n % 9, n % 13};
        }
    }
}

bool sameGrid(const mapTile (&a)[kMapSize][kMapSize], const mapTile (&b)[kMapSize][kMapSize])
{
    return std::memcmp(a, b, sizeof a) == 0;
}

} // namespace

TEST(LevelTest, AFileWrittenIsReadBackAsItWasAndTheLoaderReadsItsGridAlone)
{
    mapTile grid[kMapSize][kMapSize];
    numberedGrid(grid);
    const LevelInfo infos[] = {
        {},
        {LevelStart{0.1, 29.75}, Facing::SouthWest, 95},
        {std::nullopt, std::nullopt, kMaxParSeconds},
        {LevelStart{14.5, 3.5}, std::nullopt, std::nullopt},
    };
    for (const LevelInfo& info : infos) {
        const std::string text = levelFileText(grid, info);
        mapTile read[kMapSize][kMapSize] = {};
        EXPECT_TRUE(readLevelGrid(text, read).empty());
        EXPECT_TRUE(sameGrid(read, grid));
        std::vector<std::string> problems;
        EXPECT_EQ(readLevelInfo(text, &problems), info) << text.substr(text.size() - 60);
        EXPECT_TRUE(problems.empty()) << problems.front();

        // The design's loader, which reads 3,600 values and stops, takes the same grid and says nothing more.
        const ScratchDir dir;
        writeTextFile("Maps/Own.txt", text);
        const auto game = std::make_unique<Game>(800, 600);
        testing::internal::CaptureStdout();
        game->LoadMap("Own");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Map Loaded\n");
        EXPECT_TRUE(sameGrid(game->world().mMap, grid));
    }
}

TEST(LevelTest, EachLineThatCannotBeReadIsNamedAndLeftOut)
{
    mapTile grid[kMapSize][kMapSize] = {};
    const std::string values = levelFileText(grid, {});
    const int firstLine = 4 * (kMapSize + 1) + 1; // the lines of the values, then the first of the level's own
    struct InfoCase {
        const char* lines;
        LevelInfo expected;
        const char* problem; // a part of the only problem, or "" for none
    };
    const InfoCase cases[] = {
        {"start = 28 15\n", {LevelStart{28, 15}}, ""},
        {"  start=1.25\t 2  \n\npar = 7", {LevelStart{1.25, 2}, std::nullopt, 7}, ""},
        {"facing = north-west\n", {std::nullopt, Facing::NorthWest}, ""},
        {"start = 30 2\n", {}, "start = 30 2: expected two numbers from 0 to 30"},
        {"start = 1 2 3\n", {}, "expected two numbers"},
        {"start = nan 2\n", {}, "expected two numbers"},
        {"start = 1,5 2\n", {}, "expected two numbers"},
        {"facing = up\n", {}, "facing = up: expected north, north-east"},
        {"par = 0\n", {}, "expected whole seconds from 1 to 5999"},
        {"par = 90s\n", {}, "expected whole seconds"},
        {"par = 6000\n", {}, "expected whole seconds"},
        {"colour = red\n", {}, "expected start, facing or par"},
        {"par = 30\npar = 40\n", {std::nullopt, std::nullopt, 40}, "line " /* of the second */},
        {"some words = \n", {}, "expected start, facing or par"},
    };
    for (const InfoCase& c : cases) {
        std::vector<std::string> problems;
        EXPECT_EQ(readLevelInfo(values + c.lines, &problems), c.expected) << c.lines;
        if (*c.problem == '\0') {
            EXPECT_TRUE(problems.empty()) << c.lines << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.lines;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    // The line is counted in the whole file, so that an editor shows it.
    std::vector<std::string> problems;
    readLevelInfo(values + "\npar = 30\npar = 40\n", &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "line " + std::to_string(firstLine + 2) + ": par = 40: said twice; the last one counts");
    // A file of junk names a few of its lines and counts the rest.
    std::string junk = values;
    for (int i = 0; i < 100; ++i) junk += "x = " + std::string(1000, 'y') + "\n";
    problems.clear();
    readLevelInfo(junk, &problems);
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_LT(problems[0].size(), 100u) << problems[0];
    EXPECT_EQ(problems.back(), "95 more lines cannot be read");
}

TEST(LevelTest, TheFacingsGoRoundTheMapClockwiseFromNorth)
{
    const Vector2<double> north = facingDirection(Facing::North);
    EXPECT_EQ(north.x, -1.0);
    EXPECT_EQ(north.y, 0.0);
    for (int i = 0; i < kFacings; ++i) {
        const Facing facing = static_cast<Facing>(i);
        const Vector2<double> d = facingDirection(facing);
        EXPECT_NEAR(d.x * d.x + d.y * d.y, 1.0, 1e-12) << facingName(facing);
        // A quarter turn clockwise on the map, as drawn with x down and y to the right.
        const Vector2<double> quarter = facingDirection(turnedFacing(facing, 2));
        EXPECT_NEAR(quarter.x, d.y, 1e-12) << facingName(facing);
        EXPECT_NEAR(quarter.y, -d.x, 1e-12) << facingName(facing);
        EXPECT_EQ(turnedFacing(facing, kFacings), facing);
        EXPECT_EQ(turnedFacing(turnedFacing(facing, -3), 3), facing);
    }
}
