// A level's file: where it is found by its name, how a demo names it, and its values as the loader reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The shipped levels are about 10 KB: a file larger than this is no level, and is refused unread.
inline constexpr std::size_t kMaxLevelFileBytes = 1 << 20;

// Where the player stands as a level begins, a point of the grid.
struct LevelStart {
    double x;
    double y;
};

// The file of a level named as Play names it: a campaign level by its name in the game's Maps folder (QV1), any
// other by the path of its file, which holds a slash.
std::string levelFilePath(const std::string& mapName);
// How a demo names a level: a campaign level by its name (QV1), any other by its file's name (Arena.txt).
std::string demoLevelName(const std::string& mapName);

// One value of a level file: the text up to the next comma. Leading white space is skipped, then an optional sign
// and the digits count; whatever follows the digits is ignored.
struct LevelToken {
    enum Kind { Empty, Number, NoNumber, OutOfRange } kind;
    std::int32_t value;
};
// The tokens of a level file's text, as many as it holds up to most; a last piece after the last comma counts
// unless it is blank.
std::vector<LevelToken> levelTokens(const std::string& text, std::size_t most);

// Why a level file that can be read is not played: it holds no values, or it ends before its enemy block is
// complete (cut short, its level would be won at once); "" otherwise, and for a file that cannot be read, which the
// loader reports itself.
std::string levelFileCut(const std::string& path);
// Why a level file named on the command line cannot be played: it cannot be read (missing, not a regular file,
// larger than kMaxLevelFileBytes) or it is cut short; "" when it can.
std::string levelFileProblem(const std::string& path);
