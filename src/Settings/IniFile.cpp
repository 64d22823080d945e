/*
 * Splits text into lines and turns each into an entry, a problem or nothing. parseIni cuts and
 * numbers the lines; parseLine runs its checks in order and stops at the first that fails, so a
 * line gives at most one entry or one problem. Fetching the text from disk is separate:
 * readTextFile applies a size limit and parses nothing.
 */
#include "Settings/IniFile.h"

#include "Platform/Files.h"

#include <cctype>

// No line of ours comes near this; a longer one is garbage or a file that is not ours.
static constexpr size_t kMaxLineLength = 1000;
static constexpr std::size_t kMaxFileBytes = 4 << 20;

static bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

static std::string trimmed(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// Tabs are blanks; any other control character means the file is not text (or not ours).
static bool holdsControlCharacters(const std::string& line)
{
    for (const char c : line) {
        // A plain char may be signed; the bytes of UTF-8 letters would then be negative and count
        // as below 0x20.
        const unsigned char code = static_cast<unsigned char>(c);
        if ((code < 0x20 && c != '\t') || code == 0x7F) return true;
    }
    return false;
}

static bool isKeyCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
}

static void parseLine(const std::string& line, int number, IniText& out)
{
    if (line.size() > kMaxLineLength) {
        out.problems.push_back({number, "longer than " + std::to_string(kMaxLineLength) + " characters"});
        return;
    }
    if (holdsControlCharacters(line)) {
        out.problems.push_back({number, "not text"});
        return;
    }
    const std::string content = trimmed(line);
    // The line is already trimmed, so an indented '#' starts a comment too.
    if (content.empty() || content[0] == '#') return;
    const size_t equals = content.find('=');
    if (equals == std::string::npos) {
        out.problems.push_back({number, "no '=' in this line"});
        return;
    }
    const std::string key = trimmed(content.substr(0, equals));
    if (key.empty()) {
        out.problems.push_back({number, "no name before '='"});
        return;
    }
    // Only the outer blanks were trimmed, so a name with a blank inside, as in "left key = A", is
    // refused here.
    for (const char c : key) {
        if (!isKeyCharacter(c)) {
            out.problems.push_back({number, "\"" + key + "\" is no name"});
            return;
        }
    }
    out.entries.push_back({number, key, trimmed(content.substr(equals + 1))});
}

IniText parseIni(const std::string& text)
{
    IniText out;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines and comments are counted too, so the numbers match the lines an editor
        // shows.
        parseLine(line, ++number, out);
        // After a last line without '\n', start lands past the text's size, which ends the loop.
        start = end + 1;
    }
    return out;
}

bool readTextFile(const std::string& path, std::string& text, std::string& failure)
{
    return readFileWhole(path, kMaxFileBytes, text, failure);
}
