/*
 * Pins down the stored spelling of each difficulty and the numbers it makes of shot damage, shot
 * interval and marker healing. One test sends the names out and back and feeds in spellings that
 * must be refused; the other walks a table with one row per difficulty.
 */
#include "Settings/Difficulty.h"

#include <gtest/gtest.h>

#include <string>

TEST(DifficultyTest, NamesAreWhatIsStoredAndParsedBack)
{
    for (const Difficulty difficulty : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
        Difficulty parsed = Difficulty::Normal;
        EXPECT_TRUE(parseDifficulty(difficultyName(difficulty), parsed)) << difficultyName(difficulty);
        EXPECT_EQ(parsed, difficulty);
    }
    EXPECT_STREQ(difficultyName(Difficulty::Easy), "easy");
    EXPECT_STREQ(difficultyName(Difficulty::Normal), "normal");
    EXPECT_STREQ(difficultyName(Difficulty::Hard), "hard");
    for (const std::string text : {"", "Easy", "HARD", " normal", "normal\n", "medium", "2"}) {
        // Starts as Hard so that a refused text that still wrote to the output would show.
        Difficulty difficulty = Difficulty::Hard;
        EXPECT_FALSE(parseDifficulty(text, difficulty)) << "\"" << text << "\"";
        EXPECT_EQ(difficulty, Difficulty::Hard) << "\"" << text << "\"";
    }
}

// Normal keeps every number; the shots of the bugs (1, 3, 5) and of the boss (10, every 52 frames) and the
// markers' 5 are all the game has.
TEST(DifficultyTest, EachDifficultyScalesDamageCadenceAndHealing)
{
    struct ScaleCase {
        Difficulty difficulty;
        // Easy halves and Hard adds half, with halves rounded up: a shot of 3 becomes 2 or 5.
        int damage[4];   // of shots of 1, 3, 5, 10
        int interval[2]; // of 87 and 52 frames
        int heal;        // of a marker of 5
    };
    const ScaleCase cases[] = {
        {Difficulty::Easy, {1, 2, 3, 5}, {174, 104}, 5},
        {Difficulty::Normal, {1, 3, 5, 10}, {87, 52}, 5},
        {Difficulty::Hard, {2, 5, 8, 15}, {58, 35}, 3},
    };
    // These stand in the order of the table's columns, because the loops pair them by index.
    const int damages[] = {1, 3, 5, 10};
    const int intervals[] = {87, 52};
    for (const ScaleCase& c : cases) {
        const char* const name = difficultyName(c.difficulty);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shotDamage(c.difficulty, damages[i]), c.damage[i]) << name;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(shotInterval(c.difficulty, intervals[i]), c.interval[i]) << name;
        EXPECT_EQ(markerHeal(c.difficulty, 5), c.heal) << name;
    }
}
