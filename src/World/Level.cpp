/*
 * Turns the text of a level file into a grid of map tiles and back, and reads the key = value
 * lines that may follow the grid. One text is read in two ways: its comma-separated fields fill
 * the tiles by position, while the lines from the first equals sign on fill a LevelInfo. Neither
 * reading stops at a bad entry: it is noted, the value from before stays, and the next entry is
 * read. Faults are kept as formats with their arguments, and the functions that return or fill
 * plain strings turn them into English at the end. No state is kept between calls.
 */
#include "World/Level.h"

#include "HelperClasses/Translate.h"
#include "Platform/Files.h"
#include "World/LevelCodes.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string_view>

static constexpr char kStartKey[] = "start";
static constexpr char kFacingKey[] = "facing";
static constexpr char kParKey[] = "par";
static constexpr size_t kShownLineChars = 40; // of a line that cannot be read, in its report
static constexpr int kMaxInfoReports = 5;     // then a count
// Scales a diagonal such as (1, 1) to length 1: 0.5 + 0.5 under the root.
static const double kDiagonal = std::sqrt(0.5);

// A row's index is the number of its Facing, so the order must match the enum. The name is also
// the word that level files are read and written with, so a changed name makes older files
// unreadable on that line.
struct FacingRow {
    const char* name;
    double x, y; // the direction before it is made of length 1
};
// Clockwise from north, so that a turn is a step along the table.
static constexpr FacingRow kFacingRows[kFacings] = {
    {trLaterIn("facing", "north"), -1, 0}, {trLaterIn("facing", "north-east"), -1, 1},
    {trLaterIn("facing", "east"), 0, 1},   {trLaterIn("facing", "south-east"), 1, 1},
    {trLaterIn("facing", "south"), 1, 0},  {trLaterIn("facing", "south-west"), 1, -1},
    {trLaterIn("facing", "west"), 0, -1},  {trLaterIn("facing", "north-west"), -1, -1},
};

const char* facingName(Facing facing)
{
    return kFacingRows[static_cast<int>(facing)].name;
}

// x grows southward and y eastward. North-east, (-1, 1) in the table, comes out as about (-0.707,
// 0.707), so a diagonal is no longer than a straight direction.
Vector2<double> facingDirection(Facing facing)
{
    const FacingRow& row = kFacingRows[static_cast<int>(facing)];
    const double length = row.x != 0 && row.y != 0 ? kDiagonal : 1.0;
    return {row.x * length, row.y * length};
}

Facing turnedFacing(Facing facing, int eighths)
{
    // The remainder of a negative number is negative in C++, hence the added kFacings and the
    // second remainder. With eight facings, north (0) turned by -1 gives -1, then 7, which is
    // north-west.
    return static_cast<Facing>(((static_cast<int>(facing) + eighths) % kFacings + kFacings) % kFacings);
}

std::string levelFilePath(const std::string& mapName)
{
    // A name with a slash is taken as a path as it stands; a bare "abc" becomes "./Maps/abc.txt".
    if (mapName.find('/') != std::string::npos) return mapName;
    return "./Maps/" + mapName + ".txt";
}

std::string demoLevelName(const std::string& mapName)
{
    // Only the folders are dropped: "a/b.txt" gives "b.txt", its ending kept.
    const size_t slash = mapName.rfind('/');
    return slash == std::string::npos ? mapName : mapName.substr(slash + 1);
}

