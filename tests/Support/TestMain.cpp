// Runs every test headless: SDL's dummy video and audio drivers, an 800 x 600 screen and an open mixer, as
// the game has them.
#include "HelperClasses/HelperFunctions.h"
#include "quickcg.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

class PlatformEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        screen(800, 600, false, "QUORVANE 3D tests");
        ASSERT_TRUE(openAudio()) << Mix_GetError();
    }
    void TearDown() override { closeAudio(); }
};

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);
    return RUN_ALL_TESTS();
}
