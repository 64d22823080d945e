// A level's file: where it is found by its name, how a demo names it, and its values as the loader reads them.
#pragma once

#include "HelperClasses/MapTile.h"
#include "HelperClasses/Translate.h"
#include "HelperClasses/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The shipped levels are about 10 KB: a file larger than this is no level, and is refused unread.
inline constexpr std::size_t kMaxLevelFileBytes = 1 << 20;

// One value of a level file: the text up to the next comma. Leading white space is skipped, then an optional sign
// and the digits count; whatever follows the digits is ignored.
struct LevelToken {
    enum Kind { Empty, Number, NoNumber, OutOfRange } kind;
    std::int32_t value;
};
// The tokens of a level file's text, as many as it holds up to most; a last piece after the last comma counts
// unless it is blank.
std::vector<LevelToken> levelTokens(const std::string& text, std::size_t most);

// Where the player stands as a level begins, a point of the grid.
struct LevelStart {
    double x;
    double y;
    bool operator==(const LevelStart&) const = default;
};

// Where the design's player is set up, and so where a level file that says nothing starts him when it is played
// alone.
inline constexpr LevelStart kDesignStart{28, 15};

// The ways a level may have the player face as it begins, named as the map is seen from above, the way the
// design's own map draws it: north is towards x = 0 (up), east towards y = 29 (right). The design's player faces
// north.
enum class Facing { North, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest };
inline constexpr int kFacings = 8;
const char* facingName(Facing facing);           // "north", "north-east", ...
Vector2<double> facingDirection(Facing facing);  // of length 1
Facing turnedFacing(Facing facing, int eighths); // clockwise on the map for a positive count

// What a level file says of itself after its four blocks, one "key = value" line each: where the player starts
// (start = 28.5 15.5), which way he faces (facing = north) and a good player's time in seconds (par = 90). The
// design's loader never reads them: it stops at its 3,600th value, and these lines hold no comma. Each is unset
// where the file does not say it.
struct LevelInfo {
    std::optional<LevelStart> start = std::nullopt;
    std::optional<Facing> facing = std::nullopt;
    std::optional<int> parSeconds = std::nullopt;
    bool operator==(const LevelInfo&) const = default;
};
inline constexpr int kMaxParSeconds = 99 * 60 + 59;
// Where a level file's lines of LevelInfo begin: at the first line that holds an '=', which no value does; the
// text's end when there is none.
std::size_t levelInfoBegin(const std::string& text);
// The file's LevelInfo, and in problems a few words for each line that cannot be read (which is then left out):
// "line 123: start = 40 2: expected two numbers from 0 to 30".
LevelInfo readLevelInfo(const std::string& text, std::vector<LaterText>* problems);
LevelInfo readLevelInfo(const std::string& text, std::vector<std::string>* problems = nullptr); // in English
// The whole text of a level file as the shipped ones are laid out: four blocks of 30 lines of 30 values, each
// value followed by a comma and the blocks by a blank line, a marker written as 18; then the info's lines.
std::string levelFileText(const mapTile (&map)[kMapSize][kMapSize], const LevelInfo& info);
// A level file's values read into a grid as the game's loader reads them, the fields it does not reach or that are
// empty left as they are; the tokens it cannot use (no number, or beyond 32 bits), by their place in the file.
struct UnusableToken {
    std::size_t index;
    LevelToken::Kind kind;
};
std::vector<UnusableToken> readLevelGrid(const std::string& text, mapTile (&map)[kMapSize][kMapSize]);

// The file of a level named as Play names it: a campaign level by its name in the game's Maps folder (QV1), any
// other by the path of its file, which holds a slash.
std::string levelFilePath(const std::string& mapName);
// How a demo names a level: a campaign level by its name (QV1), any other by its file's name (Arena.txt).
std::string demoLevelName(const std::string& mapName);
// The LevelInfo of the level file at path, as readLevelInfo gives it; nothing set for a file that cannot be read.
LevelInfo levelFileInfo(const std::string& path, std::vector<std::string>* problems = nullptr);

// Why a level file that can be read is not played: it holds no values, or it ends before its enemy block is
// complete (cut short, its level would be won at once); "" otherwise, and for a file that cannot be read, which the
// loader reports itself.
std::string levelFileCut(const std::string& path);
// Why a level file named on the command line cannot be played: it cannot be read (missing, not a regular file,
// larger than kMaxLevelFileBytes) or it is cut short; "" when it can.
std::string levelFileProblem(const std::string& path);
// The same without the file's name, to be shown or printed; empty when it can be played.
LaterText levelFileFault(const std::string& path);
// Why a level file could not be read, from readFileWhole's failure (which names the file), without the name.
LaterText unreadableLevelFile(const std::string& path, const std::string& failure);
