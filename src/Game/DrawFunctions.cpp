#include "Game/Game.h"

void Game::Render()
{
}

void Game::DrawSprites()
{
}

void Game::combSort(std::vector<int>&, std::vector<double>&, int)
{
}

void Game::DrawUI()
{
}

void Game::DrawCrosshair()
{
}

void Game::PrintHUD()
{
}

void Game::DrawMap()
{
}
