// The sharp pictures kept on the disk: read back instead of drawn, named so that a changed drawing or size is drawn
// again, a broken file drawn over after one line, the folder kept within its bound.
#include "HelperClasses/SharpPictures.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A drawing that borrows a part from another file, and shows a red square as its variant "other".
const std::string kDrawing = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">
<style>.variant { display: none; }</style>
<defs><filter id="glow"><feGaussianBlur stdDeviation="1"/></filter></defs>
<rect width="40" height="30" fill="#203040"/>
<use href="parts/p.svg#dot"/>
<rect class="variant other" x="20" y="5" width="10" height="10" fill="#ff0000"/>
<circle cx="10" cy="20" r="5" fill="#80ff80" filter="url(#glow)"/>
</svg>
)svg";
const std::string kPart = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
<circle id="dot" cx="30" cy="22" r="4" fill="#ffff00"/>
</svg>
)svg";

// In a folder of its own, the drawing in it and the cache under it; the cache folder as it was afterwards.
class SharpCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* const cache = std::getenv("XDG_CACHE_HOME");
        mCacheBefore = cache != nullptr ? cache : "";
        setenv("XDG_CACHE_HOME", (mDir.path() + "/cache").c_str(), 1);
        writeTextFile("art/drawing.svg", kDrawing);
        writeTextFile("art/parts/p.svg", kPart);
    }
    void TearDown() override { setenv("XDG_CACHE_HOME", mCacheBefore.c_str(), 1); }

    DrawingOrder order(std::vector<std::string> classes = {}, int width = 160, int height = 120) const
    {
        return {mDir.path() + "/art/drawing.svg", std::move(classes), width, height, false, 40, 30};
    }

    std::string cacheFolder() const { return mDir.path() + "/cache/quorvane3d"; }

    ScratchDir mDir;
    std::string mCacheBefore;
};

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Drawn the first time and kept; a cache file is what is shown after, whatever drawing would give now: the file
// of one order copied over another's is read as the other's picture.
TEST_F(SharpCacheTest, APictureDrawnIsKeptAndReadBackInsteadOfDrawn)
{
    const std::vector<Uint32> plain = drawnPicture(order());
    EXPECT_EQ(plain, renderDrawing(order()));
    const std::string file = sharpCacheFile(order());
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_EQ(std::filesystem::path(file).parent_path(), cacheFolder());
    EXPECT_EQ(fileText(file).rfind("quorvane3d picture 1 160 120\n", 0), 0u);

    const DrawingOrder other = order({"other"});
    ASSERT_NE(renderDrawing(other), plain) << "the variant shows a red square";
    std::filesystem::create_directories(std::filesystem::path(sharpCacheFile(other)).parent_path());
    std::filesystem::copy_file(file, sharpCacheFile(other));
    testing::internal::CaptureStdout();
    EXPECT_EQ(drawnPicture(other), plain);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The name follows everything the picture is made of, and nothing else.
TEST_F(SharpCacheTest, AChangedDrawingPartOrSizeIsAnotherFile)
{
    const std::string name = sharpCacheFile(order());
    EXPECT_EQ(sharpCacheFile(order()), name) << "the same order, the same file";
    DrawingOrder keyed = order(), smallEffects = order();
    keyed.keyed = true;
    smallEffects.effectsWidth = 20;
    const struct {
        const char* change;
        std::string file;
    } changes[] = {{"another size", sharpCacheFile(order({}, 161, 120))},
                   {"a variant shown", sharpCacheFile(order({"other"}))},
                   {"keyed", sharpCacheFile(keyed)},
                   {"effects at another size", sharpCacheFile(smallEffects)}};
    for (const auto& change : changes) EXPECT_NE(change.file, name) << change.change;

    writeTextFile("art/parts/p.svg", kPart + " ");
    const std::string partChanged = sharpCacheFile(order());
    EXPECT_NE(partChanged, name) << "a borrowed part changed";
    writeTextFile("art/drawing.svg", kDrawing + " ");
    EXPECT_NE(sharpCacheFile(order()), name) << "the drawing changed";
    EXPECT_NE(sharpCacheFile(order()), partChanged);
}

// Whatever is in the cache file that is not the picture, it gets one line, the picture is drawn as it is and
// written whole over it, and read from there silently afterwards.
TEST_F(SharpCacheTest, ABrokenCacheFileIsOneLineAndDrawnAgain)
{
    const std::vector<Uint32> drawn = renderDrawing(order());
    const std::string file = sharpCacheFile(order());
    drawnPicture(order());
    const std::string good = fileText(file);
    const std::string header = "quorvane3d picture 1 160 120\n";
    const struct {
        const char* what;
        std::string contents;
    } broken[] = {{"empty", ""},
                  {"cut short", good.substr(0, good.size() / 2)},
                  {"no picture after its first line", header},
                  {"another size's first line", "quorvane3d picture 1 80 60\n" + good.substr(header.size())},
                  {"garbage after its first line", header + std::string(500, 'x')},
                  {"another format", "quorvane3d picture 0 160 120\n" + good.substr(header.size())}};
    for (const auto& c : broken) {
        writeTextFile(file, c.contents);
        testing::internal::CaptureStdout();
        EXPECT_EQ(drawnPicture(order()), drawn) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  file + ": not a picture of the game's: the picture is drawn again\n")
            << c.what;
        EXPECT_EQ(fileText(file), good) << c.what << ": written again, whole";
    }
}

// Past its bound the folder lets go of the pictures used longest ago, and of nothing else in it.
TEST_F(SharpCacheTest, TheCacheLetsGoOfThePicturesUsedLongestAgo)
{
    drawnPicture(order());
    const std::string used = sharpCacheFile(order());
    const std::string old = cacheFolder() + "/0000000000000000.picture";
    const std::string notOurs = cacheFolder() + "/notes.txt";
    {
        std::ofstream(old, std::ios::binary);
        std::filesystem::resize_file(old, 70u << 20); // sparse: the bound counts its size, the disk holds nothing
        std::ofstream(notOurs) << "kept";
    }
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(old, longAgo);
    std::filesystem::last_write_time(notOurs, longAgo);
    std::filesystem::last_write_time(used, longAgo - std::chrono::hours(1));
    drawnPicture(order()); // read back: used now, so it outlives the other, written after it
    drawnPicture(order({"other"}));
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(used));
    EXPECT_TRUE(std::filesystem::exists(sharpCacheFile(order({"other"}))));
    EXPECT_TRUE(std::filesystem::exists(notOurs));
}

// A cache that cannot be written costs the time of drawing again: the picture is drawn, after one line, once.
TEST_F(SharpCacheTest, ACacheFolderThatCannotBeWrittenIsOneLine)
{
    writeTextFile("cache", "a file where the folder would be");
    testing::internal::CaptureStdout();
    EXPECT_EQ(drawnPicture(order()), renderDrawing(order()));
    EXPECT_EQ(drawnPicture(order({"other"})), renderDrawing(order({"other"})));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string line = ": pictures are drawn again at each start\n";
    ASSERT_GT(out.size(), line.size());
    EXPECT_EQ(out.substr(out.size() - line.size()), line) << out;
    EXPECT_EQ(out.rfind(mDir.path() + "/cache", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}
