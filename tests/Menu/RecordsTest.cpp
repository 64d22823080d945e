#include "Menu/Records.h"

#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const RecordedLevel kFirst{"QV1", 0};
const RecordedLevel kArena{"My Arena.txt", 0x9f2c4a7d1e0b3c55ull};

LevelTally tallyOf(int ticks, int sprays, int onBugs, int damage, bool assisted = false)
{
    LevelTally tally;
    tally.ticks = ticks;
    tally.sprays = sprays;
    tally.spraysOnBugs = onBugs;
    tally.damage = damage;
    tally.assisted = assisted;
    return tally;
}

std::string fileText(const std::string& path)
{
    std::string text, failure;
    return readTextFile(path, text, failure) ? text : "";
}

// The player's data folder of a scratch home for the life of the object, so that a test reads and writes records
// of its own.
class ScratchHome {
public:
    ScratchHome() : mPrevious(std::getenv("XDG_DATA_HOME"))
    {
        setenv("XDG_DATA_HOME", (mDir.path() + "/data").c_str(), 1);
        std::filesystem::create_directories(mDir.path() + "/data/quorvane3d");
    }
    ~ScratchHome() { setenv("XDG_DATA_HOME", mPrevious.c_str(), 1); }

private:
    ScratchDir mDir;
    std::string mPrevious;
};

} // namespace

// Each win counts; a time, an accuracy or a damage taken is kept where it beats the level's best, each on its own;
// a win with help counts but is never a best, even the first. Another difficulty is another record.
TEST(RecordsTest, AWinIsCountedAndBeatsTheBestsItBeats)
{
    struct WinCase {
        const char* what;
        Difficulty difficulty;
        LevelTally tally;
        bool newBest;
        LevelRecord after;
    };
    const WinCase wins[] = {
        {"a first win with help", Difficulty::Normal, tallyOf(3000, 10, 5, 20, true), false, {1, false, 0, 0, 0}},
        {"the first win without", Difficulty::Normal, tallyOf(3200, 10, 5, 20), true, {2, true, 3200, 50, 20}},
        {"slower, but surer and unhurt", Difficulty::Normal, tallyOf(3300, 10, 9, 0), false, {3, true, 3200, 90, 0}},
        {"faster, but worse at both", Difficulty::Normal, tallyOf(2900, 10, 1, 40), true, {4, true, 2900, 90, 0}},
        {"faster still, with help", Difficulty::Normal, tallyOf(100, 1, 1, 0, true), false, {5, true, 2900, 90, 0}},
        {"equal is not beaten", Difficulty::Normal, tallyOf(2900, 10, 1, 40), false, {6, true, 2900, 90, 0}},
        {"hard is a record of its own", Difficulty::Hard, tallyOf(4000, 0, 0, 5), true, {1, true, 4000, 0, 5}},
    };
    Records records;
    for (const WinCase& c : wins) {
        const KeptWin kept = keepWin(records, kFirst, c.difficulty, c.tally);
        EXPECT_EQ(kept.newBest, c.newBest) << c.what;
        ASSERT_NE(findRecord(records, kFirst, c.difficulty), nullptr) << c.what;
        EXPECT_EQ(*findRecord(records, kFirst, c.difficulty), c.after) << c.what;
        EXPECT_EQ(kept.bestTicks.has_value(), c.after.hasBests) << c.what;
        if (kept.bestTicks) {
            EXPECT_EQ(*kept.bestTicks, c.after.bestTicks) << c.what;
        }
    }
    EXPECT_EQ(findRecord(records, kFirst, Difficulty::Easy), nullptr);
    EXPECT_EQ(findRecord(records, RecordedLevel{"QV1", 7}, Difficulty::Normal), nullptr)
        << "a level file of the same name is another level";

    EXPECT_TRUE(keepCampaign(records, Difficulty::Normal, 15000)) << "the first whole campaign is the best";
    EXPECT_FALSE(keepCampaign(records, Difficulty::Normal, 15001));
    EXPECT_TRUE(keepCampaign(records, Difficulty::Normal, 14000));
    EXPECT_EQ(records.campaignTicks.at(Difficulty::Normal), 14000);

    EXPECT_TRUE(markReached(records, "QV2"));
    EXPECT_TRUE(markReached(records, "QV1"));
    EXPECT_FALSE(markReached(records, "QV2"));
    EXPECT_EQ(records.reached, (std::vector<std::string>{"QV2", "QV1"}));
}

