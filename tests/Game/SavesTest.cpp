// Saves: a save's text read back equal, broken saves refused in one line with nothing half loaded, the rewind giving
// back exactly the world of so many ticks before, the smart autosave's calm moments, and a save taken in a recorded
// demo, loaded and fed the demo's remaining ticks, ending as the demo does with every check alike.
#include "Character/Boss.h"
#include "Game/Game.h"
#include "Game/Rewind.h"
#include "Game/SaveSlots.h"
#include "Platform/Files.h"
#include "Platform/quickcg_test_hooks.h"
#include "Support/RenderSupport.h"
#include "Support/SaveSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kGameDir = QUORVANE_GAME_DIR;

// A game playing the shipped first level's demo, and a hook that runs at a tick of it (shots are in flight at tick
// 700), as a player would press a key there.
class SavesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In the game's folder, for the pictures its saves show.
        mFolderBefore = std::filesystem::current_path();
        std::filesystem::current_path(kGameDir);
        testUseVirtualClock(100000);
        mGame = std::make_unique<Game>(800, 600);
        testing::internal::CaptureStdout();
        mGame->RunGame();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(readDemoFile(kGameDir + "/demos/QV1.demo", mDemo), "");
    }
    void TearDown() override
    {
        testOnRedraw({});
        testUseRealClock();
        std::filesystem::current_path(mFolderBefore);
    }
    // Plays the demo (timed, a tick a picture) and runs what at the tick; its standard output.
    std::string playTo(int tick, const std::function<void()>& what)
    {
        bool done = false;
        testOnRedraw([&] {
            if (!done && mGame->world().mTick == tick) {
                done = true;
                what();
            }
        });
        mGame->setDemoPlayback(&mDemo.levels.at(0), true);
        testing::internal::CaptureStdout();
        mGame->Play(kGameDir + "/Maps/QV1.txt", DorvSong);
        testOnRedraw({});
        mGame->setDemoPlayback(nullptr, false);
        EXPECT_TRUE(done) << "tick " << tick << " was never shown";
        return testing::internal::GetCapturedStdout();
    }
    SaveGame saveAt(int tick)
    {
        SaveGame saved;
        playTo(tick, [&] { saved = mGame->Snapshot(); });
        return saved;
    }

    std::filesystem::path mFolderBefore;
    std::unique_ptr<Game> mGame;
    Demo mDemo;
};

} // namespace

TEST_F(SavesTest, ASaveReadBackHoldsWhatWasSaved)
{
    const SaveGame saved = saveAt(700);
    ASSERT_GT(saved.world.mNumProjectiles, 0);
    ASSERT_EQ(saved.pictureWidth, kSavePictureWidth);
    ASSERT_EQ(saved.pictureHeight, kSavePictureHeight);
    std::string failure;
    const std::string text = saveText(saved, failure);
    ASSERT_FALSE(text.empty()) << failure;
    SaveGame read;
    ASSERT_EQ(readSaveText(text, mGame->sounds(), read), "");
    EXPECT_TRUE(read.world == saved.world);
    EXPECT_EQ(read.world.stateHash(), saved.world.stateHash());
    EXPECT_EQ(read.picture, saved.picture) << "the picture is kept exactly (PNG is lossless)";
    EXPECT_EQ(read.start.level, saved.start.level);
    EXPECT_EQ(read.ticksPlayed, saved.ticksPlayed);
    EXPECT_EQ(read.seeds, saved.seeds);
    EXPECT_EQ(read.date, saved.date);
    EXPECT_EQ(read.version, saved.version);
    std::string again;
    EXPECT_EQ(saveText(read, again), text) << "written again, byte for byte the same";

    // The view is drawn: some of the picture is neither black nor one colour.
    int lit = 0;
    for (const Uint32 pixel : saved.picture) lit += pixel != 0 && pixel != saved.picture[0] ? 1 : 0;
    EXPECT_GT(lit, kSavePictureWidth * kSavePictureHeight / 2);
}

