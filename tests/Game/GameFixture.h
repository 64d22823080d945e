// A game with no level file: a test builds the grid, places the player and the objects, and steps ticks by
// calling the rules in the play loop's order. Keys are fed through the platform layer's test hooks.
#pragma once

#include "Character/Enemy.h"
#include "Game/Game.h"
#include "Objects/Pickup.h"
#include "Objects/Projectile.h"
#include "Support/TestSupport.h"
#include "Platform/quickcg.h"
#include "Platform/quickcg_test_hooks.h"

#include <gtest/gtest.h>

#include <memory>

class GameTest : public ::testing::Test {
protected:
    GameTest() : game(std::make_unique<Game>(800, 600))
    {
        testReleaseAllKeys();
        game->InitPlayer();
        game->mPlayer.setAmmo(100);
        TestGrid().ring(1).build(game->mMap);
    }
    ~GameTest() override
    {
        testReleaseAllKeys();
        if (mBorrowedSounds) game->mSounds.clear(); // the probe frees its own chunks
    }

    // Gives the game a probe's chunks as its sound table, as LoadSounds would fill it.
    void borrowSounds(SoundProbe& sounds)
    {
        game->mSounds = sounds.table();
        game->mPlayer.setShootSound(game->mSounds[Spray]);
        mBorrowedSounds = true;
    }

    void placePlayer(double x, double y, double dirX, double dirY)
    {
        game->mPlayer.setPosition(x, y);
        game->mPlayer.setDirection(dirX, dirY);
    }

    // An enemy at the front of the list, as the level loader places them.
    Enemy* addEnemy(Enemies kind, double x, double y)
    {
        Enemy* const enemy = new Enemy(kind, x, y, game->mSounds);
        game->mObjects.insertAtFront(enemy);
        ++game->mNumEnemies;
        return enemy;
    }

    Pickup* addPickup(double x, double y)
    {
        Pickup* const pickup = new Pickup(x, y, BlackMarker, 5, 0);
        game->mObjects.insertAtEnd(pickup);
        return pickup;
    }

    // What the rules' aim marks for an enemy drawn over the crosshair column.
    static void underCrosshair(Enemy* enemy, bool under = true) { enemy->setUnderCrosshair(under); }

    // One tick's rules, in the play loop's order, on what the player gives now (keys held through the test hooks,
    // the pointer's motion), sampled as the play loop samples it; true when the level is won.
    bool stepTick(int motionX = 0)
    {
        mSampler.Sample(game->controls(), motionX);
        return game->RunTick(mSampler.NextTick(game->controls()));
    }
    // The same input given to the game for a rule step called on its own.
    void takeInput(int motionX = 0)
    {
        mSampler.Sample(game->controls(), motionX);
        game->mInput = mSampler.NextTick(game->controls());
    }

    // Moves the shots frame by frame until none is left; how many frames that took (1000 at most).
    int framesUntilNoShotIsLeft()
    {
        int frames = 0;
        while (game->mNumProjectiles > 0 && frames < 1000) {
            game->CheckHit();
            ++frames;
        }
        return frames;
    }

    double playerX() const { return game->mPlayer.getPosition().x; }
    double playerY() const { return game->mPlayer.getPosition().y; }

    std::unique_ptr<Game> game;

private:
    bool mBorrowedSounds = false;
    InputSampler mSampler;
};
