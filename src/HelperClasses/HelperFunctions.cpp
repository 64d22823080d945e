#include "HelperClasses/HelperFunctions.h"

#include <SDL_hints.h>
#include <SDL_thread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

static constexpr std::chrono::seconds kStartThreadLinger(1);
static constexpr int kMixerFrequency = 44100;
static constexpr int kMixerChannels = 2;
static constexpr int kMixerChunkSize = 4096;
// Enough that a busy fight (sprays, quips, hurt and death sounds of several bugs) never finds every one taken.
static constexpr int kMixingChannels = 32;

// Starts in flight: a start counts from before its thread exists until its one mixer call has returned.
static std::mutex gStartsMutex;
static std::condition_variable gStartsDone;
static int gStartsInFlight = 0;

static void beginStart()
{
    const std::lock_guard<std::mutex> lock(gStartsMutex);
    ++gStartsInFlight;
}

static void finishStart()
{
    const std::lock_guard<std::mutex> lock(gStartsMutex);
    if (--gStartsInFlight == 0) gStartsDone.notify_all();
}

static void reportMixerError()
{
    std::cout << (std::string(SDL_GetError()) + "\n") << std::flush;
}

// A start whose thread cannot be made is reported and dropped: a missing sound must never end the game.
template <typename Handle>
static void startThread(void (*body)(Handle), Handle sound)
{
    beginStart();
    try {
        std::thread(body, sound).detach();
    } catch (const std::system_error& error) {
        std::cout << "Sound not started: " << error.what() << '\n';
        finishStart();
    }
}

void waitForSoundStarts()
{
    std::unique_lock<std::mutex> lock(gStartsMutex);
    gStartsDone.wait(lock, [] { return gStartsInFlight == 0; });
}

bool openAudio()
{
    // An effect whose samples stop short of the length its file claims is refused, as it always was, rather than
    // played up to where it stops.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (Mix_OpenAudio(kMixerFrequency, AUDIO_S16SYS, kMixerChannels, kMixerChunkSize) < 0) return false;
    Mix_AllocateChannels(kMixingChannels);
    return true;
}

void closeAudio()
{
    waitForSoundStarts();
    Mix_CloseAudio();
}

void playSound(Mix_Chunk* sound)
{
    if (sound == nullptr) return;
    startThread(_playSound, sound);
}

void playSong(Mix_Music* sound)
{
    startThread(_playSong, sound);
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
    if (Mix_PlayChannelTimed(-1, sound, 0, -1) < 0) reportMixerError();
    finishStart();
    endStartThread();
}

void _playSong(Mix_Music* sound)
{
    if (Mix_PlayMusic(sound, -1) < 0) reportMixerError();
    finishStart();
    endStartThread();
}

Mix_Chunk* loadedSound(const std::vector<Mix_Chunk*>& sounds, int index)
{
    return index >= 0 && index < static_cast<int>(sounds.size()) ? sounds[index] : nullptr;
}

int sgn(double val)
{
    if (val > 0) return 1;
    if (val < 0) return -1;
    return 0;
}

void loadTexture(std::vector<Uint32>& out, unsigned long& w, unsigned long& h, const std::string& filename)
{
    if (loadImage(out, w, h, filename) != 0) std::cout << "Issue loading " << filename << '\n';
}

void BAD()
{
    std::cout << "BAD\n";
}

template <typename Pixel>
static int loadSized(std::vector<Pixel>& out, const std::string& filename, unsigned long width,
                     unsigned long minHeight, unsigned long maxHeight, std::string& complaint)
{
    std::vector<Pixel> pixels;
    unsigned long w = 0, h = 0;
    complaint.clear();
    if (loadImage(pixels, w, h, filename) != 0) return 1;
    if (w != width || h < minHeight || h > maxHeight) {
        std::ostringstream line;
        line << filename << ": " << w << "x" << h << " pixels, expected " << width << "x" << minHeight;
        if (maxHeight != minHeight) line << " to " << width << "x" << maxHeight;
        complaint = line.str() + "\n";
        return 2;
    }
    out = std::move(pixels);
    return 0;
}

template <typename Pixel>
static int loadSizedLoudly(std::vector<Pixel>& out, const std::string& filename, unsigned long width,
                           unsigned long minHeight, unsigned long maxHeight)
{
    std::string complaint;
    const int result = loadSized(out, filename, width, minHeight, maxHeight, complaint);
    std::cout << complaint;
    return result;
}