// Every way a save can be broken is one reason, never a crash and never a world half taken.
TEST_F(SavesTest, ABrokenSaveIsRefusedWithItsReason)
{
    std::string failure;
    const std::string text = saveText(saveAt(700), failure);
    ASSERT_FALSE(text.empty());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        const size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) changed.replace(at, from.size(), to);
        return changed;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string problem; // what the reason begins with
    };
    const Case cases[] = {
        {"garbage", "garbage\x01\x02 and more garbage", "not a save of this game"},
        {"a demo", "QUORVANE 3D demo\nformat 1\n", "not a save of this game"},
        {"another format", replaced("format 1\n", "format 7\n"), "a save of format 7"},
        {"other rules", replaced("rules 1\n", "rules 9\n"), "a save of rules 9"},
        {"no difficulty", replaced("difficulty normal", "difficulty nightmare"), "line 8: expected easy"},
        {"a world cut", text.substr(0, text.find("objects")), "the world at line"},
        {"a picture cut", text.substr(0, text.size() - 10), "its picture is cut short"},
        {"bytes after it", text + "more", "bytes after its picture"},
        {"an empty file", "", "not a save of this game"},
    };
    for (const Case& c : cases) {
        SaveGame read;
        const std::string problem = readSaveText(c.bytes, mGame->sounds(), read);
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.what << ": " << problem;
    }
    // Cut at any byte: refused every time.
    for (size_t cut = 0; cut < text.size(); cut += 1 + cut / 16) {
        SaveGame read;
        EXPECT_NE(readSaveText(text.substr(0, cut), mGame->sounds(), read), "") << "cut at " << cut;
    }
}

