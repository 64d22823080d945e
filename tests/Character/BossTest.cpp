#include "Character/Boss.h"
#include "HelperClasses/Assets.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace {

// Textures that tell the stages apart: stage s uses 10 * s + frame.
constexpr int kStageFrames[Boss::kStages] = {3, 4, 4, 6};
constexpr int kDefaultTexture = 99;

int stageOf(int texture)
{
    return texture == kDefaultTexture ? -1 : texture / 10;
}

// A boss at full health with frames in every stage, each frame with a taunt of its own.
std::unique_ptr<Boss> makeBoss(SoundProbe& sounds)
{
    auto boss = std::make_unique<Boss>(10, Vector2<double>(10.5, 10.5), kDefaultTexture);
    for (int stage = Boss::kStages - 1; stage >= 0; --stage)
        for (int frame = 0; frame < kStageFrames[stage]; ++frame)
            boss->AddFrame(10 * stage + frame, sounds[10 * stage + frame], stage);
    return boss;
}

} // namespace

class BossTest : public ::testing::Test {
protected:
    BossTest() : clock(1000), sounds(40) { std::srand(7); }
    VirtualClock clock;
    SoundProbe sounds;
};

TEST_F(BossTest, ShowsItsDefaultFaceForTenSecondsThenAFullStrengthFace)
{
    const auto boss = makeBoss(sounds);
    EXPECT_EQ(boss->getHealth(), 50);
    EXPECT_EQ(boss->getStage(), 3);
    EXPECT_EQ(boss->getDamage(), 10);
    clock.set(10000);
    EXPECT_FALSE(boss->Update());
    EXPECT_EQ(boss->getTexture(), kDefaultTexture);
    clock.set(10001);
    EXPECT_FALSE(boss->Update());
    EXPECT_EQ(stageOf(boss->getTexture()), 3);
    EXPECT_TRUE(sounds.started(sounds[boss->getTexture()]));
}

TEST_F(BossTest, StageFollowsHealthAndANewStageShowsAFaceAtOnce)
{
    struct StageCase {
        int damage;
        int stage;
    };
    const StageCase cases[] = {{16, 3}, {17, 2}, {33, 2}, {34, 1}, {40, 1}, {49, 1}, {50, 0}};
    for (const StageCase& c : cases) {
        sounds.reset();
        const auto boss = makeBoss(sounds);
        boss->TakeDamage(c.damage);
        boss->Update();
        EXPECT_EQ(boss->getStage(), c.stage) << "damage " << c.damage;
        // A change of stage shows a face of the new stage without waiting for the ten seconds; a dying boss
        // waits a second for its first death frame.
        EXPECT_EQ(stageOf(boss->getTexture()), c.stage == 3 || c.stage == 0 ? -1 : c.stage) << "damage " << c.damage;
    }
}

TEST_F(BossTest, StagesOnlyGoDownAndFacesChangeEveryTenSeconds)
{
    const auto boss = makeBoss(sounds);
    boss->TakeDamage(40);
    boss->Update();
    ASSERT_EQ(boss->getStage(), 1);
    boss->setHealth(45); // whatever heals it, the stage stays
    sounds.reset();
    clock.advance(10000);
    boss->Update();
    EXPECT_EQ(boss->getStage(), 1);
    EXPECT_EQ(sounds.startedCount(), 0) << "no new face before ten seconds";
    clock.advance(1);
    boss->Update();
    EXPECT_EQ(sounds.startedCount(), 1);
    EXPECT_EQ(stageOf(boss->getTexture()), 1);
}

TEST_F(BossTest, EveryFaceOfAStageComesUp)
{
    const auto boss = makeBoss(sounds);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        sounds.reset();
        clock.advance(10001);
        boss->Update();
        seen.insert(boss->getTexture());
    }
    EXPECT_EQ(seen, (std::set<int>{30, 31, 32, 33, 34, 35}));
}

TEST_F(BossTest, AFatalHitStartsTheDeathSequenceAndStopsTheFire)
{
    const auto boss = makeBoss(sounds);
    boss->TakeDamage(60);
    EXPECT_EQ(boss->getHealth(), 0);
    EXPECT_TRUE(boss->isDying());
    EXPECT_FALSE(boss->isDead());
    for (int call = 0; call < 200; ++call) ASSERT_FALSE(boss->CanShoot()) << call;
    boss->TakeDamage(2); // hits during the sequence change nothing
    EXPECT_EQ(boss->getHealth(), 0);
    const int texture = boss->getTexture();
    boss->randomizeFrame();
    EXPECT_EQ(boss->getTexture(), texture);
}

TEST_F(BossTest, DeathFramesPlayOnePerSecondThenTheBossEnds)
{
    const auto boss = makeBoss(sounds);
    clock.set(20000);
    boss->Update();
    const int lastFace = boss->getTexture();
    ASSERT_EQ(stageOf(lastFace), 3);
    boss->TakeDamage(50);
    sounds.reset();

    // Each row: where the clock stands, the texture shown after Update, whether Update reports the end.
    struct Step {
        unsigned long ms;
        int texture;
        bool over;
    };
    const Step steps[] = {{20000, lastFace, false}, {21000, lastFace, false}, {21001, 0, false}, {22001, 0, false},
                          {22002, 1, false},        {23003, 2, false},        {24003, 2, false}, {24004, 2, true}};
    for (const Step& s : steps) {
        clock.set(s.ms);
        EXPECT_EQ(boss->Update(), s.over) << s.ms;
        EXPECT_EQ(boss->getStage(), 0) << s.ms;
        EXPECT_EQ(boss->getTexture(), s.texture) << s.ms;
    }
    EXPECT_TRUE(boss->isDead());
    EXPECT_EQ(sounds.startedCount(), 3);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(sounds.started(sounds[frame])) << frame;
}

TEST_F(BossTest, SilentDeathFramesPlayNothing)
{
    Boss boss(10, Vector2<double>(1.5, 1.5), kDefaultTexture);
    boss.AddFrame(43, sounds[0], 0);
    boss.AddFrame(44, nullptr, 0);
    clock.set(5000);
    boss.Die();
    boss.Update();
    EXPECT_EQ(boss.getTexture(), 43);
    sounds.reset();
    clock.advance(1001);
    EXPECT_FALSE(boss.Update());
    EXPECT_EQ(boss.getTexture(), 44);
    EXPECT_EQ(sounds.startedCount(), 0);
    clock.advance(1001);
    EXPECT_TRUE(boss.Update());
}

TEST_F(BossTest, EmptyStagesKeepTheFaceAndAnEmptyDeathEndsAtOnce)
{
    Boss boss(10, Vector2<double>(1.5, 1.5), kDefaultTexture);
    boss.AddFrame(5, nullptr, Boss::kStages); // no such stage: ignored
    boss.AddFrame(5, nullptr, -1);
    clock.set(50000);
    boss.TakeDamage(20);
    EXPECT_FALSE(boss.Update());
    EXPECT_EQ(boss.getStage(), 2);
    EXPECT_EQ(boss.getTexture(), kDefaultTexture);
    boss.TakeDamage(30);
    EXPECT_TRUE(boss.Update()) << "no face was ever shown, so the empty death sequence ends in its first call";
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
