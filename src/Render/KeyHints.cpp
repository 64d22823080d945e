#include "Render/KeyHints.h"

#include "Platform/Text.h"
#include "Platform/quickcg.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// Where the picture's own hints stand, keys and words in two columns, the words moved right for a longer name;
// the lines on the picture's baselines. The ammunition box ends them.
static constexpr int kGlyphWidth = 8; // the kit's font, unscaled: what a key's name is first cut by
static constexpr int kHintsLeft = 478;
static constexpr int kWordsLeft = 532; // where the picture's words stand
static constexpr int kHintsRight = 630;
static constexpr int kFirstBaseline = 496;
static constexpr double kHintFontSize = 14; // the picture's own hints, on the design's bar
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

// A key's name, a blank, and the longest word fill the width at most, in the kit's letters.
static size_t keyCharsThatFit()
{
    const int chars = (kHintsRight - kHintsLeft) / kGlyphWidth - 1 - static_cast<int>(longestWord());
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
    // In the picture's own lettering and size, keys bold and words plain, each line on the picture's baseline; a
    // name too long for the room the words leave is cut with an ellipsis.
    const TextStyle keyStyle{textScaleOfFontSize(kHintFontSize * layout.scale), TextWeight::Bold};
    const TextStyle wordStyle{keyStyle.scale};
    int longestWord = 0;
    for (const HintRow& row : kHintRows) longestWord = std::max(longestWord, textWidth(row.word, wordStyle));
    const int keysX = layout.x(kHintsLeft), right = layout.x(kHintsRight), space = textWidth(" ", keyStyle);
    const int keyRoom = right - keysX - space - longestWord;
    int longestKey = 0;
    for (const KeyHint& hint : hints)
        longestKey = std::max(longestKey, textWidth(fittedText(hint.key, keyRoom, keyStyle), keyStyle));
    const int wordX = std::max(layout.x(kWordsLeft), keysX + longestKey + space);
    const int raise = textBaseline(keyStyle);
    for (size_t i = 0; i < hints.size(); ++i) {
        const int y = layout.y(kFirstBaseline + static_cast<int>(i) * kLinePitch) - raise;
        drawText(fittedText(hints[i].key, keyRoom, keyStyle), keysX, y, kKeyColor, keyStyle);
        drawText(hints[i].word, wordX, y, kWordColor, wordStyle);
    }
}
