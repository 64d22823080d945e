/*
 * Fills a scratch data folder with valid pictures and sounds, has a Game load them, and checks
 * both the tables it ends up with and the lines it prints. The fixture supplies the folder and the
 * Game; a test writes the files, removes or replaces some where it wants a failure, and only then
 * loads. Output and tables are checked together, because a picture or sound that fails still
 * leaves a blank or silent entry in its slot. The last test goes on to load a level into two games
 * and compares their worlds.
 */
#include "Game/Game.h"
#include "Platform/Sound.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// A complete, valid data folder in the scratch directory: every table entry present at its size.
static void writeAllAssets()
{
    // A null entry is a slot without a picture file, so there is no path to write and the slot
    // stays blank after loading.
    for (const char* file : kTextureFiles)
        if (file != nullptr) writePng(file, kTextureSize, kTextureSize, [](int, int) { return 0xFF336699u; });
    // Each kind of picture gets a colour of its own, so a pixel found in a table shows which kind
    // of file filled it. The alpha of 0x80 here also shows that partial transparency survives
    // loading.
    for (const char* file : kGunTextureFiles)
        writePng(file, kGunWidth, kGunHeight, [](int, int) { return 0x80FFFFFFu; });
    for (const char* file : {kHudFile, kHudWithoutKeysFile})
        writePng(file, kHudWidth, kHudHeight, [](int, int) { return 0xFF101010u; });
    for (const char* file : kSoundFiles) writeSilentWav(file, 50);
    for (const char* file : kSongFiles) writeSilentWav(file, 50);
}

class AssetTablesTest : public ::testing::Test {
protected:
    // Runs both loaders under one capture and returns what they printed. Sounds go first, which is
    // why the texture summary is expected after the music summary.
    std::string loadAll()
    {
        CaptureStdout();
        mGame->LoadSounds();
        mGame->LoadTextures();
        return GetCapturedStdout();
    }

    // Declared before the game, so the folder exists before the Game is built and outlives it on
    // teardown.
    ScratchDir mDir;
    std::unique_ptr<Game> mGame = std::make_unique<Game>(800, 600);
};

TEST_F(AssetTablesTest, ACompleteDataFolderLoadsEveryTable)
{
    writeAllAssets();
    const std::string output = loadAll();
    const size_t sounds = output.find("Sound Chunks Loaded\n");
    const size_t music = output.find("Music Loaded\n");
    const size_t textures = output.find("Textures Loaded\n");
    // These must stop the test: npos is the largest size_t, so a summary that was not found could
    // still pass the order checks below.
    ASSERT_NE(sounds, std::string::npos) << output;
    ASSERT_NE(music, std::string::npos) << output;
    ASSERT_NE(textures, std::string::npos) << output;
    EXPECT_LT(sounds, music);
    EXPECT_LT(music, textures);

    EXPECT_EQ(mGame->sounds().size(), static_cast<size_t>(kSoundSlots));
    EXPECT_EQ(mGame->songs().size(), static_cast<size_t>(kSongSlots));
    for (Mix_Chunk* sound : mGame->sounds()) EXPECT_NE(sound, nullptr);
    for (Mix_Music* song : mGame->songs()) EXPECT_NE(song, nullptr);
    EXPECT_EQ(mGame->renderer().textures()[DorvWall][0], 0xFF336699u);
    EXPECT_EQ(mGame->renderer().textures()[UI],
              std::vector<Uint32>(kTextureSize * kTextureSize, 0)); // the bar has its own table
    EXPECT_EQ(mGame->renderer().textures()[kTextureSlots - 1], std::vector<Uint32>(kTextureSize * kTextureSize, 0));
    EXPECT_EQ(mGame->renderer().guns()[RaidAnim3][0], 0x80FFFFFFu);
    EXPECT_EQ(mGame->renderer().hudBar()[0], 0xFF101010u);
}

TEST_F(AssetTablesTest, OneMissingFileOfEachKindIsReportedByItsSummaryAlone)
{
    writeAllAssets();
    // One sound and one gun frame go while the songs stay whole, so the music summary must still
    // report success. The gun frame counts towards the texture summary.
    std::remove("sound/Worm2.wav");
    std::remove("Textures/UI/raidboom2.png");
    const std::string output = loadAll();
    EXPECT_NE(output.find("Sound Chunks NOT Loaded\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Music Loaded\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Textures Not Loaded\n"), std::string::npos) << output;
    EXPECT_NE(mGame->sounds()[Worm2], nullptr) << "a silent handle of its own";
    EXPECT_EQ(soundSeconds(mGame->sounds()[Worm2]), 0.0);
    EXPECT_GT(soundSeconds(mGame->sounds()[Worm]), 0.0);
    // The missing frame stays fully transparent, so nothing of it is ever drawn.
    EXPECT_EQ(mGame->renderer().guns()[RaidAnim2], std::vector<Uint32>(kGunWidth * kGunHeight, 0));
}

