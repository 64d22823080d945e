#include "Menu/Progress.h"

#include "Settings/IniFile.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace {

// The run's own home holds one progress file for every test: each test starts and ends without one.
class ProgressTest : public ::testing::Test {
protected:
    // Removing a path that does not exist is not an error, so this works on a fresh home too. An
    // empty folder left at the path is removed as well.
    ProgressTest() { std::filesystem::remove(progressFilePath()); }
    ~ProgressTest() override { std::filesystem::remove(progressFilePath()); }
};

// The direction at an angle, and the camera plane that goes with it, as turning leaves them: neither exactly
// the unit vector nor exactly 0.66 long.
Progress facing(size_t level, int ammo, double angle, Difficulty difficulty)
{
    Progress progress;
    progress.level = level;
    progress.ammo = ammo;
    progress.direction = Vector2<double>(std::cos(angle), std::sin(angle));
    // A quarter turn clockwise takes (x, y) to (y, -x), here scaled by 0.66. At angle pi the
    // direction is (-1, about 1.2e-16) and the plane (about 8e-17, 0.66), so tiny remainders must
    // survive the file too.
    progress.cameraPlane = Vector2<double>(0.66 * std::sin(angle), -0.66 * std::cos(angle));
    progress.difficulty = difficulty;
    return progress;
}

TEST_F(ProgressTest, WhatIsWrittenReadsBackExactly)
{
    // Ammo covers both ends of its range, 0 and 100, and the angles give doubles with no short
    // decimal form.
    const Progress cases[] = {
        facing(0, 100, M_PI, Difficulty::Normal),
        facing(1, 57, 2.0 / 3.0, Difficulty::Easy),
        facing(2, 0, -1.2345678901234567, Difficulty::Hard),
    };
    for (const Progress& written : cases) {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(writeProgress(written));
        const std::optional<Progress> read = readProgress();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        // Stops the test here, since the lines below dereference the optional.
        ASSERT_TRUE(read.has_value()) << written.level;
        EXPECT_EQ(read->level, written.level);
        EXPECT_EQ(read->ammo, written.ammo);
        // EXPECT_EQ compares doubles exactly, with no tolerance: text rounded to fewer digits than
        // a double needs would fail here.
        EXPECT_EQ(read->direction.x, written.direction.x);
        EXPECT_EQ(read->direction.y, written.direction.y);
        EXPECT_EQ(read->cameraPlane.x, written.cameraPlane.x);
        EXPECT_EQ(read->cameraPlane.y, written.cameraPlane.y);
        EXPECT_EQ(read->difficulty, written.difficulty);
    }
}

// The file a player finds: a comment saying whose it is, then one plain line per value.
TEST_F(ProgressTest, TheFileReadsAsPlainLines)
{
    // Direction and plane are left at their defaults, which supply the -1, 0 and 0, 0.66 expected
    // below. The level is an index here but a name in the file: 1 becomes QV2.
    Progress progress;
    progress.level = 1;
    progress.ammo = 57;
    progress.difficulty = Difficulty::Hard;
    EXPECT_EQ(progressText(progress), "# QUORVANE 3D writes this file as each level of the campaign begins, for the "
                                      "title's Continue.\n"
                                      "level = QV2\nammo = 57\ndirection = -1, 0\nplane = 0, 0.66\n"
                                      "difficulty = hard\n");
}

// A file edited by hand, or by a later version of the game, is read as long as it says what is needed.
TEST_F(ProgressTest, AFileEditedByHandIsRead)
{
    // Mixes Windows line ends, a blank line, uneven spaces, another order of keys and an unknown
    // key, seen. The rounded vectors must pass as well: the direction is about 0.99999 long, and
    // 0.7071 * 0.66 is 0.466686, not 0.4667, so the checks need some tolerance.
    writeTextFile(progressFilePath(), "# mine\r\n\r\n  difficulty=easy\r\nplane = -0.4667, 0.4667\r\n"
                                      "direction = -0.7071 ,-0.7071\r\nammo = 3\r\nlevel = QVBOSS\r\nseen = 12\r\n");
    testing::internal::CaptureStdout();
    const std::optional<Progress> read = readProgress();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->level, 2u);
    EXPECT_EQ(read->ammo, 3);
    EXPECT_EQ(read->difficulty, Difficulty::Easy);
}

