// A minute of a fight as the mixer's output has it: the first level's song throughout, a spray every half second
// with the bug it hits squealing or dying, a quip every three seconds over the spray, a bottle picked up now and
// then, and lulls where the song plays alone. The quips are forced on a fixed script rather than left to the
// player's dice, and every start is made through the sound unit as the game makes it.
//
// It runs as a CTest entry of its own under SDL's disk audio driver, slowed only enough that each start lands on
// the mixer buffer the script means (SDL_DISKAUDIODELAY), so that a minute takes some seconds.
#include "HelperClasses/Assets.h"
#include "Menu/Campaign.h"
#include "Platform/Sound.h"
#include "Support/DiskOutput.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * 2;
constexpr double kScriptSeconds = 60.0;
constexpr double kSongAloneSeconds = 4.0; // before the fight
constexpr double kBlockSeconds = 12.0;    // a fight, then a lull
constexpr double kFightSeconds = 8.0;
constexpr double kShotSeconds = 0.5;
constexpr int kShotsPerQuip = 6;
constexpr int kShotsPerKill = 4;
constexpr double kBottleSeconds = 5.25; // into each fight, between two shots
constexpr double kMarginSeconds = 0.05; // kept clear around every effect when the song alone is measured
constexpr double kSpeechOverMusicDb = 8.0;
// The mixer's own sum of the channels, before the limiter: a stray sample at full scale in a dense moment is the
// limiter's to take down, but a clipped mix (the effects without their headroom) is not.
constexpr double kMixClipShare = 1e-5;
constexpr std::chrono::seconds kTimeout(120);

std::string gamePath(const std::string& relative)
{
    return std::string(QUORVANE_GAME_DIR) + "/" + relative;
}

// Frames the mixer has made since the counter was hooked in; the mixer's thread adds each buffer as it is made,
// and counts the samples its own sum of the channels left at full scale, before the output's limiter sees them.
std::atomic<size_t> gMixedFrames(0);
std::atomic<size_t> gSaturatedInMix(0);
std::atomic<int> gLoudestInMix(0);

void countMixedFrames(int, void* stream, int bytes, void*)
{
    const int16_t* const samples = static_cast<const int16_t*>(stream);
    size_t saturated = 0;
    int loudest = gLoudestInMix;
    for (size_t i = 0; i < static_cast<size_t>(bytes) / sizeof(int16_t); ++i) {
        saturated += samples[i] >= 32767 || samples[i] <= -32767;
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    }
    gSaturatedInMix += saturated;
    gLoudestInMix = loudest;
    gMixedFrames += static_cast<size_t>(bytes) / kBytesPerFrame;
}

struct Cue {
    double seconds; // from the song's start
    Sounds sound;
};

const Sounds kQuips[] = {Absent, EatGuard, SinkIn, StackOverflow, TestWrapper, TryCatch, TypeDeath};
const Sounds kHurt[] = {Cockroach, Mosquito, Wasp, Worm2};
const Sounds kDeath[] = {CockroachDeath, Caterpillar, Grasshopper, MosqDeath, Spider, WaspDead, Worm};

bool isQuip(Sounds sound)
{
    return std::find(std::begin(kQuips), std::end(kQuips), sound) != std::end(kQuips);
}

std::vector<Cue> fightScript()
{
    std::vector<Cue> cues;
    int shot = 0, quip = 0, hurt = 0, death = 0;
    for (double block = kSongAloneSeconds; block < kScriptSeconds; block += kBlockSeconds) {
        const double fightEnd = std::min(block + kFightSeconds, kScriptSeconds);
        for (int i = 0; block + i * kShotSeconds < fightEnd; ++i, ++shot) {
            const double at = block + i * kShotSeconds;
            cues.push_back({at, Spray});
            cues.push_back({at, shot % kShotsPerKill == kShotsPerKill - 1 ? kDeath[death++ % std::size(kDeath)]
                                                                          : kHurt[hurt++ % std::size(kHurt)]});
            if (i % kShotsPerQuip == 1) cues.push_back({at, kQuips[quip++ % std::size(kQuips)]});
        }
        if (block + kBottleSeconds < fightEnd) cues.push_back({block + kBottleSeconds, RaidPickup});
    }
    std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.seconds < b.seconds; });
    return cues;
}

// Where a start landed, in frames of the mixer's counter: a start made between two buffers plays from the next
// one. On a loaded machine a start may take longer than the driver's pause; it then lies somewhere between.
struct Landing {
    size_t earliest, latest, length;
};

bool waitForMixed(size_t frames)
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (gMixedFrames < frames) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

double rmsDb(const std::vector<int16_t>& samples, const std::vector<bool>& take)
{
    double sum = 0.0;
    size_t count = 0;
    for (size_t frame = 0; frame < take.size(); ++frame) {
        if (!take[frame]) continue;
        for (int c = 0; c < kChannels; ++c) {
            const double s = samples[frame * kChannels + c] / 32768.0;
            sum += s * s;
        }
        count += kChannels;
    }
    return count > 0 ? 10.0 * std::log10(std::max(sum / count, 1e-20)) : -200.0;
}

} // namespace

