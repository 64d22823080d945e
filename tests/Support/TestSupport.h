// Small fixtures shared by the tests: a scratch working directory, files written on the fly, and a grid builder.
#pragma once

#include "HelperClasses/MapTile.h"

#include <SDL_stdinc.h>
#include <SDL_mixer.h>
#include <spng.h>

#include <functional>
#include <string>
#include <vector>

// A fresh, empty working directory for the life of the object; the previous one is restored afterwards.
// The game reads its data by relative paths, so a test builds the files it needs here.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
    std::string mPrevious;
};

void writeTextFile(const std::string& path, const std::string& text); // creates parent folders
// Runs a command through the shell with its standard output gathered; its exit status, or 128 plus the number of
// the signal that ended it, as a shell says.
int runCommand(const std::string& command, std::string& output);
// Writes an 8-bit RGBA PNG; pixel(x, y) gives 0xAARRGGBB.
void writePng(const std::string& path, int width, int height, const std::function<Uint32(int, int)>& pixel);
// Writes a PNG in exactly the given colour type and bit depth; rows are scanline bytes as the encoder takes
// them (16-bit samples in the machine's byte order). Throws when the encoder refuses them.
void writeRawPng(const std::string& path, uint32_t width, uint32_t height, uint8_t colorType, uint8_t depth,
                 const std::vector<unsigned char>& rows, const std::vector<spng_plte_entry>& palette = {},
                 const spng_trns* trns = nullptr, bool interlaced = false);
// The shape of a WAV file's samples, as its format chunk gives it.
struct WavFormat {
    uint16_t encoding = 1; // 1: plain PCM
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
};
// The bytes of a WAV file: its format chunk, then a data chunk that claims `claimed` bytes and holds `data`.
std::string wavBytes(const WavFormat& format, uint32_t claimed, const std::string& data);
void writeSilentWav(const std::string& path, int milliseconds);
// The shape of an Ogg Vorbis file: encoded in these channels at this rate; claimedRate, unless 0, is written over
// the rate in its header afterwards, as a file made elsewhere may claim any.
struct OggFormat {
    int channels = 2;
    long rate = 44100;
    uint32_t claimedRate = 0;
};
// The bytes of an Ogg Vorbis file of a tone, one link with this serial number; links of different serial numbers
// put end to end make a chained file.
std::string oggVorbisBytes(const OggFormat& format, int milliseconds, int serial = 1);

// Builds a level grid: TestGrid().ring(1).floorAndCeiling(9, 2).wall(3, 1, 5).build(game.world().mMap).
class TestGrid {
public:
    TestGrid();
    TestGrid& ring(int wallCode); // the outer ring of cells becomes wall
    TestGrid& wall(int x, int y, int wallCode);
    TestGrid& enemy(int x, int y, int code);
    TestGrid& floorAndCeiling(int floorCode, int ceilingCode); // every cell
    void build(mapTile (&map)[kMapSize][kMapSize]) const;
    std::string toLevelFile() const; // the grid in the level file format

private:
    mapTile mCells[kMapSize][kMapSize];
};

// Turns a level grid into the usual file layout and writes it as ./Maps/<name>.txt.
void writeLevel(const std::string& name, const TestGrid& grid);

// A sound table of distinct silent chunks, so that a test can ask which sounds a rule started.
class SoundProbe {
public:
    explicit SoundProbe(int slots); // every slot a chunk of its own; every channel halted
    ~SoundProbe();
    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;
    std::vector<Mix_Chunk*>& table() { return mTable; }
    Mix_Chunk* operator[](int slot) const { return mTable[slot]; }
    bool started(Mix_Chunk* chunk) const; // waits for starts in flight; true while chunk plays on a channel
    int startedCount() const;             // distinct chunks of this table playing
    void reset() const;                   // halts every channel

private:
    std::vector<Uint8> mSilence; // one buffer behind every chunk
    std::vector<Mix_Chunk*> mTable;
};

// The platform layer's virtual clock for the life of the object: time-based loops run instantly and
// deterministically. The real clock comes back afterwards.
class VirtualClock {
public:
    explicit VirtualClock(unsigned long startMs);
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;
    void advance(unsigned long ms) const;
    void set(unsigned long ms) const;
};
