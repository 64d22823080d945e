// Numbers of the rules that the level checker and the scripted player must know exactly as the rules do.
#pragma once

#include "HelperClasses/Vector2.h"

// The spray hits a bug nearer than this, squared; compared in float, as the design's vectors keep their length.
inline constexpr float kSprayRangeSqr = 50.0f;
// Walls are probed this far around the player's new position: nearer than this to a wall he cannot go.
inline constexpr double kProbeMargin = 0.075;
inline constexpr double kMoveSpeed = 4.5; // cells per second
inline constexpr double kRunFactor = 1.75;

inline bool withinSprayRange(const Vector2<double>& player, const Vector2<double>& bug)
{
    return (bug - player).getSqrMagnitude() < kSprayRangeSqr;
}
