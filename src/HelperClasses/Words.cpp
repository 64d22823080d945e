/*
 * Turns any byte string into a single word without white space and back, both directions sharing
 * one digit table so that each reads what the other writes.
 */
#include "HelperClasses/Words.h"

static const char* const kHexDigits = "0123456789ABCDEF";

std::string escapedWord(const std::string& text)
{
    if (text.empty()) return "%";
    std::string word;
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 letters, pass as they are instead of
        // comparing as negative.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte != '%' && byte != 0x7F) {
            word += c;
            continue;
        }
        word += '%';
        word += kHexDigits[byte >> 4];
        word += kHexDigits[byte & 0xF];
    }
    return word;
}

static int hexValue(char digit)
{
    // Capitals only: %2F is read, %2f refused.
    const std::string digits = kHexDigits;
    const size_t at = digits.find(digit);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool unescapedWord(const std::string& word, std::string& text)
{
    if (word == "%") {
        text.clear();
        return true;
    }
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(word[i]);
        if (byte <= ' ' || byte == 0x7F) return false;
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        // A % too near the end gives -1, so a cut-off escape is refused without reading past the
        // word; %20 gives 2 and 0, then 32, a space.
        const int high = i + 1 < word.size() ? hexValue(word[i + 1]) : -1;
        const int low = i + 2 < word.size() ? hexValue(word[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    text = std::move(out);
    return true;
}
