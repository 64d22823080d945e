/*
 * Checks a Player through its own calls: hits and healing, turning, absolute moves, the gun list
 * and the random choice of a spoken line. Every test builds a new Player, so no state passes
 * between tests. The sound test compares addresses of placeholder chunks and uses a fixed seed, so
 * its counts repeat from run to run.
 */
#include "Character/Player.h"
#include "HelperClasses/Assets.h"
#include "Platform/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

TEST(PlayerTest, DamageFloorsHealthAtZeroAndKills)
{
    struct Case {
        int health, damage, left;
        bool dead;
    };
    const Case cases[] = {{100, 30, 70, false}, {5, 5, 0, true}, {3, 10, 0, true}, {2, 1, 1, false}};
    for (const Case& c : cases) {
        // A fresh player for each row keeps one row's death out of the next; the row 3 - 10 must
        // give 0, not -7.
        Player player;
        player.setArmor(50); // armour never softens a hit
        player.setHealth(c.health);
        player.TakeDamage(c.damage);
        EXPECT_EQ(player.getHealth(), c.left) << c.health << " - " << c.damage;
        EXPECT_EQ(player.isDead(), c.dead) << c.health << " - " << c.damage;
    }
}

TEST(PlayerTest, RotateTurnsDirectionAndPlaneTogether)
{
    Player player(100, 0, 100, 1.0, 28.0, 15.0, -1.0, 0.0, 0.0, 0.66);
    // A quarter turn takes (x, y) to (-y, x): direction (-1, 0) becomes (0, -1) and plane (0,
    // 0.66) becomes (-0.66, 0), so the two stay perpendicular.
    player.Rotate(M_PI / 2);
    EXPECT_NEAR(player.getDirection().x, 0.0, 1e-12);
    EXPECT_NEAR(player.getDirection().y, -1.0, 1e-12);
    EXPECT_NEAR(player.getCameraPlane().x, -0.66, 1e-12);
    EXPECT_NEAR(player.getCameraPlane().y, 0.0, 1e-12);
    player.Rotate(0);
    EXPECT_NEAR(player.getDirection().y, -1.0, 1e-12);
}

TEST(PlayerTest, NewPlayerHasNoGunUntilOneIsAdded)
{
    Player player;
    EXPECT_EQ(player.getTexture(), -1);
    EXPECT_THROW(player.getCurrentGun(), std::out_of_range);
    player.AddGun(150, 275, 2, 1000, Raid);
    // Adding a second gun must not switch to it: the current damage stays 2 and y stays 275, where
    // the second gun would give 9 and 2.
    player.AddGun(Vector2<int>(1, 2), 9, 100, RaidAnim1);
    EXPECT_EQ(player.getCurrentGun().getDamage(), 2);
    EXPECT_EQ(player.getCurrentGun().getScreenPos().y, 275);
}

TEST(PlayerTest, MoveIsAnAbsolutePositionAndMaxHealthHeals)
{
    Player player;
    player.Move(10.5, 3.25);
    EXPECT_DOUBLE_EQ(player.getPosition().x, 10.5);
    EXPECT_DOUBLE_EQ(player.getPosition().y, 3.25);
    player.setHealth(2);
    player.setMaxHealth(5);
    EXPECT_EQ(player.getHealth(), 5);
    EXPECT_EQ(player.getMaxHealth(), 5);
}

TEST(PlayerTest, QuipsComeFromTheSevenLinesAboutSevenTimesInThirty)
{
    // Each slot of the table holds a distinct dummy handle, so the returned pointer names its slot.
    std::vector<Mix_Chunk> chunks(kSoundSlots);
    std::vector<Mix_Chunk*> sounds;
    for (Mix_Chunk& chunk : chunks) sounds.push_back(&chunk);

    Player player;
    Random random(12345);
    const int draws = 30000;
    int silent = 0;
    std::map<int, int> perSlot;
    for (int i = 0; i < draws; ++i) {
        Mix_Chunk* const quip = player.PlayQuip(sounds, random);
        if (quip == nullptr) ++silent;
        else ++perSlot[static_cast<int>(quip - chunks.data())];
    }
    EXPECT_NEAR(silent, draws * 23 / 30, 400);
    const std::set<int> quips = {Absent, EatGuard, SinkIn, StackOverflow, TestWrapper, TryCatch, TypeDeath};
    for (const auto& [slot, count] : perSlot) {
        EXPECT_TRUE(quips.count(slot)) << "slot " << slot << " is not a quip";
        EXPECT_NEAR(count, draws / 30, 200) << "slot " << slot;
    }
    // A quip that never came up has no map entry and slips past the loop above, so the number of
    // slots is checked as well.
    EXPECT_EQ(perSlot.size(), quips.size());

    std::vector<Mix_Chunk*> tooShort(3, sounds[0]);
    for (int i = 0; i < 300; ++i) {
        Mix_Chunk* const quip = player.PlayQuip(tooShort, random);
        EXPECT_TRUE(quip == nullptr || quip == sounds[0]);
    }
}
