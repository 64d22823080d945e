/*
 * Builds what tests need at run time: a temporary working directory, text, image, audio and level
 * files, silent sound chunks and a controllable clock. Pixel images pass through writePng to
 * writeRawPng, while silent WAVs and levels are first made as strings and then go through
 * writeTextFile. Relative paths land in the current directory, so a ScratchDir has to exist before
 * the files meant for it are written. The working directory, the mixer's channels and the clock
 * belong to the whole process, and the guard objects change them for all code running in it.
 */
#include "Support/TestSupport.h"

#include "HelperClasses/HelperFunctions.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <spng.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

ScratchDir::ScratchDir()
{
    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/quorvane-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a scratch directory");
    mPath = pattern;
    mPrevious = std::filesystem::current_path().string();
    std::filesystem::current_path(mPath);
}

ScratchDir::~ScratchDir()
{
    // Step out before deleting, so that the process is not left in a directory that no longer
    // exists.
    std::filesystem::current_path(mPrevious);
    // With an error code, remove_all reports a failure there and does not throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

int runCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* const pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    // Reading to the end before pclose keeps the command from blocking on a full pipe. Appending
    // by count keeps zero bytes in the output.
    for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) output.append(buffer, got);
    const int status = ::pclose(pipe);
    // This sees a signal that ended the process popen started. SIGKILL, number 9, gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static void makeParent(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and there is no folder to make for it.
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

void writeTextFile(const std::string& path, const std::string& text)
{
    makeParent(path);
    // The string goes out by its length, zero bytes included, which writeSilentWav relies on. The
    // temporary stream closes at the end of the statement, so the file can be read on return.
    std::ofstream(path, std::ios::binary) << text;
}

void writePng(const std::string& path, int width, int height, const std::function<Uint32(int, int)>& pixel)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Uint32 p = pixel(x, y);
            // Rows follow each other without padding, four bytes a pixel: at width 4, pixel (1, 2)
            // starts at (2 * 4 + 1) * 4 = 36.
            unsigned char* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Alpha moves from the top byte to the last: 0x80FF0000 is stored as FF 00 00 80.
            out[0] = (p >> 16) & 0xFF;
            out[1] = (p >> 8) & 0xFF;
            out[2] = p & 0xFF;
            out[3] = (p >> 24) & 0xFF;
        }
    }
    writeRawPng(path, static_cast<uint32_t>(width), static_cast<uint32_t>(height), SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 8,
                rgba);
}

void writeRawPng(const std::string& path, uint32_t width, uint32_t height, uint8_t colorType, uint8_t depth,
                 const std::vector<unsigned char>& rows, const std::vector<spng_plte_entry>& palette,
                 const spng_trns* trns, bool interlaced)
{
    makeParent(path);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path);
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_ihdr ihdr = {};
    ihdr.width = width;
    ihdr.height = height;
    ihdr.bit_depth = depth;
    ihdr.color_type = colorType;
    ihdr.interlace_method = interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    spng_set_png_file(ctx, file);
    spng_set_ihdr(ctx, &ihdr);
    if (!palette.empty()) {
        spng_plte plte = {};
        plte.n_entries = static_cast<uint32_t>(palette.size());
        for (size_t i = 0; i < palette.size(); ++i) plte.entries[i] = palette[i];
        spng_set_plte(ctx, &plte);
    }
    if (trns != nullptr) spng_set_trns(ctx, const_cast<spng_trns*>(trns));
    // SPNG_FMT_PNG takes the rows in the layout the header declares, with no conversion;
    // SPNG_ENCODE_FINALIZE also writes the closing chunk.
    const int error = spng_encode_image(ctx, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    // Context and file are released before the error is looked at, so the throw below leaks
    // neither.
    spng_ctx_free(ctx);
    std::fclose(file);
    if (error != 0) throw std::runtime_error("cannot encode " + path + ": " + spng_strerror(error));
}

