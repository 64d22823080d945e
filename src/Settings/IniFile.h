// The player's own files (the settings, the progress of a campaign) are plain text: `key = value` lines, with
// lines starting with `#` as comments. A player may edit them by hand, so reading is lenient: a line that cannot be
// used is listed with its number and what is wrong with it, and every other line still counts.
#pragma once

#include <string>
#include <vector>

struct IniEntry {
    int line;          // counted from 1
    std::string key;   // without the blanks around it
    std::string value; // without the blanks around it; may hold blanks inside ("Left Ctrl") and be empty
    bool operator==(const IniEntry&) const = default;
};

struct IniProblem {
    int line;
    std::string what; // a few words, e.g. "no '=' in this line"
};

struct IniText {
    std::vector<IniEntry> entries; // in the order of the file; a key given twice is here twice
    std::vector<IniProblem> problems;
};

// Lines end with "\n" or "\r\n". Blank lines and comments are skipped. A value holds everything after the first
// '=', a '#' included: "#" is a key's name too. A line too long to be meant, or holding control characters, is a
// problem, not an entry.
IniText parseIni(const std::string& text);

// The whole file, or false with failure saying "<path>: <reason>" when it is missing, cannot be read, is not a
// regular file (a FIFO would block the game, a device feed it without end) or is larger than any file of ours
// could be.
bool readTextFile(const std::string& path, std::string& text, std::string& failure);
