// The pause screen: play stands still behind a patterned background with Resume, Info, Exit and Options, until
// Resume, Exit or Escape. It is the screen Game::CheckPause opens unless the game was given another.
#pragma once

class Game;

void ShowPauseScreen(Game& game); // sets mQuit for Exit and for the give-up key pressed while it is open
