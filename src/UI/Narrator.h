// A screen read aloud: its name as it opens, then where the focus stands as it moves, a new value as it changes,
// and the line of keys or a prompt as it changes, through the speech unit. RunScreen keeps one for the screen it
// runs, so that every screen is narrated the same way from the texts it draws.
#pragma once

#include "UI/Screen.h"

#include <string>
#include <vector>

class Narrator {
public:
    // The screen is in sight: its name, then the buttons it offers while no focus is shown (the first arrow
    // shows it), then its focus again whatever was said before.
    void Open(const std::string& name, const std::vector<std::string>& buttons);
    void Follow(const SpokenFocus& focus); // each pass: says what changed since the last

private:
    SpokenFocus mSaid;
    bool mQueued = false; // the next line goes after the name rather than cutting it short
};
