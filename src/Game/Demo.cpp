#include "Game/Demo.h"

#include "HelperClasses/Hash.h"
#include "HelperClasses/Words.h"
#include "World/Level.h"
#include "World/World.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <sstream>

static const char* const kMagic = "QUORVANE 3D demo";
// Bounds on what a demo may hold, so that a damaged or hostile file is refused rather than filling the memory:
// two hours of play per level and six in all, the campaign twice over at its slowest, and no line longer than a
// level's escaped name makes one. The file's bound leaves room for six hours of the longest ticks a mouse makes.
static constexpr std::size_t kMaxTicksPerLevel = 2 * 60 * 60 * kTicksPerSecond;
static constexpr std::size_t kMaxTicks = 3 * kMaxTicksPerLevel;
static constexpr std::size_t kMaxLevels = 64;
static constexpr std::size_t kMaxLineLength = 4096;     // a world's row of cells is the longest
static constexpr std::size_t kMaxWorldBytes = 1u << 20; // a level's world with every cell filled
static constexpr long kMaxRewind = 31 * 60;             // what the rewind keeps, at most
static constexpr std::size_t kMaxDemoBytes = 64u << 20;
static constexpr std::size_t kHashDigits = 16; // a level file's hash, in hexadecimal
static constexpr double kMaxTurn = 8.0;        // radians in a tick: far beyond any mouse, and finite
// These bits are written to the file: a new flag takes the next bit and joins kAllFlags, and a
// changed one gives old demos another meaning.
static constexpr unsigned kFlagRun = 1, kFlagSpray = 2, kFlagPause = 4, kFlagGaveUp = 8;
static constexpr unsigned kAllFlags = 15;
static constexpr unsigned kAllActions = (1u << kActionCount) - 1;

bool hashLevelFile(const std::string& path, std::uint64_t& hash, std::string& failure)
{
    std::uint64_t read = fnv1a(nullptr, 0);
    // No further than the loader reads one: a larger file is no level.
    if (!readFileInPieces(
            path, kMaxLevelFileBytes,
            [&read](const char* bytes, std::size_t size) { read = fnv1a(bytes, size, read); }, failure))
        return false;
    hash = read;
    return true;
}

std::uint64_t levelFileHash(const std::string& path)
{
    std::uint64_t hash = 0;
    std::string failure;
    return hashLevelFile(path, hash, failure) ? hash : fnv1a(nullptr, 0);
}

// The name a demo's word stands for; false for a word no writer makes (an escape where none is needed among them),
// or a name no file could have.
static bool levelFromText(const std::string& text, std::string& level)
{
    std::string name;
    if (!unescapedWord(text, name) || escapedWord(name) != text) return false;
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return false;
    level = std::move(name);
    return true;
}

std::string demoEndLine(const std::string& level, const DemoLevelEnd& end)
{
    return "Demo level end: " + escapedWord(level) + " tick " + std::to_string(end.tick) + " health " +
           std::to_string(end.health) + " ammunition " + std::to_string(end.ammo) + " bugs " +
           std::to_string(end.bugs) + " markers " + std::to_string(end.markers);
}

// %a writes the double exactly, so strtod gives back the same number; a rounded decimal could let
// a replay drift from its recording.
static std::string hexFloat(double value)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%a", value);
    return text;
}

// Exact, and short for the usual 0.
static std::string realText(double value)
{
    return value == 0.0 && !std::signbit(value) ? "0" : hexFloat(value);
}

//--------------------------------------------------------------------------------------------------------------
// Reading
//--------------------------------------------------------------------------------------------------------------

