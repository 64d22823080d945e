/*
 * Checks which folders are searched for the game's data, in which order, and which of them becomes
 * the working folder. The fixture builds a small installed tree in a scratch folder, and each test
 * describes it to the code as a set of places. dataFolderCandidates turns those places into an
 * ordered list, while enterDataFolder acts on them, changes the working folder and reports on
 * stdout or stderr. The working folder belongs to the whole process, so the tests read the outcome
 * back with fs::current_path.
 */
#include "HelperClasses/DataFolder.h"

#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// A scratch folder that stands for a machine: a player's folder and a game installed under prefix/ (bin/ and
// share/quorvane3d/). Folders given to withData() hold the game's data.
class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest() : mRoot(fs::path(mDir.path())), mHome(mRoot / "home"), mBin(mRoot / "prefix/bin")
    {
        fs::create_directories(mHome);
        writeTextFile((mBin / "quorvane3d").string(), "");
        fs::permissions(mBin / "quorvane3d", fs::perms::owner_all);
        fs::create_directories(mRoot / "prefix/share/quorvane3d");
    }

    // An empty Maps folder is all it takes for a folder to count as holding the data.
    void withData(const fs::path& folder) { fs::create_directories(folder / "Maps"); }

    // The installed program's folder comes second in the search path, so a bare program name is
    // found only by going on past /nowhere.
    DataFolderPlaces places(const std::string& program) const
    {
        return {mHome, program, "/nowhere:" + mBin.string(), "../share/quorvane3d"};
    }

    // Members are initialised in the order declared here: mRoot reads mDir, and mHome and mBin
    // read mRoot, so this order must stay.
    ScratchDir mDir;
    const fs::path mRoot;
    const fs::path mHome;
    const fs::path mBin;
};

TEST_F(DataFolderTest, CandidatesFollowTheProgramAsStarted)
{
    fs::create_symlink(mBin / "quorvane3d", mHome / "linked");
    struct Case {
        std::string program;
        std::string searchPath;
        std::vector<fs::path> expected;
    };
    const fs::path installed = mRoot / "prefix/share/quorvane3d";
    // Relative names start from mHome: "../prefix/bin/./quorvane3d" becomes prefix/bin. An empty
    // entry in the search path means the working folder: in "/nowhere::..." it holds no quorvane3d
    // and the search goes on, while in ":/nowhere" it is where "linked" is found. With no program
    // found, only the working folder is left.
    const Case cases[] = {
        {(mBin / "quorvane3d").string(), "", {mHome, mBin, installed}},
        {"../prefix/bin/./quorvane3d", "", {mHome, mBin, installed}},
        {"quorvane3d", "/nowhere::" + mBin.string(), {mHome, mBin, installed}},
        {"quorvane3d", "/nowhere:../prefix/bin/", {mHome, mBin, installed}},
        {"quorvane3d", "/nowhere", {mHome}},
        {"", mBin.string(), {mHome}},
        // Links are not followed: the data is looked for beside the link, and above it.
        {"./linked", "", {mHome, mRoot / "share/quorvane3d"}},
        {"linked", ":/nowhere", {mHome, mRoot / "share/quorvane3d"}},
    };
    for (const Case& c : cases) {
        const DataFolderPlaces where{mHome, c.program, c.searchPath, "../share/quorvane3d"};
        EXPECT_EQ(dataFolderCandidates(where), c.expected) << c.program << " with PATH " << c.searchPath;
    }
}

TEST_F(DataFolderTest, TheProgramInTheWorkingFolderIsNamedOnce)
{
    // Here mBin is both the working folder and the program's folder, so a plain list would hold it
    // twice.
    EXPECT_EQ(dataFolderCandidates({mBin, "./quorvane3d", "", "../share/quorvane3d"}),
              (std::vector<fs::path>{mBin, mRoot / "prefix/share/quorvane3d"}));
}

TEST_F(DataFolderTest, EntersTheFirstFolderThatHoldsTheData)
{
    struct Case {
        std::vector<fs::path> withData;
        fs::path entered;
    };
    const fs::path installed = mRoot / "prefix/share/quorvane3d";
    const Case cases[] = {
        {{mHome, mBin, installed}, mHome},
        {{mBin, installed}, mBin},
        {{installed}, installed},
    };
    for (const Case& c : cases) {
        for (const fs::path& folder : c.withData) withData(folder);
        CaptureStdout();
        EXPECT_TRUE(enterDataFolder("", places((mBin / "quorvane3d").string())));
        EXPECT_EQ(GetCapturedStdout(), "");
        EXPECT_EQ(fs::current_path(), c.entered);
        // Without this, mHome would still hold data in the second case and be entered instead of
        // mBin. fs::remove takes only an empty folder, which Maps is.
        for (const fs::path& folder : c.withData) fs::remove(folder / "Maps");
    }
}

TEST_F(DataFolderTest, WithNoDataAnywhereOneLineNamesTheFoldersTriedAndTheWorkingFolderStays)
{
    // Starting from a known folder lets the last check show that nothing moved. Finding no data
    // still returns true.
    fs::current_path(mHome);
    CaptureStdout();
    EXPECT_TRUE(enterDataFolder("", places("quorvane3d")));
    EXPECT_EQ(GetCapturedStdout(), "no game data: no Maps folder in " + mHome.string() + ", " + mBin.string() + ", " +
                                       (mRoot / "prefix/share/quorvane3d").string() + "\n");
    EXPECT_EQ(fs::current_path(), mHome);
}

TEST_F(DataFolderTest, AFolderAskedForIsEnteredEvenWithoutData)
{
    // Data in mHome would win the ordinary search, so ending in "other" shows that the folder
    // asked for takes precedence.
    withData(mHome);
    withData(mRoot / "other");
    for (const bool hasData : {true, false}) {
        // Only Maps goes; the folder itself remains and can still be entered, now with the
        // message.
        if (!hasData) fs::remove(mRoot / "other/Maps");
        CaptureStdout();
        EXPECT_TRUE(enterDataFolder((mRoot / "other").string(), places((mBin / "quorvane3d").string())));
        EXPECT_EQ(GetCapturedStdout(),
                  hasData ? "" : "no game data: no Maps folder in " + (mRoot / "other").string() + "\n");
        EXPECT_EQ(fs::current_path(), mRoot / "other");
    }
}

TEST_F(DataFolderTest, AFolderAskedForThatCannotBeEnteredIsAUsageError)
{
    // There is data to fall back on, yet the call returns false and stays where it was.
    withData(mHome);
    const fs::path previous = fs::current_path();
    CaptureStderr();
    EXPECT_FALSE(enterDataFolder((mRoot / "missing").string(), places("quorvane3d")));
    EXPECT_EQ(GetCapturedStderr(),
              "quorvane3d: --data " + (mRoot / "missing").string() + ": No such file or directory\n");
    EXPECT_EQ(fs::current_path(), previous);
}

} // namespace
