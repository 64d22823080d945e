/*
 * Ends a level or the game: CheckWin reports a win once no objects are left, or after a wait when
 * key 2 is down, and key 1 sets mQuit.
 */
#include "Game/Game.h"

#include "quickcg.h"

static constexpr int kQuitKey = SDLK_1;
static constexpr int kSkipKey = SDLK_2;
static constexpr double kSkipWaitSeconds = 1.0;

void Game::UpdateMovement()
{
}

void Game::UpdateRotation(float)
{
}

void Game::CheckShoot()
{
}

void Game::CheckHit()
{
}

void Game::CheckPickup()
{
}

void Game::CheckQuit()
{
    if (keyDown(kQuitKey)) mQuit = true;
}

bool Game::CheckWin()
{
    if (mObjects.isEmpty()) return true;
    if (keyDown(kSkipKey)) {
        sleep(kSkipWaitSeconds);
        return true;
    }
    return false;
}

void Game::CheckPause()
{
}
