// The sound files as the build makes them: every one there and loadable by the mixer, neither silent nor
// clipped, effects short and quiet at both ends, songs long, looping without a seam, mastered well under the
// spoken lines and, decoded, as their rendered sources sound. The DiskAudio tests run
// as a CTest entry of their own under SDL's disk audio driver and prove that sound reaches the mixer's output.
#include "Game/Game.h"
#include "HelperClasses/Assets.h"
#include "HelperClasses/HelperFunctions.h"
#include "Support/DiskOutput.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kFullScale = 32768.0;
constexpr int kMixerRate = 44100;
constexpr int kMixerChannels = 2;
constexpr double kLoudEnoughDb = -20.0; // a file whose loudest sample is below this is as good as silent
constexpr int16_t kClipLevel = 32767;   // a sample at full scale has been clipped
constexpr double kEffectPeakDb = -3.0;  // effects are normalised to this peak ...
constexpr double kEffectPeakToleranceDb = 1.0;
constexpr double kRestAtEdges = 0.01; // ... and start and end within 1 % of full scale of zero
constexpr double kQuickEffectSeconds = 1.5;
constexpr double kSpokenSeconds = 3.5;
constexpr double kSongSeconds = 45.0;
constexpr double kSeamPercentile = 0.999; // the loop's jump must be no bigger than the song's own jumps
constexpr double kSeamWindowSeconds = 0.1;
constexpr double kNoGapDb = -50.0;     // the song is still sounding right before and after its seam
constexpr double kSongLevelDb = -26.0; // every song is mastered to this RMS level ...
constexpr double kSongLevelToleranceDb = 0.5;
constexpr double kSongPeakCeilingDb = -6.0; // ... with no sample above this
constexpr double kSpeechOverMusicDb = 8.0;  // dialogue over music: every spoken line's RMS this far above every song's
constexpr double kEncodedLevelToleranceDb = 0.5;        // a shipped song's RMS against its rendered source's ...
constexpr double kEncodedLengthToleranceSeconds = 0.05; // ... and its length

std::string gamePath(const std::string& relative)
{
    return std::string(QUORVANE_GAME_DIR) + "/" + relative;
}

// The file the game plays for a song of the design's name.
std::string songPath(const char* file)
{
    return songFile(gamePath(file));
}

double toDb(double amplitude)
{
    return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -200.0;
}

// A 16-bit PCM WAV file, read by hand so that the checks see exactly the bytes the build wrote.
struct Pcm {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples; // interleaved

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

uint32_t littleEndian(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

bool readPcm(const std::string& path, Pcm& pcm)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = littleEndian(&bytes[at + 4], 4);
        const size_t body = at + 8;
        if (body + size > bytes.size()) return false;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            if (littleEndian(&bytes[body], 2) != 1) return false; // PCM only
            pcm.channels = static_cast<int>(littleEndian(&bytes[body + 2], 2));
            pcm.rate = static_cast<int>(littleEndian(&bytes[body + 4], 4));
            pcm.bits = static_cast<int>(littleEndian(&bytes[body + 14], 2));
            haveFormat = true;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && haveFormat && pcm.bits == 16) {
            pcm.samples.resize(size / 2);
            std::memcpy(pcm.samples.data(), &bytes[body], pcm.samples.size() * 2);
            return pcm.channels > 0;
        }
        at = body + size + (size & 1);
    }
    return false;
}

// A shipped song as the mixer hears it: its Ogg Vorbis file decoded by libvorbisfile, which the mixer decodes with
// too, to 16-bit samples in the machine's order as the mixer asks for them.
bool readSong(const char* file, Pcm& pcm)
{
    OggVorbis_File ogg;
    if (ov_fopen(songPath(file).c_str(), &ogg) != 0) return false;
    const vorbis_info* const info = ov_info(&ogg, -1);
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    pcm.bits = 16;
    char buffer[4096];
    int section = 0;
    long got = 0;
    while ((got = ov_read(&ogg, buffer, sizeof(buffer), SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section)) > 0) {
        const size_t at = pcm.samples.size();
        pcm.samples.resize(at + static_cast<size_t>(got) / 2);
        std::memcpy(&pcm.samples[at], buffer, static_cast<size_t>(got));
    }
    ov_clear(&ogg);
    return got == 0 && !pcm.samples.empty();
}

