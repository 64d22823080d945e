// A world as a value: copied, compared, hashed, written and read back, and stepped alone, with what each tick
// makes happen reported as events. No screen and no mixer: the sound handles are names the world hands on, never
// plays, so the tests give it handles that point at nothing playable.
#include "Character/Boss.h"
#include "HelperClasses/Assets.h"
#include "Objects/Pickup.h"
#include "Objects/Projectile.h"
#include "Objects/SprayBottle.h"
#include "Support/TestSupport.h"
#include "World/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Distinct handles, one per slot of the sound table; the world only compares them.
std::vector<Mix_Chunk*> namedSounds()
{
    // Static, so each call hands out the same addresses. Worlds set up separately then hold equal
    // handles for equal slots and can be compared.
    static char slots[kSoundSlots];
    std::vector<Mix_Chunk*> table;
    for (char& slot : slots) table.push_back(reinterpret_cast<Mix_Chunk*>(&slot));
    return table;
}

// The macro has to expand to a string literal, since it is joined to the next literal at compile
// time.
const std::string kLevels = QUORVANE_GAME_DIR "/Maps/";

// A world set up as the game sets one up, quietly: the player, then the level and what stands in it.
World levelWorld(const std::string& level, std::uint32_t seed)
{
    World world;
    // The sounds come before the loading because placing a boss already reports an event that
    // carries a handle from this table.
    world.setSounds(namedSounds());
    testing::internal::CaptureStdout();
    world.InitPlayer();
    world.mPlayer.setAmmo(100);
    // Seeded before the level is loaded, so that any roll made while loading follows the seed too.
    world.mRandom.Seed(seed);
    world.LoadMap(kLevels + level + ".txt");
    world.LoadEnemies(kLevels + level + ".txt");
    testing::internal::GetCapturedStdout();
    return world;
}

// Input that holds the trigger, walks and turns as a restless player would, the same for the same seed.
class RestlessPlayer {
public:
    explicit RestlessPlayer(std::uint32_t seed) : mGenerator(seed) {}
    TickInput Next()
    {
        TickInput input;
        const unsigned roll = mGenerator();
        if (roll % 3 != 0) input.held |= TickInput::bit(Action::Spray);
        if (roll % 5 < 2) input.held |= TickInput::bit(Action::Forward);
        if (roll % 7 == 0) input.held |= TickInput::bit(Action::StrafeLeft);
        // The cast comes before the subtraction because an unsigned remainder below 4 would wrap
        // to a huge number. The turn lies between -0.04 and 0.04.
        input.turn = (static_cast<int>(roll % 9) - 4) * 0.01;
        return input;
    }

private:
    // The standard fixes this generator's sequence, so a seed gives the same script with every
    // standard library.
    std::minstd_rand mGenerator;
};

// Runs ticks until the world is won or until = true; how many ran.
int runUntil(World& world, RestlessPlayer& player, const std::function<bool(const World&)>& until, int most)
{
    int ticks = 0;
    // The condition is tested before each tick, so a world that already meets it runs none.
    // Reaching the limit is no failure here; callers that need the condition check it themselves.
    while (ticks < most && !until(world)) {
        world.RunTick(player.Next());
        ++ticks;
    }
    return ticks;
}

std::string textOf(const World& world)
{
    std::ostringstream text;
    world.Write(text);
    return text.str();
}

int countOf(const World& world, const std::function<bool(const Object*)>& which)
{
    int count = 0;
    for (Node<Object*>* node = world.mObjects.getHead(); node != nullptr; node = node->getNext())
        if (which(node->getData())) ++count;
    return count;
}

} // namespace

TEST(WorldTest, ACopyIsAWorldOfItsOwn)
{
    World original = levelWorld("QV1", 3);
    RestlessPlayer player(5);
    runUntil(
        original, player, [](const World& w) { return w.mNumProjectiles > 0; }, 600);
    ASSERT_GT(original.mNumProjectiles, 0) << "a fight with shots in flight";
    // Set by hand because a default of false would hide a copy that drops the flag.
    original.mAssisted = true; // a flag no tick sets
    // A second copy, kept untouched, is the witness that ticking the other one leaves the original
    // alone.
    const World before = original;
    World copy = original;
    EXPECT_TRUE(copy == original);
    // The worlds have just compared equal while their objects must have different addresses, so
    // equality goes by what the objects hold and not by pointer.
    for (Node<Object*>*mine = copy.mObjects.getHead(), *theirs = original.mObjects.getHead(); mine != nullptr;
         mine = mine->getNext(), theirs = theirs->getNext())
        EXPECT_NE(mine->getData(), theirs->getData()) << "every object is copied, none shared";

    TickInput spray;
    spray.held = TickInput::bit(Action::Spray) | TickInput::bit(Action::Forward);
    for (int tick = 0; tick < 120; ++tick) copy.RunTick(spray);
    EXPECT_FALSE(copy == original);
    EXPECT_TRUE(original == before) << "ticking the copy changed nothing of the original";
    EXPECT_NE(copy.stateHash(), original.stateHash());
}