// Every line of the loaders' output stands on its own: the mixer's error, when the songs left one, gets a line
// before the summary, and the summary line is nothing but itself.
TEST_F(AssetTablesTest, TheMusicSummaryStandsOnALineOfItsOwn)
{
    struct SummaryCase {
        const char* what;
        const char* missing;
        const char* summary;
        // Text expected in the line just before the summary, or null when no error line is looked
        // for.
        const char* errorNames;
    };
    const SummaryCase cases[] = {
        {"everything", nullptr, "Music Loaded", nullptr},
        {"a sound missing", "sound/Worm2.wav", "Music Loaded", nullptr},
        {"a song missing", "Music/Credits.wav", "Music NOT Loaded", "Music/Credits.wav: Couldn't open"},
    };
    for (const SummaryCase& c : cases) {
        // Writing the whole folder again restores the file the previous case removed.
        writeAllAssets();
        if (c.missing != nullptr) std::remove(c.missing);
        // A fresh Game keeps the tables of one case from carrying over into the next.
        mGame = std::make_unique<Game>(800, 600);
        std::vector<std::string> lines;
        std::istringstream output(loadAll());
        for (std::string line; std::getline(output, line);) lines.push_back(line);
        // The space after "Music" matters: an error line starting "Music/Credits.wav" has a slash
        // there and is not taken for the summary.
        const auto summary =
            std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("Music ") == 0; });
        ASSERT_NE(summary, lines.end()) << c.what;
        EXPECT_EQ(*summary, c.summary) << c.what;
        if (c.errorNames != nullptr) {
            // With the summary on the first line there would be no line before it, and summary - 1
            // would be invalid.
            ASSERT_NE(summary, lines.begin()) << c.what;
            EXPECT_NE((summary - 1)->find(c.errorNames), std::string::npos) << c.what << ": " << *(summary - 1);
        }
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.summary), 1) << c.what;
    }
}

TEST_F(AssetTablesTest, PicturesOfTheWrongSizeAreRefusedByName)
{
    writeAllAssets();
    writePng(kTextureFiles[Ground], 32, 32, [](int, int) { return 0xFFFFFFFFu; });
    writePng(kHudFile, 640, 150, [](int, int) { return 0xFFFFFFFFu; });
    const std::string output = loadAll();
    EXPECT_NE(output.find("Textures/Floors/ground.png: 32x32 pixels, expected 64x64\n"), std::string::npos) << output;
    EXPECT_NE(output.find(std::string(kHudFile) + ": 640x150 pixels"), std::string::npos) << output;
    EXPECT_NE(output.find("Textures Not Loaded\n"), std::string::npos);
    // A refused picture leaves its slot at full size and fully transparent, with none of the 32x32
    // pixels copied in.
    EXPECT_EQ(mGame->renderer().textures()[Ground], std::vector<Uint32>(kTextureSize * kTextureSize, 0));
    EXPECT_EQ(mGame->renderer().hudBar().size(), static_cast<size_t>(kHudWidth * kHudPreparedHeight));
}

// Each sound that could not be loaded has a silent handle of its own, so that a world tells its sounds apart by
// slot with sound or without: a demo recorded with sound once differed at its first check played back without.
TEST_F(AssetTablesTest, AnEmptyFolderLeavesBlankSlotsAndSilentHandles)
{
    const std::string output = loadAll();
    EXPECT_NE(output.find("Sound Chunks NOT Loaded\n"), std::string::npos);
    EXPECT_NE(output.find("Music NOT Loaded\n"), std::string::npos);
    EXPECT_NE(output.find("Textures Not Loaded\n"), std::string::npos);
    for (const std::vector<Uint32>& slot : mGame->renderer().textures()) EXPECT_EQ(slot.size(), 4096u);
    // A copy, so that sorting it below leaves the game's own table in slot order.
    std::vector<Mix_Chunk*> sounds = mGame->sounds();
    ASSERT_EQ(sounds.size(), static_cast<size_t>(kSoundSlots));
    for (Mix_Chunk* sound : sounds) {
        EXPECT_NE(sound, nullptr);
        EXPECT_EQ(soundSeconds(sound), 0.0);
    }
    // Sorting brings equal pointers together, so adjacent_find sees a handle shared by any two
    // slots.
    std::sort(sounds.begin(), sounds.end());
    EXPECT_EQ(std::adjacent_find(sounds.begin(), sounds.end()), sounds.end()) << "each slot its own handle";
}

// A level loaded with its sounds and one loaded without are one world: the same hash, the same text.
TEST_F(AssetTablesTest, AWorldIsTheSameWithItsSoundsOrWithout)
{
    writeAllAssets();
    const auto silent = std::make_unique<Game>(800, 600);
    CaptureStdout();
    mGame->LoadSounds();
    {
        // While this second, empty folder exists the relative sound paths find nothing, so this
        // game gets silent handles only.
        const ScratchDir empty;
        silent->LoadSounds();
    }
    GetCapturedStdout();
    const std::string level = QUORVANE_GAME_DIR "/Maps/QV1.txt";
    std::string texts[2];
    std::uint64_t hashes[2] = {};
    int i = 0;
    for (Game* game : {mGame.get(), silent.get()}) {
        World& world = game->world();
        // Both worlds start from the same seed, so random draws made while loading cannot make
        // them differ.
        world.mRandom.Seed(7);
        CaptureStdout();
        world.LoadMap(level);
        world.LoadEnemies(level);
        GetCapturedStdout();
        std::ostringstream text;
        world.Write(text);
        texts[i] = text.str();
        hashes[i++] = world.stateHash();
    }
    // Confirms that one game really has sound and the other has none; otherwise the equal hashes
    // and texts would prove nothing.
    EXPECT_GT(soundSeconds(mGame->sounds()[Worm]), 0.0);
    EXPECT_EQ(soundSeconds(silent->sounds()[Worm]), 0.0);
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(texts[0], texts[1]);
}
