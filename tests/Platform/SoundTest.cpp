#include "Platform/Sound.h"
#include "Support/TestSupport.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

static int countLines(const std::string& text, const std::string& line)
{
    std::istringstream in(text);
    int count = 0;
    for (std::string l; std::getline(in, l);) count += l == line;
    return count;
}

TEST(SoundTest, NullChunkStartsNothingAndSaysNothing)
{
    CaptureStdout();
    playSound(nullptr);
    waitForSoundStarts();
    EXPECT_EQ(GetCapturedStdout(), "");
}

TEST(SoundTest, NullSongReportsTheMixersErrorFromItsThread)
{
    CaptureStdout();
    playSong(nullptr);
    waitForSoundStarts();
    const std::string output = GetCapturedStdout();
    EXPECT_FALSE(output.empty());
    EXPECT_EQ(output.back(), '\n');
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
}

TEST(SoundTest, StartsBeyondTheFreeChannelsReportAndOwnersCanFreeOnceStartsAreDone)
{
    ScratchDir dir;
    writeSilentWav("long.wav", 2000);
    Mix_Chunk* const chunk = Mix_LoadWAV_RW(SDL_RWFromFile("long.wav", "rb"), 1);
    ASSERT_NE(chunk, nullptr) << SDL_GetError();
    const int channels = Mix_AllocateChannels(-1);
    const int starts = channels + 12;

    CaptureStdout();
    for (int i = 0; i < starts; ++i) playSound(chunk);
    // Freeing right after waiting must be safe: every start has made its mixer call by now.
    waitForSoundStarts();
    const int playing = Mix_Playing(-1);
    Mix_FreeChunk(chunk);
    const std::string output = GetCapturedStdout();

    EXPECT_EQ(playing, channels);
    std::istringstream lines(output);
    int errorLines = 0;
    for (std::string line; std::getline(lines, line);) errorLines += !line.empty();
    EXPECT_EQ(errorLines, starts - channels) << output;
}

// A busy fight (sprays, quips, hurt and death sounds of several bugs, shots) starts many sounds within a moment:
// thirty-two play at once, none dropped for want of a channel.
TEST(SoundTest, ThirtyTwoSoundsPlayAtOnce)
{
    const SoundProbe sounds(32);
    CaptureStdout();
    for (int slot = 0; slot < 32; ++slot) playSound(sounds[slot]);
    waitForSoundStarts();
    EXPECT_EQ(sounds.startedCount(), 32);
    EXPECT_EQ(GetCapturedStdout(), "") << "no start was refused";
    sounds.reset();
}

TEST(SoundTest, BadAnnouncesItselfAndGoesOn)
{
    CaptureStdout();
    BAD();
    EXPECT_EQ(countLines(GetCapturedStdout(), "BAD"), 1);
}

// The player's settings give volumes in percent; the mixer counts to 128.
TEST(SoundTest, VolumesArePercentagesOnTheMixersScale)
{
    struct Case {
        int percent, mixer;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {50, 64}, {100, MIX_MAX_VOLUME}, {-5, 0}, {150, MIX_MAX_VOLUME}};
    for (const Case& c : cases) {
        setMusicVolume(c.percent);
        setEffectsVolume(c.percent);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer) << c.percent;
        EXPECT_EQ(Mix_Volume(0, -1), c.mixer) << c.percent;
        EXPECT_EQ(Mix_Volume(Mix_AllocateChannels(-1) - 1, -1), c.mixer) << c.percent;
    }
    setMusicVolume(100);
    setEffectsVolume(100);
}