TEST(WorldTest, TheBossIsFoundAgainAmongTheCopiesObjects)
{
    World original = levelWorld("QVBOSS", 9);
    ASSERT_NE(original.mpBoss, nullptr);
    // mpBoss points at one of the objects in the list, so copying the list is not enough: the
    // pointer has to be aimed at the matching new object. One kept from the original would be
    // found 0 times in the copy's list.
    const World copy = original;
    ASSERT_NE(copy.mpBoss, nullptr);
    EXPECT_NE(copy.mpBoss, original.mpBoss);
    EXPECT_EQ(countOf(copy, [&](const Object* o) { return o == copy.mpBoss; }), 1) << "the copy's boss is its own";
    // Assignment is tried apart from copy construction, as it fills a world that already exists.
    World assigned;
    assigned = copy;
    EXPECT_EQ(countOf(assigned, [&](const Object* o) { return o == assigned.mpBoss; }), 1);
}

TEST(WorldTest, EqualWorldsGivenEqualInputStayEqualTickAfterTick)
{
    World first = levelWorld("QV2", 21);
    // The copy takes over the generator's state as well; without it the two worlds would roll
    // differently from the first random choice on.
    World second = first;
    RestlessPlayer firstPlayer(8), secondPlayer(8);
    for (int tick = 0; tick < 1500; ++tick) {
        const bool firstWon = first.RunTick(firstPlayer.Next());
        const bool secondWon = second.RunTick(secondPlayer.Next());
        ASSERT_EQ(firstWon, secondWon) << tick;
        // Compared after every tick and with a fatal check, so a failure names the first tick at
        // which the worlds part.
        ASSERT_TRUE(first == second) << "tick " << tick;
        ASSERT_EQ(first.events().size(), second.events().size()) << tick;
        if (firstWon || first.mPlayer.isDead()) break;
    }
}

// Everything a tick changes counts: two worlds alike but for one field compare unequal and hash apart, where the
// first demos' hash saw only positions and counts.
TEST(WorldTest, EveryFieldCountsInTheComparisonAndTheHash)
{
    const World base = levelWorld("QVBOSS", 4);
    struct Change {
        const char* what;
        std::function<void(World&)> make;
        // Whether designStateHash is expected to change. Only the last two rows, the player's
        // place and the ammunition, say so.
        bool designHashSeesIt;
    };
    // Relies on the enemies filling the first mNumEnemies places of the list, and takes the last
    // of them. The cast gives null if something else stands there.
    const auto firstEnemy = [](World& w) { return dynamic_cast<Enemy*>(w.mObjects[w.mNumEnemies - 1]); };
    // Some changes call a method just for the state it moves on: CanShoot advances the enemy's
    // cadence, update the gun's ticks and Next the generator.
    const Change changes[] = {
        {"an enemy's health", [&](World& w) { firstEnemy(w)->setHealth(3); }, false},
        {"an enemy's texture", [&](World& w) { firstEnemy(w)->setTexture(spiderHurt); }, false},
        {"an enemy's cadence", [&](World& w) { firstEnemy(w)->CanShoot(); }, false},
        {"the boss's face timer", [](World& w) { w.mpBoss->Update(w.mRandom); }, false},
        {"the gun's ticks", [](World& w) { w.mPlayer.getCurrentGun().update(); }, false},
        {"the generator", [](World& w) { w.mRandom.Next(); }, false},
        {"the tick count", [](World& w) { ++w.mTick; }, false},
        {"a tally's count", [](World& w) { ++w.mSpraysOnBugs; }, false},
        {"a tally's total", [](World& w) { ++w.mMarkersAtStart; }, false},
        {"the help given", [](World& w) { w.mAssisted = true; }, false},
        {"a grid cell", [](World& w) { w.mMap[3][4].floor += 1; }, false},
        {"the camera plane", [](World& w) { w.mPlayer.setCameraPlane(0.0, 0.7); }, false},
        {"the player's place", [](World& w) { w.mPlayer.setPosition(20.25, 12.5); }, true},
        {"the ammunition", [](World& w) { w.mPlayer.setAmmo(7); }, true},
    };
    for (const Change& c : changes) {
        // Each change is made to a fresh copy, so a field that goes unnoticed cannot hide behind
        // an earlier change.
        World changed = base;
        c.make(changed);
        EXPECT_FALSE(changed == base) << c.what;
        EXPECT_NE(changed.stateHash(), base.stateHash()) << c.what;
        // Checks both directions: the design hash must miss the rows marked false as surely as it
        // sees those marked true.
        EXPECT_EQ(changed.designStateHash() != base.designStateHash(), c.designHashSeesIt) << c.what;
    }
}

