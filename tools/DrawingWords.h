// The words of the drawings, for the translators and back: a <text> of a drawing whose words are the player's to
// read is marked with the width it may take,
//
//   <text x="100" y="51" data-room="168">START</text>
//
// and may give a context for the translators (data-context="key"). Lines of one sentence are one message, laid over
// those lines again in any language: each line is marked with the same data-paragraph="<name>". Unmarked text (code
// on a screen, names) stays as it is drawn.
//
// The build writes the marked words into the template (drawingwords template), and for each language writes a copy
// of each drawing with its words laid in (drawingwords lay): a line too wide for its room is drawn smaller, a
// paragraph's words are wrapped over its lines and drawn smaller when they need more lines than it has.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct DrawingText {
    std::string context; // "" for none
    std::string words;   // the English, blanks collapsed; a paragraph's lines joined by blanks
    int line = 0;        // of the drawing's file, where the first of its elements begins
    int lines = 1;       // elements it is laid over
    double room = 0.0;   // the width of its first line, in the drawing's units
    double width = 0.0;  // what the English takes there (its widest line)
};

// The marked words of a drawing, in the order they stand in it; false with the problem for a drawing that cannot
// be read or is marked wrongly (a room that is no width, or one the English itself does not fit).
bool readDrawingWords(const std::string& path, std::vector<DrawingText>& texts, std::string& problem);
// A drawing's marked words and how the template names the drawing ("art/ui/button.svg").
struct DrawingWords {
    std::string shownPath;
    std::vector<DrawingText> texts;
};
// The template's entries for the words of these drawings: one each, the same words in several places (with the same
// context) one entry naming them all, with the narrowest room.
std::string templateEntries(const std::vector<DrawingWords>& drawings);

// What the words laid in a language came to.
struct LaidText {
    std::string english;
    std::string words;  // as laid, the translation or (untranslated) the English
    double scale = 1.0; // of the drawing's own size, to fit
    std::vector<std::string> lines;
};
using Translation = std::function<const char*(const char* context, const char* english)>; // null: untranslated
// Below this the words would be too small to read at the design's size; a translation that needs less is refused.
inline constexpr double kSmallestWordScale = 0.6;

// The drawing at in, written to out with each marked text in the language of translate. False, with the problem
// (the texts that do not fit even at the smallest scale), when it cannot be read or written or the words do not fit.
bool layDrawingWords(const std::string& in, const std::string& out, const Translation& translate,
                     std::vector<LaidText>& laid, std::string& problem);
