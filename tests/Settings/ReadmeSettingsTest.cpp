// README's list of settings, held against the settings' rows: a setting added to the table, a value added to a
// setting or a key renamed fails here, named, until README says it. README names them in two places: one
// paragraph of its Options section, "`key` (`word`, `word`)" or "`key` and `key` (low to high)", and the list of
// its Accessibility section, "`key = word | word`".
#include "Settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::regex kIdentifier("[a-z_]+");

// The texts between backquotes, in order.
std::vector<std::string> quoted(const std::string& text)
{
    std::vector<std::string> spans;
    for (size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open + 1)) {
        const size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(text.substr(open + 1, close - open - 1));
        open = close;
    }
    return spans;
}

bool isKey(const std::string& word, const std::vector<SettingDoc>& docs)
{
    for (const SettingDoc& doc : docs)
        if (word == doc.key) return true;
    return false;
}

std::string range(const SettingDoc& doc)
{
    return std::to_string(doc.low) + " to " + std::to_string(doc.high);
}

bool isNumber(const std::string& word)
{
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// What the bracket of values after a key's mention fails to say of it: its words in backquotes, its numbers
// outside its range as plain numbers, and its range as "low to high".
std::string valueFaults(const SettingDoc& doc, const std::string& values)
{
    std::set<std::string> expected, given;
    for (const std::string& word : doc.words)
        if (!isNumber(word)) expected.insert(word);
    for (const std::string& span : quoted(values)) given.insert(span);
    std::string fault;
    if (given != expected) fault += " its words in backquotes are not those of the file;";
    for (const std::string& word : doc.words)
        if (isNumber(word) && !std::regex_search(values, std::regex("(^|[^0-9])" + word + "([^0-9]|$)")))
            fault += " " + word + " is missing;";
    if (doc.number && values.find(range(doc)) == std::string::npos) fault += " \"" + range(doc) + "\" is missing;";
    return fault;
}

// Where text names a key, not as a value in another key's bracket (`aspect` is a key, and a value of `scaling`).
size_t mentionOutsideBrackets(const std::string& text, const std::string& mention)
{
    for (size_t at = text.find(mention); at != std::string::npos; at = text.find(mention, at + 1)) {
        const auto opened = std::count(text.begin(), text.begin() + static_cast<long>(at), '(');
        if (opened == std::count(text.begin(), text.begin() + static_cast<long>(at), ')')) return at;
    }
    return std::string::npos;
}

// Each setting of docs that the paragraph does not name with its values, and each key-like word in backquotes
// that is neither a key nor a value of allDocs.
std::vector<std::string> paragraphFaults(const std::string& paragraph, const std::vector<SettingDoc>& docs,
                                         const std::vector<SettingDoc>& allDocs)
{
    std::vector<std::string> faults;
    for (const SettingDoc& doc : docs) {
        const std::string mention = "`" + std::string(doc.key) + "`";
        size_t at = mentionOutsideBrackets(paragraph, mention);
        if (at == std::string::npos) {
            faults.push_back(std::string(doc.key) + ": not named");
            continue;
        }
        // Its values are the first bracket after it, across nothing but other keys joined by "and".
        at += mention.size();
        while (true) {
            const size_t word = paragraph.find_first_not_of(" \n", at);
            if (word == std::string::npos) break;
            at = word;
            if (paragraph.compare(at, 4, "and ") == 0 || paragraph.compare(at, 4, "and\n") == 0) {
                at += 4;
                continue;
            }
            const size_t close = paragraph[at] == '`' ? paragraph.find('`', at + 1) : std::string::npos;
            if (close == std::string::npos || !isKey(paragraph.substr(at + 1, close - at - 1), docs)) break;
            at = close + 1;
        }
        const size_t end = at < paragraph.size() && paragraph[at] == '(' ? paragraph.find(')', at) : std::string::npos;
        if (end == std::string::npos) {
            faults.push_back(std::string(doc.key) + ": no bracket of values follows it");
            continue;
        }
        const std::string fault = valueFaults(doc, paragraph.substr(at, end - at + 1));
        if (!fault.empty()) faults.push_back(std::string(doc.key) + ":" + fault);
    }
    std::set<std::string> known;
    for (const SettingDoc& doc : allDocs) {
        known.insert(doc.key);
        known.insert(doc.words.begin(), doc.words.end());
    }
    for (const std::string& span : quoted(paragraph))
        if (std::regex_match(span, kIdentifier) && known.count(span) == 0)
            faults.push_back(span + ": no setting has this key or value");
    return faults;
}

// Each setting of docs that the list does not give as "`key = value | value`" with the file's values, and each
// such "`name = ...`" whose name is no key of docs.
std::vector<std::string> listFaults(const std::string& list, const std::vector<SettingDoc>& docs)
{
    std::vector<std::string> faults;
    const std::regex assignment("([a-z_]+) = (.*)");
    std::set<std::string> named;
    for (const std::string& span : quoted(list)) {
        std::smatch match;
        if (!std::regex_match(span, match, assignment)) continue;
        named.insert(match[1]);
        if (!isKey(match[1], docs)) faults.push_back(match[1].str() + ": no setting of this list has this key");
        for (const SettingDoc& doc : docs) {
            if (match[1] != doc.key) continue;
            std::set<std::string> given, expected(doc.words.begin(), doc.words.end());
            if (doc.number) expected.insert(range(doc));
            std::istringstream values(match[2]);
            for (std::string value; std::getline(values, value, '|');) {
                const size_t first = value.find_first_not_of(' ');
                given.insert(
                    first == std::string::npos ? "" : value.substr(first, value.find_last_not_of(' ') - first + 1));
            }
            if (given != expected) faults.push_back(match[1].str() + ": its values are not those of the file");
        }
    }
    for (const SettingDoc& doc : docs)
        if (named.count(doc.key) == 0) faults.push_back(std::string(doc.key) + ": not given as `key = values`");
    return faults;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The text of a section of README, from its heading to the next.
std::string section(const std::string& readme, const std::string& heading)
{
    const size_t begin = readme.find("\n## " + heading + "\n");
    if (begin == std::string::npos) return "";
    const size_t end = readme.find("\n## ", begin + 1);
    return readme.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The block of text that starts with start and ends at the next empty line.
std::string block(const std::string& text, const std::string& start)
{
    const size_t begin = text.find(start);
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find("\n\n", begin) - begin);
}

std::vector<SettingDoc> allSettings()
{
    std::vector<SettingDoc> docs;
    for (int i = 0; i < kSettingCount; ++i) docs.push_back(settingDoc(static_cast<Setting>(i)));
    return docs;
}

} // namespace

TEST(ReadmeSettingsTest, ReadmeNamesEverySettingWithTheValuesOfTheFile)
{
    std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string paragraph = block(section(readme.str(), "Options"), "The file is plain `key = value` lines");
    const std::string list = block(section(readme.str(), "Accessibility"), "\n- ");
    ASSERT_FALSE(paragraph.empty()) << "README's Options section has no paragraph that starts \"The file is plain "
                                       "`key = value` lines\"";
    ASSERT_FALSE(list.empty()) << "README's Accessibility section has no list";

    std::vector<SettingDoc> inParagraph, inList;
    for (const SettingDoc& doc : allSettings())
        (doc.section == SettingSection::Accessibility ? inList : inParagraph).push_back(doc);
    EXPECT_EQ(joined(paragraphFaults(paragraph, inParagraph, allSettings())), "") << "README's Options paragraph";
    EXPECT_EQ(joined(listFaults(list, inList)), "") << "README's Accessibility list";
}

// The checks above on small texts, so that a check that can never fail cannot pass for one that held.
TEST(ReadmeSettingsTest, EachKindOfSlipIsFoundAndNamed)
{
    const std::vector<SettingDoc> docs = {
        {.key = "vsync",
         .section = SettingSection::Display,
         .ofTheView = false,
         .words = {"off", "on"},
         .number = false,
         .low = 0,
         .high = 0,
         .text = ""},
        {.key = "max_fps",
         .section = SettingSection::Display,
         .ofTheView = false,
         .words = {"0"},
         .number = true,
         .low = 30,
         .high = 500,
         .text = ""},
        {.key = "field_of_view",
         .section = SettingSection::Display,
         .ofTheView = true,
         .words = {"design"},
         .number = true,
         .low = 60,
         .high = 110,
         .text = ""},
    };
    struct Case {
        bool list; // a list of `key = values` rather than a paragraph
        std::string text;
        std::vector<std::string> named; // the settings the faults name, none for a text that holds
    };
    const Case cases[] = {
        {false, "`vsync` (`off`, `on`), `max_fps` (30 to 500, or 0), `field_of_view` (`design`, 60 to 110)", {}},
        {false, "`field_of_view` (`design`, 60 to 110), `vsync` and\n`max_fps` (`off`, `on`)", {"max_fps"}},
        {false, "`vsync` (`off`, `on`), `field_of_view` (`design`, 60 to 110)", {"max_fps"}},
        {false, "`vsync`, `max_fps` (30 to 500, or 0), `field_of_view` (`design`, 60 to 110)", {"vsync"}},
        {false, "`vsync` (`off`), `max_fps` (30 to 500, or 0), `field_of_view` (`design`, 60 to 110)", {"vsync"}},
        {false,
         "`vsync` (`off`, `on`), `max_fps` (30 to 500), `field_of_view` (`design`, 60 to 100)",
         {"max_fps", "field_of_view"}},
        {false,
         "`vsync` (`off`, `on`, `auto`), `max_fps` (30 to 500, or 0), `field_of_view` (`design`, 60 to 110)",
         {"vsync", "auto"}},
        {false,
         "`vsync` (`off`, `on`), `max_fps` (30 to 500, or 0), `field_of_view` (`design`, 60 to 110), `v_sync`",
         {"v_sync"}},
        {true, "- `vsync = off | on`, `max_fps = 0 | 30 to 500` and `field_of_view = design | 60 to 110`", {}},
        {true, "- `vsync = on`, `max_fps = 0 | 30 to 500` and `field_of_view = design | 60 to 110`", {"vsync"}},
        {true,
         "- `vsnyc = off | on`, `max_fps = 0 | 30 to 500`, `field_of_view = design | 60 to 110`",
         {"vsnyc", "vsync"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults =
            c.list ? listFaults(c.text, docs) : paragraphFaults(c.text, docs, docs);
        std::set<std::string> named;
        for (const std::string& fault : faults) named.insert(fault.substr(0, fault.find(':')));
        EXPECT_EQ(named, std::set<std::string>(c.named.begin(), c.named.end())) << c.text << "\n" << joined(faults);
    }
}
