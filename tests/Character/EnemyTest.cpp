/*
 * Checks an enemy from construction through hits to death, and how often it may fire. A kind and a
 * sound table go into the constructor, and the expected values stand in tables at the top of each
 * test or beside it. TakeDamage changes health, picture and the sound asked for, which TakeSound
 * then hands over, so the tests take the sound after the hit that caused it. CanShoot counts its
 * own calls and Shoot restarts the count, which makes the number and order of calls part of what
 * is tested.
 */
#include "Character/Enemy.h"
#include "HelperClasses/Assets.h"
#include "Platform/Sound.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Stands in the tables below for a hit that asks for no sound.
constexpr int kNone = kNoSound;

// What one kind must start with. The sound damageSound belongs to a hit the enemy survives and
// deathSound to the fatal one.
struct KindCase {
    Enemies kind;
    double speed;
    int health;
    int damage;
    int texture;
    int hurtTexture;
    int damageSound;
    int deathSound;
};

} // namespace

TEST(Enemy, KindConstructorAppliesTheKindsRow)
{
    SoundProbe sounds(kSoundSlots);
    const KindCase cases[] = {
        {eCockroach, 5.0, 1, 1, cock, cockHurt, Cockroach, CockroachDeath},
        {eCaterpillar, 3.0, 5, 3, caterpillar, caterpillarHurt, kNone, Caterpillar},
        {eGrasshopper, 5.0, 1, 1, grasshopper, grasshopperHurt, kNone, Grasshopper},
        {eMosquito, 5.0, 1, 5, mosquito, mosquitoHurt, Mosquito, MosqDeath},
        {eSpider, 5.0, 10, 5, spider, spiderHurt, kNone, Spider},
        {eWasp, 5.0, 5, 5, wasp, waspHurt, Wasp, WaspDead},
        {eWorm, 1.0, 5, 3, worm, wormHurt, Worm2, Worm},
    };
    for (const KindCase& c : cases) {
        Enemy enemy(c.kind, 3.5, 4.5, sounds.table());
        EXPECT_EQ(enemy.getPosition().x, 3.5) << c.kind;
        EXPECT_EQ(enemy.getPosition().y, 4.5) << c.kind;
        EXPECT_EQ(enemy.getSpeed(), c.speed) << c.kind;
        EXPECT_EQ(enemy.getHealth(), c.health) << c.kind;
        EXPECT_EQ(enemy.getMaxHealth(), c.health) << c.kind;
        EXPECT_EQ(enemy.getDamage(), c.damage) << c.kind;
        EXPECT_EQ(enemy.getTexture(), c.texture) << c.kind;
        EXPECT_EQ(enemy.getHurtTexture(), c.hurtTexture) << c.kind;
        EXPECT_FALSE(enemy.isUnderCrosshair()) << c.kind;

        // The sounds asked for when hits are survived and fatal: a large enough hit kills at once.
        Enemy hurt(c.kind, 3.5, 4.5, sounds.table());
        // Leaves exactly 1 health, so the next hit of 1 is fatal: a spider goes from 10 to 1 to 0.
        // A kind with health 1 takes a hit of 0 here, which is no real wound, so its sound is not
        // checked.
        hurt.TakeDamage(c.health - 1);
        if (c.health > 1) {
            EXPECT_EQ(hurt.TakeSound(), loadedSound(sounds.table(), c.damageSound)) << c.kind;
        }
        hurt.TakeDamage(1);
        EXPECT_TRUE(hurt.isDead()) << c.kind;
        EXPECT_EQ(hurt.TakeSound(), sounds[c.deathSound]) << c.kind;
        EXPECT_EQ(hurt.TakeSound(), nullptr) << c.kind << ": a sound is handed over once";
    }
}

// The state expected right after one hit. Health is not clamped at zero: a caterpillar hit for 2
// each time goes 5, 3, 1, -1.
struct Hit {
    int health;
    bool hurtTexture;
    bool dead;
    int sound; // the one sound this hit asks for, or kNone
};

// Equal hits on one enemy, with the damage adding up from each entry of hits to the next. A wasp
// at 3 of 5 keeps its normal picture and at 1 of 5 shows the hurt one.
struct HitSequence {
    Enemies kind;
    int damage;
    std::vector<Hit> hits;
};

TEST(Enemy, HitsLowerHealthSwapThePictureBelowHalfAndKill)
{
    SoundProbe sounds(kSoundSlots);
    const HitSequence sequences[] = {
        // The caterpillar's only sound is its death: a survived hit is silent.
        {eCaterpillar, 2, {{3, false, false, kNone}, {1, true, false, kNone}, {-1, true, true, Caterpillar}}},
        {eSpider,
         2,
         {{8, false, false, kNone},
          {6, false, false, kNone},
          {4, true, false, kNone},
          {2, true, false, kNone},
          {0, true, true, Spider}}},
        // Full health 1 shows no hurt picture while alive, but a fatal hit swaps it too.
        {eCockroach, 2, {{-1, true, true, CockroachDeath}}},
        {eWasp, 2, {{3, false, false, Wasp}, {1, true, false, Wasp}, {-1, true, true, WaspDead}}},
    };
    for (const HitSequence& s : sequences) {
        Enemy enemy(s.kind, 1.5, 1.5, sounds.table());
        const int normal = enemy.getTexture();
        for (size_t i = 0; i < s.hits.size(); ++i) {
            const Hit& hit = s.hits[i];
            enemy.TakeDamage(s.damage);
            EXPECT_EQ(enemy.getHealth(), hit.health) << s.kind << " hit " << i;
            EXPECT_EQ(enemy.getTexture(), hit.hurtTexture ? enemy.getHurtTexture() : normal) << s.kind << " hit " << i;
            EXPECT_EQ(enemy.isDead(), hit.dead) << s.kind << " hit " << i;
            // Taking the sound after every hit keeps an earlier one from being mistaken for this
            // hit's.
            EXPECT_EQ(enemy.TakeSound(), loadedSound(sounds.table(), hit.sound)) << s.kind << " hit " << i;
        }
    }
}

