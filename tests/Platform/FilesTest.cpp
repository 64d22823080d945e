#include "Platform/Files.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// What a player may hand the game as a file is read whole only when it is an ordinary file within the limit:
// a FIFO would block the game, a device or a huge file would fill its memory.
TEST(FilesTest, OnlyARegularFileWithinTheLimitIsReadWhole)
{
    const ScratchDir dir;
    writeTextFile("level.txt", "1,2,3");
    writeTextFile("eleven.txt", "0123456789A");
    std::filesystem::create_directory("folder");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "zeros");
    std::filesystem::create_symlink("level.txt", "link-to-level");
    // Sparse: as large as it says without taking the disk.
    {
        std::ofstream huge("huge");
    }
    std::filesystem::resize_file("huge", 2ull << 30);

    struct Case {
        const char* path;
        bool read;
        const char* reason; // what the failure line says after the path
    };
    const Case cases[] = {
        {"level.txt", true, ""},
        {"link-to-level", true, ""},
        {"eleven.txt", false, "larger than 10 bytes"},
        {"huge", false, "larger than 10 bytes"},
        {"folder", false, "it is a folder"},
        {"fifo", false, "not a regular file"},
        {"zeros", false, "not a regular file"},
        {"missing", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string bytes = "untouched", failure;
        EXPECT_EQ(readFileWhole(c.path, 10, bytes, failure), c.read) << c.path;
        if (c.read) {
            EXPECT_EQ(bytes, "1,2,3") << c.path;
        } else {
            EXPECT_EQ(bytes, "untouched") << c.path;
            EXPECT_EQ(failure, std::string(c.path) + ": " + c.reason);
        }
    }
}

// Read in pieces, a file comes whole and in order, and what is refused is refused alike.
TEST(FilesTest, APieceAtATimeIsTheWholeFile)
{
    const ScratchDir dir;
    std::string large;
    for (int i = 0; large.size() < 300000; ++i) large += std::to_string(i) + ",";
    writeTextFile("large.txt", large);
    std::string pieces, failure;
    int count = 0;
    ASSERT_TRUE(readFileInPieces(
        "large.txt", large.size(),
        [&](const char* bytes, std::size_t size) {
            pieces.append(bytes, size);
            ++count;
        },
        failure));
    EXPECT_EQ(pieces, large);
    EXPECT_GT(count, 1);
    std::filesystem::create_symlink("/dev/urandom", "random");
    EXPECT_FALSE(readFileInPieces(
        "random", 10, [](const char*, std::size_t) { FAIL(); }, failure));
    EXPECT_EQ(failure, "random: not a regular file");
}

namespace {

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool hiddenFilesIn(const std::string& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string()[0] == '.') return true;
    return false;
}

} // namespace

