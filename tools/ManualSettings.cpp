#include "ManualSettings.h"

#include <sstream>

static const std::string kPartLine = ".\\\" settings: ";
static constexpr const char* kViewPart = "View";

static std::string partOf(const SettingDoc& doc)
{
    return doc.ofTheView ? kViewPart : sectionName(doc.section);
}

// Text as roff reads it: a backslash printed as itself, `word` in bold with its hyphens as the minus signs of an
// option, and a line that would start with a control character made plain.
static std::string roffText(const std::string& text)
{
    std::string out;
    bool bold = false;
    for (const char c : text) {
        if (c == '`') {
            out += bold ? "\\fR" : "\\fB";
            bold = !bold;
        } else if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && bold) {
            out += "\\-";
        } else {
            if ((c == '.' || c == '\'') && (out.empty() || out.back() == '\n')) out += "\\&";
            out += c;
        }
    }
    if (bold) out += "\\fR";
    return out;
}

// The row's sentences, each on a line of its own as roff wants them (it then spaces sentences as it should), the
// last ended with a full stop: the settings file's comments are phrases.
static std::string sentences(std::string text)
{
    if (!text.empty() && text.back() != '.') text += '.';
    for (size_t at = text.find(". "); at != std::string::npos; at = text.find(". ", at + 1)) text[at + 1] = '\n';
    return text;
}

std::string manualEntry(const SettingDoc& doc)
{
    std::vector<std::string> values = doc.words;
    if (doc.number) values.push_back(std::to_string(doc.low) + " \" to \" " + std::to_string(doc.high));
    std::string head = ".BR " + std::string(doc.key) + " \" = \"";
    for (size_t i = 0; i < values.size(); ++i) head += (i == 0 ? " " : " \" | \" ") + values[i];
    return ".TP\n" + head + "\n" + roffText(sentences(doc.text)) + "\n";
}

ManualPage withSettings(const std::string& page)
{
    std::vector<SettingDoc> docs;
    for (int i = 0; i < kSettingCount; ++i) docs.push_back(settingDoc(static_cast<Setting>(i)));
    std::vector<int> listedOn(docs.size(), 0); // the line that lists each setting, 0 for none yet

    ManualPage out;
    std::istringstream lines(page);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.rfind(kPartLine, 0) != 0) {
            out.text += line + "\n";
            continue;
        }
        const std::string part = line.substr(kPartLine.size());
        bool any = false;
        for (size_t i = 0; i < docs.size(); ++i) {
            if (partOf(docs[i]) != part) continue;
            if (listedOn[i] != 0) {
                out.problems.push_back("line " + std::to_string(number) + ": the settings of " + part +
                                       " are listed on line " + std::to_string(listedOn[i]) + " already");
                any = true;
                break;
            }
            listedOn[i] = number;
            out.text += manualEntry(docs[i]);
            any = true;
        }
        if (!any)
            out.problems.push_back("line " + std::to_string(number) + ": no setting is of the part \"" + part + "\"");
    }
    for (size_t i = 0; i < docs.size(); ++i)
        if (listedOn[i] == 0)
            out.problems.push_back(std::string("no line lists ") + docs[i].key + ", of the part " + partOf(docs[i]));
    return out;
}
