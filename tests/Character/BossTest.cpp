#include "Character/Boss.h"
#include "HelperClasses/Assets.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

// Textures that tell the stages apart: stage s uses 10 * s + frame.
constexpr int kStageFrames[Boss::kStages] = {3, 4, 4, 6};
// 99 lies outside the frame numbers 0 to 35; stageOf has to test for it first, since 99 / 10 would
// read as stage 9.
constexpr int kDefaultTexture = 99;

int stageOf(int texture)
{
    return texture == kDefaultTexture ? -1 : texture / 10;
}

// A boss at full health with frames in every stage, each frame with a taunt of its own.
std::unique_ptr<Boss> makeBoss(SoundProbe& sounds)
{
    auto boss = std::make_unique<Boss>(10, Vector2<double>(10.5, 10.5), kDefaultTexture);
    // The stages are filled from 3 down to 0, but the frames inside a stage in rising order, the
    // order in which the death test expects stage 0 to play.
    for (int stage = Boss::kStages - 1; stage >= 0; --stage)
        for (int frame = 0; frame < kStageFrames[stage]; ++frame)
            boss->AddFrame(10 * stage + frame, sounds[10 * stage + frame], stage);
    return boss;
}

} // namespace

class BossTest : public ::testing::Test {
protected:
    BossTest() : sounds(40) {}
    // A tick of play: Update, and the taunt its face asked for taken as the rules take it; what Update returned.
    bool update(Boss& boss)
    {
        const bool over = boss.Update(random);
        if (Mix_Chunk* const taunt = boss.TakeSound()) taunts.push_back(taunt);
        return over;
    }
    // Ticks of play: that many updates; what the last returned.
    bool updates(Boss& boss, int ticks)
    {
        bool over = false;
        for (int i = 0; i < ticks; ++i) over = update(boss);
        return over;
    }
    bool asked(Mix_Chunk* taunt) const { return std::find(taunts.begin(), taunts.end(), taunt) != taunts.end(); }
    int askedCount() const { return static_cast<int>(taunts.size()); }

    Random random{7};
    SoundProbe sounds;
    std::vector<Mix_Chunk*> taunts; // every taunt asked for, in order
};

TEST_F(BossTest, ShowsAFullStrengthFaceAtItsFirstTick)
{
    const auto boss = makeBoss(sounds);
    EXPECT_EQ(boss->getHealth(), 50);
    EXPECT_EQ(boss->getStage(), 3);
    EXPECT_EQ(boss->getDamage(), 10);
    EXPECT_EQ(boss->getTexture(), kDefaultTexture);
    EXPECT_FALSE(update(*boss));
    EXPECT_EQ(stageOf(boss->getTexture()), 3);
    EXPECT_TRUE(asked(sounds[boss->getTexture()]));
}

TEST_F(BossTest, StageFollowsHealthAndANewStageShowsAFaceAtOnce)
{
    struct StageCase {
        int damage;
        int stage;
    };
    const StageCase cases[] = {{16, 3}, {17, 2}, {33, 2}, {34, 1}, {40, 1}, {49, 1}, {50, 0}};
    for (const StageCase& c : cases) {
        taunts.clear();
        const auto boss = makeBoss(sounds);
        update(*boss);
        boss->TakeDamage(c.damage);
        taunts.clear();
        update(*boss);
        EXPECT_EQ(boss->getStage(), c.stage) << "damage " << c.damage;
        // A change of stage shows a face of the new stage without waiting for the ten seconds; a dying boss
        // waits a second for its first death frame, and one left at full strength keeps its face.
        EXPECT_EQ(askedCount(), c.stage == 3 || c.stage == 0 ? 0 : 1) << "damage " << c.damage;
        if (c.stage == 1 || c.stage == 2) {
            EXPECT_EQ(stageOf(boss->getTexture()), c.stage) << "damage " << c.damage;
        }
    }
}

TEST_F(BossTest, StagesOnlyGoDownAndFacesChangeEvery600Ticks)
{
    const auto boss = makeBoss(sounds);
    boss->TakeDamage(40);
    update(*boss);
    ASSERT_EQ(boss->getStage(), 1);
    boss->setHealth(45); // whatever heals it, the stage stays
    taunts.clear();
    updates(*boss, 600);
    EXPECT_EQ(boss->getStage(), 1);
    EXPECT_EQ(askedCount(), 0) << "no new face before ten seconds";
    update(*boss);
    EXPECT_EQ(askedCount(), 1);
    EXPECT_EQ(stageOf(boss->getTexture()), 1);
}