// A file that cannot be used gets one line naming it and what is wrong, and is left as it was.
TEST_F(ProgressTest, AFileThatCannotBeUsedIsNamedAndLeftInPlace)
{
    const std::string good = "level = QV2\nammo = 57\ndirection = -1, 0\nplane = 0, 0.66\ndifficulty = normal\n";
    // Replaces the line that starts with `key =` in the good file.
    const auto with = [&](const std::string& key, const std::string& line) {
        const size_t start = good.find(key + " =");
        return good.substr(0, start) + line + good.substr(good.find('\n', start));
    };
    struct Case {
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "line 1: no '=' in this line"},
        {std::string("\0\0\0\x01level = QV2\n", 16), "line 1: not text"},
        {"Continue from the second level, please\n" + good, "line 1: no '=' in this line"},
        {"", "no level"},
        {with("level", "level = QV9"), "line 1: no level \"QV9\" in the campaign"},
        {with("level", "level = qv2"), "line 1: no level \"qv2\" in the campaign"},
        {with("level", "level ="), "line 1: no level \"\" in the campaign"},
        {with("ammo", "ammo = 250"), "line 2: ammo \"250\" is not a whole number from 0 to 100"},
        {with("ammo", "ammo = -1"), "line 2: ammo \"-1\" is not a whole number from 0 to 100"},
        {with("ammo", "ammo = 5.5"), "line 2: ammo \"5.5\" is not a whole number from 0 to 100"},
        {with("ammo", "ammo = 99999999999999999999"),
         "line 2: ammo \"99999999999999999999\" is not a whole number from 0 to 100"},
        {with("ammo", "bullets = 5"), "no ammo"},
        {with("direction", "direction = 2, 0"), "line 3: direction \"2, 0\" is not a vector of length 1"},
        {with("direction", "direction = 0, 0"), "line 3: direction \"0, 0\" is not a vector of length 1"},
        {with("direction", "direction = -1"), "line 3: direction \"-1\" is not a vector of length 1"},
        {with("direction", "direction = nan, 0"), "line 3: direction \"nan, 0\" is not a vector of length 1"},
        {with("direction", "direction = -1, 0, 0"), "line 3: direction \"-1, 0, 0\" is not a vector of length 1"},
        {with("plane", "plane = 0, inf"), "line 4: plane \"0, inf\" is not two numbers"},
        {with("plane", "plane = 0, 1"),
         "line 4: plane 0, 1 is not the direction turned a quarter clockwise, 0.66 long"},
        {with("plane", "plane = 0, -0.66"), // the mirrored view
         "line 4: plane 0, -0.66 is not the direction turned a quarter clockwise, 0.66 long"},
        {with("plane", "plane = 0.66, 0"),
         "line 4: plane 0.66, 0 is not the direction turned a quarter clockwise, 0.66 long"},
        {with("difficulty", "difficulty = brutal"), "line 5: difficulty \"brutal\" is not easy, normal or hard"},
        {good + "note = " + std::string(2000, 'x') + "\n", "line 6: longer than 1000 characters"},
    };
    for (const Case& c : cases) {
        writeTextFile(progressFilePath(), c.text);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(readProgress().has_value()) << c.problem;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), progressFilePath() + ": " + c.problem + "; ignored\n");
        std::string left, failure;
        EXPECT_TRUE(readTextFile(progressFilePath(), left, failure));
        EXPECT_EQ(left, c.text) << c.problem;
    }
}

TEST_F(ProgressTest, NoFileIsNoProgressAndNoLine)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(readProgress().has_value());
    // Removing progress that is not there must be as silent as reading it.
    removeProgress();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// What is no progress file is refused without a byte read: a FIFO would hold the title screen, a device feed it.
TEST_F(ProgressTest, WhatIsNoFileInItsPlaceCannotBeRead)
{
    const std::pair<std::function<void(const std::string&)>, std::string> cases[] = {
        {[](const std::string& path) { std::filesystem::create_directories(path); }, "it is a folder"},
        {[](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {[](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }, "not a regular file"},
    };
    for (const auto& [make, reason] : cases) {
        std::filesystem::create_directories(std::filesystem::path(progressFilePath()).parent_path());
        make(progressFilePath());
        testing::internal::CaptureStdout();
        EXPECT_FALSE(readProgress().has_value());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), progressFilePath() + ": " + reason + "; ignored\n");
        std::filesystem::remove(progressFilePath());
    }
}

// A data folder that cannot be made (a file stands where it would be): saving fails with one line and nothing
// else changes.
TEST_F(ProgressTest, AnUnwritableFolderGetsOneLine)
{
    ScratchDir dir;
    // The relative name has to land inside dir, as the path built from dir.path() below runs
    // through this file.
    writeTextFile("not-a-folder", "a file");
    const char* const previous = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", (dir.path() + "/not-a-folder/data").c_str(), 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(writeProgress(Progress()));
    const std::string failed = testing::internal::GetCapturedStdout();
    // Captured apart from the failed save: with a file where a parent folder should be, reading
    // and removing count as having no progress and print nothing.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(readProgress().has_value());
    removeProgress();
    const std::string afterwards = testing::internal::GetCapturedStdout();
    // Put back before the fixture's destructor asks for the progress path again.
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
    // rfind from position 0 tests only the start of the message; the reason after the folder is
    // left open.
    EXPECT_EQ(failed.rfind("Progress not saved: " + dir.path() + "/not-a-folder/data/quorvane3d: ", 0), 0u) << failed;
    EXPECT_EQ(std::count(failed.begin(), failed.end(), '\n'), 1) << failed;
    EXPECT_EQ(afterwards, "");
}

} // namespace
