/*
 * Checks how Game::LoadMap turns a comma-separated level text into the grid: which token lands in
 * which field, and what stays when tokens are empty, unusable, missing or too many. The fixture
 * writes a text into a scratch folder, loads it by name and returns what was printed, so a test
 * can compare both the messages and the cells. One Game lives through a whole test, so a second
 * load shows which cells keep the values of the first.
 */
#include "Game/Game.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class LoadMapTest : public ::testing::Test {
protected:
    // A file of 3600 values where value k is k % 1000 (so every position is recognisable), with the enemy block
    // holding 0 except where the test puts something.
    static std::string numberedLevel()
    {
        std::ostringstream out;
        for (int k = 0; k < 3600; ++k) {
            // The blocks are floor, wall, enemy and ceiling, 900 values each, so k / 900 == 2
            // picks out the enemy block, values 1800 to 2699.
            out << (k / 900 == 2 ? 0 : k % 1000) << ',';
            if (k % 30 == 29) out << '\n';
        }
        return out.str();
    }
    // The capture ends before this returns, so a test may start one of its own afterwards.
    std::string load(const std::string& text, const std::string& name = "T")
    {
        writeTextFile("Maps/" + name + ".txt", text);
        CaptureStdout();
        mGame->LoadMap(name);
        return GetCapturedStdout();
    }

    // Declared before the game, so the folder is set up first and removed last.
    ScratchDir mDir;
    std::unique_ptr<Game> mGame = std::make_unique<Game>(800, 600);
};

// Cell i,j of block b is value 900 * b + 30 * i + j: the wall of cell 3,4 is 900 + 94 = 994, and
// the last ceiling is 3599 % 1000 = 599.
TEST_F(LoadMapTest, ValuesLandBlockByBlockInTheFirstIndexThenTheSecond)
{
    EXPECT_EQ(load(numberedLevel()), "Map Loaded\n");
    EXPECT_EQ(mGame->world().mMap[0][0].floor, 0);
    EXPECT_EQ(mGame->world().mMap[0][29].floor, 29);
    EXPECT_EQ(mGame->world().mMap[1][0].floor, 30);
    EXPECT_EQ(mGame->world().mMap[29][29].floor, 899);
    EXPECT_EQ(mGame->world().mMap[0][0].wall, 900);
    EXPECT_EQ(mGame->world().mMap[3][4].wall, (900 + 94) % 1000);
    EXPECT_EQ(mGame->world().mMap[29][29].ceiling, 3599 % 1000);
}

TEST_F(LoadMapTest, MarkerCodeEighteenIsStoredAsFortyNineInTheEnemyBlockOnly)
{
    std::string text;
    // Leading zeros, a plus sign and surrounding white space still make 18 and so become 49; "3x"
    // counts as its leading number, 3.
    const char* const enemyTokens[] = {"18", "018", "+18", "49", "\n 18 ", "7", "3x"};
    for (int k = 0; k < 3600; ++k) {
        const int position = k - 1800;
        if (position >= 0 && position < 7) text += enemyTokens[position];
        else text += "18";
        text += ',';
    }
    load(text);
    const int expected[] = {49, 49, 49, 49, 49, 7, 3};
    for (int j = 0; j < 7; ++j) EXPECT_EQ(mGame->world().mMap[0][j].enemy, expected[j]) << enemyTokens[j];
    EXPECT_EQ(mGame->world().mMap[5][5].floor, 18);
    EXPECT_EQ(mGame->world().mMap[5][5].wall, 18);
    EXPECT_EQ(mGame->world().mMap[5][5].ceiling, 18);
}

TEST_F(LoadMapTest, EmptyTokensSkipAPositionAndAShortFileKeepsTheRest)
{
    load(numberedLevel());
    // Two commas in a row skip the first floor value; the wall block is cut off after one line.
    std::string text = ",";
    // Starts at 1 because the lone comma above already stands for value 0.
    for (int k = 1; k < 900; ++k) text += "5,";
    for (int k = 0; k < 30; ++k) text += "6,";
    load(text, "Short");
    EXPECT_EQ(mGame->world().mMap[0][0].floor, 0);
    EXPECT_EQ(mGame->world().mMap[0][1].floor, 5);
    EXPECT_EQ(mGame->world().mMap[0][29].wall, 6);
    EXPECT_EQ(mGame->world().mMap[1][0].wall, 930 % 1000); // kept from the previous level
    EXPECT_EQ(mGame->world().mMap[1][0].ceiling, 2730 % 1000);
}

