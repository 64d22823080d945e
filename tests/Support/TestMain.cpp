// Runs every test headless: SDL's dummy video and audio drivers, an 800 x 600 picture in a window and an open
// mixer, as the game has them; and a home folder of the run's own, so that the files the game writes for the
// player (settings, progress, screenshots) never touch anyone's and parallel runs never share one.
#include "HelperClasses/HelperFunctions.h"
#include "Platform/Sound.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// The mixer's buffer under the dummy driver: 12 ms, a power of two as the game's.
static constexpr int kHeadlessMixerChunkSize = 512;

// The mixer closes at exit, as the game's does: a death test's child that ends the program in the middle of a
// sound start waits for it first.
class PlatformEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A desktop that takes a window of every scale, unless a test makes it smaller.
        testUsableArea(800 * kMaxWindowScale, 600 * kMaxWindowScale);
        screen(800, 600, false, "QUORVANE 3D tests");
        ASSERT_TRUE(openAudio()) << Mix_GetError();
        std::atexit(closeAudio);
    }
};

// A death test's child runs this main again, in the home of the run that started it.
static bool runsADeathTest(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0) return true;
    return false;
}

static std::string makeHome()
{
    char pattern[] = "/tmp/quorvane-home-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return "";
    const std::string home = pattern;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    return home;
}

int main(int argc, char** argv)
{
    // The game speaks the language the environment asks for, and the tests read its English: English, whatever the
    // machine's locale, unless a test chooses another.
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Every process would otherwise spend up to two of the game's buffers (a quarter of a second) closing the
    // mixer, since the dummy driver's thread sleeps a buffer at a time: hundreds of processes make minutes. Nothing
    // under that driver hears the buffer's size; the disk driver's tests keep the game's, which they measure.
    if (std::strcmp(std::getenv("SDL_AUDIODRIVER"), "dummy") == 0) testMixerChunkSize(kHeadlessMixerChunkSize);
    const bool deathTest = runsADeathTest(argc, argv);
    const std::string home = deathTest ? "" : makeHome();
    if (!deathTest && home.empty()) {
        std::perror("a home folder for the tests");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    if (!home.empty()) std::filesystem::remove_all(home, ignored);
    return result;
}