namespace {

// The demo's lines one at a time, with their numbers for the messages. A line is read no further than a demo's
// longest, and a last line without its line end, which only a file cut short has, is not taken.
class Lines {
public:
    explicit Lines(std::istream& in) : mIn(*in.rdbuf()) {}
    // The next line's words; false at the end of the file or for a line too long to be a demo's.
    bool Next(std::vector<std::string>& words)
    {
        std::string line;
        int c = 0;
        while ((c = mIn.sbumpc()) != std::char_traits<char>::eof() && c != '\n') {
            if (line.size() == kMaxLineLength) {
                ++mNumber;
                mTooLong = true;
                return false;
            }
            line += static_cast<char>(c);
        }
        if (c != '\n') return false;
        ++mNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        words.clear();
        std::istringstream split(line);
        for (std::string word; split >> word;) words.push_back(word);
        mLine = line;
        return true;
    }
    std::string Where() const { return "line " + std::to_string(mNumber) + ": "; }
    const std::string& line() const { return mLine; }
    bool tooLong() const { return mTooLong; }

private:
    std::streambuf& mIn;
    int mNumber = 0;
    std::string mLine;
    bool mTooLong = false;
};

bool parseInt(const std::string& text, long low, long high, long& value)
{
    // strtol would take an empty text as 0 and stop at its end, which passes for success.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would refuse a good
    // number.
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

bool parseHex(const std::string& text, std::uint64_t& value)
{
    // Lower case digits alone, as the writer's %x gives them: no sign and no 0x. Sixteen digits
    // fill 64 bits exactly, so the conversion cannot overflow and needs no check.
    if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    value = std::strtoull(text.c_str(), nullptr, 16);
    return true;
}

bool parseReal(const std::string& text, double bound, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // strtod also reads "nan" and "inf". NaN compares false with the bound, so it needs the finite
    // test.
    if (*end != '\0' || !std::isfinite(parsed) || std::fabs(parsed) > bound) return false;
    value = parsed;
    return true;
}

bool parseVector(const std::vector<std::string>& words, Vector2<double>& vector)
{
    return words.size() == 3 && parseReal(words[1], 1e6, vector.x) && parseReal(words[2], 1e6, vector.y);
}

// "held pressed [turn [forward [leftward [flags]]]]": fields left off at the end are 0.
bool parseTick(const std::vector<std::string>& words, TickInput& input)
{
    std::uint64_t held = 0, pressed = 0, flags = 0;
    input = TickInput();
    const size_t n = words.size();
    // The count comes first, and each field is read only if the line reaches it. "81 0 0x1p-5" has
    // three words: held 0x81 (bits 7 and 0), nothing pressed, a turn of 1/32, and the rest stay at
    // 0.
    if (n < 2 || n > 6 || !parseHex(words[0], held) || !parseHex(words[1], pressed) ||
        (n > 2 && !parseReal(words[2], kMaxTurn, input.turn)) ||
        (n > 3 && !parseReal(words[3], 1.0, input.padForward)) ||
        (n > 4 && !parseReal(words[4], 1.0, input.padLeftward)) || (n > 5 && !parseHex(words[5], flags)))
        return false;
    // Tested at 64 bits, before the casts: hexadecimal 100000001 would be cut down to a
    // valid-looking 1.
    if (held > kAllActions || pressed > kAllActions || flags > kAllFlags) return false;
    input.held = static_cast<unsigned>(held);
    input.pressed = static_cast<unsigned>(pressed);
    input.padRun = (flags & kFlagRun) != 0;
    input.padSpray = (flags & kFlagSpray) != 0;
    input.pause = (flags & kFlagPause) != 0;
    input.gaveUpInPause = (flags & kFlagGaveUp) != 0;
    return true;
}

// "key value" where the key must be the one expected here.
bool keyed(Lines& lines, std::vector<std::string>& words, const char* key, std::size_t count)
{
    // The count is compared before words[0] is read, which a blank line does not have.
    return lines.Next(words) && words.size() == count && words[0] == key;
}

std::string readLevelHeader(Lines& lines, const std::vector<std::string>& levelWords, DemoLevelStart& start)
{
    std::vector<std::string> words;
    // The hash in all its sixteen digits, as it is written: a shorter one would make the line longer written again.
    if (levelWords.size() != 3 || levelWords[2].size() != kHashDigits || !parseHex(levelWords[2], start.levelHash) ||
        !levelFromText(levelWords[1], start.level))
        return lines.Where() + "expected \"level <name> <hash>\"";
    long number = 0;
    if (!keyed(lines, words, "difficulty", 2) || !parseDifficulty(words[1], start.difficulty))
        return lines.Where() + "expected \"difficulty easy|normal|hard\"";
    if (!keyed(lines, words, "seed", 2) || !parseInt(words[1], 0, UINT32_MAX, number))
        return lines.Where() + "expected \"seed <number>\"";
    start.seed = static_cast<std::uint32_t>(number);
    if (!keyed(lines, words, "ammo", 2) || !parseInt(words[1], 0, 1000, number))
        return lines.Where() + "expected \"ammo <number>\"";
    start.ammo = static_cast<int>(number);
    if (!keyed(lines, words, "start", 3) || !parseVector(words, start.start))
        return lines.Where() + "expected \"start <x> <y>\"";
    if (!keyed(lines, words, "direction", 3) || !parseVector(words, start.direction))
        return lines.Where() + "expected \"direction <x> <y>\"";
    if (!keyed(lines, words, "plane", 3) || !parseVector(words, start.plane))
        return lines.Where() + "expected \"plane <x> <y>\"";
    if (!keyed(lines, words, "map", 2) || (words[1] != "on" && words[1] != "off"))
        return lines.Where() + "expected \"map on|off\"";
    start.map = words[1] == "on";
    return "";
}

// "help <assist> <speed>", of a level played with help (format 2).
std::string readHelp(Lines& lines, const std::vector<std::string>& words, DemoLevelStart& start)
{
    long speed = 0;
    if (words.size() != 3 || !parseAimAssist(words[1], start.aimAssist) || !parseInt(words[2], 0, 100, speed) ||
        !isGameSpeed(static_cast<int>(speed)))
        return lines.Where() + "expected \"help off|light|strong 100|90|75|60|50\"";
    start.gameSpeed = static_cast<int>(speed);
    return "";
}

// After the header: "ticks", or (format 2) the help it was played with, then for a level begun from a save its
// world, and then "ticks". The world is read through as the game will read it, so that a demo with a broken one
// is refused before anything is played.
std::string readLevelWorld(Lines& lines, int format, DemoLevelStart& start, std::string& world)
{
    std::vector<std::string> words;
    const char* const expected = format == kFirstDemoFormat ? "expected \"ticks\"" : "expected \"world\" or \"ticks\"";
    if (!lines.Next(words)) return lines.Where() + expected;
    if (format != kFirstDemoFormat && !words.empty() && words[0] == "help") {
        const std::string problem = readHelp(lines, words, start);
        if (!problem.empty()) return problem;
        if (!lines.Next(words)) return lines.Where() + expected;
    }
    if (format != kFirstDemoFormat && words.size() == 1 && words[0] == "world") {
        const std::string where = lines.Where();
        std::string text;
        while (lines.Next(words) && !(words.size() == 1 && words[0] == "end")) {
            text += lines.line() + '\n';
            if (text.size() > kMaxWorldBytes) return lines.Where() + "a world larger than a level's";
        }
        if (lines.tooLong()) return lines.Where() + "a line too long for a demo";
        text += "end\n";
        std::istringstream in(text);
        World read;
        const std::string problem = read.Read(in);
        if (!problem.empty()) return where + "the world: " + problem;
        world = std::move(text);
        if (!lines.Next(words)) return lines.Where() + "expected \"ticks\"";
    }
    if (words.size() != 1 || words[0] != "ticks") return lines.Where() + expected;
    return "";
}

// ticks counts the demo's ticks in all, this level's included.
std::string readLevelTicks(Lines& lines, int format, DemoLevel& level, std::size_t& ticks)
{
    std::vector<std::string> words;
    while (lines.Next(words)) {
        const bool later = format != kFirstDemoFormat;
        if (words.size() == 1 && words[0] == "=") {
            if (level.ticks.empty()) return lines.Where() + "a repeat before any tick";
            level.ticks.push_back(level.ticks.back());
        } else if (!words.empty() && words[0] == "check") {
            long tick = 0;
            std::uint64_t state = 0;
            // At most one a tick: checks would otherwise grow without end while the ticks stand still.
            if (words.size() != 3 || !parseInt(words[1], 1, kMaxTicksPerLevel, tick) ||
                tick != static_cast<long>(level.ticks.size()) || !parseHex(words[2], state) ||
                (!level.checks.empty() && level.checks.back().tick == tick))
                return lines.Where() + "expected \"check <tick> <hash>\" once after that many ticks";
            level.checks.push_back({static_cast<int>(tick), state});
            continue;
        } else if (later && !words.empty() && words[0] == "rewind") {
            long back = 0;
            const int at = static_cast<int>(level.ticks.size());
            // One a tick at most, and within what the rewind keeps: rewinds would otherwise grow without end.
            if (words.size() != 2 || !parseInt(words[1], 1, kMaxRewind, back) || back > at ||
                (!level.rewinds.empty() && level.rewinds.back().at == at))
                return lines.Where() + "expected \"rewind <ticks>\" once between ticks, no further back than played";
            level.rewinds.push_back({at, static_cast<int>(back)});
            continue;
        } else if (!words.empty() && (words[0] == "end" || (later && words[0] == "left"))) {
            const std::string expected = "expected \"" + words[0] + " <tick> <health> <ammo> <bugs> <markers>\"";
            long values[5] = {};
            const long highs[5] = {static_cast<long>(kMaxTicksPerLevel), 100000, 1000, 100000, 100000};
            if (words.size() != 6) return lines.Where() + expected;
            for (int i = 0; i < 5; ++i)
                if (!parseInt(words[i + 1], i == 1 ? -100000 : 0, highs[i], values[i]))
                    return lines.Where() + expected;
            if (values[0] != static_cast<long>(level.ticks.size()))
                return lines.Where() + "the end names tick " + std::to_string(values[0]) + " after " +
                       std::to_string(level.ticks.size()) + " ticks";
            level.end = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                         static_cast<int>(values[3]), static_cast<int>(values[4]), words[0] == "left"};
            return "";
        } else {
            TickInput input;
            if (!parseTick(words, input))
                return lines.Where() + (later ? "expected a tick, a rewind, a check or an end line"
                                              : "expected a tick, a check or an end line");
            level.ticks.push_back(input);
        }
        if (level.ticks.size() > kMaxTicksPerLevel) return lines.Where() + "more ticks than a level may hold";
        if (++ticks > kMaxTicks) return lines.Where() + "more ticks than a demo may hold";
    }
    if (lines.tooLong()) return lines.Where() + "a line too long for a demo";
    level.cut = true;
    return "";
}

} // namespace

