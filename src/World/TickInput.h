// What the rules read in one tick of play: the player's actions after every setting was applied (keys and their
// bindings, mouse look and its speed, a controller's sticks, trigger and buttons). The play loop samples it from
// the player (Game/InputSampler.h), or takes it from a demo; a demo records exactly this, so that playing it back
// needs none of the settings it was recorded with.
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
