/*
 * Turns a saved game into one string and back: header lines of a key and its values, then the
 * world's own text, then the picture as PNG bytes. saveText and readSaveText must agree on the
 * keys, their order and the number of values, so a change to one needs the same change in the
 * other. The reader takes header, world and picture from a single stream, each part starting where
 * the last stopped. It checks each value before use and stops at the first that does not fit,
 * returning a message; an empty string means success.
 */
#include "Game/SaveFile.h"

#include "HelperClasses/Words.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

static const char* const kMagic = "QUORVANE 3D save";
static constexpr long kMaxTicksPlayed = 1000L * 60 * 60 * kTicksPerSecond; // a thousand hours
static constexpr int kMaxSavePictureSide = 1024;
static constexpr std::size_t kMaxHeaderLine = 4096; // a level file's path, escaped, is the longest

// Hexadecimal floating point writes a double's bits exactly, so finiteReal gets back the same
// value, which a short decimal form could round.
static std::string hexFloat(double value)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%a", value);
    return text;
}

// Zeros pad it to 16 digits, the exact length readSaveText asks for.
static std::string hashText(std::uint64_t hash)
{
    char text[20];
    std::snprintf(text, sizeof(text), "%016" PRIx64, hash);
    return text;
}

// The time is taken in UTC, which the Z at the end states, so the text does not depend on the
// machine's time zone.
std::string saveDateNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Returns an empty string when the picture cannot be encoded. A save without a picture is still
// valid and ends in "picture 0 0 0".
std::string saveText(const SaveGame& save, std::string& failure)
{
    std::string png;
    if (!save.picture.empty() && !encodePng(save.picture, save.pictureWidth, save.pictureHeight, png, failure))
        return "";
    const DemoLevelStart& start = save.start;
    std::ostringstream out;
    out << kMagic << "\nformat " << kSaveFormat << "\nrules " << kDemoRules << "\nversion "
        << escapedWord(save.version) << "\nlevel " << escapedWord(start.level) << ' ' << hashText(start.levelHash)
        << "\ncampaign ";
    // A level of the campaign is written by its number alone; any other writes "-" and an extra
    // "file" line, which the reader expects only after "-".
    if (save.campaignLevel >= 0) out << save.campaignLevel;
    else out << "-\nfile " << escapedWord(save.levelFile);
    out << "\ndifficulty " << difficultyName(start.difficulty) << "\nstart " << start.seed << ' ' << start.ammo;
    for (const Vector2<double>& v : {start.start, start.direction, start.plane})
        out << ' ' << hexFloat(v.x) << ' ' << hexFloat(v.y);
    out << ' ' << (start.map ? 1 : 0) << "\nplayed " << save.ticksPlayed << "\ndate " << escapedWord(save.date)
        << "\nseeds " << save.seeds << "\nworld\n";
    save.world.Write(out);
    const int width = png.empty() ? 0 : save.pictureWidth, height = png.empty() ? 0 : save.pictureHeight;
    // The byte count goes before the PNG because its data may hold line breaks and zero bytes, so
    // no end mark could be told from it.
    out << "picture " << width << ' ' << height << ' ' << png.size() << '\n' << png;
    return out.str();
}

