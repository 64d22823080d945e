// Gathers the player's input picture by picture for the rules, from the controls with every setting applied.
#pragma once

#include "Settings/Controls.h"
#include "World/TickInput.h"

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
