#include "Platform/Sound.h"
#include "Platform/SoundFiles.h"
#include "Support/TestSupport.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

// A song is asked for by the design's name; the shipped Ogg Vorbis file beside it wins, and a WAV under the design's
// name is played when there is none. Without either the mixer's word names the design's file, as it always did.
TEST(SoundTest, ASongPlaysFromItsShippedFileOrElseFromAWavUnderTheDesignsName)
{
    struct Case {
        const char* what;
        bool wav, ogg;
        const char* played;
        Mix_MusicType type;
    };
    const Case cases[] = {
        {"the shipped file", false, true, "Music/Dorv.ogg", MUS_OGG},
        {"a WAV dropped in instead", true, false, "Music/Dorv.wav", MUS_WAV},
        {"both", true, true, "Music/Dorv.ogg", MUS_OGG},
        {"neither", false, false, "Music/Dorv.wav", MUS_NONE},
    };
    for (const Case& c : cases) {
        const ScratchDir dir;
        if (c.wav) writeSilentWav("Music/Dorv.wav", 100);
        if (c.ogg) writeTextFile("Music/Dorv.ogg", oggVorbisBytes(OggFormat(), 100));
        EXPECT_EQ(songFile("Music/Dorv.wav"), c.played) << c.what;

        std::string failure;
        CaptureStdout();
        Mix_Music* const song = loadSong("Music/Dorv.wav", failure);
        EXPECT_EQ(GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(song != nullptr ? Mix_GetMusicType(song) : MUS_NONE, c.type) << c.what;
        EXPECT_EQ(failure.empty(), song != nullptr) << c.what;
        if (song == nullptr) {
            EXPECT_NE(failure.find("Music/Dorv.wav"), std::string::npos) << failure;
        }
        freeSong(song);
    }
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

// With the setting on, everything playing pauses while the window has no focus, what starts meanwhile starts
// paused, and all goes on when the focus is back; with it off the focus changes nothing.
TEST(SoundTest, EffectsPauseWhileTheWindowHasNoFocusWhenThePlayerAsks)
{
    const SoundProbe sounds(2);
    for (const bool mute : {true, false}) {
        setMuteWhenUnfocused(mute);
        playSound(sounds[0]);
        waitForSoundStarts();
        windowFocusChanged(false);
        playSound(sounds[1]);
        waitForSoundStarts();
        EXPECT_EQ(Mix_Paused(-1), mute ? 2 : 0) << mute;
        windowFocusChanged(true);
        EXPECT_EQ(Mix_Paused(-1), 0) << mute;
        sounds.reset();
    }
    setMuteWhenUnfocused(false);
}

// Every sound or song file a data folder may hold in place of a good one costs one line that names it and says
// what is wrong, and the game holds silence for it: a FIFO held the game at its start, a file of 2 GB was loaded
// whole, a cut or looping file had only the summary line. A missing file is the summary line's alone.
TEST(SoundTest, AFileThatCannotBeUsedIsOneLineNamingIt)
{
    const ScratchDir dir;
    ASSERT_EQ(::mkfifo("fifo.wav", 0600), 0);
    std::filesystem::create_symlink("loop.wav", "loop.wav");
    const std::string header = wavBytes(WavFormat(), 0x7FFFFF00u, "");
    writeTextFile("huge.wav", header);
    std::filesystem::resize_file("huge.wav", header.size() + 0x7FFFFF00u); // sparse: it takes no disk
    writeTextFile("cut.wav", wavBytes(WavFormat(), 40000, std::string(100, '\x10')));
    struct Case {
        const char* file;
        std::string line; // "" for none
    };
    const Case cases[] = {
        {"fifo.wav", "fifo.wav: not a regular file"},
        {"loop.wav", "loop.wav: Too many levels of symbolic links"},
        {"huge.wav", "huge.wav: larger than 67108864 bytes"},
        {"cut.wav", "cut.wav: "}, // the mixer's own word follows
        {"missing.wav", ""},
    };
    for (const Case& c : cases) {
        CaptureStdout();
        const bool refused = refusedSoundFile(c.file);
        Mix_Chunk* const sound = refused ? nullptr : loadSound(c.file);
        const std::string output = GetCapturedStdout();
        EXPECT_EQ(sound, nullptr) << c.file;
        EXPECT_EQ(output.rfind(c.line, 0), 0u) << c.file << ": " << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), c.line.empty() ? 0 : 1) << c.file << ": " << output;
        freeSound(sound);
    }

    // A song is the file under its shipped name, whatever stands there: the line names that file.
    const std::pair<std::function<void()>, std::string> songs[] = {
        {[] { std::filesystem::create_symlink("Dorv.ogg", "Music/Dorv.ogg"); },
         "Music/Dorv.ogg: Too many levels of symbolic links\n"},
        {[] { ASSERT_EQ(::mkfifo("Music/Dorv.ogg", 0600), 0); }, "Music/Dorv.ogg: not a regular file\n"},
    };
    for (const auto& [make, line] : songs) {
        std::filesystem::remove_all("Music");
        std::filesystem::create_directory("Music");
        make();
        std::string failure;
        CaptureStdout();
        EXPECT_EQ(loadSong("Music/Dorv.wav", failure), nullptr);
        EXPECT_EQ(GetCapturedStdout(), line);
        EXPECT_EQ(failure, "") << "the line said it";
    }
}
