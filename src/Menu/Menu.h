// The front of the game: the title screen, the help screen and the campaign.
#pragma once

void DisplayMenu(); // the title screen; returns when Exit is clicked
void StartGame();   // the whole campaign
void ShowInfo();    // the help screen