int loadSizedImage(std::vector<Uint32>& out, const std::string& filename, unsigned long width,
                   unsigned long minHeight, unsigned long maxHeight)
{
    return loadSizedLoudly(out, filename, width, minHeight, maxHeight);
}

int loadSizedImage(std::vector<ColorRGB>& out, const std::string& filename, unsigned long width,
                   unsigned long minHeight, unsigned long maxHeight)
{
    return loadSizedLoudly(out, filename, width, minHeight, maxHeight);
}

// Runs job(0) to job(count - 1) spread over the processor's cores and returns when all are done; the jobs must
// write nothing they share.
static void runInParallel(int count, const std::function<void(int)>& job)
{
    std::atomic<int> next(0);
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) job(i);
    };
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (int helper = 1; helper < std::min(cores, count); ++helper) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no thread to spare: the calling thread does the rest
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

template <typename Pixel>
static void loadBatch(std::vector<SizedImageLoad<Pixel>>& batch)
{
    runInParallel(static_cast<int>(batch.size()), [&](int i) {
        SizedImageLoad<Pixel>& load = batch[i];
        if (!load.file.empty())
            load.result = loadSized(*load.out, load.file, load.width, load.minHeight, load.maxHeight, load.complaint);
    });
}

void loadSizedImages(std::vector<SizedImageLoad<Uint32>>& batch)
{
    loadBatch(batch);
}

void loadSizedImages(std::vector<SizedImageLoad<ColorRGB>>& batch)
{
    loadBatch(batch);
}

static bool insideGrid(double x, double y)
{
    return x >= 0.0 && x < kMapSize && y >= 0.0 && y < kMapSize;
}

static bool insideGrid(const Vector2<int>& cell)
{
    return cell.x >= 0 && cell.x < kMapSize && cell.y >= 0 && cell.y < kMapSize;
}

Vector2<int> Raycast(mapTile (&map)[kMapSize][kMapSize], Vector2<double> rayPos, Vector2<double> rayDir,
                     Vector2<double>& stepDir, int& hit, int& side)
{
    if (!insideGrid(rayPos.x, rayPos.y)) return Vector2<int>(-1, -1);

    const double dx = rayDir.x;
    const double dy = rayDir.y;
    const Vector2<double> deltaDist(std::sqrt(1 + dy * dy / (dx * dx)), std::sqrt(1 + dx * dx / (dy * dy)));
    Vector2<double> sideDist(0, 0);
    Vector2<int> mapPos(static_cast<int>(rayPos.x), static_cast<int>(rayPos.y));

    if (rayDir.x < 0) {
        stepDir.x = -1;
        sideDist.x = (rayPos.x - mapPos.x) * deltaDist.x;
    } else {
        stepDir.x = 1;
        sideDist.x = (mapPos.x + 1.0 - rayPos.x) * deltaDist.x;
    }
    if (rayDir.y < 0) {
        stepDir.y = -1;
        sideDist.y = (rayPos.y - mapPos.y) * deltaDist.y;
    } else {
        stepDir.y = 1;
        sideDist.y = (mapPos.y + 1.0 - rayPos.y) * deltaDist.y;
    }

    while (hit == 0) {
        if (sideDist.x < sideDist.y) {
            sideDist.x += deltaDist.x;
            mapPos.x += static_cast<int>(stepDir.x);
            side = 0;
        } else {
            sideDist.y += deltaDist.y;
            mapPos.y += static_cast<int>(stepDir.y);
            side = 1;
        }
        if (!insideGrid(mapPos)) break;
        if (map[mapPos.x][mapPos.y].wall > 0) hit = 1;
    }
    return mapPos;
}

double SqrDistFromPointToRay(Vector2<double> rayPoint1, Vector2<int> rayPoint2, Vector2<double> point)
{
    const double x1 = rayPoint1.x, y1 = rayPoint1.y;
    const double x2 = rayPoint2.x, y2 = rayPoint2.y;
    const double numerator = std::fabs((y2 - y1) * point.x - (x2 - x1) * point.y + x2 * y1 - y2 * x1);
    const double denom = (y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1);
    return numerator * numerator / denom;
}
