#include "ManualSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

size_t count(const std::string& text, const std::string& part)
{
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

const char* const kParts[] = {"Display", "View", "Sound", "Controls", "Play", "Accessibility"};

std::string partLine(const std::string& part)
{
    return ".\\\" settings: " + part + "\n";
}

} // namespace

// The shipped page, made: every setting has one entry, naming each of its values, and no part's line is left.
TEST(ManualSettingsTest, TheShippedPageListsEverySettingOnceWithItsValues)
{
    std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/packaging/quorvane3d.6.in");
    std::stringstream source;
    source << in.rdbuf();
    const ManualPage page = withSettings(source.str());
    EXPECT_EQ(joined(page.problems), "");
    EXPECT_EQ(count(page.text, "\n.\\\" settings:"), 0u);
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingDoc doc = settingDoc(static_cast<Setting>(i));
        const std::string head = "\n.BR " + std::string(doc.key) + " \" = \" ";
        ASSERT_EQ(count(page.text, head), 1u) << doc.key;
        const size_t at = page.text.find(head);
        const std::string line = page.text.substr(at + 1, page.text.find('\n', at + 1) - at - 1) + " ";
        for (const std::string& word : doc.words) EXPECT_NE(line.find(" " + word + " "), std::string::npos) << line;
        if (doc.number) {
            const std::string range = " " + std::to_string(doc.low) + " \" to \" " + std::to_string(doc.high) + " ";
            EXPECT_NE(line.find(range), std::string::npos) << line;
        }
    }
}

// A page whose parts' lines leave settings out, list a part twice or name one that has none is refused, and the
// problems name what is wrong.
TEST(ManualSettingsTest, APageThatMissesOrRepeatsAPartIsRefused)
{
    std::string every;
    for (const char* part : kParts) every += partLine(part);
    struct Case {
        std::string page;
        std::vector<std::string> named; // in the problems; none for a page that is used
    };
    const Case cases[] = {
        {every, {}},
        {".SH SOUND\n" + partLine("Display") + partLine("View") + partLine("Controls") + partLine("Play") +
             partLine("Accessibility"),
         {"music_volume", "effects_volume"}},
        {every + partLine("Sound"), {"line 7", "Sound", "line 3"}},
        {every + partLine("Sounds"), {"line 7", "\"Sounds\""}},
    };
    for (const Case& c : cases) {
        const ManualPage page = withSettings(c.page);
        EXPECT_EQ(page.problems.empty(), c.named.empty()) << c.page << joined(page.problems);
        for (const std::string& name : c.named)
            EXPECT_NE(joined(page.problems).find(name), std::string::npos) << name << "\n" << joined(page.problems);
    }
    EXPECT_EQ(count(withSettings(every).text, ".TP\n"), static_cast<size_t>(kSettingCount));
}

// An entry: the key and its values in bold, split by roman bars and "to"; then its sentences, one a line, ended by
// a full stop, with `marked` words in bold and nothing roff would read as a request or an escape.
TEST(ManualSettingsTest, AnEntryIsItsKeyAndValuesThenItsSentences)
{
    struct Case {
        SettingDoc doc;
        std::string entry;
    };
    const Case cases[] = {
        {{.key = "vsync",
          .section = SettingSection::Display,
          .ofTheView = false,
          .words = {"off", "on"},
          .number = false,
          .low = 0,
          .high = 0,
          .text = "Wait for the screen's refresh: off, on"},
         ".TP\n.BR vsync \" = \" off \" | \" on\nWait for the screen's refresh: off, on.\n"},
        {{.key = "max_fps",
          .section = SettingSection::Display,
          .ofTheView = false,
          .words = {"0"},
          .number = true,
          .low = 30,
          .high = 500,
          .text = "Pictures a second; `0` for all. Ticks stay 60 a second."},
         ".TP\n.BR max_fps \" = \" 0 \" | \" 30 \" to \" 500\nPictures a second; \\fB0\\fR for all.\nTicks stay 60 a "
         "second.\n"},
        {{.key = "window_scale",
          .section = SettingSection::Display,
          .ofTheView = false,
          .words = {},
          .number = true,
          .low = 1,
          .high = 6,
          .text = "`--window` reads C:\\ as it is. .Hidden lines and 'quoted ones show."},
         ".TP\n.BR window_scale \" = \" 1 \" to \" 6\n\\fB\\-\\-window\\fR reads C:\\e as it is.\n\\&.Hidden lines "
         "and 'quoted ones show.\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(manualEntry(c.doc), c.entry);
}
