// Sound and song files that are not what their names promise: the loaders refuse each with a null handle (which
// plays nothing) and their summary line, or, for a song the mixer streams, it plays to the end of what is there.
#include "Game/Game.h"
#include "HelperClasses/HelperFunctions.h"
#include "Support/TestSupport.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Files that crashed or hung the mixer (no channels, a sample rate of 0, 1 or a hundred million, no samples to
// find, a chunk of 4 GB) are refused before the mixer sees them, with every file that is not plain PCM in mono or
// stereo; the mixer refuses what else it cannot read by itself; a song whose data runs short streams what is
// there. Each refusal of ours is one line naming the file, and the game's tables hold null for it.
TEST(BrokenSoundFilesTest, EachKindOfGarbageIsRefusedOrPlaysWhatIsThere)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string problem; // our refusal, or "" when the file reaches the mixer
        bool songStreams;    // the mixer takes the song's header on trust and streams whatever follows it
    };
    const std::string noise(4000, '\x5A'); // formats below are {encoding, channels, samples a second, bits}
    const std::string wav = wavBytes(WavFormat(), 4, "abcd");
    const std::string riff = wav.substr(0, 12), format = wav.substr(12, 24), samples = wav.substr(36);
    const Case cases[] = {
        {"text", "this is not a sound at all", "not a WAV file", false},
        {"an empty file", "", "not a WAV file", false},
        {"a bare RIFF tag", "RIFF", "not a WAV file", false},
        {"another kind of sound file",
         std::string("FORM\0\0\0\x20"
                     "AIFFCOMM",
                     16),
         "not a WAV file", false},
        {"no format chunk", riff + std::string("LIST\4\0\0\0abcd", 12), "no format chunk", false},
        {"samples before their format", riff + samples + format, "samples before their format", false},
        // Found by fuzzing: any chunk but notes before the format made the mixer free the same memory twice.
        {"a chunk of its own before the format", riff + std::string("fmt#\4\0\0\0abcd", 12) + format + samples,
         "a chunk \"fmt#\" before the format", false},
        // Found by fuzzing: the mixer's song loader looked for the samples past the end of the file forever.
        {"no samples", riff + format + std::string("datF\x64\0\0\0", 8) + noise.substr(0, 20), "no samples", false},
        // A size of 2 GB or more is a negative number to the mixer, which then freed the same memory twice (the
        // second found by fuzzing).
        {"a chunk that claims 4 GB", riff + format + std::string("LIST\xF8\xFF\xFF\xFF", 8) + samples,
         "a chunk of 4294967288 bytes", false},
        {"samples that claim 4 GB", riff + format + std::string("data\xFF\xFF\xFF\xFF", 8) + noise,
         "a chunk of 4294967295 bytes", false},
        {"a format chunk cut short", wav.substr(0, 24), "its format is cut short", false},
        {"no channels", wavBytes({1, 0, 22050, 16}, 4000, noise), "0 channels, expected mono or stereo", false},
        {"six channels", wavBytes({1, 6, 22050, 16}, 4000, noise), "6 channels, expected mono or stereo", false},
        {"no samples a second", wavBytes({1, 1, 0, 16}, 4000, noise), "0 samples a second, expected 8000 to 192000",
         false},
        {"one sample a second", wavBytes({1, 1, 1, 16}, 4000, noise), "1 samples a second, expected 8000 to 192000",
         false},
        {"a hundred million samples a second", wavBytes({1, 1, 100000000, 16}, 4000, noise),
         "100000000 samples a second, expected 8000 to 192000", false},
        {"compressed samples", wavBytes({2, 1, 22050, 16}, 4000, noise), "sample encoding 2, expected plain PCM",
         false},
        {"an unknown sample encoding", wavBytes({0x55, 1, 22050, 16}, 4000, noise),
         "sample encoding 85, expected plain PCM", false},
        {"samples of twelve bits", wavBytes({1, 1, 22050, 12}, 4000, noise), "", false},
        {"data far shorter than its length", wavBytes(WavFormat(), 0x7F000000u, noise), "", true},
    };
    for (const Case& c : cases) {
        const ScratchDir dir;
        writeTextFile(kSoundFiles[Worm2], c.bytes);
        writeTextFile(kSongFiles[DorvSong], c.bytes);
        const auto game = std::make_unique<Game>(800, 600);
        CaptureStdout();
        game->LoadSounds();
        const std::string output = GetCapturedStdout();

        EXPECT_EQ(soundSeconds(game->sounds()[Worm2]), 0.0) << c.what << ": refused, it is silent";
        EXPECT_NE(output.find("Sound Chunks NOT Loaded\n"), std::string::npos) << c.what << ": " << output;
        EXPECT_NE(output.find("Music NOT Loaded\n"), std::string::npos) << c.what << ": " << output;
        for (const char* file : {kSoundFiles[Worm2], kSongFiles[DorvSong]}) {
            const std::string refusal = std::string(file) + ": " + c.problem + "\n";
            EXPECT_EQ(output.find(refusal) != std::string::npos, !c.problem.empty()) << c.what << ": " << output;
        }
        Mix_Music* const song = game->songs()[DorvSong];
        EXPECT_EQ(song != nullptr, c.songStreams) << c.what;

        CaptureStdout();
        playSound(game->sounds()[Worm2]);
        playSong(song);
        waitForSoundStarts();
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the mixer's thread streams a few buffers of it
        Mix_HaltMusic();
        const std::string played = GetCapturedStdout();
        EXPECT_EQ(played.empty(), c.songStreams) << c.what << ": a song that failed to load reports when started";
    }
}

