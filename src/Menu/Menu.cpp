#include "Menu/Menu.h"

#include "Game/Game.h"

#include <memory>

void DisplayMenu()
{
    StartGame();
}

void StartGame()
{
    const std::unique_ptr<Game> game = std::make_unique<Game>(800, 600);
    game->RunGame();
    game->Play("QV1", DorvSong);
}

void ShowInfo()
{
}