std::string readDemo(std::istream& in, Demo& demo)
{
    demo = Demo();
    Lines lines(in);
    std::vector<std::string> words;
    if (!lines.Next(words) || lines.line() != kMagic) return "not a demo of this game";
    long number = 0;
    if (!keyed(lines, words, "format", 2) || !parseInt(words[1], 0, 1000000, number))
        return lines.Where() + "expected \"format <number>\"";
    if (number != kFirstDemoFormat && number != kDemoFormat)
        return "demo format " + std::to_string(number) + ", this game reads formats " +
               std::to_string(kFirstDemoFormat) + " to " + std::to_string(kDemoFormat);
    const int format = static_cast<int>(number);
    if (!keyed(lines, words, "rules", 2) || !parseInt(words[1], 0, 1000000, number))
        return lines.Where() + "expected \"rules <number>\"";
    if (number != kDemoRules)
        return "recorded with rules " + std::to_string(number) + ", this game plays rules " +
               std::to_string(kDemoRules);
    if (!keyed(lines, words, "version", 2)) return lines.Where() + "expected \"version <game version>\"";
    demo.version = words[1];
    std::size_t ticks = 0;
    while (lines.Next(words)) {
        if (words.empty()) continue;
        if (words[0] != "level") return lines.Where() + "expected \"level <name> <hash>\"";
        if (demo.levels.size() >= kMaxLevels) return lines.Where() + "more levels than a demo may hold";
        DemoLevel& level = demo.levels.emplace_back();
        level.format = format;
        std::string problem = readLevelHeader(lines, words, level.start);
        if (problem.empty()) problem = readLevelWorld(lines, format, level.start, level.world);
        if (problem.empty()) problem = readLevelTicks(lines, format, level, ticks);
        if (!problem.empty()) return problem;
        if (level.cut) break; // its ticks ran to the end of the file
    }
    if (lines.tooLong()) return lines.Where() + "a line too long for a demo";
    if (demo.levels.empty()) return "no level in it";
    return "";
}

