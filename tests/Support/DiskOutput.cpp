/*
 * Measures and reads the raw sound file that SDL's disk driver writes, so tests can check what was
 * really mixed. Positions are stereo frames taken from the file's size: note the size, wait until
 * it has grown, then read the range between.
 */
#include "Support/DiskOutput.h"

#include "Platform/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

static constexpr int kMixerRate = 44100;
static constexpr size_t kMixerChannels = 2;
// Two 16-bit samples make 4 bytes, so the file's size divided by 4 is its length in frames.
static constexpr size_t kBytesPerFrame = kMixerChannels * sizeof(int16_t);
static constexpr std::chrono::seconds kAudioTimeout(20); // the disk driver writes a little slower than real time
static constexpr std::chrono::milliseconds kPoll(20);

DiskOutput::DiskOutput() : mPath(std::getenv("SDL_DISKAUDIOFILE") != nullptr ? std::getenv("SDL_DISKAUDIOFILE") : "")
{
}

bool DiskOutput::active() const
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver != nullptr && std::string(driver) == "disk" && !mPath.empty();
}

size_t DiskOutput::frames() const
{
    // Taking an error code avoids an exception; a file not there yet counts as 0 frames.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(mPath, error);
    return error ? 0 : static_cast<size_t>(bytes) / kBytesPerFrame;
}

bool DiskOutput::waitPast(size_t from, double seconds) const
{
    const size_t wanted = from + static_cast<size_t>(seconds * kMixerRate);
    const auto deadline = std::chrono::steady_clock::now() + kAudioTimeout;
    while (frames() < wanted) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

// Needs toFrame at or after fromFrame, since the unsigned difference would wrap. A short read
// returns fewer samples.
std::vector<int16_t> DiskOutput::read(size_t fromFrame, size_t toFrame) const
{
    std::vector<int16_t> samples((toFrame - fromFrame) * kMixerChannels);
    std::ifstream in(mPath, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(fromFrame * kBytesPerFrame));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    samples.resize(static_cast<size_t>(in.gcount()) / 2);
    return samples;
}

void silenceMixer(const DiskOutput& disk)
{
    waitForSoundStarts();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Taken after the halts, so the half second waited for (22050 frames) was written after them.
    const size_t from = disk.frames();
    ASSERT_TRUE(disk.waitPast(from, 0.5));
}
