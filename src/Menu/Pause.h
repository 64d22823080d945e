// The pause screen: play stands still behind a patterned background with Resume, Info, Exit and Options, until
// Resume, Exit or Escape. The menus give it to every Game they make for play (Game::setPauseScreen), and the Game
// opens it after a tick that asks for it.
#pragma once

class Game;

void ShowPauseScreen(Game& game); // sets mQuit for Exit and for the give-up key pressed while it is open
