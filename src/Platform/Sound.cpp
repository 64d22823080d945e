#include "Platform/Sound.h"
#include "Platform/PeakLimiter.h"

#include "Platform/SoundFiles.h"

#include <SDL_hints.h>
#include <SDL_thread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <system_error>
#include <thread>

static constexpr std::chrono::seconds kStartThreadLinger(1);
static constexpr int kMixerFrequency = 44100;
static constexpr int kMixerChannels = 2;
static constexpr int kMixerChunkSize = 4096;
// Enough that a busy fight (sprays, quips, hurt and death sounds of several bugs) never finds every one taken.
static constexpr int kMixingChannels = 32;
static constexpr int kFullPercent = 100;
static constexpr const char* kShippedSongExtension = ".ogg";
// Every effect is mastered near full scale, and the mixer adds the channels up in 16 bits, clipping as it goes,
// before any hook of ours sees the sum: a spray, a bug's cry and a quip at once over the song clip there. At half
// their level (6 dB down) a scripted minute of dense fighting sums with a stray sample at full scale at most, the
// quips still well above the song; the song keeps its level. The limiter on the output takes down what is left.
static constexpr int kEffectsHeadroom = MIX_MAX_VOLUME / 2;

// Everything the sound unit keeps, in one place. The game's thread calls in, each start's own thread reads the
// pause and ends its start, the thread that reads the window's events tells the focus, and the mixer's thread runs
// the limiter: what more than one of them touches is locked or atomic.
struct SoundState {
    int mixerChunkSize = kMixerChunkSize; // see testMixerChunkSize
    // Starts in flight: a start counts from before its thread exists until its one mixer call has returned.
    std::mutex startsMutex;
    std::condition_variable startsDone;
    int startsInFlight = 0;                  // guarded by startsMutex
    std::once_flag toldStartsWithoutThreads; // said once: under a limit on processes every start finds no thread
    // The mixer sets the volume only of channels that exist, so the effects' volume is kept for when they are made.
    int effectsVolume = MIX_MAX_VOLUME;
    // Whether there is a mixer to play anything: without one a song is refused for that reason, not for its file.
    std::atomic<bool> mixerOpen{false};
    SoundListener listener; // the game thread's alone, as playSound is
    std::atomic<bool> muteWhenUnfocused{false};
    std::atomic<bool> windowFocused{true};
    std::atomic<bool> pausedForFocus{false};
    PeakLimiter limiter; // touched by the mixer's thread alone while the mixer is open (see limitOutput)
};
static SoundState gSound;

static void beginStart()
{
    const std::lock_guard<std::mutex> lock(gSound.startsMutex);
    ++gSound.startsInFlight;
}

static void finishStart()
{
    const std::lock_guard<std::mutex> lock(gSound.startsMutex);
    if (--gSound.startsInFlight == 0) gSound.startsDone.notify_all();
}

static void reportMixerError()
{
    std::cout << (mixerError() + "\n") << std::flush;
}

// The one mixer call of a start.
static void startEffect(Mix_Chunk* sound)
{
    const int channel = Mix_PlayChannelTimed(-1, sound, 0, -1);
    if (channel < 0) reportMixerError();
    else if (gSound.pausedForFocus) Mix_Pause(channel);
}

static void startSong(Mix_Music* sound)
{
    if (Mix_PlayMusic(sound, -1) < 0) reportMixerError();
    else if (gSound.pausedForFocus) Mix_PauseMusic();
}

static void noteStartsWithoutThreads(const std::system_error& error)
{
    std::call_once(gSound.toldStartsWithoutThreads,
                   [&error] { std::cout << "Sounds start without threads of their own: " << error.what() << '\n'; });
}

// A start whose thread cannot be made is made here and now instead: the frame waits for the mixer, but a sound
// is never lost to a limit on threads, and nothing ends the game.
template <typename Handle>
static void startThread(void (*body)(Handle), void (*start)(Handle), Handle sound)
{
    beginStart();
    try {
        std::thread(body, sound).detach();
    } catch (const std::system_error& error) {
        noteStartsWithoutThreads(error);
        start(sound);
        finishStart();
    }
}

void waitForSoundStarts()
{
    std::unique_lock<std::mutex> lock(gSound.startsMutex);
    gSound.startsDone.wait(lock, [] { return gSound.startsInFlight == 0; });
}

// The mixer's post-mix hook, on its thread, with every channel and the song mixed into the buffer it will play.
static void limitOutput(void*, Uint8* stream, int bytes)
{
    gSound.limiter.Process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t));
}

bool openAudio()
{
    // An effect whose samples stop short of the length its file claims is refused, as it always was, rather than
    // played up to where it stops.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (Mix_OpenAudio(kMixerFrequency, AUDIO_S16SYS, kMixerChannels, gSound.mixerChunkSize) < 0) {
        std::cout << "No sound device: " << mixerError() << "; playing without sound\n";
        return false;
    }
    Mix_AllocateChannels(kMixingChannels);
    Mix_Volume(-1, gSound.effectsVolume);
    Mix_MasterVolume(kEffectsHeadroom);
    // The device may have been opened with another rate or number of channels than asked for; the format stays.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_SetPostMix(nullptr, nullptr); // an opened mixer's hook may be running; this waits for it
    gSound.limiter.Reset(format == AUDIO_S16SYS ? rate : 0, channels);
    Mix_SetPostMix(limitOutput, nullptr);
    gSound.mixerOpen = true;
    return true;
}