// The shipped songs are Ogg Vorbis. A file in their place that is no Ogg Vorbis, or whose any link claims a shape the
// mixer would build a converter for at its peril, is refused in one line naming that file and no line of the
// mixer's; a file of the right kind loads, even cut short, and plays what is there.
TEST(BrokenSoundFilesTest, EachKindOfBrokenOggSongIsRefusedOrPlaysWhatIsThere)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string problem; // our refusal, or "" when the song loads
    };
    const std::string song = oggVorbisBytes(OggFormat(), 2000);
    const Case cases[] = {
        {"text", "this is not a song at all", "not an Ogg Vorbis file"},
        {"an empty file", "", "not an Ogg Vorbis file"},
        {"a WAV file", wavBytes(WavFormat(), 4, "abcd"), "not an Ogg Vorbis file"},
        {"the headers alone", song.substr(0, song.find("OggS", 100)), "no samples"},
        // Three rather than six: libvorbisenc leaks memory in its setup for six channels.
        {"three channels", oggVorbisBytes({3, 44100, 0}, 100), "3 channels, expected mono or stereo"},
        {"one sample a second", oggVorbisBytes({2, 44100, 1}, 100), "1 samples a second, expected 8000 to 192000"},
        {"a hundred million samples a second", oggVorbisBytes({2, 44100, 100000000}, 100),
         "100000000 samples a second, expected 8000 to 192000"},
        {"a sound second link", song + oggVorbisBytes(OggFormat(), 100, 2), ""},
        {"a second link of one sample a second", song + oggVorbisBytes({1, 22050, 1}, 100, 2),
         "link 2: 1 samples a second, expected 8000 to 192000"},
        {"mono at 22050 samples a second", oggVorbisBytes({1, 22050, 0}, 100), ""},
        {"its last page cut short", song.substr(0, song.rfind("OggS") + 100), ""},
    };
    for (const Case& c : cases) {
        const ScratchDir dir;
        writeTextFile("Music/Dorv.ogg", c.bytes);
        const auto game = std::make_unique<Game>(800, 600);
        CaptureStdout();
        game->LoadSounds();
        const std::string output = GetCapturedStdout();

        EXPECT_EQ(game->songs()[DorvSong] != nullptr, c.problem.empty()) << c.what << ": " << output;
        if (!c.problem.empty()) {
            EXPECT_NE(output.find("Music/Dorv.ogg: " + c.problem + "\n"), std::string::npos)
                << c.what << ": " << output;
            EXPECT_EQ(output.find("Music/Dorv.wav"), std::string::npos) << c.what << ": " << output;
        }
        if (game->songs()[DorvSong] == nullptr) continue;
        CaptureStdout();
        playSong(game->songs()[DorvSong]);
        waitForSoundStarts();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(songPlaying()) << c.what;
        Mix_HaltMusic();
        EXPECT_EQ(GetCapturedStdout(), "") << c.what;
    }
}