// Parsed as it goes, so that even a token of a million characters costs no memory.
static LevelToken readToken(const std::string& text, size_t& at)
{
    // Every scan below goes through this test, so none can run over the comma into the next field.
    const auto more = [&] { return at < text.size() && text[at] != ','; };
    if (!more()) { // nothing before the comma: the field keeps its value
        ++at;
        return {LevelToken::Empty, 0};
    }
    while (more() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    // One sign at most: in "--5" the second sign is no digit, and the field ends as NoNumber.
    if (more() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    bool overflow = false;
    while (more() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        anyDigit = true;
        magnitude = magnitude * 10 + (text[at++] - '0');
        // The limit is one above INT32_MAX because -2147483648 is a valid value. Clamping after
        // each digit keeps the product within 64 bits however many digits follow.
        if (magnitude > std::int64_t(INT32_MAX) + 1) {
            overflow = true;
            magnitude = std::int64_t(INT32_MAX) + 1;
        }
    }
    while (more()) ++at;
    // What stood between the digits and the comma has been passed over, so "12abc" counts as 12.
    // After a last field without a comma this leaves the position one past the end, which
    // levelTokens takes as finished.
    ++at; // the comma
    const std::int64_t value = negative ? -magnitude : magnitude;
    // A field of blanks alone also ends here, as NoNumber; Empty is only for two commas with
    // nothing between them.
    if (!anyDigit) return {LevelToken::NoNumber, 0};
    // 2147483648 without a minus gets past the clamp unflagged and is refused here.
    if (overflow || value > INT32_MAX || value < INT32_MIN) return {LevelToken::OutOfRange, 0};
    return {LevelToken::Number, static_cast<std::int32_t>(value)};
}

static bool blank(const std::string& text, size_t from)
{
    for (size_t i = from; i < text.size(); ++i)
        if (!std::isspace(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

std::vector<LevelToken> levelTokens(const std::string& text, std::size_t most)
{
    std::vector<LevelToken> tokens;
    size_t at = 0;
    // A last value needs no comma, but blanks after the last comma are no field: "1,2" and
    // "1,2,\n" both give two tokens. The cap bounds the work on an overlong text.
    while (tokens.size() < most && at < text.size() && !(text.find(',', at) == std::string::npos && blank(text, at)))
        tokens.push_back(readToken(text, at));
    return tokens;
}

// Returns a reference so that reading and writing share one order of blocks. Any number other than
// 0, 1 or 2 means the ceiling.
static int32_t& mapField(mapTile& tile, int block)
{
    switch (block) {
    case 0: return tile.floor;
    case 1: return tile.wall;
    case 2: return tile.enemy;
    default: return tile.ceiling;
    }
}

// Tiles whose field is empty, unusable or absent keep what the caller put in them, so the map must
// hold its defaults beforehand.
std::vector<UnusableToken> readLevelGrid(const std::string& text, mapTile (&map)[kMapSize][kMapSize])
{
    const std::vector<LevelToken> tokens = levelTokens(text, kLevelValues);
    std::vector<UnusableToken> unusable;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const LevelToken& token = tokens[k];
        if (token.kind == LevelToken::Empty) continue;
        if (token.kind != LevelToken::Number) {
            // The place in the file is kept, counted from 0 with the empty and unusable fields
            // included, so one bad field does not shift the tiles after it.
            unusable.push_back({k, token.kind});
            continue;
        }
        // A field's number is block * kBlockValues + i * kMapSize + j. Number kBlockValues + 2 *
        // kMapSize + 3 is therefore the wall of map[2][3].
        const int block = static_cast<int>(k) / kBlockValues;
        const int i = static_cast<int>(k) % kBlockValues / kMapSize;
        const int j = static_cast<int>(k) % kMapSize;
        mapField(map[i][j], block) = block == kEnemyBlock ? storedEnemyCode(token.value) : token.value;
    }
    return unusable;
}

//--------------------------------------------------------------------------------------------------------------
// What a level file says of itself
//--------------------------------------------------------------------------------------------------------------

std::size_t levelInfoBegin(const std::string& text)
{
    // In "1,2,\nstart = 3 4" the equals sign is at 11 and the newline before it at 4, so the
    // answer is 5. Without an equals sign the answer is the end of the text, and no info lines are
    // read.
    const size_t equals = text.find('=');
    if (equals == std::string::npos) return text.size();
    const size_t lineEnd = text.rfind('\n', equals);
    return lineEnd == std::string::npos ? 0 : lineEnd + 1;
}

static std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // Still a view of the caller's characters, valid only as long as they are.
    return text;
}

// The numbers of a value, separated by blanks, each written in full.
static std::vector<double> numbers(std::string_view text)
{
    std::vector<double> found;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        double value = 0;
        const char* const end = word.data() + word.size();
        const auto [stop, error] = std::from_chars(word.data(), end, value);
        // One bad word empties the whole result, so the caller's check of the count fails. "3x"
        // stops short of its end, and "inf" and "nan", which from_chars accepts, are not finite.
        if (error != std::errc() || stop != end || !std::isfinite(value)) return {};
        found.push_back(value);
    }
    return found;
}

// The reason a line cannot be read, a null format when it was: a whole sentence, filled in with the line's number,
// its text and the limit it broke, if any.
struct InfoFault {
    const char* format = nullptr;
    std::string limit;
};

static InfoFault readStart(std::string_view value, LevelInfo& info)
{
    const std::vector<double> point = numbers(value);
    // The count is tested first, since point may be empty. As in the other two readers, info is
    // written only once the value has passed, so a faulty line leaves an earlier good one in
    // force.
    if (point.size() != 2 || !insideGrid(point[0], point[1]))
        return {trLater("line %s: %s: expected two numbers from 0 to %s, x then y"), std::to_string(kMapSize)};
    info.start = LevelStart{point[0], point[1]};
    return {};
}

static InfoFault readFacing(std::string_view value, LevelInfo& info)
{
    for (int i = 0; i < kFacings; ++i) {
        // An exact match: "North" is refused.
        if (value == kFacingRows[i].name) {
            info.facing = static_cast<Facing>(i);
            return {};
        }
    }
    // TRANSLATORS: the facings are words of the level file, which reads them in English only.
    return {trLater("line %s: %s: expected north, north-east, east, south-east, south, south-west, west or "
                    "north-west"),
            ""};
}

static InfoFault readPar(std::string_view value, LevelInfo& info)
{
    int seconds = 0;
    const char* const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, seconds);
    // "90s" and "12.5" stop before the end, and a number too big for an int comes back as an
    // error.
    if (error != std::errc() || stop != end || seconds < 1 || seconds > kMaxParSeconds)
        return {trLater("line %s: %s: expected whole seconds from 1 to %s"), std::to_string(kMaxParSeconds)};
    info.parSeconds = seconds;
    return {};
}

struct InfoKey {
    const char* key;
    InfoFault (*read)(std::string_view value, LevelInfo& info);
};
// A new key needs a row here, a line in levelFileText and a place in the message that lists the
// keys.
static constexpr InfoKey kInfoKeys[] = {{kStartKey, readStart}, {kFacingKey, readFacing}, {kParKey, readPar}};

static InfoFault readInfoLine(std::string_view line, LevelInfo& info, bool (&seen)[std::size(kInfoKeys)])
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {trLater("line %s: %s: expected key = value"), ""};
    const std::string_view key = trimmed(line.substr(0, equals));
    for (size_t i = 0; i < std::size(kInfoKeys); ++i) {
        if (key != kInfoKeys[i].key) continue;
        InfoFault reason = kInfoKeys[i].read(trimmed(line.substr(equals + 1)), info);
        if (reason.format != nullptr) return reason;
        // Only a line that was read marks its key, so a faulty par followed by a good one is no
        // repeat. With "par = 60" then "par = 90", 90 is already stored when the second line is
        // reported.
        const bool again = seen[i];
        seen[i] = true;
        return {again ? trLater("line %s: %s: said twice; the last one counts") : nullptr, ""};
    }
    // TRANSLATORS: start, facing and par are the keys of the level file, in English only.
    return {trLater("line %s: %s: expected start, facing or par"), ""};
}