void closeAudio()
{
    waitForSoundStarts();
    gSound.mixerOpen = false;
    Mix_CloseAudio();
}

void BAD()
{
    std::cout << "BAD\n";
}

std::string mixerError()
{
    return Mix_GetError();
}

// Decoded from the bytes read within their limit, so that the mixer never reads a FIFO or a device; what it refuses
// is said with its reason and the file's name.
Mix_Chunk* loadSound(const std::string& file)
{
    if (!gSound.mixerOpen) return nullptr; // the device's one line said why; a line for each sound would say it again
    std::string bytes, failure;
    if (!readSoundFile(file, bytes, failure)) {
        if (!failure.empty()) std::cout << failure << '\n';
        return nullptr;
    }
    Mix_Chunk* const sound = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (sound == nullptr) std::cout << file << ": " << mixerError() << '\n';
    return sound;
}

Mix_Music* loadSong(const std::string& file, std::string& failure)
{
    failure.clear();
    // The device's one line said why; the mixer would say it does not know the file's format, blaming a good file.
    if (!gSound.mixerOpen) return nullptr;
    const std::string path = songFile(file);
    if (refusedSoundFile(path)) return nullptr;
    Mix_Music* const song = Mix_LoadMUS(path.c_str());
    if (song == nullptr) failure = mixerError();
    return song;
}

// Whatever stands under the shipped name is the song, a link that leads nowhere or in a loop too, so that its
// failure names the file that was tried.
std::string songFile(const std::string& file)
{
    const std::string shipped = std::filesystem::path(file).replace_extension(kShippedSongExtension).string();
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(shipped, error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none ? shipped : file;
}

Mix_Chunk* silentSound()
{
    Mix_Chunk* const silence = static_cast<Mix_Chunk*>(SDL_calloc(1, sizeof(Mix_Chunk)));
    if (silence != nullptr) silence->volume = MIX_MAX_VOLUME;
    return silence;
}

// Every chunk the mixer loads has its samples; only a silent one has none.
static bool silent(const Mix_Chunk* sound)
{
    return sound->abuf == nullptr;
}

void freeSound(Mix_Chunk* sound)
{
    if (sound == nullptr) return;
    if (silent(sound)) SDL_free(sound);
    else Mix_FreeChunk(sound);
}

void freeSong(Mix_Music* song)
{
    if (song != nullptr) Mix_FreeMusic(song);
}

void playSound(Mix_Chunk* sound)
{
    if (sound == nullptr || silent(sound)) return;
    if (gSound.listener) gSound.listener(sound);
    startThread(_playSound, startEffect, sound);
}

void listenToSounds(SoundListener listener)
{
    gSound.listener = std::move(listener);
}

double soundSeconds(const Mix_Chunk* sound)
{
    if (sound == nullptr) return 0.0;
    return static_cast<double>(sound->alen) / (kMixerFrequency * kMixerChannels * sizeof(Sint16));
}

void playSong(Mix_Music* sound)
{
    if (!gSound.mixerOpen) return; // the device's one line said why every song is silent
    startThread(_playSong, startSong, sound);
}

// The end of a start's thread. SDL keeps the text of a thread's last error for it, which a thread SDL did not
// start must give back itself: a start that failed would leave it behind every time.
static void endStartThread()
{
    std::this_thread::sleep_for(kStartThreadLinger);
    SDL_TLSCleanup();
}

void _playSound(Mix_Chunk* sound)
{
    startEffect(sound);
    finishStart();
    endStartThread();
}

void _playSong(Mix_Music* sound)
{
    startSong(sound);
    finishStart();
    endStartThread();
}

bool songPlaying()
{
    return Mix_PlayingMusic() != 0;
}

void haltEffects()
{
    Mix_HaltChannel(-1);
}

void fadeOutEffects(int milliseconds)
{
    Mix_FadeOutChannel(-1, milliseconds);
}

// The mixer's scale for a percentage, rounded to the nearest step.
static int mixerVolume(int percent)
{
    const int clamped = std::clamp(percent, 0, kFullPercent);
    return (clamped * MIX_MAX_VOLUME + kFullPercent / 2) / kFullPercent;
}

void setMusicVolume(int percent)
{
    Mix_VolumeMusic(mixerVolume(percent));
}

// Pauses or resumes everything when the focus and the setting together ask for a change.
static void followFocus()
{
    const bool pause = gSound.muteWhenUnfocused && !gSound.windowFocused;
    if (pause == gSound.pausedForFocus.exchange(pause)) return;
    if (pause) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void setMuteWhenUnfocused(bool on)
{
    gSound.muteWhenUnfocused = on;
    followFocus();
}

void windowFocusChanged(bool focused)
{
    gSound.windowFocused = focused;
    followFocus();
}

void setEffectsVolume(int percent)
{
    gSound.effectsVolume = mixerVolume(percent);
    Mix_Volume(-1, gSound.effectsVolume);
}

void testMixerChunkSize(int frames)
{
    gSound.mixerChunkSize = frames > 0 ? frames : kMixerChunkSize;
}