TEST(Enemy, FiresOnTheSecondCallThenEvery87Calls)
{
    std::vector<Mix_Chunk*> noSounds;
    Enemy enemy(eWorm, 1.5, 1.5, noSounds);
    EXPECT_FALSE(enemy.CanShoot());
    EXPECT_TRUE(enemy.CanShoot());
    // Three rounds show that each Shoot starts a full interval again: 86 refusals, then a true
    // answer on call 87.
    for (int round = 0; round < 3; ++round) {
        enemy.Shoot();
        for (int call = 1; call <= 86; ++call) ASSERT_FALSE(enemy.CanShoot()) << "round " << round << " call " << call;
        EXPECT_TRUE(enemy.CanShoot()) << "round " << round;
    }
}

// The interval is the number of calls from one true answer to the next, as the cadence above counts them.
TEST(Enemy, TheShotIntervalIsTheCadenceInTicks)
{
    std::vector<Mix_Chunk*> noSounds;
    for (const int interval : {87, 174, 58, 35}) {
        Enemy enemy(eWorm, 1.5, 1.5, noSounds);
        enemy.setShotInterval(interval);
        EXPECT_EQ(enemy.getShotInterval(), interval);
        EXPECT_FALSE(enemy.CanShoot());
        EXPECT_TRUE(enemy.CanShoot()) << "the first shot comes on the second call whatever the interval";
        enemy.Shoot();
        // Starts at 1 because the call that answers true ends the loop uncounted: at 87, 86
        // refusals raise it to 87. The limit of 1000 ends the loop if no shot ever comes, and the
        // comparison then fails.
        int calls = 1;
        while (!enemy.CanShoot() && calls < 1000) ++calls;
        EXPECT_EQ(calls, interval);
    }
    // A new enemy has the default interval, whatever was set on the others.
    EXPECT_EQ(Enemy(eWorm, 1.5, 1.5, noSounds).getShotInterval(), 87);
}

TEST(Enemy, KindOutsideTheTableIsHarmless)
{
    std::vector<Mix_Chunk*> noSounds;
    for (const int kind : {-1, 8, 48, 1000}) {
        Enemy enemy(static_cast<Enemies>(kind), 2.5, 3.5, noSounds);
        EXPECT_EQ(enemy.getHealth(), 0) << kind;
        EXPECT_EQ(enemy.getMaxHealth(), 0) << kind;
        EXPECT_EQ(enemy.getDamage(), 0) << kind;
        EXPECT_EQ(enemy.getTexture(), 0) << kind;
        EXPECT_EQ(enemy.getHurtTexture(), 0) << kind;
        EXPECT_EQ(enemy.getPosition().x, 2.5) << kind;
        // Shooting before any CanShoot call skips the early first shot, so the full 87 calls apply
        // at once.
        enemy.Shoot();
        for (int call = 1; call <= 86; ++call) ASSERT_FALSE(enemy.CanShoot()) << kind;
        EXPECT_TRUE(enemy.CanShoot()) << kind;
        enemy.TakeDamage(1);
        EXPECT_TRUE(enemy.isDead()) << kind;
    }
}

TEST(Enemy, ASoundTableShorterThanTheCatalogueIsSilent)
{
    std::vector<Mix_Chunk*> fewSounds(3, nullptr);
    Enemy enemy(eWorm, 1.5, 1.5, fewSounds);
    EXPECT_EQ(enemy.getHealth(), 5);
    // From health 5 this hit is survived and the next is fatal, so both kinds of hit meet a table
    // of three null entries.
    enemy.TakeDamage(2);
    enemy.TakeDamage(9);
    EXPECT_TRUE(enemy.isDead());
}

TEST(Enemy, GeneralConstructorsPlaceTheEnemy)
{
    const Enemy byVector(7, 3, 2.0, Vector2<double>(4.5, 5.5), spider);
    const Enemy byNumbers(7, 3, 2.0, 4.5, 5.5, spider);
    for (const Enemy* enemy : {&byVector, &byNumbers}) {
        EXPECT_EQ(enemy->getHealth(), 7);
        // These constructors leave the maximum at 0 even though health starts at 7.
        EXPECT_EQ(enemy->getMaxHealth(), 0);
        EXPECT_EQ(enemy->getDamage(), 3);
        EXPECT_EQ(enemy->getSpeed(), 2.0);
        EXPECT_EQ(enemy->getPosition().x, 4.5);
        EXPECT_EQ(enemy->getPosition().y, 5.5);
        EXPECT_EQ(enemy->getTexture(), spider);
        EXPECT_FALSE(enemy->isUnderCrosshair());
    }
}
