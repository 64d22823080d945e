#include "Platform/Files.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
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