// A song as chipsynth rendered it, before it was encoded.
bool readSongSource(const char* file, Pcm& pcm)
{
    return readPcm(std::string(QUORVANE_AUDIO_WORK_DIR) + "/" + file, pcm);
}

struct Loudness {
    double peak = 0.0; // 0..1 of full scale
    double rms = 0.0;
    bool clipped = false;
};

Loudness measure(const int16_t* samples, size_t count)
{
    Loudness loudness;
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double s = samples[i];
        loudness.peak = std::max(loudness.peak, std::fabs(s) / kFullScale);
        loudness.clipped = loudness.clipped || samples[i] >= kClipLevel || samples[i] <= -kClipLevel;
        sum += s * s;
    }
    loudness.rms = count > 0 ? std::sqrt(sum / count) / kFullScale : 0.0;
    return loudness;
}

Loudness measure(const std::vector<int16_t>& samples)
{
    return measure(samples.data(), samples.size());
}

// The spoken lines: Dorv's quips and groan, the boss's taunts, grunts and cries. The rest are effects, which
// play over and over in a fight and must stay short; a spoken line may take a breath longer.
const Sounds kSpokenLines[] = {Absent,    EatGuard,    SinkIn,   StackOverflow, TestWrapper, TryCatch,
                               TypeDeath, InheritThis, Urgh,     Geek,          Loser,       Nerd,
                               Gugh,      BossHit1,    BossHit2, BossLaugh,     WHY};

bool spoken(int id)
{
    return std::find(std::begin(kSpokenLines), std::end(kSpokenLines), id) != std::end(kSpokenLines);
}

} // namespace

