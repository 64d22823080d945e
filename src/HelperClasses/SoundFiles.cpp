/*
 * Reads just enough of a WAV file to tell whether its format is one the game accepts, and words
 * the reason when it is not. The walk goes chunk by chunk to the format and never reads the
 * samples. An empty string means no objection throughout, and refusedSoundFile turns anything else
 * into a printed line and true.
 */
#include "HelperClasses/SoundFiles.h"

#include <cstdint>
#include <fstream>
#include <iostream>

static constexpr uint32_t kFormatChunkBytes = 16;
static constexpr int kMaxChunksBeforeFormat = 64; // a WAV file names its format first, after a few notes at most
static constexpr uint32_t kMinRate = 8000;
static constexpr uint32_t kMaxRate = 192000;
static constexpr uint16_t kMaxChannels = 2;
static constexpr uint32_t kPlainPcm = 1; // the mixer's decoders of compressed samples trust their block sizes

// Takes the highest byte first, so the result does not depend on the machine's byte order: 44 AC
// 00 00 in hexadecimal gives 44100. count may be at most 4.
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

static std::string formatProblem(const unsigned char* format)
{
    const uint32_t encoding = littleEndian(format, 2);
    const uint32_t channels = littleEndian(format + 2, 2);
    const uint32_t rate = littleEndian(format + 4, 4);
    if (encoding != kPlainPcm) return "sample encoding " + std::to_string(encoding) + ", expected plain PCM";
    if (channels < 1 || channels > kMaxChannels)
        return std::to_string(channels) + " channels, expected mono or stereo";
    if (rate < kMinRate || rate > kMaxRate)
        return std::to_string(rate) + " samples a second, expected " + std::to_string(kMinRate) + " to " +
               std::to_string(kMaxRate);
    return "";
}

std::string soundFileProblem(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened is not reported here, so an empty result does not prove that
    // the file exists.
    if (!in) return "";
    unsigned char riff[12];
    if (!readBytes(in, riff, sizeof(riff)) || std::string(riff, riff + 4) != "RIFF" ||
        std::string(riff + 8, riff + 12) != "WAVE")
        return "not a WAV file";

    for (int chunk = 0; chunk < kMaxChunksBeforeFormat; ++chunk) {
        unsigned char header[8];
        if (!readBytes(in, header, sizeof(header))) break;
        const uint32_t size = littleEndian(header + 4, 4);
        if (std::string(header, header + 4) == "fmt ") {
            unsigned char format[kFormatChunkBytes];
            // A longer format chunk is accepted, but only its first 16 bytes are read.
            if (size < kFormatChunkBytes || !readBytes(in, format, sizeof(format))) return "its format is cut short";
            return formatProblem(format);
        }
        // A chunk of 5 bytes is skipped as 6. The size is widened before the addition, so the
        // largest 32-bit size does not wrap to 0.
        in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur); // chunks are padded to even sizes
    }
    return "no format chunk";
}

bool refusedSoundFile(const std::string& path)
{
    const std::string problem = soundFileProblem(path);
    if (problem.empty()) return false;
    std::cout << path << ": " << problem << '\n';
    return true;
}