std::string readDemoFile(const std::string& path, Demo& demo)
{
    std::string bytes, failure;
    if (!readFileWhole(path, kMaxDemoBytes, bytes, failure))
        return "cannot read it: " + failure.substr(path.size() + 2);
    std::istringstream in(std::move(bytes));
    return readDemo(in, demo);
}

//--------------------------------------------------------------------------------------------------------------
// Writing
//--------------------------------------------------------------------------------------------------------------

DemoWriter::~DemoWriter()
{
    Close();
}

bool DemoWriter::Open(const std::string& path, const std::string& gameVersion, std::string& problem)
{
    Close();
    removeStaleTemporaries(path);
    mUnpublished = false;
    const std::string header = std::string(kMagic) + "\nformat " + std::to_string(kDemoFormat) + "\nrules " +
                               std::to_string(kDemoRules) + "\nversion " + gameVersion + "\n";
    if (mFile.Open(path, problem) && mFile.Append(header, problem)) return true;
    mFile.Close();
    return false;
}

// Each piece reaches the hidden file at once; a failure ends the recording, and the file keeps what the last
// level's end put there.
void DemoWriter::Write(const std::string& text)
{
    std::string failure;
    if (!isOpen() || mFile.Append(text, failure)) return;
    std::cout << "Demo not saved: " << failure << '\n';
    mFile.Close();
}

