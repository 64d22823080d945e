// Being hit, heard and seen: the hurt sound, never more often than kHurtSoundGapSeconds, and a red edge of the view
// on the side the shot came from, fading out within kEdgeFadeSeconds (with reduced flashes a third as strong and
// fading over kReducedFadeSeconds, for players whom a sudden bright change troubles). Driven by the seconds that pass, apart from
// the rules, which only report the hit.
#pragma once

#include "Game/Captions.h"
#include "HelperClasses/Assets.h"

#include <array>

// The sound of a hit: the design's groan for a heavy one, else the short hurt sound.
Sounds hurtSoundOf(int damage);

class DamageCues {
public:
    static constexpr double kHurtSoundGapSeconds = 0.5;
    static constexpr double kEdgeFadeSeconds = 0.5;
    static constexpr double kReducedFadeSeconds = 1.0;
    static constexpr double kReducedStrength = 1.0 / 3.0;

    // A hit from a quarter; true when its sound is to play now.
    bool Hit(Quarter from);
    void Advance(double seconds);
    void Clear();
    void setReducedFlashes(bool reduced);
    // How strongly the edge of a quarter shows: 1 (or kReducedStrength) as the hit lands, down to 0 when it has
    // faded.
    double edgeStrength(Quarter quarter) const;

private:
    double mSinceSound = kHurtSoundGapSeconds; // seconds since the last hurt sound
    std::array<double, 4> mEdgeLeft{};         // seconds each quarter's edge still shows, by Quarter
    bool mReduced = false;
};
