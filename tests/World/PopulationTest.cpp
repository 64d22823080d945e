/*
 * Checks how the enemy codes of the grid become objects, and how the boss and the player start
 * out. Most tests build a grid straight into the world, run LoadEnemies and compare its printed
 * lines with the object list, where the boss and enemies come before the pickups and bottles. The
 * later tests drive the boss tick by tick through its faces, taunts and death, and the spray can
 * through one shot.
 */
#include "Character/Boss.h"
#include "Game/GameFixture.h"
#include "Objects/SprayBottle.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Gives null when the object at that index is of another type, which is how the tests check what
// was placed.
template <typename T>
T* objectAt(Game& game, int index)
{
    return dynamic_cast<T*>(game.world().mObjects[index]);
}

// Skips LoadMap, so markers must be given here as 49, the code the grid holds, and not as the 18
// of a file. The name "TEST" serves only to recognise the messages.
std::string loadEnemiesOutput(Game& game, const TestGrid& grid)
{
    grid.build(game.world().mMap);
    testing::internal::CaptureStdout();
    game.LoadEnemies("TEST");
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST_F(GameTest, EnemiesStandInFrontInReverseScanOrderAndPickupsBehind)
{
    const std::string out =
        loadEnemiesOutput(*game, TestGrid().ring(1).enemy(3, 4, 2).enemy(2, 20, 49).enemy(5, 6, 7).enemy(20, 2, 49));
    EXPECT_EQ(out, "Enemies Loaded\n");
    ASSERT_EQ(world.mObjects.size(), 4);
    EXPECT_EQ(world.mNumEnemies, 2);
    EXPECT_FALSE(world.mIsBossLevel);

    struct Placed {
        double x, y;
        int texture; // -1: a pickup
    };
    // The scan meets 2,20 then 3,4 then 5,6 then 20,2. Each enemy goes to the front, so the later
    // worm precedes the caterpillar, while pickups go to the end and keep the scan order. Objects
    // stand in the middle of their cell, hence the halves.
    const Placed expected[] = {{5.5, 6.5, worm}, {3.5, 4.5, caterpillar}, {2.5, 20.5, -1}, {20.5, 2.5, -1}};
    for (int i = 0; i < 4; ++i) {
        const Object* const object = world.mObjects[i];
        EXPECT_EQ(object->getPosition().x, expected[i].x) << i;
        EXPECT_EQ(object->getPosition().y, expected[i].y) << i;
        if (expected[i].texture >= 0) {
            ASSERT_NE(objectAt<Enemy>(*game, i), nullptr) << i;
            EXPECT_EQ(object->getTexture(), expected[i].texture) << i;
        } else {
            const Pickup* const pickup = objectAt<Pickup>(*game, i);
            ASSERT_NE(pickup, nullptr) << i;
            EXPECT_EQ(pickup->getHealAmount(), 5) << i;
            EXPECT_EQ(pickup->getArmAmount(), 0) << i;
        }
    }
}

TEST_F(GameTest, AMarkerWrittenAs18InTheFileIsAPickup)
{
    const ScratchDir dir;
    // Both loaders take part here: LoadMap stores the 18 as 49, and LoadEnemies then makes a
    // pickup of either marker.
    writeLevel("MARKERS", TestGrid().ring(1).enemy(4, 4, 18).enemy(6, 6, 49));
    testing::internal::CaptureStdout();
    game->LoadMap("MARKERS");
    game->LoadEnemies("MARKERS");
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(world.mObjects.size(), 2);
    EXPECT_EQ(world.mNumEnemies, 0);
    EXPECT_NE(objectAt<Pickup>(*game, 0), nullptr);
    EXPECT_NE(objectAt<Pickup>(*game, 1), nullptr);
}

TEST_F(GameTest, Code19PlacesASprayBottleBehindTheEnemies)
{
    // The bottle's cell is scanned before the enemy's, yet the bottle ends up second in the list.
    loadEnemiesOutput(*game, TestGrid().ring(1).enemy(4, 4, 19).enemy(6, 6, 1));
    ASSERT_EQ(world.mObjects.size(), 2);
    EXPECT_EQ(world.mNumEnemies, 1);
    const SprayBottle* const bottle = objectAt<SprayBottle>(*game, 1);
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->getPosition().x, 4.5);
    EXPECT_EQ(bottle->getPosition().y, 4.5);
    EXPECT_EQ(bottle->getTexture(), RaidBottle);
    EXPECT_EQ(bottle->getAmmoAmount(), 25);
}

