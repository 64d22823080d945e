// Sound effects from recipes (.sfx): a few layers of oscillators or noise, each with its own pitch, loudness and
// filter curves over time, mixed, faded at both ends and normalised.
//
//   length 0.5            total seconds (default: where the last layer ends)
//   peak -3               loudest sample in dBFS (default -3)
//   fade 0.002 0.01       seconds of fade-in and fade-out (defaults shown)
//   layer noise           starts a layer: sine, square, triangle, saw, noise or fm; the lines below set it up
//     at 0.1              start, seconds into the effect
//     length 0.3          seconds (default: the end of its envelope, else the rest of the effect)
//     gain 0.8
//     pitch 0:800 0.2:200 Hz over the layer's time, even in ratio between points; one number holds still
//     env 0:0 0.01:1 0.3:0 loudness over the layer's time, straight lines between points
//     duty 0.25           square only
//     fm 2 0:6 0.2:1      fm only: modulator ratio, then the modulation index over time
//     lowpass 0:4000 0.2:900 [q 1.5]   also highpass and bandpass: cutoff over time
//     vibrato 6 0.5       rate in Hz, depth in semitones
//     tremolo 30 0.8      rate in Hz, depth 0..1
//     drive 4             tanh saturation, for grit
//     repeat 4 0.06 1.1 0.8   copies, seconds apart, each at 1.1 x the pitch and 0.8 x the gain of the last
//     seed 7              noise seed, so two layers of noise differ
#pragma once

#include <string>
#include <vector>

namespace chipsynth {

std::vector<float> renderEffect(const std::string& recipePath); // mono, 44100 Hz; throws RecipeError

} // namespace chipsynth