// What stands in a slot's place: a file that is not a save, a folder, a FIFO, a link to a device, a huge file.
TEST_F(SavesTest, ASlotThatIsNoSaveIsListedAsSuchWithItsReason)
{
    const SaveSlot slot{SaveSlotKind::Own, 2};
    const std::string path = saveSlotPath(slot);
    std::filesystem::create_directories(savesFolder());
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string problem;
    };
    const Case cases[] = {
        {"text", [&] { writeTextFile(path, "hello"); }, "not a save of this game"},
        {"a folder", [&] { std::filesystem::create_directory(path); }, "it is a folder"},
        {"a FIFO", [&] { ::mkfifo(path.c_str(), 0600); }, "not a regular file"},
        {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", path); }, "not a regular file"},
        {"a huge file",
         [&] {
             {
                 std::ofstream huge(path);
             }
             std::filesystem::resize_file(path, 2ull << 30);
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(path);
        c.make();
        const SavedSlot read = readSaveSlot(slot, mGame->sounds());
        EXPECT_TRUE(read.exists) << c.what;
        EXPECT_EQ(read.problem.substr(0, c.problem.size()), c.problem) << c.what << ": " << read.problem;
    }
    std::filesystem::remove_all(path);
    EXPECT_FALSE(readSaveSlot(slot, mGame->sounds()).exists);
}

// A save is written whole on the writer's thread, said on standard output; one that cannot be written is one line
// and play goes on.
TEST_F(SavesTest, SavesAreWrittenWholeOrSayWhyNot)
{
    World savedWorld;
    const std::string played = playTo(700, [&] {
        mGame->SaveTo({SaveSlotKind::Own, 1});
        savedWorld = mGame->world();
    });
    mGame->WaitForSaves();
    const std::string path = saveSlotPath({SaveSlotKind::Own, 1});
    EXPECT_NE(played.find("\nSaved: " + path + "\n"), std::string::npos) << played;
    const SavedSlot read = readSaveSlot({SaveSlotKind::Own, 1}, mGame->sounds());
    ASSERT_EQ(read.problem, "");
    EXPECT_TRUE(read.save.world == savedWorld);

    // A file where the saves folder should be.
    std::filesystem::remove_all(savesFolder());
    writeTextFile(savesFolder(), "in the way");
    const std::string out = playTo(700, [&] {
        mGame->SaveTo({SaveSlotKind::Own, 1});
        mGame->WaitForSaves();
    });
    EXPECT_NE(out.find("\nNot saved: " + savesFolder()), std::string::npos) << out;
    EXPECT_NE(out.find("Demo level end: QV1"), std::string::npos) << "play went on to the level's end";
    std::filesystem::remove(savesFolder());
}

// Going back gives exactly the world that stood so many ticks before, as far back as is kept.
TEST(RewindTest, GoingBackGivesTheWorldOfThatTickExactly)
{
    World world;
    testing::internal::CaptureStdout();
    world.InitPlayer();
    world.mPlayer.setAmmo(100);
    world.mRandom.Seed(3);
    world.LoadMap(kGameDir + "/Maps/QV2.txt");
    world.LoadEnemies(kGameDir + "/Maps/QV2.txt");
    testing::internal::GetCapturedStdout();
    std::minstd_rand chance(9);
    std::vector<World> history; // history[t]: the world after t ticks
    RewindBuffer rewind;
    history.push_back(world);
    const int ticks = (RewindBuffer::kWorldsKept + 4) * RewindBuffer::kTicksPerWorld;
    for (int tick = 0; tick < ticks; ++tick) {
        TickInput input;
        input.held = chance() % 2 ? TickInput::bit(Action::Spray) : 0u;
        input.turn = (static_cast<int>(chance() % 5) - 2) * 0.02;
        rewind.Keep(world);
        world.RunTick(input);
        rewind.Record(input);
        history.push_back(world);
    }
    EXPECT_LE(rewind.ticksKept(), RewindBuffer::kWorldsKept * RewindBuffer::kTicksPerWorld);
    int now = ticks;
    for (const int back : {1, 2, 59, 60, 61, 200, 1000}) {
        ASSERT_TRUE(rewind.StepBack(world, back)) << back;
        now -= back;
        EXPECT_TRUE(world == history[static_cast<size_t>(now)]) << "back " << back << " to tick " << now;
    }
    // Past what is kept, it stops at the oldest world kept.
    while (rewind.StepBack(world, 500)) {
    }
    EXPECT_EQ(rewind.ticksKept(), 0);
    // The last world kept has the ticks since it (a whole second's when they fill one), the thirty before it a
    // second's each.
    const int sinceLast = ticks % RewindBuffer::kTicksPerWorld == 0 ? RewindBuffer::kTicksPerWorld
                                                                    : ticks % RewindBuffer::kTicksPerWorld;
    const int oldest = ticks - sinceLast - (RewindBuffer::kWorldsKept - 1) * RewindBuffer::kTicksPerWorld;
    EXPECT_TRUE(world == history[static_cast<size_t>(oldest)]) << "the oldest kept is tick " << oldest;
}

// The smart autosave saves only in a calm moment.
TEST(AutosaveTest, OnlyACalmMomentIsAutosaved)
{
    World world;
    testing::internal::CaptureStdout();
    world.InitPlayer();
    testing::internal::GetCapturedStdout();
    struct Moment {
        const char* what;
        int tick, lastHit, lastSpray, health;
        int bossStage; // -1: no boss
        bool calm;
    };
    const Moment moments[] = {
        {"a quiet minute in", 3600, 0, 0, 100, -1, true},
        {"hit a second ago", 3600, 3540, 0, 100, -1, false},
        {"hit three seconds ago", 3600, 3420, 0, 100, -1, true},
        {"sprayed a moment ago", 3600, 0, 3500, 100, -1, false},
        {"low on health", 3600, 0, 0, 29, -1, false},
        {"health of 30", 3600, 0, 0, 30, -1, true},
        {"the level's first seconds", 500, -1000, -1000, 100, -1, false},
        {"the boss at full strength", 3600, 0, 0, 100, 3, true},
        {"the boss in its last stage", 3600, 0, 0, 100, 1, false},
    };
    for (const Moment& m : moments) {
        World moment = world;
        moment.mTick = m.tick;
        moment.mPlayer.setHealth(m.health);
        if (m.bossStage >= 0) {
            moment.mIsBossLevel = true;
            moment.InitBoss(10.5, 10.5);
            moment.mpBoss->TakeDamage(m.bossStage == 1 ? 40 : 0);
            Random random(1);
            moment.mpBoss->Update(random);
            ASSERT_EQ(moment.mpBoss->getStage(), m.bossStage) << m.what;
        }
        EXPECT_EQ(calmMoment(moment, m.lastHit, m.lastSpray), m.calm) << m.what;
    }
}

// The save taken at a tick of a recorded demo, loaded and fed the demo's remaining ticks, ends as the demo does,
// every check alike: at several ticks of each shipped demo, with shots in flight and the boss in its stages.
struct SavePoint {
    const char* level;
    int tick;
};

void PrintTo(const SavePoint& point, std::ostream* out)
{
    *out << point.level << " at tick " << point.tick;
}

class SaveExactnessTest : public ::testing::TestWithParam<SavePoint> {};

TEST_P(SaveExactnessTest, ASaveInAShippedDemoPlaysOnToTheDemosEnd)
{
    const SavePoint point = GetParam();
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(kGameDir);
    testUseVirtualClock(100000);
    Demo demo;
    ASSERT_EQ(readDemoFile(kGameDir + "/demos/" + point.level + ".demo", demo), "");
    const DemoLevel& level = demo.levels.at(0);
    ASSERT_LT(point.tick, level.end.tick);
    const SaveGame saved = saveOfShippedDemo(point.level, point.tick);
    if (point.tick == 700) {
        EXPECT_GT(saved.world.mNumProjectiles, 0) << "shots are in flight at this save";
    }
    if (std::string(point.level) == "QVBOSS" && point.tick == 3500) {
        ASSERT_NE(saved.world.mpBoss, nullptr);
        EXPECT_LT(saved.world.mpBoss->getStage(), Boss::kStages - 1) << "the boss is hurt at this save";
    }

    // The save as its file holds it, loaded, and the demo's remaining ticks.
    std::string failure;
    const std::string text = saveText(saved, failure);
    Game game(800, 600);
    testing::internal::CaptureStdout();
    game.RunGame();
    SaveGame read;
    ASSERT_EQ(readSaveText(text, game.sounds(), read), "");
    game.setResume(read, "the save");
    game.setDemoPlayback(&level, true);
    game.Play(kGameDir + "/Maps/" + point.level + ".txt", DorvSong);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.levelEnd(), level.end);
    EXPECT_EQ(game.firstDifferingCheck(), -1);
    testUseRealClock();
    std::filesystem::current_path(before);
}

INSTANTIATE_TEST_SUITE_P(ShippedDemos, SaveExactnessTest,
                         ::testing::Values(SavePoint{"QV1", 700}, SavePoint{"QV1", 2000}, SavePoint{"QV2", 1500},
                                           SavePoint{"QV2", 5000}, SavePoint{"QVBOSS", 1200},
                                           SavePoint{"QVBOSS", 3500}, SavePoint{"QVBOSS", 5000}),
                         [](const ::testing::TestParamInfo<SavePoint>& info) {
                             return std::string(info.param.level) + "_" + std::to_string(info.param.tick);
                         });

// F5, a walk away, F9: the picture after the load is the picture at the save, pixel for pixel (at the design's
// pace, with captions and the hurt edge off, as by default).
TEST_F(SavesTest, AfterAQuickloadThePictureIsThePictureAtTheQuicksave)
{
    std::vector<Uint32> atSave, afterWalk, afterLoad;
    int picture = 0, tickAtSave = -1, tickAfterLoad = -1;
    testOnRedraw([&] {
        ++picture;
        if (picture == 30) {
            atSave = readPicture();
            tickAtSave = mGame->world().mTick;
            testPushKeyPress(kKeyF1 + 4); // F5
        }
        testHoldKey(kKeyW, picture > 31 && picture < 80);
        testHoldKey(kKeyLeft, picture > 40 && picture < 70);
        if (picture == 85) {
            afterWalk = readPicture();
            testPushKeyPress(kKeyF1 + 8); // F9
        }
        if (picture == 86) {
            afterLoad = readPicture();
            tickAfterLoad = mGame->world().mTick;
        }
        testHoldKey(kKey1, picture == 90); // and give up
    });
    testing::internal::CaptureStdout();
    mGame->Play("QV1", DorvSong);
    mGame->WaitForSaves();
    const std::string out = testing::internal::GetCapturedStdout();
    testOnRedraw({});
    testReleaseAllKeys();
    const std::string quicksave = saveSlotPath({SaveSlotKind::Quick, 1});
    EXPECT_NE(out.find("Saved: " + quicksave + "\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Loaded: " + quicksave + "\n"), std::string::npos) << out;
    ASSERT_FALSE(atSave.empty());
    ASSERT_EQ(afterLoad.size(), atSave.size());
    EXPECT_NE(afterWalk, atSave) << "the walk changed the view";
    EXPECT_EQ(afterLoad, atSave);
    EXPECT_EQ(tickAfterLoad, tickAtSave) << "the world is shown as it was saved before any tick runs on it";
}
