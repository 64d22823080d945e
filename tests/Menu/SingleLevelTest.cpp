#include "Menu/SingleLevel.h"

#include "World/Level.h"

#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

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
        const int result = PlaySingleLevel(kFixture, 28, 15);
        const std::string out = testing::internal::GetCapturedStdout();
        testReleaseAllKeys();
        EXPECT_EQ(result, status) << key;
        EXPECT_NE(out.find("Map Loaded\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("playing cutscenes"), std::string::npos) << out;
    }
}