void DemoWriter::Publish()
{
    std::string failure;
    if (!isOpen()) return;
    mUnpublished = false;
    if (mFile.Publish(failure)) return;
    std::cout << "Demo not saved: " << failure << '\n';
    mFile.Close();
}

void DemoWriter::Close()
{
    if (mUnpublished) Publish();
    mFile.Close();
}

void DemoWriter::BeginLevel(const DemoLevelStart& start, const World* from)
{
    if (!isOpen()) return;
    char hash[20];
    std::snprintf(hash, sizeof(hash), "%016" PRIx64, start.levelHash);
    std::string header = "level " + escapedWord(start.level) + ' ' + hash + "\ndifficulty " +
                         difficultyName(start.difficulty) + "\nseed " + std::to_string(start.seed) + "\nammo " +
                         std::to_string(start.ammo) + "\nstart " + hexFloat(start.start.x) + ' ' +
                         hexFloat(start.start.y) + "\ndirection " + hexFloat(start.direction.x) + ' ' +
                         hexFloat(start.direction.y) + "\nplane " + hexFloat(start.plane.x) + ' ' +
                         hexFloat(start.plane.y) + "\nmap " + (start.map ? "on" : "off") + '\n';
    // Only with help, so that a level played as designed is recorded as it always was.
    if (start.aimAssist != AimAssist::Off || start.gameSpeed != kGameSpeeds[0])
        header += std::string("help ") + aimAssistName(start.aimAssist) + ' ' + std::to_string(start.gameSpeed) + '\n';
    if (from != nullptr) {
        std::ostringstream world;
        from->Write(world);
        header += "world\n" + world.str();
    }
    Write(header + "ticks\n");
    mUnpublished = true;
    mHasLast = false;
}

void DemoWriter::Tick(const TickInput& input)
{
    if (!isOpen()) return;
    if (mHasLast && input == mLast) {
        Write("=\n");
    } else {
        const unsigned flags = (input.padRun ? kFlagRun : 0) | (input.padSpray ? kFlagSpray : 0) |
                               (input.pause ? kFlagPause : 0) | (input.gaveUpInPause ? kFlagGaveUp : 0);
        char actions[32], flagText[8];
        std::snprintf(actions, sizeof(actions), "%x %x", input.held, input.pressed);
        std::snprintf(flagText, sizeof(flagText), "%x", flags);
        const std::string fields[] = {realText(input.turn), realText(input.padForward), realText(input.padLeftward),
                                      flagText};
        // Zeros at the end are left off: most ticks only hold keys.
        int last = static_cast<int>(std::size(fields));
        while (last > 0 && fields[last - 1] == "0") --last;
        std::string line = actions;
        for (int i = 0; i < last; ++i) line += ' ' + fields[i];
        Write(line + '\n');
    }
    mLast = input;
    mHasLast = true;
}

void DemoWriter::Rewind(int ticks)
{
    if (!isOpen() || ticks <= 0) return;
    Write("rewind " + std::to_string(ticks) + '\n');
}

void DemoWriter::Check(int tick, std::uint64_t state)
{
    if (!isOpen()) return;
    char text[60];
    std::snprintf(text, sizeof(text), "check %d %016" PRIx64 "\n", tick, state);
    Write(text);
}

void DemoWriter::EndLevel(const DemoLevelEnd& end)
{
    if (!isOpen()) return;
    Write((end.left ? "left " : "end ") + std::to_string(end.tick) + ' ' + std::to_string(end.health) + ' ' +
          std::to_string(end.ammo) + ' ' + std::to_string(end.bugs) + ' ' + std::to_string(end.markers) + '\n');
    Publish();
}
