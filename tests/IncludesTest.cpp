// The rooms of src/ and the way their includes point: only the platform talks to SDL and the mixer, the world's
// rules reach no picture, sound, screen or menu, the picture never reaches up into the play or the menus, and the
// platform knows nothing of the game. Each rule is held over everything a file reaches through the headers it
// includes and theirs, so that no forbidden header comes in by way of an allowed one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSources = std::filesystem::path(QUORVANE_SOURCE_DIR) / "src";

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Every file under src/ (relative to it) with the headers it includes as written.
std::map<std::string, std::vector<std::string>> includesOfSources()
{
    std::map<std::string, std::vector<std::string>> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSources)) {
        if (!entry.is_regular_file()) continue;
        std::vector<std::string>& headers = found[std::filesystem::relative(entry.path(), kSources).string()];
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("#include", 0) != 0) continue;
            const size_t open = line.find_first_of("<\"");
            const size_t close = line.find_first_of(">\"", open + 1);
            if (open == std::string::npos || close == std::string::npos) continue;
            headers.push_back(line.substr(open + 1, close - open - 1));
        }
    }
    return found;
}

// Every header a file reaches: its own includes, and through each of the project's headers among them, theirs.
std::map<std::string, std::set<std::string>> reachOfSources()
{
    const std::map<std::string, std::vector<std::string>> includes = includesOfSources();
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& [file, own] : includes) {
        std::set<std::string>& reached = reach[file];
        std::vector<std::string> waiting(own.begin(), own.end());
        while (!waiting.empty()) {
            const std::string header = waiting.back();
            waiting.pop_back();
            if (!reached.insert(header).second) continue;
            const auto project = includes.find(header);
            if (project != includes.end())
                waiting.insert(waiting.end(), project->second.begin(), project->second.end());
        }
    }
    return reach;
}

struct IncludeRule {
    std::vector<std::string> rooms;     // the files the rule holds for, by the start of their path under src/
    std::vector<std::string> forbidden; // what they must never reach, by the start of the header's name
    const char* why;
};

const IncludeRule kRules[] = {
    {{"World/", "Objects/", "Character/"},
     {"Render/", "Game/", "Menu/", "UI/", "Editor/", "Cutscene/", "Platform/quickcg.h", "Platform/Sound.h", "SDL"},
     "a level's state and rules are a value stepped without a screen or a mixer"},
    {{"Render/"},
     {"Game/", "Menu/", "UI/", "Editor/"},
     "the picture reads a world; it never drives play or the screens"},
    {{"Game/"}, {"Menu/", "UI/", "Editor/"}, "play opens the pause screen through the hook the menus install"},
    {{"UI/"}, {"Menu/", "Editor/"}, "the screens' loop and its buttons serve every screen and know none of them"},
    {{"Editor/"},
     {"Menu/"},
     "the menus open the editor, which plays through the Game and the pause screen they hand it"},
    {{"Editor/LevelEdit"},
     {"Render/", "Game/", "UI/", "Menu/", "Cutscene/", "Platform/quickcg.h", "Platform/Sound.h", "SDL"},
     "the editing is plain data, stepped and tested without a screen"},
    {{"Settings/", "HelperClasses/"},
     {"World/", "Objects/", "Character/", "Render/", "Game/", "Menu/", "UI/", "Editor/", "Cutscene/"},
     "the plain pieces and the settings stand below everything that uses them"},
    {{"Platform/"},
     {"Settings/", "HelperClasses/", "World/", "Objects/", "Character/", "Render/", "Game/", "Menu/", "UI/", "Editor/",
      "Cutscene/"},
     "the platform knows nothing of the game"},
};

bool inRooms(const std::string& file, const std::vector<std::string>& rooms)
{
    for (const std::string& room : rooms)
        if (startsWith(file, room)) return true;
    return false;
}

TEST(IncludesTest, EveryRoomReachesOnlyWhatItsRuleAllows)
{
    const std::map<std::string, std::set<std::string>> reach = reachOfSources();
    ASSERT_GT(reach.size(), 100u);
    for (const IncludeRule& rule : kRules) {
        int held = 0;
        for (const auto& [file, reached] : reach) {
            if (!inRooms(file, rule.rooms)) continue;
            ++held;
            for (const std::string& header : reached)
                EXPECT_FALSE(inRooms(header, rule.forbidden)) << file << " reaches " << header << ": " << rule.why;
        }
        EXPECT_GT(held, 0) << rule.rooms.front() << " holds no file: the rule no longer watches anything";
    }
}

TEST(IncludesTest, OnlyThePlatformIncludesSdlOrTheMixer)
{
    for (const auto& [file, headers] : includesOfSources())
        for (const std::string& header : headers)
            if (startsWith(header, "SDL")) {
                EXPECT_TRUE(startsWith(file, "Platform/")) << file;
            }
}

// The letters', the drawings' and the speech service's libraries are the platform's, as SDL is: the game draws
// text and pictures through Platform/Text.h and the platform's drawing calls, and speaks through Platform/Speech.h,
// alone.
TEST(IncludesTest, OnlyThePlatformIncludesTheFontAndDrawingLibraries)
{
    const char* const libraries[] = {"SDL_ttf",  "ft2build", "freetype", "hb",    "harfbuzz",   "fontconfig/",
                                     "librsvg/", "cairo",    "glib",     "pango", "libspeechd", "speech-dispatcher/"};
    int byThePlatform = 0;
    for (const auto& [file, headers] : includesOfSources())
        for (const std::string& header : headers)
            for (const char* library : libraries)
                if (startsWith(header, library)) {
                    EXPECT_TRUE(startsWith(file, "Platform/")) << file << " includes " << header;
                    if (startsWith(file, "Platform/")) ++byThePlatform;
                }
    EXPECT_GE(byThePlatform, 3)
        << "the font's, the drawings' or the speech service's headers were renamed: this rule no longer watches them";
}

// The hooks drive QuickCG as a test wants it driven; the game must behave the same whether or not they exist.
TEST(IncludesTest, OnlyThePlatformIncludesQuickcgsTestHooks)
{
    int byThePlatform = 0;
    for (const auto& [file, headers] : includesOfSources())
        for (const std::string& header : headers)
            if (header == "Platform/quickcg_test_hooks.h") {
                EXPECT_TRUE(startsWith(file, "Platform/")) << file;
                if (startsWith(file, "Platform/")) ++byThePlatform;
            }
    EXPECT_GT(byThePlatform, 0) << "the hooks' header was renamed: this rule no longer watches it";
}

} // namespace
