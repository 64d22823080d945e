// The game's words in the player's language. Every text the player reads, or hears and reads as a caption, is
// written in English where the code needs it and marked there by one of these: the build finds the marks to make
// the translators' template (cmake/Translations.cmake), and at run time they give the text in the language chosen
// (HelperClasses/Languages.h), or the English itself where the language has no translation. Lines on standard
// output are not marked: scripts and tests read them, in English.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class MessageCatalogue;

const char* tr(const char* text);
// Where one English text says two things ("Back": walk backwards, or go back a screen), each says which.
const char* trc(const char* context, const char* text);
// A text with a number in it, in the form its language gives that number ("1 degree", "5 degrees").
const char* trn(const char* one, const char* many, unsigned long n);
const char* trcn(const char* context, const char* one, const char* many, unsigned long n);
// Marks a text that a table holds, to be translated where it is shown: by tr, or by trc with the same context.
constexpr const char* trLater(const char* text)
{
    return text;
}
constexpr const char* trLaterIn([[maybe_unused]] const char* context, const char* text)
{
    return text;
}
// A text with a number in it that a table holds, to be put in its number's form by trn where it is shown.
struct PluralText {
    const char* one = nullptr; // null for none
    const char* many = nullptr;
};
constexpr PluralText trnLater(const char* one, const char* many)
{
    return {one, many};
}
// What a caption says of one thing happening, and of several of a kind doing it at once ("%d wasps fire").
struct EventCaption {
    const char* one;
    PluralText many;
};

// A text made where it is not yet known whether it will be shown to the player, in his language, or printed on
// standard output, in English: the level checker's findings are both. Its format is marked where it is made
// (trLater, or trnLater where a count chooses the form), and every value is filled in as text, by %s or, where a
// language turns them round, by %1$s, %2$s, %3$s; three at most.
struct LaterText {
    LaterText() = default;
    explicit LaterText(const char* format, std::vector<std::string> values = {});
    LaterText(PluralText forms, unsigned long count, std::vector<std::string> values);

    bool empty() const { return mOne == nullptr; }
    std::string english() const;
    std::string shown() const; // in the language in use

private:
    const char* mOne = nullptr;
    const char* mMany = nullptr; // null for a text with one form
    unsigned long mCount = 0;
    std::vector<std::string> mValues;
};

// A translated format (a printf format: "%s fires", or "%2$s, %1$s" where a language turns them round) filled in.
template <typename... Values>
std::string formatText(const char* format, Values... values)
{
    const int size = std::snprintf(nullptr, 0, format, values...);
    if (size <= 0) return "";
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.pop_back();
    return text;
}

// The catalogue the marks look up from now on, on every thread; null for English. It must outlive the game: the
// texts given out point into it.
void useCatalogue(const MessageCatalogue* catalogue);

// For the tests: every mark gives its English between "[[" and "]]" (a pseudo-language), so that a text drawn
// without them was never marked.
void testPseudoTranslation(bool on);
