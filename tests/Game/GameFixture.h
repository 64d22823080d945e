// A game with no level file: a test builds the grid, places the player and the objects, and steps ticks by
// calling the rules in the play loop's order. Keys are fed through the platform layer's test hooks. The level's
// state is the game's world (world), which the rule tests step alone or through the game, which also plays what
// the ticks report.
#pragma once

#include "Character/Enemy.h"
#include "Game/Game.h"
#include "Game/InputSampler.h"
#include "Objects/Pickup.h"
#include "Objects/Projectile.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <optional>

class GameTest : public ::testing::Test {
protected:
    GameTest() : game(std::in_place, 800, 600), world(game->world())
    {
        testReleaseAllKeys();
        world.InitPlayer();
        world.mPlayer.setAmmo(100);
        TestGrid().ring(1).build(world.mMap);
    }
    ~GameTest() override { testReleaseAllKeys(); }

    // Another game in the same place, so that world is the new game's world.
    void newGame()
    {
        game.emplace(800, 600);
        world.InitPlayer();
    }

    // Gives the game a probe's chunks as its sound table, as LoadSounds would fill it.
    void borrowSounds(SoundProbe& sounds)
    {
        game->BorrowSounds(sounds.table());
        world.mPlayer.setShootSound(sounds[Spray]);
    }

    void placePlayer(double x, double y, double dirX, double dirY)
    {
        world.mPlayer.setPosition(x, y);
        world.mPlayer.setDirection(dirX, dirY);
    }

    // An enemy at the front of the list, as the level loader places them.
    Enemy* addEnemy(Enemies kind, double x, double y)
    {
        Enemy* const enemy = new Enemy(kind, x, y, world.sounds());
        world.mObjects.insertAtFront(enemy);
        ++world.mNumEnemies;
        return enemy;
    }

    Pickup* addPickup(double x, double y)
    {
        Pickup* const pickup = new Pickup(x, y, BlackMarker, 5, 0);
        world.mObjects.insertAtEnd(pickup);
        return pickup;
    }

    // What the rules' aim marks for an enemy drawn over the crosshair column.
    static void underCrosshair(Enemy* enemy, bool under = true) { enemy->setUnderCrosshair(under); }

    // One tick as play runs it, on what the player gives now (keys held through the test hooks, the pointer's
    // motion), sampled as the play loop samples it; true when the level is won.
    bool stepTick(int motionX = 0)
    {
        mSampler.Sample(game->controls(), motionX);
        return game->RunTick(mSampler.NextTick(game->controls()));
    }
    // The same input given to the world for a rule step called on its own.
    void takeInput(int motionX = 0)
    {
        mSampler.Sample(game->controls(), motionX);
        world.mInput = mSampler.NextTick(game->controls());
    }

    // Moves the shots tick by tick until none is left; how many ticks that took (1000 at most).
    int ticksUntilNoShotIsLeft()
    {
        int ticks = 0;
        while (world.mNumProjectiles > 0 && ticks < 1000) {
            game->CheckHit();
            ++ticks;
        }
        return ticks;
    }

    double playerX() const { return world.mPlayer.getPosition().x; }
    double playerY() const { return world.mPlayer.getPosition().y; }

    std::optional<Game> game;
    World& world;

private:
    InputSampler mSampler;
};
