/*
 * Checks the two steps that bring settings text in: readTextFile fetches a file whole, and
 * parseIni splits text into entries and problems, each with its line number counted from 1. The
 * parser takes a string, so only the last test needs files on disk. A bad line becomes a problem
 * beside the good entries and does not stop the parse.
 */
#include "Settings/IniFile.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// What one line of a file yields: the entry it makes, or the problem it is.
TEST(IniFileTest, EachKindOfLine)
{
    struct Case {
        std::string line;
        std::string key; // empty: no entry
        std::string value;
        std::string problem; // empty: no problem
    };
    // Only the first '=' splits a line, so "a = b = c" gives the value "b = c". The length 11
    // keeps the zero byte inside the string, where a bare literal would end at it.
    const Case cases[] = {
        {"music_volume = 80", "music_volume", "80", ""},
        {"  key.run=Left Shift  ", "key.run", "Left Shift", ""},
        {"key.map = #", "key.map", "#", ""},
        {"key.spray = Left Ctrl, Right Ctrl", "key.spray", "Left Ctrl, Right Ctrl", ""},
        {"display =", "display", "", ""},
        {"a = b = c", "a", "b = c", ""},
        {"\tfilter\t=\tlinear", "filter", "linear", ""},
        {"# a comment = not a setting", "", "", ""},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"show_fps on", "", "", "no '=' in this line"},
        {" = on", "", "", "no name before '='"},
        {"show fps = on", "", "", "\"show fps\" is no name"},
        {std::string("vsync = o\0n", 11), "", "", "not text"},
        {"vsync = \x01\x02\x7f", "", "", "not text"},
        {"x = " + std::string(1 << 20, 'y'), "", "", "longer than 1000 characters"},
    };
    for (const Case& c : cases) {
        const IniText text = parseIni(c.line + "\n");
        // Cut to 40 characters so that a failure on the line of a million letters stays readable.
        const std::string shown = c.line.substr(0, 40);
        // The key decides, not the value: "display =" has an empty value and still makes an entry.
        if (c.key.empty()) {
            EXPECT_TRUE(text.entries.empty()) << shown;
        } else {
            ASSERT_EQ(text.entries.size(), 1u) << shown;
            EXPECT_EQ(text.entries[0].key, c.key) << shown;
            EXPECT_EQ(text.entries[0].value, c.value) << shown;
            EXPECT_EQ(text.entries[0].line, 1) << shown;
        }
        if (c.problem.empty()) {
            EXPECT_TRUE(text.problems.empty()) << shown;
        } else {
            ASSERT_EQ(text.problems.size(), 1u) << shown;
            EXPECT_EQ(text.problems[0].what, c.problem) << shown;
            EXPECT_EQ(text.problems[0].line, 1) << shown;
        }
    }
}

TEST(IniFileTest, LinesAreCountedAcrossEveryKindOfLineEnd)
{
    const IniText text = parseIni("# settings\r\nvsync = on\r\n\r\nbroken\nvsync = off");
    ASSERT_EQ(text.entries.size(), 2u);
    EXPECT_EQ(text.entries[0].line, 2);
    EXPECT_EQ(text.entries[0].value, "on"); // the carriage return is not part of the value
    EXPECT_EQ(text.entries[1].line, 5);     // the last line needs no line end
    EXPECT_EQ(text.entries[1].value, "off");
    ASSERT_EQ(text.problems.size(), 1u);
    EXPECT_EQ(text.problems[0].line, 4);
}

TEST(IniFileTest, GarbageYieldsProblemsAndNothingElse)
{
    std::string garbage;
    // 7919 is odd, so each run of 256 steps passes through every byte value once, line ends and
    // '=' included; 4096 steps make 16 such runs.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) % 256);
    const IniText text = parseIni(garbage);
    EXPECT_TRUE(text.entries.empty());
    EXPECT_FALSE(text.problems.empty());
}

TEST(IniFileTest, ReadsAWholeFileAndRefusesWhatIsNotThere)
{
    ScratchDir dir;
    writeTextFile("settings.ini", "a = 1\nb = 2\n");
    // Starting text shows whether a failed read touches it.
    std::string text = "left alone", failure;
    EXPECT_FALSE(readTextFile("missing.ini", text, failure));
    EXPECT_EQ(text, "left alone");
    EXPECT_EQ(failure, "missing.ini: No such file or directory");
    ASSERT_TRUE(readTextFile("settings.ini", text, failure));
    EXPECT_EQ(text, "a = 1\nb = 2\n");
    // An empty file is a success, and text still holds the previous file here, so the check below
    // proves it is replaced.
    writeTextFile("empty.ini", "");
    ASSERT_TRUE(readTextFile("empty.ini", text, failure));
    EXPECT_EQ(text, "");
}