// A spray, a quip and a bug at once over the song used to reach full scale; the output keeps under it, and every
// quip stands well above the song as it is heard alone.
TEST(DiskAudioMix, AMinuteOfFightingNeverClipsAndTheQuipsStandAboveTheSong)
{
    const DiskOutput disk;
    const char* delay = std::getenv("SDL_DISKAUDIODELAY");
    if (!disk.active() || delay == nullptr)
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE and SDL_DISKAUDIODELAY";

    std::vector<Mix_Chunk*> sounds(kSoundSlots, nullptr);
    for (int id = 0; id < kSoundSlots; ++id) {
        sounds[id] = loadSound(gamePath(kSoundFiles[id]));
        ASSERT_NE(sounds[id], nullptr) << kSoundFiles[id] << ": " << mixerError();
    }
    std::string failure;
    Mix_Music* const song = loadSong(gamePath(kSongFiles[kCampaign[0].song]), failure);
    ASSERT_NE(song, nullptr) << failure;
    ASSERT_NE(Mix_RegisterEffect(MIX_CHANNEL_POST, countMixedFrames, nullptr, nullptr), 0) << Mix_GetError();

    // Each start is made as soon as a buffer has been mixed, while the driver pauses.
    const auto startNow = [](auto start) {
        const size_t before = gMixedFrames;
        start();
        waitForSoundStarts();
        return Landing{before, gMixedFrames, 0};
    };
    // Everything is placed from where the song starts, so that start must land where it was made; the recording
    // begins in the silence before it.
    Landing songLanding{0, 1, 0};
    size_t recordFrom = 0;
    for (int tries = 0; tries < 5 && songLanding.latest != songLanding.earliest; ++tries) {
        silenceMixer(disk);
        recordFrom = disk.frames();
        ASSERT_TRUE(waitForMixed(gMixedFrames + 1));
        songLanding = startNow([&] { playSong(song); });
    }
    ASSERT_EQ(songLanding.latest, songLanding.earliest) << "the song's start never fell between two buffers";

    std::vector<Landing> effects;
    std::vector<Landing> quips;
    int lateStarts = 0;
    for (const Cue& cue : fightScript()) {
        ASSERT_TRUE(waitForMixed(songLanding.earliest + static_cast<size_t>(cue.seconds * kRate)));
        Mix_Chunk* const chunk = sounds[cue.sound];
        Landing landing = startNow([&] { playSound(chunk); });
        landing.length = chunk->alen / kBytesPerFrame;
        lateStarts += landing.latest != landing.earliest;
        effects.push_back(landing);
        if (isQuip(cue.sound)) quips.push_back(landing);
    }
    const size_t scriptEnd = songLanding.earliest + static_cast<size_t>(kScriptSeconds * kRate);
    ASSERT_TRUE(waitForMixed(scriptEnd + kRate / 2));
    Mix_UnregisterEffect(MIX_CHANNEL_POST, countMixedFrames);
    silenceMixer(disk);
    const std::vector<int16_t> output = disk.read(recordFrom, disk.frames());
    freeSong(song);
    for (Mix_Chunk* chunk : sounds) freeSound(chunk);

    // The song's first sound marks where the counter's frames lie in the recording.
    const auto firstSound = std::find_if(output.begin(), output.end(), [](int16_t v) { return v != 0; });
    ASSERT_NE(firstSound, output.end()) << "nothing reached the output";
    const size_t songAt = static_cast<size_t>(firstSound - output.begin()) / kChannels;
    const size_t frames = output.size() / kChannels;
    const auto toOutput = [&](size_t mixed) { return songAt + (mixed - songLanding.earliest); };
    ASSERT_GE(frames, toOutput(scriptEnd));

    int fullScale = 0;
    for (const int16_t sample : output) fullScale += sample >= 32767 || sample <= -32767;

    // The song alone: from its start to the script's end, away from every effect by a margin.
    std::vector<bool> songAlone(frames, false);
    std::fill(songAlone.begin() + songAt, songAlone.begin() + toOutput(scriptEnd), true);
    const size_t margin = static_cast<size_t>(kMarginSeconds * kRate);
    for (const Landing& effect : effects) {
        const size_t from = toOutput(effect.earliest) - std::min(margin, toOutput(effect.earliest));
        const size_t to = std::min(frames, toOutput(effect.latest) + effect.length + margin);
        std::fill(songAlone.begin() + from, songAlone.begin() + to, false);
    }
    const double songDb = rmsDb(output, songAlone);
    ASSERT_GT(std::count(songAlone.begin(), songAlone.end(), true), 10 * kRate) << "too little of the song alone";

    std::vector<bool> allSpeech(frames, false);
    double quietestQuipDb = 0.0;
    for (const Landing& quip : quips) {
        std::vector<bool> window(frames, false);
        const size_t from = toOutput(quip.latest), to = std::min(frames, toOutput(quip.earliest) + quip.length);
        ASSERT_LT(from, to);
        std::fill(window.begin() + from, window.begin() + to, true);
        std::fill(allSpeech.begin() + from, allSpeech.begin() + to, true);
        const double quipDb = rmsDb(output, window);
        quietestQuipDb = std::min(quietestQuipDb, quipDb);
        EXPECT_GE(quipDb - songDb, kSpeechOverMusicDb)
            << "the quip at " << static_cast<double>(from - songAt) / kRate << " s: " << quipDb
            << " dBFS RMS over the song alone at " << songDb;
    }
    EXPECT_EQ(fullScale, 0) << "samples at full scale in a minute of fighting";
    EXPECT_LT(static_cast<double>(gSaturatedInMix), kMixClipShare * kScriptSeconds * kRate * kChannels)
        << "samples at full scale in the mixer's sum of the channels";
    std::cout << "A minute of fighting: " << fullScale << " samples at full scale (" << gSaturatedInMix
              << " in the mixer's sum, whose loudest is " << 20.0 * std::log10(gLoudestInMix / 32768.0) << " dBFS); "
              << quips.size() << " quips at " << rmsDb(output, allSpeech) << " dBFS RMS (the quietest "
              << quietestQuipDb << "), the song alone at " << songDb << " dBFS RMS; " << lateStarts << " of "
              << effects.size() << " starts fell across a buffer\n";
}
