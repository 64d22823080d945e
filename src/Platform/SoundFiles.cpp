#include "Platform/SoundFiles.h"

#include <vorbis/vorbisfile.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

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

static bool readBytes(std::istream& in, unsigned char* bytes, std::streamsize count)
{
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes), count));
}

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
static std::string wavProblem(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    unsigned char riff[12];
    if (!readBytes(in, riff, sizeof(riff)) || std::string(riff, riff + 4) != "RIFF" ||
        std::string(riff + 8, riff + 12) != "WAVE")
        return "not a WAV file";

    bool formatSeen = false;
    for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
        unsigned char header[8];
        if (!readBytes(in, header, sizeof(header))) break;
        const std::string id(header, header + 4);
        const uint32_t size = littleEndian(header + 4, 4);
        if (size > kMaxChunkSize) return "a chunk of " + std::to_string(size) + " bytes";
        if (id == "data") return formatSeen ? "" : "samples before their format";
        if (!formatSeen && id != "fmt " && id != "fact" && id != "LIST")
            return "a chunk \"" + printable(id) + "\" before the format";
        uint32_t skip = size;
        if (id == "fmt ") {
            unsigned char format[kFormatChunkBytes];
            if (size < kFormatChunkBytes || !readBytes(in, format, sizeof(format))) return "its format is cut short";
            const std::string problem = formatProblem(format);
            if (!problem.empty()) return problem;
            formatSeen = true;
            skip -= kFormatChunkBytes;
        }
        in.seekg(static_cast<std::streamoff>(skip), std::ios::cur);
    }
    return formatSeen ? "no samples" : "no format chunk";
}

// libvorbisfile opens a file as it does for the mixer, reading the headers of every link of a chained file, each a
// stream of its own for which the mixer builds a new converter.
static std::string oggVorbisProblem(const std::string& path)
{
    FILE* const in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return "";
    OggVorbis_File file;
    if (ov_open(in, &file, nullptr, 0) != 0) {
        std::fclose(in);
        return "not an Ogg Vorbis file";
    }
    std::string problem = ov_pcm_total(&file, -1) > 0 ? "" : "no samples";
    const long links = ov_streams(&file);
    for (long link = 0; link < links && problem.empty(); ++link) {
        const vorbis_info* const info = ov_info(&file, static_cast<int>(link));
        problem = shapeProblem(info->channels, info->rate);
        if (!problem.empty() && links > 1) problem = "link " + std::to_string(link + 1) + ": " + problem;
    }
    ov_clear(&file); // closes the file too
    return problem;
}

std::string soundFileProblem(const std::string& path)
{
    return std::filesystem::path(path).extension() == kOggExtension ? oggVorbisProblem(path) : wavProblem(path);
}

bool refusedSoundFile(const std::string& path)
{
    const std::string problem = soundFileProblem(path);
    if (problem.empty()) return false;
    std::cout << path << ": " << problem << '\n';
    return true;
}