TEST(AudioFiles, EverySoundIsA16BitWavAndEverySongAShippedOggVorbisFileThatTheMixerLoads)
{
    for (const char* file : kSoundFiles) {
        Pcm pcm;
        EXPECT_TRUE(readPcm(gamePath(file), pcm)) << file << " is missing or no 16-bit PCM WAV";
        EXPECT_TRUE(pcm.rate == 22050 || pcm.rate == kMixerRate) << file << ": " << pcm.rate << " Hz";
        Mix_Chunk* const chunk = Mix_LoadWAV_RW(SDL_RWFromFile(gamePath(file).c_str(), "rb"), 1);
        EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    for (const char* file : kSongFiles) {
        const std::string shipped = std::filesystem::path(gamePath(file)).replace_extension(".ogg").string();
        EXPECT_EQ(songPath(file), shipped) << file << " is not shipped";
        EXPECT_FALSE(std::filesystem::exists(gamePath(file))) << file << ": the build makes no WAV song";
        Pcm pcm;
        EXPECT_TRUE(readSong(file, pcm)) << file << " is missing or no Ogg Vorbis file";
        // In the mixer's own format a song streams without conversion, so its loop stays sample-exact.
        EXPECT_EQ(pcm.rate, kMixerRate) << file;
        EXPECT_EQ(pcm.channels, kMixerChannels) << file;
        std::string failure;
        Mix_Music* const song = loadSong(gamePath(file), failure);
        EXPECT_NE(song, nullptr) << file << ": " << failure;
        EXPECT_EQ(song != nullptr ? Mix_GetMusicType(song) : MUS_NONE, MUS_OGG) << file;
        freeSong(song);
    }
}

TEST(AudioFiles, NoFileIsSilentOrClipped)
{
    const auto check = [](const char* file, const Pcm& pcm) {
        const Loudness loudness = measure(pcm.samples);
        EXPECT_GT(toDb(loudness.peak), kLoudEnoughDb) << file << " is (nearly) silent";
        EXPECT_FALSE(loudness.clipped) << file << " has samples at full scale";
    };
    for (const char* file : kSoundFiles) {
        Pcm pcm;
        ASSERT_TRUE(readPcm(gamePath(file), pcm)) << file;
        check(file, pcm);
    }
    for (const char* file : kSongFiles) {
        Pcm pcm;
        ASSERT_TRUE(readSong(file, pcm)) << file;
        check(file, pcm);
    }
}

TEST(AudioFiles, EffectsAreNormalisedShortAndQuietAtBothEnds)
{
    for (int id = 0; id < kSoundSlots; ++id) {
        const char* file = kSoundFiles[id];
        Pcm pcm;
        ASSERT_TRUE(readPcm(gamePath(file), pcm)) << file;
        ASSERT_GT(pcm.samples.size(), 0u) << file;
        EXPECT_NEAR(toDb(measure(pcm.samples).peak), kEffectPeakDb, kEffectPeakToleranceDb) << file;
        // A sound that starts or stops away from zero clicks.
        EXPECT_LT(std::abs(pcm.samples.front()) / kFullScale, kRestAtEdges) << file << " starts with a click";
        EXPECT_LT(std::abs(pcm.samples.back()) / kFullScale, kRestAtEdges) << file << " ends with a click";
        EXPECT_LT(pcm.seconds(), spoken(id) ? kSpokenSeconds : kQuickEffectSeconds) << file;
    }
}

// A quip is a joke told over a level's song: like dialogue over music it must stand well above every song,
// whichever song plays. The songs share one level, under the effects' peaks.
TEST(AudioFiles, EverySpokenLineIsMasteredWellAboveEverySong)
{
    double loudestSongDb = -200.0;
    std::string loudestSong;
    for (const char* file : kSongFiles) {
        Pcm pcm;
        ASSERT_TRUE(readSong(file, pcm)) << file;
        const Loudness loudness = measure(pcm.samples);
        EXPECT_NEAR(toDb(loudness.rms), kSongLevelDb, kSongLevelToleranceDb) << file;
        EXPECT_LE(toDb(loudness.peak), kSongPeakCeilingDb) << file;
        if (toDb(loudness.rms) > loudestSongDb) {
            loudestSongDb = toDb(loudness.rms);
            loudestSong = file;
        }
    }
    for (const Sounds id : kSpokenLines) {
        const char* file = kSoundFiles[id];
        Pcm pcm;
        ASSERT_TRUE(readPcm(gamePath(file), pcm)) << file;
        const double lineDb = toDb(measure(pcm.samples).rms);
        EXPECT_GE(lineDb - loudestSongDb, kSpeechOverMusicDb)
            << file << " at " << lineDb << " dBFS RMS is lost under " << loudestSong << " at " << loudestSongDb;
    }
}

TEST(AudioFiles, EveryFileSoundsDifferent)
{
    // Two names on one recipe, or a song rendered twice, would be a copy-and-paste slip in a manifest.
    std::set<std::vector<int16_t>> seen;
    for (const char* file : kSoundFiles) {
        Pcm pcm;
        ASSERT_TRUE(readPcm(gamePath(file), pcm)) << file;
        EXPECT_TRUE(seen.insert(pcm.samples).second) << file << " is the same as another sound";
    }
    for (const char* file : kSongFiles) {
        Pcm pcm;
        ASSERT_TRUE(readSong(file, pcm)) << file;
        EXPECT_TRUE(seen.insert(pcm.samples).second) << file << " is the same as another song";
    }
}

TEST(AudioFiles, SongsLastLongEnoughAndLoopWithoutASeam)
{
    for (const char* file : kSongFiles) {
        Pcm pcm;
        ASSERT_TRUE(readSong(file, pcm)) << file;
        ASSERT_GT(pcm.channels, 0) << file;
        EXPECT_GE(pcm.seconds(), kSongSeconds) << file;

        const size_t frames = pcm.frames();
        const int channels = pcm.channels;
        for (int c = 0; c < channels; ++c) {
            std::vector<int> jumps;
            jumps.reserve(frames);
            for (size_t i = 1; i < frames; ++i) {
                jumps.push_back(std::abs(pcm.samples[i * channels + c] - pcm.samples[(i - 1) * channels + c]));
            }
            std::nth_element(jumps.begin(), jumps.begin() + static_cast<long>(jumps.size() * kSeamPercentile),
                             jumps.end());
            const int usualJump = jumps[static_cast<size_t>(jumps.size() * kSeamPercentile)];
            const int seam = std::abs(pcm.samples[c] - pcm.samples[(frames - 1) * channels + c]);
            EXPECT_LE(seam, usualJump) << file << " channel " << c << " clicks where it loops";
        }
        const size_t window = static_cast<size_t>(kSeamWindowSeconds * pcm.rate) * channels;
        ASSERT_GT(pcm.samples.size(), 2 * window) << file;
        EXPECT_GT(toDb(measure(pcm.samples.data(), window).rms), kNoGapDb) << file << " starts with a gap";
        EXPECT_GT(toDb(measure(&pcm.samples[pcm.samples.size() - window], window).rms), kNoGapDb)
            << file << " ends with a gap";
    }
}

// Encoding must not change how a song sounds in the game: as loud as it was rendered, its length kept (so its
// loop keeps its beat), and the codec's ripples kept off full scale.
TEST(AudioFiles, EachShippedSongSoundsAsItsRenderedSource)
{
    for (const char* file : kSongFiles) {
        Pcm shipped, source;
        ASSERT_TRUE(readSong(file, shipped)) << file;
        ASSERT_TRUE(readSongSource(file, source)) << file << ": its rendered source is missing";
        const Loudness heard = measure(shipped.samples), rendered = measure(source.samples);
        EXPECT_NEAR(toDb(heard.rms), toDb(rendered.rms), kEncodedLevelToleranceDb) << file;
        EXPECT_NEAR(shipped.seconds(), source.seconds(), kEncodedLengthToleranceSeconds) << file;
        EXPECT_FALSE(heard.clipped) << file << " reaches full scale";
    }
}

//--------------------------------------------------------------------------------------------------------------
// What really reaches the mixer's output, recorded by SDL's disk audio driver into SDL_DISKAUDIOFILE.
//--------------------------------------------------------------------------------------------------------------

namespace {

constexpr double kHeardDb = -30.0; // a sound that plays leaves peaks at least this loud
constexpr double kSilentDb = -80.0;

// Plays start() and returns the loudest sample of the next seconds of output.
template <typename Start>
double peakDbWhile(const DiskOutput& disk, double seconds, Start start)
{
    const size_t from = disk.frames();
    start();
    waitForSoundStarts();
    EXPECT_TRUE(disk.waitPast(from, seconds));
    return toDb(measure(disk.read(from, disk.frames())).peak);
}

bool channelPlays(Mix_Chunk* chunk)
{
    if (chunk == nullptr) return false;
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i) {
        if (Mix_Playing(i) && Mix_GetChunk(i) == chunk) return true;
    }
    return false;
}

} // namespace