// The level is populated with the game's difficulty: the bugs' and the boss's shots, and what a marker heals.
TEST_F(GameTest, TheDifficultyScalesEveryEnemysShotsAndTheMarkers)
{
    struct LevelCase {
        Difficulty difficulty;
        int bossDamage, bossInterval, spiderDamage, spiderInterval, heal;
    };
    // Against Normal, Easy halves the damage and doubles the interval, while Hard does 1.5 times
    // the damage at 1 / 1.5 of the interval. Results are rounded to the nearest whole, halves
    // upwards: the spider's 5 becomes 2.5, so 3, or 7.5, so 8; the boss's 52 becomes 34.7, so 35.
    // Only Hard lowers the healing.
    const LevelCase cases[] = {
        {Difficulty::Easy, 5, 104, 3, 174, 5},
        {Difficulty::Normal, 10, 52, 5, 87, 5},
        {Difficulty::Hard, 15, 35, 8, 58, 3},
    };
    for (const LevelCase& c : cases) {
        // Has to come before the loading, because the objects get their scaled values when they
        // are placed.
        game->setDifficulty(c.difficulty);
        loadEnemiesOutput(*game, TestGrid().ring(1).enemy(4, 4, 5).enemy(10, 10, 8).enemy(20, 20, 49));
        const char* const name = difficultyName(c.difficulty);
        ASSERT_EQ(world.mObjects.size(), 3) << name;
        const Boss* const boss = objectAt<Boss>(*game, 0);
        const Enemy* const spider = objectAt<Enemy>(*game, 1);
        const Pickup* const marker = objectAt<Pickup>(*game, 2);
        ASSERT_TRUE(spider != nullptr && boss != nullptr && marker != nullptr) << name;
        EXPECT_EQ(boss->getDamage(), c.bossDamage) << name;
        EXPECT_EQ(boss->getShotInterval(), c.bossInterval) << name;
        EXPECT_EQ(spider->getDamage(), c.spiderDamage) << name;
        EXPECT_EQ(spider->getShotInterval(), c.spiderInterval) << name;
        EXPECT_EQ(marker->getHealAmount(), c.heal) << name;
        world.mObjects.clear();
        world.mNumEnemies = 0;
        // The next case loads into the same world; left alone, this would still point to the boss
        // of the case before.
        world.mpBoss = nullptr;
    }
}

TEST_F(GameTest, MarkersLookBlackBlueOrRedAtRandom)
{
    // A fixed seed makes the draws repeatable; the 56 markers are enough for all three looks to
    // turn up.
    world.mRandom.Seed(11);
    TestGrid grid;
    for (int i = 1; i < 29; ++i) grid.enemy(i, 5, 49).enemy(i, 6, 49);
    loadEnemiesOutput(*game, grid);
    std::set<int> looks;
    for (int i = 0; i < world.mObjects.size(); ++i) looks.insert(world.mObjects[i]->getTexture());
    EXPECT_EQ(looks, (std::set<int>{BlackMarker, BlueMarker, RedMarker}));
}