LevelInfo readLevelInfo(const std::string& text, std::vector<LaterText>* problems)
{
    LevelInfo info;
    const size_t begin = levelInfoBegin(text);
    int lineNumber = 1;
    // Counts the grid's lines too, so that the reports give line numbers of the whole file.
    for (size_t i = 0; i < begin; ++i) lineNumber += text[i] == '\n';
    std::istringstream lines(text.substr(begin));
    bool seen[std::size(kInfoKeys)] = {};
    int unread = 0;
    for (std::string line; std::getline(lines, line); ++lineNumber) {
        // Trimming also removes the carriage return of a Windows line ending. The view points into
        // line, which the next getline overwrites.
        const std::string_view whole = trimmed(line);
        if (whole.empty()) continue;
        const InfoFault reason = readInfoLine(whole, info, seen);
        // The order of the tests matters: only faults are counted, and counting goes on past the
        // limit. Seven faults give five reports and then "2 more".
        if (reason.format != nullptr && problems != nullptr && ++unread <= kMaxInfoReports) {
            const std::string shown = whole.size() <= kShownLineChars
                                          ? std::string(whole)
                                          : std::string(whole.substr(0, kShownLineChars)) + "...";
            problems->push_back(LaterText(reason.format, {std::to_string(lineNumber), shown, reason.limit}));
        }
    }
    if (problems != nullptr && unread > kMaxInfoReports) {
        const int more = unread - kMaxInfoReports;
        // The English line says "lines" for one too, as it always has: scripts read it.
        problems->push_back(LaterText(trnLater("%s more lines cannot be read", "%s more lines cannot be read"),
                                      static_cast<unsigned long>(more), {std::to_string(more)}));
    }
    return info;
}

// Adds to the caller's list without clearing it; a null list reads the same info and reports
// nothing.
LevelInfo readLevelInfo(const std::string& text, std::vector<std::string>* problems)
{
    std::vector<LaterText> faults;
    const LevelInfo info = readLevelInfo(text, problems != nullptr ? &faults : nullptr);
    if (problems != nullptr)
        for (const LaterText& fault : faults) problems->push_back(fault.english());
    return info;
}

