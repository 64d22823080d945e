// What a game controller asks of the play loop, beside the keys: the left stick walks and strafes, the right stick
// turns, the right trigger sprays and a click of the left stick runs. (Start and Back pause and show the map as
// the Escape and Tab keys they stand for; see quickcg.h.)
#pragma once

struct ControllerPlay {
    // Where the left stick points, as a unit direction in the player's frame, or (0, 0) inside the dead zone. Past
    // it the player walks at the keys' speed: the walk, the slide along walls and the levels were all made for that
    // one speed, and a level a player can only cross slowly would be a different game.
    double forward = 0.0;
    double leftward = 0.0;
    // The right stick's share of the arrow keys' turning speed, -1 to 1, positive to the left: proportional
    // between the dead zone and full tilt, so that a player can aim finely.
    double turn = 0.0;
    bool run = false;
    bool spray = false;
    // Beside the tick's input, for the play loop: the left shoulder held rewinds, the right shoulder held with X
    // quicksaves and with Y quickloads.
    bool rewind = false;
    bool quickSave = false; // the chord held
    bool quickLoad = false;
};

// The sticks' positions, triggers and buttons as the play loop reads them.
struct ControllerState {
    float leftX = 0.0f, leftY = 0.0f; // -1 to 1, right and down positive
    float rightX = 0.0f;
    float rightTrigger = 0.0f; // 0 to 1
    bool leftStickDown = false;
    bool leftShoulder = false, rightShoulder = false, x = false, y = false;
};

ControllerState currentControllerState(); // QuickCG's; all at rest when no controller is plugged in
ControllerPlay controllerPlay(const ControllerState& state);
float pastDeadZone(float value); // 0 inside the dead zone, rising to +-1 at full tilt