TEST_F(GameTest, CodesThatNameNothingAreReportedAndLeftEmpty)
{
    // Code 1 stands after both bad ones, which shows that an unknown code does not stop the scan.
    const std::string out = loadEnemiesOutput(*game, TestGrid().ring(1).enemy(3, 4, 9).enemy(5, 6, -2).enemy(7, 7, 1));
    EXPECT_EQ(out,
              "./Maps/TEST.txt: enemy code 9 of cell 3,4 names no enemy, boss or pickup; nothing is placed there\n"
              "./Maps/TEST.txt: enemy code -2 of cell 5,6 names no enemy, boss or pickup; nothing is placed there\n"
              "Enemies Loaded\n");
    ASSERT_EQ(world.mObjects.size(), 1);
    EXPECT_EQ(world.mNumEnemies, 1);
    EXPECT_EQ(world.mObjects[0]->getTexture(), cock);
}

TEST_F(GameTest, AFloodOfUnknownCodesIsReportedInAFewLines)
{
    TestGrid grid;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) grid.enemy(i, j, 1000 + j);
    const std::string out = loadEnemiesOutput(*game, grid);
    // Five cells named, one line for the other 895 of the 900, and "Enemies Loaded".
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 7);
    EXPECT_NE(out.find("./Maps/TEST.txt: 895 more cells left empty\n"), std::string::npos);
    EXPECT_TRUE(world.mObjects.isEmpty());
}

TEST_F(GameTest, TheBossStandsAtTheFrontLaughsOnceAndASecondBossIsRefused)
{
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    const std::string out = loadEnemiesOutput(
        *game, TestGrid().ring(1).enemy(4, 4, 3).enemy(10, 10, 8).enemy(12, 12, 8).enemy(20, 20, 49));
    EXPECT_EQ(out, "./Maps/TEST.txt: enemy code 8 of cell 12,12 is a second boss; nothing is placed there\n"
                   "Enemies Loaded\n");
    EXPECT_TRUE(world.mIsBossLevel);
    ASSERT_EQ(world.mObjects.size(), 3);
    // The boss counts as an enemy, and the refused one adds nothing to the count.
    EXPECT_EQ(world.mNumEnemies, 2);
    Boss* const boss = objectAt<Boss>(*game, 0);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(world.mpBoss, boss);
    EXPECT_EQ(boss->getPosition().x, 10.5);
    EXPECT_EQ(boss->getTexture(), nerd);
    EXPECT_EQ(boss->getDamage(), 10);
    EXPECT_EQ(boss->getHealth(), 50);
    EXPECT_EQ(sounds.startedCount(), 1);
    EXPECT_TRUE(sounds.started(sounds[BossLaugh]));
}

TEST_F(GameTest, TheBossGetsItsFacesAndTauntsStageByStage)
{
    SoundProbe sounds(kSoundSlots);
    borrowSounds(sounds);
    game->InitBoss(10.5, 10.5);
    Boss& boss = *world.mpBoss;

    struct StageFaces {
        int health;
        std::set<std::pair<int, int>> faces; // texture and taunt
    };
    // Texture and taunt are compared as a pair, so a face with the taunt of another fails, as does
    // a face from another stage.
    const StageFaces stages[] = {
        {50, {{geek, Geek}, {happy, BossLaugh}, {loser, Loser}, {mad, Gugh}, {nerd, Nerd}, {surprised, BossHit1}}},
        {30, {{geek2, Geek}, {nerd2, Nerd}, {sad2, Gugh}, {mad2, BossHit2}}},
        {10, {{loser3, Loser}, {mad3, BossHit1}, {sad3, Gugh}, {verysad3, Gugh}}},
    };
    Random random(3);
    std::vector<int> taunts; // the slots of the taunts asked for, as the rules take them tick by tick
    // Runs the given number of ticks and returns what the last Update said, true once the boss's
    // end is over. The taunts are emptied first, so they hold only what was asked for during this
    // call.
    const auto play = [&](int ticks) {
        bool over = false;
        taunts.clear();
        for (int i = 0; i < ticks; ++i) {
            over = boss.Update(random);
            if (Mix_Chunk* const taunt = boss.TakeSound()) taunts.push_back(soundSlot(sounds.table(), taunt));
        }
        return over;
    };
    for (const StageFaces& stage : stages) {
        boss.setHealth(stage.health);
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < 100; ++i) {
            // Long enough for a new face to be chosen each round, so none of the previous stage is
            // left when the first pair is noted.
            play(601);
            // The -1 for silence matches no expected pair, so a round without a taunt fails the
            // comparison.
            seen.insert({boss.getTexture(), taunts.empty() ? -1 : taunts.back()});
        }
        EXPECT_EQ(seen, stage.faces) << "health " << stage.health;
    }

    // The death sequence: the wail, then two silent frames, a second apart.
    boss.TakeDamage(10);
    // A taunt of -1 means that none may be asked for. The whole list is compared, so the wail must
    // come exactly once in its 61 ticks.
    const std::pair<int, int> deathFrames[] = {{why, WHY}, {die, -1}, {gameover, -1}};
    for (const auto& frame : deathFrames) {
        EXPECT_FALSE(play(61));
        EXPECT_EQ(boss.getTexture(), frame.first);
        EXPECT_EQ(taunts, frame.second < 0 ? std::vector<int>{} : std::vector<int>{frame.second});
    }
    // Only after the third frame has had its time does Update report the end.
    EXPECT_TRUE(play(61));
}

