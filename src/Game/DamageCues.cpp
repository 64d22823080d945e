#include "Game/DamageCues.h"

#include <algorithm>

// The design loads a groan for Dorv that nothing played: it answers the hits that take a tenth of his health.
static constexpr int kGroanDamage = 10;

Sounds hurtSoundOf(int damage)
{
    return damage >= kGroanDamage ? Urgh : Hurt;
}

bool DamageCues::Hit(Quarter from)
{
    mEdgeLeft[static_cast<size_t>(from)] = mReduced ? kReducedFadeSeconds : kEdgeFadeSeconds;
    if (mSinceSound < kHurtSoundGapSeconds) return false;
    mSinceSound = 0.0;
    return true;
}

void DamageCues::Advance(double seconds)
{
    mSinceSound += seconds;
    for (double& left : mEdgeLeft) left = std::max(left - seconds, 0.0);
}

void DamageCues::Clear()
{
    mSinceSound = kHurtSoundGapSeconds;
    mEdgeLeft = {};
}

void DamageCues::setReducedFlashes(bool reduced)
{
    mReduced = reduced;
}

double DamageCues::edgeStrength(Quarter quarter) const
{
    const double left = mEdgeLeft[static_cast<size_t>(quarter)];
    return mReduced ? kReducedStrength * left / kReducedFadeSeconds : left / kEdgeFadeSeconds;
}