TEST_F(BossTest, EveryFaceOfAStageComesUpAndTheSeedDecidesWhich)
{
    const auto faces = [this](std::uint32_t seed) {
        random.Seed(seed);
        const auto boss = makeBoss(sounds);
        std::vector<int> shown;
        for (int i = 0; i < 200; ++i) {
            // Faces come up at ticks 1, 602, 1203 and so on, so each run of 601 ticks holds
            // exactly one, and every texture stored is a fresh draw.
            updates(*boss, 601);
            shown.push_back(boss->getTexture());
        }
        return shown;
    };
    const std::vector<int> first = faces(7);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{30, 31, 32, 33, 34, 35}));
    EXPECT_EQ(faces(7), first);
    EXPECT_NE(faces(8), first);
}

TEST_F(BossTest, AFatalHitStartsTheDeathSequenceAndStopsTheFire)
{
    const auto boss = makeBoss(sounds);
    boss->TakeDamage(60);
    EXPECT_EQ(boss->getHealth(), 0);
    EXPECT_TRUE(boss->isDying());
    EXPECT_FALSE(boss->isDead());
    // 200 calls span more than three firing intervals of 52, so a living boss would have answered
    // true here.
    for (int call = 0; call < 200; ++call) ASSERT_FALSE(boss->CanShoot()) << call;
    boss->TakeDamage(2); // hits during the sequence change nothing
    EXPECT_EQ(boss->getHealth(), 0);
    const int texture = boss->getTexture();
    boss->randomizeFrame(random);
    EXPECT_EQ(boss->getTexture(), texture);
}

TEST_F(BossTest, DeathFramesPlayOnePerSecondThenTheBossEnds)
{
    const auto boss = makeBoss(sounds);
    update(*boss);
    const int lastFace = boss->getTexture();
    ASSERT_EQ(stageOf(lastFace), 3);
    boss->TakeDamage(50);
    taunts.clear();

    // Each row: ticks played, the texture shown after them, whether the last Update reports the end.
    struct Step {
        int ticks;
        int texture;
        bool over;
    };
    const Step steps[] = {{60, lastFace, false}, {1, 0, false},  {60, 0, false}, {1, 1, false},
                          {61, 2, false},        {60, 2, false}, {1, 2, true}};
    int played = 0;
    for (const Step& s : steps) {
        played += s.ticks;
        EXPECT_EQ(updates(*boss, s.ticks), s.over) << played;
        EXPECT_EQ(boss->getStage(), 0) << played;
        EXPECT_EQ(boss->getTexture(), s.texture) << played;
    }
    EXPECT_TRUE(boss->isDead());
    EXPECT_EQ(askedCount(), 3);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(asked(sounds[frame])) << frame;
}

TEST_F(BossTest, SilentDeathFramesPlayNothing)
{
    Boss boss(10, Vector2<double>(1.5, 1.5), kDefaultTexture);
    boss.AddFrame(43, sounds[0], 0);
    boss.AddFrame(44, nullptr, 0);
    boss.Die();
    update(boss);
    EXPECT_EQ(boss.getTexture(), 43);
    taunts.clear();
    EXPECT_FALSE(updates(boss, 61));
    EXPECT_EQ(boss.getTexture(), 44);
    EXPECT_EQ(askedCount(), 0);
    EXPECT_TRUE(updates(boss, 61));
}

TEST_F(BossTest, EmptyStagesKeepTheFaceAndAnEmptyDeathEndsAtOnce)
{
    Boss boss(10, Vector2<double>(1.5, 1.5), kDefaultTexture);
    boss.AddFrame(5, nullptr, Boss::kStages); // no such stage: ignored
    boss.AddFrame(5, nullptr, -1);
    boss.TakeDamage(20);
    EXPECT_FALSE(update(boss));
    EXPECT_EQ(boss.getStage(), 2);
    EXPECT_EQ(boss.getTexture(), kDefaultTexture);
    boss.TakeDamage(30);
    EXPECT_TRUE(updates(boss, 61)) << "no face was ever shown, so the empty death sequence ends at its first frame";
}

TEST_F(BossTest, FiresOnTheSecondCallThenEvery52Calls)
{
    const auto boss = makeBoss(sounds);
    EXPECT_FALSE(boss->CanShoot());
    EXPECT_TRUE(boss->CanShoot());
    boss->Shoot();
    for (int call = 1; call <= 51; ++call) ASSERT_FALSE(boss->CanShoot()) << call;
    EXPECT_TRUE(boss->CanShoot());
}