// The player's file is replaced whole, through a link to its target as dotfile managers make them; what is not a
// regular file is never replaced; and a failure names the file, never the hidden one it was being written as.
TEST(FilesTest, AFileIsWrittenWholeThroughItsLinkAndNothingElseIsReplaced)
{
    const ScratchDir dir;
    writeTextFile("home/settings.ini", "old");
    ::chmod("home/settings.ini", 0600);
    writeTextFile("dotfiles/linked.ini", "old");
    std::filesystem::create_symlink("../dotfiles/linked.ini", "home/linked.ini");
    std::filesystem::create_symlink("../dotfiles/new.ini", "home/dangling.ini");
    std::filesystem::create_symlink("loop-b.ini", "home/loop-a.ini");
    std::filesystem::create_symlink("loop-a.ini", "home/loop-b.ini");
    std::filesystem::create_symlink("/dev/null", "home/null.ini");
    ASSERT_EQ(::mkfifo("home/fifo.ini", 0600), 0);
    const std::string tooLongForItsHiddenName = "home/" + std::string(250, 'n');

    struct Case {
        std::string path;
        std::string written; // the file that holds "new" afterwards; "" when refused
        std::string failure; // when refused
    };
    const Case cases[] = {
        {"home/settings.ini", "home/settings.ini", ""},
        {"home/linked.ini", "dotfiles/linked.ini", ""},
        {"home/dangling.ini", "dotfiles/new.ini", ""},
        {"home/loop-a.ini", "", "home/loop-a.ini: Too many levels of symbolic links"},
        {"home/null.ini", "", "/dev/null: not a regular file"},
        {"home/fifo.ini", "", "home/fifo.ini: not a regular file"},
        {tooLongForItsHiddenName, "", tooLongForItsHiddenName + ": File name too long"},
        // A folder no one may add a file to, root included.
        {"/sys/settings.ini", "", "/sys/settings.ini: Permission denied"},
    };
    for (const Case& c : cases) {
        std::string failure;
        EXPECT_EQ(writeFileAtomically(c.path, "new", failure), !c.written.empty()) << c.path;
        if (c.written.empty()) {
            EXPECT_EQ(failure, c.failure);
        } else {
            EXPECT_EQ(contentsOf(c.written), "new") << c.path;
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink("home/linked.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink("home/dangling.ini"));
    EXPECT_TRUE(std::filesystem::is_fifo("home/fifo.ini"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    struct stat status {};
    ASSERT_EQ(::stat("home/settings.ini", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "a private file stays private";
    const mode_t mask = ::umask(027);
    std::string failure;
    EXPECT_TRUE(writeFileAtomically("home/new.ini", "new", failure)) << failure;
    ::umask(mask);
    ASSERT_EQ(::stat("home/new.ini", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "a new file as the player's mask makes it";
    EXPECT_FALSE(hiddenFilesIn("home"));
    EXPECT_FALSE(hiddenFilesIn("dotfiles"));
}

// A recording grows in a hidden file beside its file, which a kill leaves readable; the file itself changes only
// when what was recorded so far is published, whole.
TEST(FilesTest, AGrowingFileLeavesTheFileAsItWasUntilItIsPublished)
{
    const ScratchDir dir;
    writeTextFile("keep.demo", "the player's earlier demo");
    std::string failure;
    {
        GrowingFile file;
        ASSERT_TRUE(file.Open("keep.demo", failure)) << failure;
        ASSERT_TRUE(file.Append("level 1\n", failure)) << failure;
        EXPECT_EQ(contentsOf("keep.demo"), "the player's earlier demo");
        std::string hidden;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().filename().string().rfind(".keep.demo.", 0) == 0) hidden = entry.path().string();
        ASSERT_FALSE(hidden.empty());
        EXPECT_EQ(contentsOf(hidden), "level 1\n") << "what a kill would leave";
        ASSERT_TRUE(file.Publish(failure)) << failure;
        ASSERT_TRUE(file.Append("level 2\n", failure)) << failure;
        EXPECT_EQ(contentsOf("keep.demo"), "level 1\n");
        EXPECT_EQ(contentsOf(hidden), "level 1\nlevel 2\n");
        ASSERT_TRUE(file.Publish(failure)) << failure;
        EXPECT_EQ(contentsOf("keep.demo"), "level 1\nlevel 2\n");
    }
    EXPECT_FALSE(hiddenFilesIn("."));

    GrowingFile refused;
    EXPECT_FALSE(refused.Open("/dev/full", failure));
    EXPECT_EQ(failure, "/dev/full: not a regular file");
    EXPECT_FALSE(refused.Open("/sys/keep.demo", failure));
    EXPECT_EQ(failure, "/sys/keep.demo: Permission denied");
    EXPECT_FALSE(refused.Open("missing/keep.demo", failure));
    EXPECT_EQ(failure, "missing/keep.demo: No such file or directory");
}

// A writer killed between its hidden file and the rename leaves the hidden file behind: the next start removes
// the game's own, and nothing a writer still holds, nothing of another name, nothing that is not a plain file.
TEST(FilesTest, StaleHiddenFilesAreRemovedAndNothingElse)
{
    const ScratchDir dir;
    const char* const removed[] = {"config/.settings.ini.Ab12Cd", "config/.settings.ini.zzzzzz",
                                   "dotfiles/.linked.ini.Q1w2E3"};
    const char* const kept[] = {"config/settings.ini",         "config/.settings.ini.Ab12C",
                                "config/.settings.ini.Ab-2Cd", "config/.other.ini.Ab12Cd",
                                "config/settings.ini.Ab12Cd",  "config/..Ab12Cd"};
    for (const char* path : removed) writeTextFile(path, "half");
    for (const char* path : kept) writeTextFile(path, "kept");
    std::filesystem::create_symlink("settings.ini", "config/.settings.ini.L1nk00");
    std::filesystem::create_symlink("../dotfiles/linked.ini", "config/linked.ini");
    GrowingFile live;
    std::string failure;
    ASSERT_TRUE(live.Open("config/settings.ini", failure)) << failure;

    removeStaleTemporaries("config/settings.ini");
    removeStaleTemporaries("config/linked.ini");
    for (const char* path : removed) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const char* path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_TRUE(std::filesystem::is_symlink("config/.settings.ini.L1nk00"));
    int hidden = 0;
    for (const auto& entry : std::filesystem::directory_iterator("config"))
        hidden += entry.path().filename().string().rfind(".settings.ini.", 0) == 0 ? 1 : 0;
    EXPECT_EQ(hidden, 4) << "the live writer's, the link and the two not of the pattern";

    // In a folder of the game's own, any file's, in the folders inside it too.
    writeTextFile("config/screenshots/.shot.png.Zz99Yy", "half");
    removeStaleTemporariesIn("config");
    EXPECT_FALSE(std::filesystem::exists("config/.other.ini.Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists("config/screenshots/.shot.png.Zz99Yy"));
    EXPECT_TRUE(std::filesystem::exists("config/settings.ini"));
    live.Close();
}