// What the game writes reads back the same, a level file's name with its blanks, the lines of keys this game does
// not know kept for the game that wrote them.
TEST(RecordsTest, TheFileReadsBackAsWritten)
{
    Records records;
    keepWin(records, kFirst, Difficulty::Normal, tallyOf(2843, 16, 14, 12));
    keepWin(records, kFirst, Difficulty::Normal, tallyOf(2900, 16, 16, 3));
    keepWin(records, kFirst, Difficulty::Easy, tallyOf(10, 0, 0, 0, true));
    keepWin(records, kArena, Difficulty::Hard, tallyOf(700, 3, 3, 0));
    keepCampaign(records, Difficulty::Normal, 14538);
    markReached(records, "QV1");
    markReached(records, "QVBOSS");
    records.unknown.push_back({0, "ghost.normal", "12 from a later game"});

    const std::string text = recordsText(records);
    const RecordsText read = parseRecords(text);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front().what;
    Records expected = records;
    expected.unknown.front().line = read.records.unknown.empty() ? 0 : read.records.unknown.front().line;
    EXPECT_EQ(read.records, expected) << text;
    EXPECT_NE(text.find("level.normal = 2 2843 100 3 QV1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("level.easy = 1 - - - QV1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("file.hard = 1 700 100 0 9f2c4a7d1e0b3c55 My Arena.txt\n"), std::string::npos) << text;
}

// A line that is no record is named by its number and passed over; every other line still counts.
TEST(RecordsTest, ALineThatIsNoRecordIsAProblemOfItsOwn)
{
    struct LineCase {
        const char* line;
        const char* problem; // "" for a line that is a record
    };
    const LineCase cases[] = {
        {"level.normal = 1 2843 87 12 QV1", ""},
        {"level.normal = 3 - - - QV2", ""},
        {"campaign.hard = 15000", ""},
        {"reached = QV1, QV2", ""},
        {"level.normal = 0 2843 87 12 QV1", "times won \"0\" is not a count"},
        {"level.normal = 1 2843 101 12 QV1", "best accuracy \"101\" is not a percentage"},
        {"level.normal = 1 2843 - 12 QV1", "the three bests are given or \"-\" together"},
        {"level.normal = 1 2843 87 12", "expected times won, three bests and a name"},
        {"level.normal = 1 -5 87 12 QV1", "best time \"-5\" is no time"},
        {"level.brutal = 1 2843 87 12 QV1", "\"brutal\" is not easy, normal or hard"},
        {"file.normal = 1 2843 87 12 9f2c QV1.txt", "\"9f2c\" is not a level file's hash of 16 hex digits"},
        {"file.normal = 1 2843 87 12 QV1.txt", "expected times won, three bests, a hash and a name"},
        {"campaign.normal = soon", "campaign time \"soon\" is no time"},
        {"reached = QV1,, QV2", "a level reached is named by nothing"},
        {"just words", "no '=' in this line"},
    };
    for (const LineCase& c : cases) {
        const RecordsText read = parseRecords(std::string("# records\n") + c.line + "\nlevel.hard = 1 60 100 0 QV1\n");
        ASSERT_EQ(read.problems.size(), c.problem[0] == '\0' ? 0u : 1u) << c.line;
        if (!read.problems.empty()) {
            EXPECT_EQ(read.problems.front().line, 2) << c.line;
            EXPECT_NE(read.problems.front().what.find(c.problem), std::string::npos)
                << c.line << ": " << read.problems.front().what;
        }
        EXPECT_NE(findRecord(read.records, kFirst, Difficulty::Hard), nullptr) << c.line << ": the next line counts";
    }
    const RecordsText twice = parseRecords("level.normal = 1 60 100 0 QV1\nlevel.normal = 2 50 100 0 QV1\n");
    ASSERT_EQ(twice.problems.size(), 1u);
    EXPECT_EQ(twice.problems.front().line, 2);
}

// A file that cannot be used whole gets one line and is moved aside under a name of its own, what could be read of
// it written anew; a second broken file does not take the first one's place. Played back, the game reads what it
// can and leaves the file as it is. No file is no records, quietly.
TEST(RecordsTest, ABrokenFileIsMovedAsideWithOneLineAndWhatCouldBeReadIsKept)
{
    const ScratchHome home;
    const std::string path = recordsFilePath();
    testing::internal::CaptureStdout();
    EXPECT_EQ(readRecords(true), Records());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    const std::string broken = "level.normal = 2 2843 87 12 QV1\nlevel.normal = lots\n\x01\n";
    writeTextFile(path, broken);
    testing::internal::CaptureStdout();
    const Records unrepaired = readRecords(false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              path + ": line 2: level.normal: expected times won, three bests and a name (and 1 more); left as it is, "
                     "1 records that could be read shown\n");
    EXPECT_EQ(fileText(path), broken);
    ASSERT_NE(findRecord(unrepaired, kFirst, Difficulty::Normal), nullptr);

    for (const std::string& aside : {path + ".broken", path + ".broken-2"}) {
        writeTextFile(path, broken);
        testing::internal::CaptureStdout();
        const Records repaired = readRecords(true);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, path +
                           ": line 2: level.normal: expected times won, three bests and a name (and 1 more); "
                           "moved aside to " +
                           aside + ", 1 records that could be read kept\n");
        EXPECT_EQ(fileText(aside), broken) << "the broken file is kept whole";
        EXPECT_EQ(repaired, unrepaired);
        EXPECT_EQ(parseRecords(fileText(path)).records, repaired) << "what could be read is written anew";
    }

    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    testing::internal::CaptureStdout();
    EXPECT_EQ(readRecords(true), Records());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              path + ": it is a folder; moved aside to " + path + ".broken-3, 0 records that could be read kept\n");
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing could be read, so nothing is written";
}