TEST(DiskAudio, TheSprayAQuipAndALevelSongEachReachTheOutput)
{
    const DiskOutput disk;
    if (!disk.active()) GTEST_SKIP() << "needs SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE";
    Mix_Chunk* const spray = Mix_LoadWAV_RW(SDL_RWFromFile(gamePath(kSoundFiles[Spray]).c_str(), "rb"), 1);
    Mix_Chunk* const quip = Mix_LoadWAV_RW(SDL_RWFromFile(gamePath(kSoundFiles[SinkIn]).c_str(), "rb"), 1);
    std::string failure;
    Mix_Music* const song = loadSong(gamePath(kSongFiles[DorvSong]), failure);
    ASSERT_NE(spray, nullptr);
    ASSERT_NE(quip, nullptr);
    ASSERT_NE(song, nullptr) << failure;

    silenceMixer(disk);
    EXPECT_LT(peakDbWhile(disk, 0.3, [] {}), kSilentDb) << "the output should be silent before anything plays";
    EXPECT_GT(peakDbWhile(disk, 0.6, [&] { playSound(spray); }), kHeardDb) << "the spray";
    silenceMixer(disk);
    EXPECT_GT(peakDbWhile(disk, 1.0, [&] { playSound(quip); }), kHeardDb) << "the quip";
    silenceMixer(disk);
    EXPECT_GT(peakDbWhile(disk, 1.0, [&] { playSong(song); }), kHeardDb) << "the level song";
    silenceMixer(disk);

    Mix_FreeMusic(song);
    Mix_FreeChunk(quip);
    Mix_FreeChunk(spray);
}

