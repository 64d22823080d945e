#include "Render/KeyHints.h"

#include "Platform/Text.h"
#include "Platform/quickcg.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// Where the picture's own hints stand, keys and words in two columns, the words moved right for a longer name;
// the lines on the picture's baselines. The ammunition box ends them.
static constexpr int kGlyphWidth = 8; // the kit's font, unscaled
static constexpr int kHintsLeft = 478;
static constexpr int kWordsLeft = kHintsLeft + 7 * kGlyphWidth; // about where the picture's words stand
static constexpr int kHintsRight = 630;
static constexpr int kFirstLineTop = 488;
static constexpr int kLinePitch = 28;
static constexpr const char* kPauseKey = "ESC"; // Esc pauses, and is never rebound
static constexpr const char* kNoKey = "-";
static const ColorRGB kKeyColor(0xEE, 0xF3, 0xE8);
static const ColorRGB kWordColor(0x9A, 0xA8, 0xBD);

struct HintRow {
    Action action; // Action::Count for the pause key
    const char* word;
};
static constexpr HintRow kHintRows[] = {
    {Action::Spray, "spray"}, {Action::Map, "map"}, {Action::Count, "pause"}, {Action::Run, "run"}};

static size_t longestWord()
{
    size_t longest = 0;
    for (const HintRow& row : kHintRows) longest = std::max(longest, std::strlen(row.word));
    return longest;
}

// A key's name, a blank, and the longest word fill the width at most, in letters of that scale.
static size_t keyCharsThatFit(int width = kHintsRight - kHintsLeft, int scale = 1)
{
    const int chars = width / (kGlyphWidth * scale) - 1 - static_cast<int>(longestWord());
    return static_cast<size_t>(std::max(chars, 0));
}

static std::string capitals(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::vector<KeyHint> keyHints(const KeyBindings& keys)
{
    const KeyBindings defaults = defaultKeyBindings();
    bool asDrawn = true;
    for (const HintRow& row : kHintRows)
        if (row.action != Action::Count)
            asDrawn = asDrawn && keys[static_cast<int>(row.action)] == defaults[static_cast<int>(row.action)];
    if (asDrawn) return {};

    std::vector<KeyHint> hints;
    for (const HintRow& row : kHintRows) {
        std::string key = kPauseKey;
        if (row.action != Action::Count) {
            const int first = keys[static_cast<int>(row.action)][0];
            key = first != 0 ? capitals(keyName(first)) : kNoKey;
        }
        if (key.size() > keyCharsThatFit()) key.resize(keyCharsThatFit());
        hints.push_back({key, row.word});
    }
    return hints;
}

void drawKeyHints(const std::vector<KeyHint>& hints, const HudLayout& layout)
{
    // As large as free text on this picture, unless the pause key's name and the words would then not fit the bar;
    // a longer name is cut again to fit.
    const int width = layout.length(kHintsRight - kHintsLeft);
    int scale = layout.wholeScale;
    while (scale > 1 && keyCharsThatFit(width, scale) < std::strlen(kPauseKey)) --scale;
    const size_t fits = keyCharsThatFit(width, scale);
    size_t longestKey = 0;
    for (const KeyHint& hint : hints) longestKey = std::max(longestKey, std::min(hint.key.size(), fits));
    const int keysX = layout.x(kHintsLeft);
    const int wordX = std::max(layout.x(kWordsLeft), keysX + static_cast<int>(longestKey + 1) * kGlyphWidth * scale);
    for (size_t i = 0; i < hints.size(); ++i) {
        const int y = layout.y(kFirstLineTop + static_cast<int>(i) * kLinePitch);
        drawText(hints[i].key.substr(0, fits), keysX, y, kKeyColor, scale);
        drawText(hints[i].word, wordX, y, kWordColor, scale);
    }
}