TEST(WorldTest, AWorldWrittenAsTextReadsBackEqual)
{
    struct Case {
        const char* what;
        std::function<World()> make;
    };
    const Case cases[] = {
        {"a fresh level", [] { return levelWorld("QV1", 1); }},
        {"a fight with shots in flight",
         [] {
             World world = levelWorld("QV2", 2);
             RestlessPlayer player(3);
             // The limit of 3000 ticks can end the run before two shots are in flight, hence the
             // check that follows.
             runUntil(
                 world, player, [](const World& w) { return w.mNumProjectiles >= 2 && w.mTick > 300; }, 3000);
             EXPECT_GE(world.mNumProjectiles, 2);
             return world;
         }},
        {"the boss dying",
         [] {
             World world = levelWorld("QVBOSS", 5);
             world.RunTick(TickInput());
             world.mpBoss->TakeDamage(50);
             // Stops while the boss is dying but not yet gone, so the text has to carry timers
             // that are halfway through.
             for (int tick = 0; tick < 70; ++tick) world.RunTick(TickInput());
             EXPECT_TRUE(world.mpBoss != nullptr && world.mpBoss->isDying());
             return world;
         }},
        {"an empty world", [] { return World(); }},
    };
    for (const Case& c : cases) {
        const World written = c.make();
        const std::string text = textOf(written);
        World read;
        // The text names sounds by slot number, so the world needs its table before reading to
        // turn the numbers back into handles.
        read.setSounds(namedSounds());
        std::istringstream in(text);
        EXPECT_EQ(read.Read(in), "") << c.what;
        EXPECT_TRUE(read == written) << c.what;
        // Writing the world again must give the same text to the letter, which also checks values
        // that the comparison might treat as equal.
        EXPECT_EQ(textOf(read), text) << c.what;
        EXPECT_EQ(read.stateHash(), written.stateHash()) << c.what;
        // NaN is unequal even to itself, so a plain comparison of directions cannot vouch for the
        // pickups. Both worlds are asked with isnan instead.
        EXPECT_EQ(countOf(read, [](const Object* o) { return std::isnan(o->getDirection().x); }),
                  countOf(written, [](const Object* o) { return std::isnan(o->getDirection().x); }))
            << c.what << ": the pickups' directions are NaN, and stay so";
    }
}

// What the world read plays on exactly as the world written would have: same generator, same timers.
TEST(WorldTest, AWorldReadBackPlaysOnAsTheOneWritten)
{
    World written = levelWorld("QV1", 12);
    RestlessPlayer player(4);
    // Runs 200 ticks first, so that the generator and the timers have left their starting values
    // when the world is written.
    runUntil(
        written, player, [](const World& w) { return w.mTick >= 200; }, 200);
    World read;
    read.setSounds(namedSounds());
    std::istringstream in(textOf(written));
    ASSERT_EQ(read.Read(in), "");
    // Two players with one seed, not one shared player: a shared one would deal its rolls to the
    // worlds in turn.
    RestlessPlayer same(9), again(9);
    for (int tick = 0; tick < 600; ++tick) {
        written.RunTick(same.Next());
        read.RunTick(again.Next());
    }
    EXPECT_TRUE(read == written);
}

namespace {

// The text with its boss line saying another index.
std::string bossAt(std::string text, const std::string& index)
{
    // The newline in the pattern ties the match to the start of a line, and rfind takes the last
    // such line.
    const size_t at = text.rfind("\nboss ");
    // The search starts one past the match, or it would find the newline that opens the boss line
    // itself. With no newline after it, the replacement runs to the end of the text.
    const size_t end = text.find('\n', at + 1);
    text.replace(at, (end == std::string::npos ? text.size() : end) - at, "\nboss " + index);
    return text;
}

} // namespace

