// Any bytes as a sound or song file: the check in front of the mixer refuses them, or the mixer loads them as an
// effect, as a song under the design's name (a WAV) and as the shipped song beside it (Ogg Vorbis), or refuses
// them itself. Nothing in between may crash.
#include "FuzzSupport.h"

#include "HelperClasses/HelperFunctions.h"
#include "Platform/SoundFiles.h"

#include <SDL_mixer.h>
#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

static const char* const kSoundFile = "sound.wav";
static const char* const kShippedSong = "sound.ogg"; // what the game plays for kSoundFile as a song, when it exists
static constexpr size_t kPageHeaderBytes = 27;       // before the page's table of segment sizes
static constexpr size_t kSegmentCountAt = 26;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    prepareFuzzing();
    if (!openAudio()) std::abort();
    return 0;
}

static void writeFile(const char* path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every Ogg page carries a checksum, which almost any change of the fuzzer's breaks, and a page whose checksum is
// wrong is skipped whole. Made right again, the changes reach the headers and packets inside.
static std::string withPageChecksums(std::string bytes)
{
    for (size_t at = bytes.find("OggS"); at != std::string::npos;) {
        const size_t table = at + kPageHeaderBytes; // the sizes of the page's segments, then its body
        if (table > bytes.size()) break;
        const size_t body = table + static_cast<unsigned char>(bytes[at + kSegmentCountAt]);
        if (body > bytes.size()) break;
        size_t end = body;
        for (size_t i = table; i < body; ++i) end += static_cast<unsigned char>(bytes[i]);
        if (end > bytes.size()) break;
        ogg_page page;
        page.header = reinterpret_cast<unsigned char*>(&bytes[at]);
        page.header_len = static_cast<long>(body - at);
        page.body = page.header + page.header_len;
        page.body_len = static_cast<long>(end - body);
        ogg_page_checksum_set(&page);
        at = bytes.find("OggS", end);
    }
    return bytes;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::remove(kShippedSong);
    writeFile(kSoundFile, bytes);
    if (!refusedSoundFile(kSoundFile)) freeSound(loadSound(kSoundFile));
    std::string failure;
    freeSong(loadSong(kSoundFile, failure));
    writeFile(kShippedSong, withPageChecksums(bytes));
    freeSong(loadSong(kSoundFile, failure));
    return 0;
}
