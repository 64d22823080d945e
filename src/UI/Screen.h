// A screen outside play: a picture, a set of buttons and a handler. RunScreen runs every one of them (the title,
// the help page, the pause and options screens) with what they share: one event taken a pass, buttons that dim
// under the pointer and act where the click is released, the focus ring that keyboards and controllers move, the
// window's close request, Escape once per press, and the pace of 60 passes a second. What was pressed before a
// screen opened, or while something else held the player's eyes (a screen opened from this one, the story, a
// level), is dropped instead of acting here.
#pragma once

#include "Platform/quickcg.h"
#include "UI/UI.h"

#include <string>
#include <vector>

// What narration says of where a screen's own highlight stands, in the texts the screen draws.
struct SpokenFocus {
    std::string group; // the part of the screen it is in ("Accessibility"): said first when it changes
    std::string place; // the row or slot ("Captions"): said with the value and the line about it as it is reached
    std::string value; // what it holds now ("All"): said alone when only it changes
    std::string about; // what the row does
    std::string hint;  // the line of keys, a prompt or a warning: said whenever it changes
    bool operator==(const SpokenFocus&) const = default;
};

class Screen {
public:
    virtual ~Screen() = default;

    virtual std::vector<Button*> buttons() = 0; // those shown now, in any order; the focus goes in reading order
    virtual bool hasFocusRing() const;          // false for a screen that moves its own highlight by the keys
    virtual void Draw() = 0;                    // the picture of this pass, under the buttons and the focus
    virtual void Pass();                        // at the start of every pass: songs, settings, keys held
    virtual void Clicked(Button& button);       // once the button's own action has returned
    virtual void Take(const Event& event);      // a key press, or a press or release that no button took
    virtual void Hover(int x, int y);           // the pointer moved; (x, y) in the picture
    virtual void Back();                        // Escape, or a controller's B or Start: leaves
    virtual void Closing();                     // the window's close request: leaves
    // The player's language changed (on the options screen, which may be this one): a picture with words is
    // loaded again, in its language's copy. The buttons follow by themselves.
    virtual void LanguageChanged();
    // Narration: the screen's title (and, for a page to be read, what it says), said as it opens and when it is
    // back in sight; and where its own highlight stands, for a screen without the focus ring (with the ring, the
    // framed button's label is said).
    virtual std::string spokenName() const;
    virtual SpokenFocus spokenFocus() const;

    // The screen ends. Shown that much longer first, with its input ignored, as a guard against a click or a key
    // running on into whatever comes next; a close request cuts that short.
    void Leave(double afterSeconds = 0.0);
    bool leaving() const;

private:
    friend void RunScreen(Screen& screen);
    bool mLeaving = false;
    double mLingerSeconds = 0.0;
};

void RunScreen(Screen& screen); // returns once the screen has left