TEST(WorldTest, ATextThatIsNoWholeWorldIsRefusedAndTheWorldKept)
{
    const World source = levelWorld("QVBOSS", 6);
    const std::string text = textOf(source);
    // Replaces the first occurrence only. The check matters because a pattern that no longer
    // occurs would leave the text whole, and the case would then test nothing.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        const size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) changed.replace(at, from.size(), to);
        return changed;
    };
    struct Case {
        const char* what;
        std::string text;
        // Compared as a prefix, so a bare "line " accepts any line number where that depends on
        // the level's contents.
        std::string problem; // the start of what is said
    };
    // The patterns fit a world that is loaded but not ticked, with tick 0, gun frame 0 and boss
    // stage 3, so running the source first would break them.
    const Case cases[] = {
        {"another kind of file", "QUORVANE 3D demo\nformat 1\n", "line 1: expected world"},
        {"a later format", replaced("format 1", "format 2"), "line 2: format 2, this game reads format 1"},
        {"cut short", text.substr(0, text.size() / 2), "line "},
        {"an unknown object", replaced("object enemy", "object dragon"), "line "},
        {"a count that disagrees", replaced(" bugs " + std::to_string(source.mNumEnemies), " bugs 0"), "bugs 0 but"},
        {"a stage the boss has not", replaced(" stage 3 ", " stage 9 "), "line "},
        {"a gun frame past its frames", replaced(" frame 0", " frame 7"), "line "},
        {"a generator state of 0", replaced(" random " + std::to_string(source.mRandom.state()), " random 0"),
         "line 3: random: not a state of the generator"},
        {"a sound slot past the table", replaced(" hurtSound -1", " hurtSound 9999"), "line "},
        {"a value that is no number", replaced(" tick 0", " tick zero"), "line 3: zero is not a whole number"},
        {"a boss past the objects", bossAt(text, "9999"), "line "},
    };
    for (const Case& c : cases) {
        // Another level, with contents of its own, so a Read that changed anything before it met
        // the problem would show in the comparison with the earlier copy.
        World kept = levelWorld("QV1", 7);
        const World before = kept;
        std::istringstream in(c.text);
        const std::string problem = kept.Read(in);
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.what << ": " << problem;
        EXPECT_TRUE(kept == before) << c.what;
    }
}

namespace {

std::string describe(const WorldEvent& event, const std::vector<Mix_Chunk*>& sounds)
{
    const auto where = [&] {
        std::ostringstream text;
        text << event.place.x << "," << event.place.y;
        return text.str();
    };
    // Looked up for every event, though only Shot and Sprayed use it. It can be null, and those
    // two then print a question mark in place of the bug's wording.
    const EnemyKind* const kind = enemyKind(event.bug);
    switch (event.kind) {
    // soundSlot turns the handle back into its index in the table, so the expected texts can be
    // built from the slot names.
    case WorldEventKind::Sound: return "sound " + std::to_string(soundSlot(sounds, event.sound));
    case WorldEventKind::Quip: return "quip " + std::to_string(soundSlot(sounds, event.sound));
    case WorldEventKind::Taunt: return "taunt " + std::to_string(soundSlot(sounds, event.sound));
    case WorldEventKind::Spray: return "spray at " + where();
    case WorldEventKind::Shot: return std::string(kind != nullptr ? kind->fires.one : "? fires") + " at " + where();
    case WorldEventKind::Sprayed:
        if (kind == nullptr) return std::string(event.killed ? "? killed" : "? hurt") + " at " + where();
        return std::string(event.killed ? kind->killed.one : kind->hurt.one) + " at " + where();
    case WorldEventKind::PickedUp: return std::string(event.bottle ? "bottle" : "marker") + " taken at " + where();
    case WorldEventKind::EmptySpray: return "empty can at " + where();
    case WorldEventKind::Hit: return "hit " + std::to_string(event.damage) + " from " + where();
    }
    // Reached only by a value outside the listed kinds. Without a default label, compilers can
    // warn when a new kind has no case.
    return "?";
}

} // namespace

