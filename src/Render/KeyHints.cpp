#include "Render/KeyHints.h"

#include "HelperClasses/Translate.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"

#include <algorithm>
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
static constexpr const char* kPauseKey = trLaterIn("key on the HUD", "ESC"); // Esc pauses, and is never rebound
static constexpr const char* kNoKey = "-";
static const ColorRGB kKeyColor(0xEE, 0xF3, 0xE8);
static const ColorRGB kWordColor(0x9A, 0xA8, 0xBD);

struct HintRow {
    Action action; // Action::Count for the pause key
    const char* word;
};
// The words are the picture's own (ui/hud.svg), in the same context.
static constexpr HintRow kHintRows[] = {{Action::Spray, trLaterIn("hud", "spray")},
                                        {Action::Map, trLaterIn("hud", "map")},
                                        {Action::Count, trLaterIn("hud", "pause")},
                                        {Action::Run, trLaterIn("hud", "run")}};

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

// Its first characters, never a part of one.
static std::string firstCharacters(const std::string& text, size_t count)
{
    size_t end = 0;
    for (size_t characters = 0; end < text.size() && characters < count; ++characters)
        for (++end; end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++end) {
        }
    return text.substr(0, end);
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
        std::string key = trc("key on the HUD", kPauseKey);
        if (row.action != Action::Count) {
            const int first = keys[static_cast<int>(row.action)][0];
            key = first != 0 ? capitals(keyLabel(first)) : kNoKey;
        }
        hints.push_back({firstCharacters(key, keyCharsThatFit()), trc("hud", row.word)});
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
    for (const HintRow& row : kHintRows)
        longestWord = std::max(longestWord, textWidth(trc("hud", row.word), wordStyle));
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
