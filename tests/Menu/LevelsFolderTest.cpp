// The levels folder as the Levels screen lists it: every level file by name, with its par and its checker's count,
// and each file that cannot be played with its reason; nothing else of the folder.
#include "Menu/LevelsFolder.h"

#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

TEST(LevelsFolderTest, EveryLevelFileIsListedWithWhatKeepsItFromPlay)
{
    const ScratchDir dir;
    const TestGrid room = TestGrid().ring(1).floorAndCeiling(9, 2).enemy(20, 20, 49);
    const std::string fine = room.toLevelFile();
    writeTextFile("levels/good.txt", fine + "start = 5.5 5.5\nfacing = east\npar = 45\n");
    writeTextFile("levels/empty room.txt", TestGrid().ring(1).floorAndCeiling(9, 2).toLevelFile());
    writeTextFile("levels/cut.txt", fine.substr(0, fine.size() / 3));
    std::string shifted = fine;
    shifted.erase(shifted.find(",\n"), 1); // the first line's last comma
    writeTextFile("levels/shifted.txt", shifted);
    writeTextFile("levels/bad start.txt", fine + "start = 40 2\n");
    writeTextFile("levels/.good.txt.a1b2c3", fine); // a save killed half way
    writeTextFile("levels/notes.md", "not a level");
    writeTextFile("levels/inside.txt/x.txt", fine); // a folder of that name
    ASSERT_EQ(::mkfifo("levels/pipe.txt", 0600), 0);
    ASSERT_EQ(::symlink("nowhere.txt", "levels/gone.txt"), 0);

    struct Listed {
        const char* name;
        const char* broken; // a part of the reason, or "" for a level that plays
        int problems;
        std::optional<int> par;
    };
    const Listed expected[] = {
        {"bad start", "line 125: start = 40 2: expected two numbers", 0, std::nullopt},
        {"cut", "before its enemy block is complete", 0, std::nullopt},
        {"empty room", "", 1, std::nullopt},
        {"gone", "cannot read the level file", 0, std::nullopt},
        {"good", "", 0, 45},
        {"pipe", "not a regular file", 0, std::nullopt},
        {"shifted", "cell (0, 29): floor value \"9 9\" is not one number", 0, std::nullopt},
    };
    const std::vector<FolderLevel> levels = listLevelsFolder(dir.path() + "/levels");
    ASSERT_EQ(levels.size(), std::size(expected));
    for (size_t i = 0; i < levels.size(); ++i) {
        const Listed& want = expected[i];
        const FolderLevel& level = levels[i];
        EXPECT_EQ(level.name, want.name);
        EXPECT_EQ(level.path, dir.path() + "/levels/" + want.name + ".txt");
        if (*want.broken == '\0') {
            EXPECT_FALSE(level.broken) << want.name << ": " << shownProblem(*level.broken);
        } else {
            ASSERT_TRUE(level.broken) << want.name;
            const std::string reason = shownProblem(*level.broken);
            EXPECT_NE(reason.find(want.broken), std::string::npos) << want.name << ": " << reason;
            EXPECT_EQ(reason.find(level.path), std::string::npos) << reason;
        }
        EXPECT_EQ(level.problems, want.problems) << want.name;
        EXPECT_EQ(level.info.parSeconds, want.par) << want.name;
    }
    // The grid and the start of one that plays, for its preview.
    EXPECT_EQ(levels[4].grid[0][0].wall, 1);
    EXPECT_EQ(levels[4].grid[20][20].enemy, 49);
    EXPECT_EQ(levels[4].info.facing, Facing::East);

    EXPECT_TRUE(listLevelsFolder(dir.path() + "/nothing here").empty());
}

TEST(LevelsFolderTest, ANewLevelTakesANameNoFileHas)
{
    const ScratchDir dir;
    EXPECT_EQ(newLevelPath("levels"), "levels/level1.txt");
    writeTextFile("levels/level1.txt", "");
    writeTextFile("levels/level2.txt/inside", "");
    EXPECT_EQ(newLevelPath("levels"), "levels/level3.txt");
}