static std::string shortest(double value)
{
    char digits[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same double, so
    // a saved start returns unchanged.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return error == std::errc() ? std::string(digits, end) : "0";
}

std::string levelFileText(const mapTile (&map)[kMapSize][kMapSize], const LevelInfo& info)
{
    std::string text;
    text.reserve(static_cast<size_t>(kLevelValues) * 3);
    for (int block = 0; block < kLevelBlocks; ++block) {
        for (int i = 0; i < kMapSize; ++i) {
            for (int j = 0; j < kMapSize; ++j) {
                // A copy, because mapField hands out a reference that can be written through and
                // the map is const.
                mapTile cell = map[i][j];
                int32_t value = mapField(cell, block);
                // The marker has one code in memory and another in the file; the other enemy codes
                // are written as they are stored.
                if (block == kEnemyBlock && value == kMarkerCode) value = kFileMarkerCode;
                text += std::to_string(value);
                // The last value of a row has its comma too. The newlines after it are then
                // leading blanks of the next field, which readToken skips.
                text += ',';
            }
            text += '\n';
        }
        text += '\n';
    }
    if (info.start)
        text += std::string(kStartKey) + " = " + shortest(info.start->x) + " " + shortest(info.start->y) + "\n";
    if (info.facing) text += std::string(kFacingKey) + " = " + facingName(*info.facing) + "\n";
    if (info.parSeconds) text += std::string(kParKey) + " = " + std::to_string(*info.parSeconds) + "\n";
    return text;
}

LevelInfo levelFileInfo(const std::string& path, std::vector<std::string>* problems)
{
    std::string text, failure;
    // An unreadable file gives an empty info and adds no problem; levelFileFault is what tells of
    // it.
    if (!readFileWhole(path, kMaxLevelFileBytes, text, failure)) return {};
    return readLevelInfo(text, problems);
}

// Why a level file that was read is not played; empty when it is.
static LaterText cutFault(const std::string& text)
{
    const size_t values = levelTokens(text, kLevelValues).size();
    if (values == 0) return LaterText(trLater("the level file holds no values; not played"));
    // The blocks up to and including the enemies must be complete; a file that ends before or
    // within the ceiling block is still played.
    if (values < static_cast<size_t>((kEnemyBlock + 1) * kBlockValues)) {
        // The English line says "values" for one too, as it always has: scripts read it.
        return LaterText(
            trnLater("the level file ends after %s values, before its enemy block is complete; not played",
                     "the level file ends after %s values, before its enemy block is complete; not played"),
            static_cast<unsigned long>(values), {std::to_string(values)});
    }
    return {};
}

std::string levelFileCut(const std::string& path)
{
    std::string text, failure;
    // Empty here too, so an empty answer does not prove that the file could be read;
    // levelFileProblem covers both cases.
    if (!readFileWhole(path, kMaxLevelFileBytes, text, failure)) return "";
    const LaterText cut = cutFault(text);
    return cut.empty() ? "" : path + ": " + cut.english();
}

// The reasons readFileWhole gives that a player meets, each in a sentence of its own for the translators; any
// other stays as the system words it.
struct ReadReason {
    int error; // the errno whose words the reason is, or 0 for readFileWhole's own
    const char* words;
    const char* fault;
};
static const ReadReason kReadReasons[] = {
    {ENOENT, nullptr, trLater("cannot read the level file: No such file or directory")},
    {EACCES, nullptr, trLater("cannot read the level file: Permission denied")},
    {0, "it is a folder", trLater("cannot read the level file: it is a folder")},
    {0, "not a regular file", trLater("cannot read the level file: not a regular file")},
};

LaterText unreadableLevelFile(const std::string& path, const std::string& failure)
{
    // Takes the leading "path: " off, so that "a.txt: Permission denied" can be compared as
    // "Permission denied".
    const std::string reason = failure.rfind(path + ": ", 0) == 0 ? failure.substr(path.size() + 2) : failure;
    // The reason is known only by its words, compared in full. strerror is asked at each call
    // because its words may depend on the locale.
    for (const ReadReason& known : kReadReasons)
        if (reason == (known.words != nullptr ? known.words : std::strerror(known.error)))
            return LaterText(known.fault);
    // Built here rather than kept in the table because it contains the limit. A reason worded
    // otherwise falls through to the general sentence below.
    const std::string tooLarge = "larger than " + std::to_string(kMaxLevelFileBytes) + " bytes";
    if (reason == tooLarge)
        return LaterText(trLater("cannot read the level file: larger than %s bytes"),
                         {std::to_string(kMaxLevelFileBytes)});
    return LaterText(trLater("cannot read the level file: %s"), {reason});
}

LaterText levelFileFault(const std::string& path)
{
    std::string text, failure;
    if (!readFileWhole(path, kMaxLevelFileBytes, text, failure)) return unreadableLevelFile(path, failure);
    return cutFault(text);
}

// The same verdict as levelFileFault, in English and with the path in front.
std::string levelFileProblem(const std::string& path)
{
    const LaterText fault = levelFileFault(path);
    return fault.empty() ? "" : path + ": " + fault.english();
}
