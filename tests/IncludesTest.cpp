// The rooms of src/ and the way their includes point: only the platform talks to SDL and the mixer and knows its own
// test hooks, and the rules and what stands in a level never reach up into the menus or the screens' widgets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Include {
    std::string file; // relative to src/
    std::string header;
};

std::vector<Include> includesOfSources()
{
    const std::filesystem::path src = std::filesystem::path(QUORVANE_SOURCE_DIR) / "src";
    std::vector<Include> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("#include", 0) != 0) continue;
            const size_t open = line.find_first_of("<\"");
            const size_t close = line.find_first_of(">\"", open + 1);
            if (open == std::string::npos || close == std::string::npos) continue;
            found.push_back(
                {std::filesystem::relative(entry.path(), src).string(), line.substr(open + 1, close - open - 1)});
        }
    }
    return found;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

TEST(IncludesTest, OnlyThePlatformIncludesSdlOrTheMixer)
{
    const std::vector<Include> includes = includesOfSources();
    ASSERT_GT(includes.size(), 100u);
    for (const Include& include : includes)
        if (startsWith(include.header, "SDL")) {
            EXPECT_TRUE(startsWith(include.file, "Platform/")) << include.file;
        }
}

// The hooks drive QuickCG as a test wants it driven; the game must behave the same whether or not they exist.
TEST(IncludesTest, OnlyThePlatformIncludesQuickcgsTestHooks)
{
    int byThePlatform = 0;
    for (const Include& include : includesOfSources())
        if (include.header == "Platform/quickcg_test_hooks.h") {
            EXPECT_TRUE(startsWith(include.file, "Platform/")) << include.file;
            if (startsWith(include.file, "Platform/")) ++byThePlatform;
        }
    EXPECT_GT(byThePlatform, 0) << "the hooks' header was renamed: this rule no longer watches it";
}

TEST(IncludesTest, TheRulesAndTheWorldNeverIncludeTheMenusOrTheScreensWidgets)
{
    for (const Include& include : includesOfSources()) {
        const bool rulesOrWorld = startsWith(include.file, "Game/") || startsWith(include.file, "Character/") ||
                                  startsWith(include.file, "Objects/");
        if (rulesOrWorld) {
            EXPECT_FALSE(startsWith(include.header, "Menu/") || startsWith(include.header, "UI/"))
                << include.file << " includes " << include.header;
        }
    }
}

} // namespace