namespace {

// The header's lines one at a time, each split into its words, with its number for the messages.
class HeaderLines {
public:
    explicit HeaderLines(std::istream& in) : mIn(in) {}
    // The next line's words, which must begin with key and hold count words after it; false with problem set.
    bool Next(const char* key, size_t count, std::vector<std::string>& words, std::string& problem)
    {
        std::string line;
        if (!readLine(line)) {
            problem = Where() + "expected \"" + key + "\"";
            return false;
        }
        words.clear();
        std::istringstream split(line);
        for (std::string word; split >> word;) words.push_back(word);
        if (words.empty() || words[0] != key || words.size() != count + 1) {
            problem = Where() + "expected \"" + key + "\" and " + std::to_string(count) + " values";
            return false;
        }
        words.erase(words.begin());
        return true;
    }
    std::string Where() const { return "line " + std::to_string(mNumber) + ": "; }
    int number() const { return mNumber; }
    void Skip(int lines) { mNumber += lines; }

private:
    bool readLine(std::string& line)
    {
        line.clear();
        // Counted before reading, so that Where names the line just tried, even if it was missing
        // or too long.
        ++mNumber;
        for (int c = mIn.get(); c != EOF && c != '\n'; c = mIn.get()) {
            if (line.size() == kMaxHeaderLine) return false;
            line += static_cast<char>(c);
        }
        // A last line without a line break still counts; only the end of the stream with nothing
        // read fails.
        return mIn.good() || !line.empty();
    }
    std::istream& mIn;
    int mNumber = 0;
};

// Takes the text only if all of it is a number within low and high: "12x" stops at the x and is
// refused. errno is cleared first because strtoll sets it on overflow but never resets it. A
// refused text leaves value as it was.
bool wholeNumber(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// strtod also accepts "inf" and "nan", so the result must be tested for being finite.
bool finiteReal(const std::string& text, double& value)
{
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

} // namespace

// Fills save as it reads, so after a refusal it may hold a mix of old and new values; use it only
// when the returned text is empty.
std::string readSaveText(const std::string& bytes, const std::vector<Mix_Chunk*>& sounds, SaveGame& save)
{
    if (bytes.size() > kMaxSaveBytes) return "larger than any save";
    std::istringstream in(bytes);
    HeaderLines lines(in);
    std::vector<std::string> words;
    std::string problem;
    long long number = 0;
    std::string magic;
    if (!std::getline(in, magic) || magic != kMagic) return "not a save of this game";
    // The first line was read straight from the stream, so the count is moved on by hand to keep
    // later messages right.
    lines.Skip(1);
    // Format and rules are compared before anything else is read, so a save of another kind is
    // refused for that reason and not for some later line.
    if (!lines.Next("format", 1, words, problem)) return problem;
    if (!wholeNumber(words[0], 0, INT32_MAX, number) || number != kSaveFormat)
        return "a save of format " + words[0] + ", this game reads format " + std::to_string(kSaveFormat);
    if (!lines.Next("rules", 1, words, problem)) return problem;
    if (!wholeNumber(words[0], 0, INT32_MAX, number) || number != kDemoRules)
        return "a save of rules " + words[0] + ", this game plays rules " + std::to_string(kDemoRules);
    if (!lines.Next("version", 1, words, problem)) return problem;
    if (!unescapedWord(words[0], save.version)) return lines.Where() + "expected the game's version";

    DemoLevelStart& start = save.start;
    if (!lines.Next("level", 2, words, problem)) return problem;
    // Exactly 16 lowercase hex digits fit 64 bits, so the strtoull below can neither overflow nor
    // stop early.
    if (!unescapedWord(words[0], start.level) || start.level.empty() || words[1].size() != 16 ||
        words[1].find_first_not_of("0123456789abcdef") != std::string::npos)
        return lines.Where() + "expected \"level <name> <hash>\"";
    start.levelHash = std::strtoull(words[1].c_str(), nullptr, 16);
    if (!lines.Next("campaign", 1, words, problem)) return problem;
    // Both are reset first, so a save object used before keeps no old level number or path.
    save.campaignLevel = -1;
    save.levelFile.clear();
    if (words[0] == "-") {
        if (!lines.Next("file", 1, words, problem)) return problem;
        if (!unescapedWord(words[0], save.levelFile) || save.levelFile.empty())
            return lines.Where() + "expected the level file's path";
    } else if (wholeNumber(words[0], 0, 1000, number)) {
        save.campaignLevel = static_cast<int>(number);
    } else {
        return lines.Where() + "expected the level's place in the campaign";
    }
    if (!lines.Next("difficulty", 1, words, problem)) return problem;
    if (!parseDifficulty(words[0], start.difficulty)) return lines.Where() + "expected easy, normal or hard";
    if (!lines.Next("start", 9, words, problem)) return problem;
    double reals[6] = {};
    long long seed = 0, ammo = 0, map = 0;
    // The nine values are seed, ammo, six reals (position, direction, camera plane) and the map
    // flag. Nothing is stored in start until all nine have passed.
    bool fine = wholeNumber(words[0], 0, UINT32_MAX, seed) && wholeNumber(words[1], INT32_MIN, INT32_MAX, ammo) &&
                wholeNumber(words[8], 0, 1, map);
    for (int i = 0; i < 6 && fine; ++i) fine = finiteReal(words[2 + i], reals[i]);
    if (!fine) return lines.Where() + "expected the level's seed and start";
    start.seed = static_cast<std::uint32_t>(seed);
    start.ammo = static_cast<int>(ammo);
    start.start = Vector2<double>(reals[0], reals[1]);
    start.direction = Vector2<double>(reals[2], reals[3]);
    start.plane = Vector2<double>(reals[4], reals[5]);
    start.map = map != 0;
    if (!lines.Next("played", 1, words, problem)) return problem;
    if (!wholeNumber(words[0], 0, kMaxTicksPlayed, number)) return lines.Where() + "expected the ticks played";
    save.ticksPlayed = static_cast<long>(number);
    if (!lines.Next("date", 1, words, problem)) return problem;
    if (!unescapedWord(words[0], save.date)) return lines.Where() + "expected the date";
    if (!lines.Next("seeds", 1, words, problem)) return problem;
    if (!wholeNumber(words[0], 1, UINT32_MAX, number)) return lines.Where() + "expected the seeds' state";
    Random seeds;
    if (!seeds.setState(static_cast<std::uint32_t>(number))) return lines.Where() + "no state of the generator";
    save.seeds = static_cast<std::uint32_t>(number);
    if (!lines.Next("world", 0, words, problem)) return problem;

    // Read is given only the stream, so the world must have its sounds beforehand.
    save.world.setSounds(sounds);
    const int worldStart = lines.number();
    problem = save.world.Read(in);
    // The world's first line is the one after the "world" line, hence the plus one.
    if (!problem.empty()) return "the world at line " + std::to_string(worldStart + 1) + ": " + problem;
    std::string rest;
    std::getline(in, rest); // what follows the world's "end" on its line
    if (!rest.empty()) return "the world ends in \"" + rest + "\"";

    std::string line;
    long long width = 0, height = 0, size = 0;
    // A missing line is read as an empty one, which leaves key empty and fails the test below. A
    // fifth word on the line fails it too.
    std::istringstream picture(std::getline(in, line) ? line : std::string());
    std::string key, w, h, n, extra;
    picture >> key >> w >> h >> n;
    if (key != "picture" || (picture >> extra) || !wholeNumber(w, 0, kMaxSavePictureSide, width) ||
        !wholeNumber(h, 0, kMaxSavePictureSide, height) || !wholeNumber(n, 0, kMaxSaveBytes, size))
        return "expected \"picture <width> <height> <bytes>\" after the world";
    // size was held to kMaxSaveBytes above, which bounds this allocation whatever the line claims.
    std::string png(static_cast<size_t>(size), '\0');
    if (size > 0 && !in.read(png.data(), size)) return "its picture is cut short";
    if (in.peek() != EOF) return "bytes after its picture";
    save.picture.clear();
    save.pictureWidth = save.pictureHeight = 0;
    if (size == 0) return "";
    unsigned long decodedWidth = 0, decodedHeight = 0;
    std::vector<Uint32> pixels;
    // The decoded size must equal the one in the picture line, so the sides stored below match the
    // pixels.
    if (decodeImage(pixels, decodedWidth, decodedHeight, reinterpret_cast<const unsigned char*>(png.data()),
                    png.size()) != 0 ||
        static_cast<long long>(decodedWidth) != width || static_cast<long long>(decodedHeight) != height)
        return "its picture is no PNG of " + w + " x " + h;
    // Clears the top eight bits and keeps the lower 24: 0xFF102030 becomes 0x102030.
    for (Uint32& pixel : pixels) pixel &= 0xFFFFFF;
    save.picture = std::move(pixels);
    save.pictureWidth = static_cast<int>(width);
    save.pictureHeight = static_cast<int>(height);
    return "";
}
