#include "Platform/SoundFiles.h"

#include "Platform/Files.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

// As a picture's: far above any sound or song of the game's, far below what would fill the memory.
static constexpr std::size_t kMaxSoundFileBytes = 64u << 20;
static constexpr uint32_t kFormatChunkBytes = 16;
static constexpr int kMaxChunks = 64;                 // before the samples: the format and a few notes at most
static constexpr uint32_t kMaxChunkSize = 0x7FFFFFFF; // the mixer takes sizes for signed 32-bit numbers
static constexpr long kMinRate = 8000;
static constexpr long kMaxRate = 192000;
static constexpr long kMaxChannels = 2;
static constexpr uint32_t kPlainPcm = 1; // the mixer's decoders of compressed samples trust their block sizes
static constexpr const char* kOggExtension = ".ogg";

static uint32_t littleEndian(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// The file's bytes read from the front, as the mixer reads them.
namespace {
struct Reader {
    const std::string& bytes;
    std::size_t at = 0;

    bool Read(unsigned char* out, std::size_t count)
    {
        if (count > bytes.size() - std::min(at, bytes.size())) return false;
        std::memcpy(out, bytes.data() + at, count);
        at += count;
        return true;
    }
};
} // namespace

static std::string printable(std::string text)
{
    for (char& c : text)
        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
    return text;
}

static std::string shapeProblem(long channels, long rate)
{
    if (channels < 1 || channels > kMaxChannels)
        return std::to_string(channels) + " channels, expected mono or stereo";
    if (rate < kMinRate || rate > kMaxRate)
        return std::to_string(rate) + " samples a second, expected " + std::to_string(kMinRate) + " to " +
               std::to_string(kMaxRate);
    return "";
}

static std::string formatProblem(const unsigned char* format)
{
    const uint32_t encoding = littleEndian(format, 2);
    if (encoding != kPlainPcm) return "sample encoding " + std::to_string(encoding) + ", expected plain PCM";
    return shapeProblem(littleEndian(format + 2, 2), littleEndian(format + 4, 4));
}

// Walks the chunks after the RIFF header as the mixer does, one after the other by their sizes (the mixer pads
// none), until the samples: the format must come first (after notes, if any) and be sound, and the samples must
// be there to find. The mixer's song loader frees the same memory twice when another chunk comes first, walks on
// forever past the end of a file without samples, and takes a size of 2 GB or more, the samples' own too, for a
// negative number, which loops or frees twice again.
static std::string wavProblem(const std::string& bytes)
{
    Reader in{bytes};
    unsigned char riff[12];
    if (!in.Read(riff, sizeof(riff)) || std::string(riff, riff + 4) != "RIFF" ||
        std::string(riff + 8, riff + 12) != "WAVE")
        return "not a WAV file";

    bool formatSeen = false;
    for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
        unsigned char header[8];
        if (!in.Read(header, sizeof(header))) break;
        const std::string id(header, header + 4);
        const uint32_t size = littleEndian(header + 4, 4);
        if (size > kMaxChunkSize) return "a chunk of " + std::to_string(size) + " bytes";
        if (id == "data") return formatSeen ? "" : "samples before their format";
        if (!formatSeen && id != "fmt " && id != "fact" && id != "LIST")
            return "a chunk \"" + printable(id) + "\" before the format";
        uint32_t skip = size;
        if (id == "fmt ") {
            unsigned char format[kFormatChunkBytes];
            if (size < kFormatChunkBytes || !in.Read(format, sizeof(format))) return "its format is cut short";
            const std::string problem = formatProblem(format);
            if (!problem.empty()) return problem;
            formatSeen = true;
            skip -= kFormatChunkBytes;
        }
        in.at += skip;
    }
    return formatSeen ? "no samples" : "no format chunk";
}

// libvorbisfile reads the bytes as it reads a file, through these.
static size_t readOgg(void* out, size_t size, size_t count, void* source)
{
    Reader& in = *static_cast<Reader*>(source);
    const size_t left = in.bytes.size() - std::min(in.at, in.bytes.size());
    const size_t items = size == 0 ? 0 : std::min(count, left / size);
    in.Read(static_cast<unsigned char*>(out), items * size);
    return items;
}

static int seekOgg(void* source, ogg_int64_t offset, int whence)
{
    Reader& in = *static_cast<Reader*>(source);
    const ogg_int64_t from = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(in.at)
                                                  : static_cast<ogg_int64_t>(in.bytes.size());
    if (from + offset < 0 || from + offset > static_cast<ogg_int64_t>(in.bytes.size())) return -1;
    in.at = static_cast<size_t>(from + offset);
    return 0;
}

static long tellOgg(void* source)
{
    return static_cast<long>(static_cast<Reader*>(source)->at);
}

// libvorbisfile opens the file as it does for the mixer, reading the headers of every link of a chained file, each
// a stream of its own for which the mixer builds a new converter.
static std::string oggVorbisProblem(const std::string& bytes)
{
    Reader in{bytes};
    OggVorbis_File file;
    if (ov_open_callbacks(&in, &file, nullptr, 0, {readOgg, seekOgg, nullptr, tellOgg}) != 0)
        return "not an Ogg Vorbis file";
    std::string problem = ov_pcm_total(&file, -1) > 0 ? "" : "no samples";
    const long links = ov_streams(&file);
    for (long link = 0; link < links && problem.empty(); ++link) {
        const vorbis_info* const info = ov_info(&file, static_cast<int>(link));
        problem = shapeProblem(info->channels, info->rate);
        if (!problem.empty() && links > 1) problem = "link " + std::to_string(link + 1) + ": " + problem;
    }
    ov_clear(&file);
    return problem;
}

bool readSoundFile(const std::string& path, std::string& bytes, std::string& failure)
{
    failure.clear();
    return !nothingAt(path) && readFileWhole(path, kMaxSoundFileBytes, bytes, failure);
}

std::string soundFileProblem(const std::string& path)
{
    std::string bytes, failure;
    if (!readSoundFile(path, bytes, failure)) return failure.empty() ? "" : failure.substr(path.size() + 2);
    return std::filesystem::path(path).extension() == kOggExtension ? oggVorbisProblem(bytes) : wavProblem(bytes);
}

bool refusedSoundFile(const std::string& path)
{
    const std::string problem = soundFileProblem(path);
    if (problem.empty()) return false;
    std::cout << path << ": " << problem << '\n';
    return true;
}
