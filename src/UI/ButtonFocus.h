// A focus that the arrow keys, a controller's D-pad and its left stick move between a screen's buttons, for a
// player without a mouse. It shows only after the first such input, so that a mouse player sees the screen as it
// always was; then Return (a controller's A) clicks the focused button.
#pragma once

#include "UI/UI.h"
#include "Platform/quickcg.h"

#include <vector>

class ButtonFocus {
public:
    // The buttons of one screen, in any order: the focus visits them in reading order. They must outlive it.
    explicit ButtonFocus(std::vector<const Button*> buttons);

    // Takes each event a screen loop reads. An arrow shows the focus, then moves it: left and right through the
    // buttons in reading order, round from the last to the first; up and down to the nearest button of the row
    // above or below, round from the bottom row to the top. Return or keypad Enter shows a hidden focus, and on a
    // shown one becomes the release of a click in the middle of the focused button, which the screen's own code
    // then takes exactly as it takes the player's clicks. True when the event was the focus's alone (an arrow, or
    // the Return that showed it): the screen need not see it.
    bool Take(Event& event);
    void Draw() const; // a bright frame round the focused button, once shown; after the buttons

    bool shown() const;
    const Button* focused() const;                   // null while hidden
    const std::vector<const Button*>& order() const; // the buttons in the order the focus visits them

private:
    int rowOf(size_t index) const;
    size_t nearestInRow(int row, double centreX) const;

    std::vector<const Button*> mButtons; // in reading order
    std::vector<int> mRows;              // the row of each button, from 0 at the top
    int mRowCount = 0;
    size_t mFocused = 0;
    bool mShown = false;
};