static void putLittleEndian(std::string& out, uint32_t value, int bytes)
{
    // Lowest byte first, dropping whatever lies above the requested count: 22050 is 0x5622, so two
    // bytes come out as 22 56.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string wavBytes(const WavFormat& format, uint32_t claimed, const std::string& data)
{
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36. It follows the claimed size, not data.size(), so both
    // headers agree even when the data is shorter or longer.
    putLittleEndian(wav, 36 + claimed, 4);
    wav += "WAVEfmt ";
    // The six format fields that follow take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, format.encoding, 2);
    putLittleEndian(wav, format.channels, 2);
    putLittleEndian(wav, format.rate, 4);
    putLittleEndian(wav, format.rate * format.channels * format.bits / 8, 4); // bytes per second
    putLittleEndian(wav, format.channels * format.bits / 8, 2);               // block align
    putLittleEndian(wav, format.bits, 2);
    wav += "data";
    putLittleEndian(wav, claimed, 4);
    return wav + data;
}

void writeSilentWav(const std::string& path, int milliseconds)
{
    const WavFormat format;
    // Dividing by 1000 before scaling by the frame size rounds down to whole frames: 1 ms at 22050
    // Hz is 22 frames, or 44 bytes.
    const uint32_t bytes =
        format.rate * static_cast<uint32_t>(milliseconds) / 1000 * format.channels * format.bits / 8;
    writeTextFile(path, wavBytes(format, bytes, std::string(bytes, '\0')));
}

static constexpr float kOggQuality = 0.1f;
static constexpr double kOggToneHz = 440.0;
static constexpr float kOggToneLevel = 0.25f;
// Before it come the packet type (1 byte), "vorbis" (6), the version (4) and the channel count
// (1).
static constexpr int kRateByte = 12; // where the identification header keeps the rate, four bytes lowest first

std::string oggVorbisBytes(const OggFormat& format, int milliseconds, int serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, format.channels, format.rate, kOggQuality) != 0) {
        // Only info has been set up at this point, so it alone needs clearing.
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses that shape");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    // The rate is patched after the encoder has made the header and before ogg_stream_packetin
    // copies it. The samples are still encoded at format.rate.
    if (format.claimedRate != 0) {
        for (int i = 0; i < 4; ++i) headers[0].packet[kRateByte + i] = (format.claimedRate >> (8 * i)) & 0xFF;
    }
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    std::string bytes;
    ogg_page page;
    // A page points into the stream's own storage, so its bytes are copied out before the next
    // call on the stream.
    const auto take = [&] {
        bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    while (ogg_stream_flush(&stream, &page) != 0) take(); // the samples start on a page of their own

    const long frames = format.rate * milliseconds / 1000;
    // The whole tone is handed over as one buffer, the same samples in every channel.
    float** const samples = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
    for (long i = 0; i < frames; ++i) {
        const float value = kOggToneLevel * static_cast<float>(std::sin(2.0 * M_PI * kOggToneHz * i / format.rate));
        for (int c = 0; c < format.channels; ++c) samples[c][i] = value;
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
    vorbis_analysis_wrote(&dsp, 0); // the end of the stream
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is taken here: the block goes to the bitrate manager, and the inner loop
        // collects the finished packets from it.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) take();
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) take();

    // Torn down in reverse order of setup, because the block refers to the dsp state and that
    // refers to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

TestGrid::TestGrid()
{
    std::memset(mCells, 0, sizeof(mCells));
}

TestGrid& TestGrid::ring(int wallCode)
{
    for (int i = 0; i < kMapSize; ++i) {
        // Only the wall field changes. Corners are set twice, to the same code.
        mCells[i][0].wall = mCells[i][kMapSize - 1].wall = wallCode;
        mCells[0][i].wall = mCells[kMapSize - 1][i].wall = wallCode;
    }
    return *this;
}

TestGrid& TestGrid::wall(int x, int y, int wallCode)
{
    // x is the first index, as in the map itself; both must lie in 0 to kMapSize - 1.
    mCells[x][y].wall = wallCode;
    return *this;
}

TestGrid& TestGrid::enemy(int x, int y, int code)
{
    mCells[x][y].enemy = code;
    return *this;
}

TestGrid& TestGrid::floorAndCeiling(int floorCode, int ceilingCode)
{
    for (auto& column : mCells) {
        for (mapTile& cell : column) {
            cell.floor = floorCode;
            cell.ceiling = ceilingCode;
        }
    }
    return *this;
}

void TestGrid::build(mapTile (&map)[kMapSize][kMapSize]) const
{
    // Replaces the whole map, so nothing set in it earlier survives.
    std::memcpy(map, mCells, sizeof(mCells));
}

std::string TestGrid::toLevelFile() const
{
    std::ostringstream out;
    // One block per field, in the order floor, wall, enemy, ceiling. A line holds one x, with a
    // comma after every number, the last included. After wall(3, 1, 5), the 5 is the second number
    // on the fourth line of the second block.
    for (int block = 0; block < 4; ++block) {
        for (int i = 0; i < kMapSize; ++i) {
            for (int j = 0; j < kMapSize; ++j) {
                const mapTile& cell = mCells[i][j];
                const int32_t fields[4] = {cell.floor, cell.wall, cell.enemy, cell.ceiling};
                out << fields[block] << ',';
            }
            out << '\n';
        }
        out << '\n';
    }
    return out.str();
}

void writeLevel(const std::string& name, const TestGrid& grid)
{
    writeTextFile("Maps/" + name + ".txt", grid.toLevelFile());
}

// Long enough that a chunk started by a rule is still playing when the test looks.
static constexpr int kProbeSeconds = 3;

SoundProbe::SoundProbe(int slots)
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 while no audio device is open, so the mixer has to be opened before
    // a probe is made.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) throw std::runtime_error("the mixer is not open");
    // The low byte of an SDL audio format is its bits per sample: 16-bit stereo gives 2 * (16 / 8)
    // = 4 bytes a frame.
    const size_t bytesPerFrame = static_cast<size_t>(channels) * ((format & 0xFF) / 8);
    // The chunks point into this buffer without copying it, so it must not be resized once they
    // are made.
    mSilence.assign(static_cast<size_t>(frequency) * bytesPerFrame * kProbeSeconds, 0);
    for (int i = 0; i < slots; ++i)
        mTable.push_back(Mix_QuickLoad_RAW(mSilence.data(), static_cast<Uint32>(mSilence.size())));
    reset();
}

SoundProbe::~SoundProbe()
{
    // A start still in flight could otherwise reach a chunk after it is freed. The buffer outlives
    // the chunks, since members are destroyed after this body.
    waitForSoundStarts();
    for (Mix_Chunk* chunk : mTable) Mix_FreeChunk(chunk);
}

bool SoundProbe::started(Mix_Chunk* chunk) const
{
    waitForSoundStarts();
    // An argument of -1 asks for the number of channels without changing it.
    const int channels = Mix_AllocateChannels(-1);
    for (int i = 0; i < channels; ++i)
        if (Mix_Playing(i) && Mix_GetChunk(i) == chunk) return true;
    return false;
}

int SoundProbe::startedCount() const
{
    int count = 0;
    // Counts chunks, not channels: one chunk playing on two channels adds 1.
    for (Mix_Chunk* chunk : mTable) count += started(chunk) ? 1 : 0;
    return count;
}

void SoundProbe::reset() const
{
    // Without the wait, a start in flight could begin playing just after the halt.
    waitForSoundStarts();
    Mix_HaltChannel(-1);
}

VirtualClock::VirtualClock(unsigned long startMs)
{
    testUseVirtualClock(startMs);
}

VirtualClock::~VirtualClock()
{
    // Goes straight to the real clock, not back to an enclosing VirtualClock, so keep one alive at
    // a time.
    testUseRealClock();
}

void VirtualClock::advance(unsigned long ms) const
{
    testAdvanceClock(ms);
}

void VirtualClock::set(unsigned long ms) const
{
    testUseVirtualClock(ms);
}
