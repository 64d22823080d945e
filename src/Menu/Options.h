// The options screen: every setting of Settings/Settings.h, changed with the mouse, the keyboard (Up and Down choose a
// row, Left and Right change its value, Enter changes it too or waits for a key to bind, Backspace or Delete
// clear a key, Esc leaves) or a controller, which QuickCG hands over as those keys. Changes take effect at once;
// they are saved as the screen closes.
#pragma once

void ShowOptions(); // returns when Back is chosen, on Esc, or on a close request (left to the screen beneath)

extern const char* const kOptionsPageFile;   // 800 x 600, the board the rows are written on
extern const char* const kOptionsButtonFile; // the title's and the pause screen's way here
extern const char* const kDefaultsButtonFile;
extern const char* const kBackButtonFile;