// A small level played through Game::Play with the game's own sound tables: the level song starts, the
// player holds Ctrl until a shot brings a quip with it, then quits. The song is mixed at full volume without
// conversion, so the output must hold it sample for sample; what the output holds beyond the song is the spray
// and the quip.
TEST(DiskAudio, TheSprayAQuipAndTheLevelSongAreHeardDuringPlay)
{
    static constexpr double kSongAloneSeconds = 0.3;            // of output before the first shot
    static constexpr int kMaxFrames = 3000;                     // a loop that never ends is a failure too
    static constexpr int kMaxShots = 80;                        // a shot carries a quip 7 times in 30
    static constexpr unsigned long kGunRestMs = 1100;           // past the gun's cadence
    static constexpr std::chrono::milliseconds kFrameSleep(40); // let real sound flow between frames
    static constexpr int kFramesAfterQuip = 25;
    static constexpr size_t kAlignFrames = 2000; // song frames that must match exactly

    const DiskOutput disk;
    if (!disk.active()) GTEST_SKIP() << "needs SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE";
    silenceMixer(disk);

    const ScratchDir dir;
    std::filesystem::create_directory_symlink(gamePath("sound"), "sound");
    std::filesystem::create_directory_symlink(gamePath("Music"), "Music");
    // The player stands in a closed room, facing a wall; a bug waits in another room so that the level goes on.
    TestGrid grid = TestGrid().ring(1).floorAndCeiling(9, 2).enemy(25, 25, 1);
    for (int i = 1; i < kMapSize - 1; ++i) grid.wall(20, i, 1);
    writeLevel("SOUNDCHECK", grid);

    const VirtualClock clock(100000);
    const std::unique_ptr<Game> owner = std::make_unique<Game>(800, 600);
    Game& game = *owner;
    testing::internal::CaptureStdout();
    game.LoadSounds();
    game.InitPlayer();
    testing::internal::GetCapturedStdout();
    game.world().mPlayer.setAmmo(100);
    game.setPlayerPos(10.5, 10.5);
    ASSERT_NE(game.songs()[DorvSong], nullptr);

    std::vector<Mix_Chunk*> quips;
    for (const Sounds id : {Absent, EatGuard, SinkIn, StackOverflow, TestWrapper, TryCatch, TypeDeath}) {
        quips.push_back(game.sounds()[id]);
    }
    Mix_Chunk* const spray = game.sounds()[Spray];

    int frame = 0, shots = 0, quipFrame = -1;
    bool sprayHeard = false;
    size_t firstShotAt = 0, songSeenAt = 0;
    const size_t playStart = disk.frames();
    testReleaseAllKeys();
    testOnRedraw([&] {
        ++frame;
        std::this_thread::sleep_for(kFrameSleep);
        waitForSoundStarts();
        sprayHeard = sprayHeard || channelPlays(spray);
        if (quipFrame < 0 && std::any_of(quips.begin(), quips.end(), channelPlays)) quipFrame = frame;
        // The song alone first, long enough to find it in the output; the start is asynchronous.
        if (songSeenAt == 0 && Mix_PlayingMusic()) songSeenAt = disk.frames();
        const bool songAlone = songSeenAt == 0 || disk.frames() < songSeenAt + kSongAloneSeconds * kMixerRate;
        const bool shooting = !songAlone && quipFrame < 0 && shots < kMaxShots;
        testHoldKey(kKeyLCtrl, shooting);
        if (shooting && !channelPlays(spray)) { // one spray at a time, so a quip always finds a free channel
            if (shots++ == 0) firstShotAt = disk.frames();
            clock.advance(kGunRestMs);
        }
        if (quipFrame >= 0 && frame > quipFrame + kFramesAfterQuip) testHoldKey(kKey1, true);
        if ((shots >= kMaxShots && quipFrame < 0) || frame > kMaxFrames) testHoldKey(kKey1, true);
    });
    testing::internal::CaptureStdout();
    game.Play("SOUNDCHECK", DorvSong);
    testing::internal::GetCapturedStdout();
    testOnRedraw({});
    testReleaseAllKeys();
    waitForSoundStarts();
    const size_t playEnd = disk.frames();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();

    EXPECT_TRUE(sprayHeard) << "no channel played the spray";
    ASSERT_GE(quipFrame, 0) << "no quip in " << shots << " shots";
    ASSERT_GT(firstShotAt, playStart);

    // Find where the song starts in the output: its first sound, before any shot.
    Pcm song;
    ASSERT_TRUE(readSong(kSongFiles[DorvSong], song));
    const std::vector<int16_t> output = disk.read(playStart, playEnd);
    const auto firstSound = [](const std::vector<int16_t>& s) {
        return static_cast<size_t>(std::find_if(s.begin(), s.end(), [](int16_t v) { return v != 0; }) - s.begin()) /
               kMixerChannels;
    };
    const size_t songLead = firstSound(song.samples);
    const size_t heard = firstSound(output);
    ASSERT_GE(heard, songLead) << "the song never reached the output";
    const size_t songAt = heard - songLead; // output frame of the song's frame 0
    const size_t shotFrame = firstShotAt - playStart;
    ASSERT_GT(shotFrame, songAt + kAlignFrames) << "too little of the song alone to line it up";
    for (size_t i = 0; i < kAlignFrames * kMixerChannels; ++i) {
        ASSERT_EQ(output[songAt * kMixerChannels + i], song.samples[i])
            << "the song is not in the output at sample " << i;
    }

    // Take the song away: the shots remain.
    double beyondSong = 0.0;
    for (size_t i = shotFrame * kMixerChannels; i < output.size(); ++i) {
        const size_t songSample = (i - songAt * kMixerChannels) % song.samples.size();
        beyondSong = std::max(beyondSong, std::fabs(output[i] - song.samples[songSample]) / kFullScale);
    }
    EXPECT_GT(toDb(beyondSong), kHeardDb) << "the spray and the quip did not reach the output";
}

