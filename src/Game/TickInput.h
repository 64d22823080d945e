// What the rules read in one tick of play: the player's actions after every setting was applied (keys and their
// bindings, mouse look and its speed, a controller's sticks, trigger and buttons). The play loop samples it from
// the player, or takes it from a demo; a demo records exactly this, so that playing it back needs none of the
// settings it was recorded with.
#pragma once

#include "Settings/Controls.h"

// One tick of play lasts this long; every rule is worked out for it.
inline constexpr int kTicksPerSecond = 60;
inline constexpr double kTickSeconds = 1.0 / kTicksPerSecond;

struct TickInput {
    unsigned held = 0;       // bit (1 << Action) for every action held
    unsigned pressed = 0;    // bit (1 << Action) for every action pressed since the last tick
    double turn = 0.0;       // counter-clockwise radians the view turns in this tick
    double padForward = 0.0; // the left stick, as a unit direction in the player's frame
    double padLeftward = 0.0;
    bool padRun = false;        // the left stick clicked
    bool padSpray = false;      // the right trigger
    bool pause = false;         // Escape or the window's focus lost: the pause screen opens after this tick's rules
    bool gaveUpInPause = false; // the player gave up on the pause screen opened in this tick

    bool isHeld(Action action) const { return (held & bit(action)) != 0; }
    bool isPressed(Action action) const { return (pressed & bit(action)) != 0; }
    static unsigned bit(Action action) { return 1u << static_cast<unsigned>(action); }
    bool operator==(const TickInput&) const = default;
};

// Gathers the player's input picture by picture and hands it out tick by tick: a press, a pointer's motion and a
// pause request seen in a picture that runs no tick wait for the next tick, and a picture that runs several ticks
// gives them to the first only. Held keys and sticks are as they were at the last picture.
class InputSampler {
public:
    // Reads the controls, a controller, the pause request and the pointer's horizontal motion since the last
    // picture; call once per picture, after QuickCG read the events. The run action is held as the run mode
    // resolves it (a toggle flips on a press of the run key).
    void Sample(Controls& controls, int motionX);
    TickInput NextTick(const Controls& controls); // the input of the next tick
    // Under mouse look, the turn the pointer's motion asks for that no tick has taken yet: the picture shows it at
    // once, and the next tick takes the same turn.
    double PendingPointerTurn(const Controls& controls) const;
    void Forget(); // drops what waits, as play resumes after a screen

private:
    TickInput mHeld;       // held actions and sticks of the last picture
    unsigned mPressed = 0; // presses waiting for a tick
    int mMotionX = 0;      // pointer motion waiting for a tick
    bool mPause = false;
};
