// What really reaches the mixer's output, as SDL's disk audio driver records it into SDL_DISKAUDIOFILE:
// interleaved signed 16-bit stereo at 44100 Hz, growing while the mixer runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class DiskOutput {
public:
    DiskOutput();
    bool active() const; // SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE set
    size_t frames() const;
    // Blocks until the mixer has written the given seconds of sound past frame from; false on time-out.
    bool waitPast(size_t from, double seconds) const;
    std::vector<int16_t> read(size_t fromFrame, size_t toFrame) const;

private:
    std::string mPath;
};

// Stops every effect and the song and waits until the output has gone quiet.
void silenceMixer(const DiskOutput& disk);