TEST_F(LoadMapTest, AMissingCommaMergesTwoValuesAndShiftsTheRest)
{
    std::string text;
    // One value more than the grid needs: the merged pair uses up two, which leaves exactly 3600
    // tokens.
    for (int k = 0; k < 3601; ++k) text += std::to_string(k % 1000) + (k == 10 ? "\n" : ",");
    load(text);
    EXPECT_EQ(mGame->world().mMap[0][10].floor, 10); // "10\n11" counts as 10
    EXPECT_EQ(mGame->world().mMap[0][11].floor, 12);
}

TEST_F(LoadMapTest, ExtraValuesAreIgnored)
{
    std::string text = numberedLevel();
    for (int k = 0; k < 500; ++k) text += "77,";
    EXPECT_EQ(load(text), "Map Loaded\n");
    EXPECT_EQ(mGame->world().mMap[29][29].ceiling, 599);
}

TEST_F(LoadMapTest, UnusableTokensAreReportedAndLeaveTheirFieldAlone)
{
    load(numberedLevel());
    std::string text = numberedLevel();
    text.replace(0, 1, "abc"); // floor of cell 0,0
    // The first "900," in the text is value 900 itself, the first of the wall block; later
    // thousands repeat it.
    const size_t wallStart = text.find("900,");
    text.replace(wallStart, 3, "99999999999"); // wall of cell 0,0
    const std::string output = load(text, "Broken");
    EXPECT_NE(output.find("./Maps/Broken.txt: token 0 (floor of cell 0,0) holds no number"), std::string::npos)
        << output;
    EXPECT_NE(output.find("./Maps/Broken.txt: token 900 (wall of cell 0,0) is out of range"), std::string::npos)
        << output;
    EXPECT_EQ(output.substr(output.size() - 11), "Map Loaded\n");
    EXPECT_EQ(mGame->world().mMap[0][0].floor, 0);
    EXPECT_EQ(mGame->world().mMap[0][0].wall, 900);
}

TEST_F(LoadMapTest, NumbersAtTheEdgesOfTheIntegerRange)
{
    // The last two lie one beyond either end of int, so their cells keep the 0 of a new game.
    std::string text = "2147483647,-2147483648,2147483648,-2147483649,";
    load(text);
    EXPECT_EQ(mGame->world().mMap[0][0].floor, 2147483647);
    EXPECT_EQ(mGame->world().mMap[0][1].floor, -2147483647 - 1);
    EXPECT_EQ(mGame->world().mMap[0][2].floor, 0);
    EXPECT_EQ(mGame->world().mMap[0][3].floor, 0);
}

TEST_F(LoadMapTest, AFileOfGarbageReportsAFewLinesNotThousands)
{
    std::string text;
    for (int k = 0; k < 3600; ++k) text += "x,";
    const std::string output = load(text);
    // Five tokens are named, one line counts the other 3595 and "Map Loaded" ends the output:
    // seven lines, within the limit.
    EXPECT_LE(std::count(output.begin(), output.end(), '\n'), 8) << output;
    EXPECT_NE(output.find("3595 more unusable tokens"), std::string::npos) << output;
}

TEST_F(LoadMapTest, AMissingFileIsReportedAndKeepsTheGrid)
{
    load(numberedLevel());
    CaptureStdout();
    mGame->LoadMap("Nowhere");
    const std::string output = GetCapturedStdout();
    EXPECT_EQ(output, "./Maps/Nowhere.txt: cannot open the level file: No such file or directory; the grid keeps its "
                      "cells\nMap Loaded\n");
    EXPECT_EQ(mGame->world().mMap[29][29].floor, 899);
}
