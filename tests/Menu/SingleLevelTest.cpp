#include "Menu/SingleLevel.h"

#include "Game/Demo.h"
#include "World/Level.h"

#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

const std::string kFixture = QUORVANE_SOURCE_DIR "/tests/fixtures/Maps/OneBug.txt";

} // namespace

TEST(SingleLevelTest, ALevelFileThatCannotBeReadIsOneLine)
{
    ScratchDir dir;
    writeTextFile("Folder/x.txt", "");
    const std::pair<std::string, std::string> cases[] = {
        {kFixture, ""},
        {dir.path() + "/Missing.txt",
         dir.path() + "/Missing.txt: cannot read the level file: No such file or directory"},
        {dir.path() + "/Folder", dir.path() + "/Folder: cannot read the level file: it is a folder"},
    };
    for (const auto& [path, problem] : cases) EXPECT_EQ(levelFileProblem(path), problem) << path;
}

// The level ends the run: won by the skip key (status 0), given up by the quit key (status 1). Either key is
// held from the first frame; nothing of the title or the story is shown on the way.
TEST(SingleLevelTest, TheStatusTellsHowTheLevelEnded)
{
    const std::pair<int, int> cases[] = {{kKey2, 0}, {kKey1, 1}};
    for (const auto& [key, status] : cases) {
        ScratchDir dir;
        VirtualClock clock(100000);
        testReleaseAllKeys();
        testClearEvents();
        testHoldKey(key, true);
        testing::internal::CaptureStdout();
        const int result = PlaySingleLevel(kFixture, DorvSong, LevelStart{28, 15});
        const std::string out = testing::internal::GetCapturedStdout();
        testReleaseAllKeys();
        EXPECT_EQ(result, status) << key;
        EXPECT_NE(out.find("Map Loaded\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("playing cutscenes"), std::string::npos) << out;
    }
}

// A level file's own start and facing are where the player begins alone; --start moves him and leaves the facing;
// a file that says neither begins as the design's first level does. Seen in the start the game records.
TEST(SingleLevelTest, TheFileSaysWhereThePlayerStartsAndFacesUnlessTheCommandLineMovesHim)
{
    ScratchDir dir;
    // Without a bug or a marker, the level is won at its first tick; the run ends there, without the tally's wait
    // for a key.
    const std::string room = TestGrid().ring(1).floorAndCeiling(9, 2).toLevelFile();
    writeTextFile("quiet.ini", "tally = off\n");
    struct StartCase {
        const char* what;
        std::string fileEnd;
        std::string options;
        Vector2<double> start, direction, plane;
    };
    const StartCase cases[] = {
        {"the file's", "start = 5.5 7.5\nfacing = east\n", "", {5.5, 7.5}, {0, 1}, {0.66, 0}},
        {"--start's, facing as the file",
         "start = 5.5 7.5\nfacing = south\n",
         "--start 3,4",
         {3, 4},
         {1, 0},
         {0, -0.66}},
        {"the design's", "", "", {28, 15}, {-1, 0}, {0, 0.66}},
    };
    for (const StartCase& c : cases) {
        writeTextFile("Room.txt", room + c.fileEnd);
        std::string out;
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME=" + dir.path() + " " +
                                    QUORVANE_GAME_DIR "/quorvane3d --config " + dir.path() + "/quiet.ini --level " +
                                    dir.path() + "/Room.txt " + c.options + " --record " + dir.path() +
                                    "/room.demo </dev/null 2>&1";
        ASSERT_EQ(runCommand(command, out), 0) << c.what << ":\n" << out;
        Demo demo;
        ASSERT_EQ(readDemoFile(dir.path() + "/room.demo", demo), "") << c.what;
        ASSERT_EQ(demo.levels.size(), 1u) << c.what;
        const DemoLevelStart& start = demo.levels[0].start;
        EXPECT_EQ(start.start.x, c.start.x) << c.what;
        EXPECT_EQ(start.start.y, c.start.y) << c.what;
        EXPECT_NEAR(start.direction.x, c.direction.x, 1e-12) << c.what;
        EXPECT_NEAR(start.direction.y, c.direction.y, 1e-12) << c.what;
        EXPECT_NEAR(start.plane.x, c.plane.x, 1e-12) << c.what;
        EXPECT_NEAR(start.plane.y, c.plane.y, 1e-12) << c.what;
    }
}

// Under a limit on processes, as containers and sandboxes set one, the game draws with the threads it could make,
// on its own thread at worst, starts its sounds without threads and plays the level to its end, where a thread it
// could not make once ended it with status 134. The limit binds only a user without root's powers: as root, the
// game is run as nobody.
TEST(SingleLevelTest, ALevelIsPlayedUnderALimitOnThreads)
{
    ScratchDir dir;
    std::string out, asUser;
    if (runCommand("command -v prlimit", out) != 0) GTEST_SKIP() << "prlimit (util-linux) is not installed";
    if (::geteuid() == 0) {
        const passwd* const nobody = ::getpwnam("nobody");
        if (nobody == nullptr || runCommand("command -v setpriv", out) != 0)
            GTEST_SKIP() << "running as root, with no user nobody or no setpriv to run the game without root's powers";
        asUser = "setpriv --reuid=" + std::to_string(nobody->pw_uid) + " --regid=" + std::to_string(nobody->pw_gid) +
                 " --clear-groups ";
        ::chmod(dir.path().c_str(), 0755);
    }
    // Without a bug or a marker, the level is won at its first tick; the run ends there, without the tally's wait
    // for a key.
    writeTextFile("Empty.txt", TestGrid().ring(1).floorAndCeiling(9, 2).toLevelFile());
    writeTextFile("threads.ini", "render_threads = 8\ntally = off\n");
    for (const int processes : {1, 3}) {
        // The leak checker of a sanitizer build needs a thread of its own at the exit, which the limit forbids.
        const std::string command = "ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 SDL_VIDEODRIVER=dummy "
                                    "SDL_AUDIODRIVER=dummy HOME=" +
                                    dir.path() + " prlimit --nproc=" + std::to_string(processes) + " " + asUser +
                                    QUORVANE_GAME_DIR "/quorvane3d --config " + dir.path() + "/threads.ini --level " +
                                    dir.path() + "/Empty.txt </dev/null 2>&1";
        EXPECT_EQ(runCommand(command, out), 0) << processes << " processes:\n" << out;
        EXPECT_NE(out.find("Map Loaded\n"), std::string::npos) << out;
        const size_t drawing = out.find("Drawing with ");
        ASSERT_NE(drawing, std::string::npos) << out;
        EXPECT_EQ(out.find("Drawing with ", drawing + 1), std::string::npos) << "one line: " << out;
        if (processes == 1) {
            EXPECT_EQ(out.substr(drawing, out.find(':', drawing) - drawing), "Drawing with 1 of 8 threads") << out;
        }
    }
}
