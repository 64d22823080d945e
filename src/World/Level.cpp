#include "World/Level.h"

#include "Platform/Files.h"
#include "World/LevelCodes.h"

#include <cctype>

std::string levelFilePath(const std::string& mapName)
{
    if (mapName.find('/') != std::string::npos) return mapName;
    return "./Maps/" + mapName + ".txt";
}

std::string demoLevelName(const std::string& mapName)
{
    const size_t slash = mapName.rfind('/');
    return slash == std::string::npos ? mapName : mapName.substr(slash + 1);
}

// Parsed as it goes, so that even a token of a million characters costs no memory.
static LevelToken readToken(const std::string& text, size_t& at)
{
    const auto more = [&] { return at < text.size() && text[at] != ','; };
    if (!more()) { // nothing before the comma: the field keeps its value
        ++at;
        return {LevelToken::Empty, 0};
    }
    while (more() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (more() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::int64_t magnitude = 0;
    bool anyDigit = false;
    bool overflow = false;
    while (more() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        anyDigit = true;
        magnitude = magnitude * 10 + (text[at++] - '0');
        if (magnitude > std::int64_t(INT32_MAX) + 1) {
            overflow = true;
            magnitude = std::int64_t(INT32_MAX) + 1;
        }
    }
    while (more()) ++at;
    ++at; // the comma
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (!anyDigit) return {LevelToken::NoNumber, 0};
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
    while (tokens.size() < most && at < text.size() && !(text.find(',', at) == std::string::npos && blank(text, at)))
        tokens.push_back(readToken(text, at));
    return tokens;
}

std::string levelFileCut(const std::string& path)
{
    std::string text, failure;
    if (!readFileWhole(path, kMaxLevelFileBytes, text, failure)) return "";
    const size_t values = levelTokens(text, kLevelValues).size();
    if (values == 0) return path + ": the level file holds no values; not played";
    if (values < static_cast<size_t>((kEnemyBlock + 1) * kBlockValues))
        return path + ": the level file ends after " + std::to_string(values) +
               " values, before its enemy block is complete; not played";
    return "";
}

std::string levelFileProblem(const std::string& path)
{
    std::string text, failure;
    if (!readFileWhole(path, kMaxLevelFileBytes, text, failure))
        return path + ": cannot read the level file: " + failure.substr(path.size() + 2);
    return levelFileCut(path);
}
