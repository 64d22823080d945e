// A name as one word of a line of text, as the game's own files keep names (a level file's, a path): every byte
// that would end the word or the line (white space, a control character), and the escape itself, is written as %
// and two hexadecimal digits, so that any name a file can have round-trips and an empty one is "%".
#pragma once

#include <string>

std::string escapedWord(const std::string& text);
bool unescapedWord(const std::string& word, std::string& text); // false, text untouched, for no escaped word
