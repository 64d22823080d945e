// The front of the game: the title screen, the help screen and the campaign.
#pragma once

// Starts decoding the title screen's pictures on a thread of their own, to be called before the window opens:
// the title then shows sooner. DisplayMenu works the same without it.
void PrefetchTitlePictures();
void DisplayMenu(); // the title screen; returns when Exit is clicked or the window is closed
void StartGame();   // the whole campaign: opening scenes, the three levels, closing scenes, dance and credits
void ContinueGame(); // the campaign from its newest save, or from the level saved in the progress file (Menu/Progress.h)
void LoadGame();     // the saves screen, then play from the save chosen
void ShowInfo();     // the help screen; returns when Resume is clicked or Escape is held

// Pictures of the front end, relative to the game's folder. The pause screen shares the buttons.
extern const char* const kTitleImageFile; // at most 800 x 600, enlarged by whole factors
extern const char* const kHelpPageFile;   // 800 x 600
extern const char* const kStartButtonFile;
extern const char* const kInfoButtonFile;
extern const char* const kExitButtonFile;
extern const char* const kResumeButtonFile;
extern const char* const kContinueButtonFile; // shown on the title while there is a campaign to continue