TEST_F(GameTest, InitPlayerGivesTheStartingValuesAndTheSprayCan)
{
    SoundProbe sounds(kSoundSlots);
    // A game of its own, hiding the fixture's, so the values seen are those InitPlayer sets and
    // not what the fixture prepared.
    const auto game = std::make_unique<Game>(800, 600);
    Game& fresh = *game;
    fresh.BorrowSounds(sounds.table());
    testing::internal::CaptureStdout();
    fresh.InitPlayer();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Player Initialized\n");
    const Player& player = fresh.world().mPlayer;
    EXPECT_EQ(player.getArmor(), 0);
    EXPECT_EQ(player.getBattery(), 100);
    EXPECT_EQ(player.getCameraPlane().x, 0.0);
    EXPECT_EQ(player.getCameraPlane().y, 0.66);
    EXPECT_EQ(player.getHealth(), 100);
    EXPECT_EQ(player.getSpeed(), 1.0);
    EXPECT_EQ(player.getPosition().x, 28.0);
    EXPECT_EQ(player.getPosition().y, 15.0);
    EXPECT_EQ(player.getDirection().x, -1.0);
    EXPECT_EQ(player.getDirection().y, 0.0);
    // A reference to the player's own gun, so the shot fired through the player below shows in it.
    Gun& gun = fresh.world().mPlayer.getCurrentGun();
    EXPECT_EQ(gun.getDamage(), 2);
    EXPECT_EQ(gun.getScreenPos().x, 150);
    EXPECT_EQ(gun.getScreenPos().y, 275);
    EXPECT_EQ(gun.getDefaultTexture(), Raid);

    // The spray sound, and the three frames of the spray in order, five frames each after the first five.
    const VirtualClock clock(100000);
    gun.update();
    fresh.world().mPlayer.Shoot();
    EXPECT_EQ(fresh.world().mPlayer.TakeSound(), sounds[Spray]) << "the shot asks for the spray";
    std::vector<int> shown;
    while (gun.isShooting()) {
        gun.animate();
        // Noted after each step, so the list ends with the resting picture from the step that
        // finishes the shot: 5 + 3 * 5 + 1 = 21 entries.
        shown.push_back(gun.getCurrentTexture());
    }
    const std::vector<int> expected = {Raid,      Raid,      Raid,      Raid,      Raid,      RaidAnim1, RaidAnim1,
                                       RaidAnim1, RaidAnim1, RaidAnim1, RaidAnim2, RaidAnim2, RaidAnim2, RaidAnim2,
                                       RaidAnim2, RaidAnim3, RaidAnim3, RaidAnim3, RaidAnim3, RaidAnim3, Raid};
    EXPECT_EQ(shown, expected);
}