// The player stands at (10.5, 10.5) facing -x in a walled room; each situation runs one tick.
TEST(WorldTest, ATickReportsWhatItMadeHappenInOrder)
{
    const std::string spray = "sound " + std::to_string(Spray);
    const std::string quip = "quip " + std::to_string(SinkIn); // the level's generator's first roll, on its seed
    struct Situation {
        const char* what;
        std::function<void(World&, TickInput&)> set;
        std::vector<std::string> events;
    };
    // Puts the enemy at the front of the list and raises the counter with it, and returns it so
    // that a situation can prepare it further.
    const auto enemy = [](World& w, Enemies kind, double x, double y) {
        Enemy* const added = new Enemy(kind, x, y, w.sounds());
        w.mObjects.insertAtFront(added);
        ++w.mNumEnemies;
        return added;
    };
    const auto trigger = [](TickInput& input) { input.held |= TickInput::bit(Action::Spray); };
    // The lists follow the order within the tick. For a spray that meets a bug that is the quip,
    // the spray's sound, the spray, the bug's death sound if there is one, and then what became of
    // the bug.
    const Situation situations[] = {
        {"a cockroach sprayed dead",
         [&](World& w, TickInput& input) {
             enemy(w, eCockroach, 7.5, 10.5);
             trigger(input);
         },
         {quip, spray, "spray at 10.5,10.5", "sound " + std::to_string(CockroachDeath),
          "cockroach killed at 7.5,10.5"}},
        {"a spider sprayed and hurt, silently",
         [&](World& w, TickInput& input) {
             enemy(w, eSpider, 7.5, 10.5);
             trigger(input);
         },
         {quip, spray, "spray at 10.5,10.5", "spider hurt at 7.5,10.5"}},
        {"a wasp's shot",
         [&](World& w, TickInput&) {
             Enemy* const wasp = enemy(w, eWasp, 10.5, 4.5);
             wasp->CanShoot(); // its first chance to fire is its second call
         },
         {"wasp fires at 10.5,4.5"}},
        {"a shot that hits",
         [](World& w, TickInput&) {
             // One step of 0.1 leads to y = 10.8, which is 0.3 from the player and close enough to
             // hit. The event still names 10.9, where the shot was created.
             w.mObjects.insertAtEnd(new Projectile(10.5, 10.9, 0.0, -1.0, 0.1, 5, breakpoint));
             ++w.mNumProjectiles;
         },
         {"hit 5 from 10.5,10.9"}},
        {"a marker taken",
         [](World& w, TickInput&) { w.mObjects.insertAtEnd(new Pickup(10.5, 10.5, BlackMarker, 5, 0)); },
         {"marker taken at 10.5,10.5"}},
        {"a bottle taken",
         [](World& w, TickInput&) {
             w.mPlayer.setAmmo(40);
             w.mObjects.insertAtEnd(new SprayBottle(10.5, 10.5, RaidBottle, 25));
         },
         {"sound " + std::to_string(RaidPickup), "bottle taken at 10.5,10.5"}},
        {"the trigger on an empty can",
         [&](World& w, TickInput& input) {
             w.mPlayer.setAmmo(0);
             trigger(input);
         },
         {"empty can at 10.5,10.5"}},
        {"the boss's first face",
         [](World& w, TickInput&) {
             // Only the face's taunt is expected, though placing a boss reports a laugh: events()
             // holds what the latest tick reported, not what came before it.
             w.mIsBossLevel = true;
             w.InitBoss(3.5, 3.5);
         },
         {"taunt " + std::to_string(Loser)}},
    };
    for (const Situation& s : situations) {
        World world;
        world.setSounds(namedSounds());
        testing::internal::CaptureStdout();
        world.InitPlayer();
        testing::internal::GetCapturedStdout();
        world.mPlayer.setAmmo(100);
        world.mPlayer.setPosition(10.5, 10.5);
        // Seeded anew for each situation, so the first quip is the same in both that expect one,
        // whatever ran before.
        world.mRandom.Seed(2);
        TestGrid().ring(1).build(world.mMap);
        TickInput input;
        // Runs after the defaults are in place, so a situation can override them, as the empty can
        // does with the ammunition.
        s.set(world, input);
        world.RunTick(input);
        std::vector<std::string> described;
        for (const WorldEvent& event : world.events()) described.push_back(describe(event, world.sounds()));
        // Comparing whole vectors also fails on an extra, missing or misplaced event.
        EXPECT_EQ(described, s.events) << s.what;
    }
}

// A boss is placed with a laugh: the level's loading reports it as a tick would.
TEST(WorldTest, PlacingTheBossReportsItsLaugh)
{
    const World world = levelWorld("QVBOSS", 1);
    // Fatal, because the next checks index the first event. No tick has run yet, so it can only
    // come from the loading.
    ASSERT_EQ(world.events().size(), 1u);
    EXPECT_EQ(world.events()[0].kind, WorldEventKind::Taunt);
    EXPECT_EQ(world.events()[0].sound, world.sounds()[BossLaugh]);
}