// The mixer itself loops a song: with the disk driver writing as fast as it can, the output across the loop
// point must be the song's last samples followed at once by its first, sample for sample.
TEST(DiskAudioLoop, ALevelSongLoopsInTheMixerWithoutAGapOrAClick)
{
    static constexpr double kAroundSeam = 1.0; // seconds checked on each side of the loop point

    const DiskOutput disk;
    const char* delay = std::getenv("SDL_DISKAUDIODELAY");
    if (!disk.active() || delay == nullptr || std::string(delay) != "0") {
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE and SDL_DISKAUDIODELAY=0";
    }
    Pcm song;
    ASSERT_TRUE(readSong(kSongFiles[DorvSong], song));
    std::string failure;
    Mix_Music* const music = loadSong(gamePath(kSongFiles[DorvSong]), failure);
    ASSERT_NE(music, nullptr) << failure;
    silenceMixer(disk);

    const size_t from = disk.frames();
    ASSERT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    EXPECT_TRUE(disk.waitPast(from, song.seconds() + 2 * kAroundSeam));
    Mix_HaltMusic();
    const std::vector<int16_t> output = disk.read(from, disk.frames());
    Mix_FreeMusic(music);

    const auto firstSound = std::find_if(output.begin(), output.end(), [](int16_t v) { return v != 0; });
    ASSERT_NE(firstSound, output.end()) << "the song never reached the output";
    ASSERT_NE(song.samples[0], 0) << "the song should start sounding at its first sample";
    const size_t songAt = static_cast<size_t>(firstSound - output.begin()) / kMixerChannels * kMixerChannels;
    const size_t length = song.samples.size();
    const size_t around = static_cast<size_t>(kAroundSeam * kMixerRate) * kMixerChannels;
    ASSERT_GE(output.size(), songAt + length + around);
    for (size_t i = songAt + length - around; i < songAt + length + around; ++i) {
        ASSERT_EQ(output[i], song.samples[(i - songAt) % length])
            << "the loop differs from the song " << (static_cast<double>(i - songAt) / kMixerChannels / kMixerRate)
            << " s in";
    }
}
