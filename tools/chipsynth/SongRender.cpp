// Rendering a parsed song: every note of every voice into that voice's own circular buffer, echoes, then the
// voices panned into one stereo mix.
#include "Song.h"
#include "Wav.h"

#include <algorithm>
#include <cmath>

namespace chipsynth {

static constexpr double kMinAttack = 0.002;  // shorter starts click
static constexpr double kMinRelease = 0.004; // and so do shorter ends
static constexpr double kEchoFloor = 0.01;   // echoes quieter than this are left out
static constexpr double kVibratoSwell = 0.2; // seconds over which vibrato swells in, as a singer's does

// Loudness of a note t seconds after its start, held for gate seconds: attack, decay towards sustain, then a
// release that reaches exactly zero.
static double envelope(const VoiceSetup& v, double t, double gate)
{
    // The minimum also keeps the division by attack below from being one by zero.
    const double attack = std::max(v.attack, kMinAttack);
    // The level while the note is held. The exponent makes the decay nearly complete after decay
    // seconds: with sustain 0.7, e^-4 = 0.018 leaves 0.7 + 0.3 * 0.018, about 0.705.
    const auto held = [&](double time) {
        if (time < attack) return time / attack;
        if (v.decay <= 0.0) return v.sustain;
        return v.sustain + (1.0 - v.sustain) * std::exp(-4.0 * (time - attack) / v.decay);
    };
    if (t < gate) return held(t);
    const double release = std::max(v.release, kMinRelease);
    const double u = (t - gate) / release;
    if (u >= 1.0) return 0.0;
    // The release starts from the level reached at the gate, so a note let go during its attack or
    // decay does not jump. Squaring flattens the end: halfway through, a quarter of the level is
    // left.
    return held(gate) * (1.0 - u) * (1.0 - u);
}

static void renderNote(const VoiceSetup& v, const NoteEvent& note, int transpose, size_t start, double seconds,
                       uint32_t seed, std::vector<float>& out)
{
    // A note of 0.5 seconds with gate 0.9 is held for 0.45; the release comes on top and may
    // overlap the next note.
    const double gate = seconds * v.gate;
    const double release = std::max(v.release, kMinRelease);
    const size_t count = static_cast<size_t>((gate + release) * kSampleRate);
    const size_t voices = note.notes.size();
    const bool arpeggio = v.arp > 0.0 && voices > 1;
    // Notes sounding together are scaled by the root of their number, so four get 0.5 each. An
    // arpeggio sounds one at a time and needs no scaling.
    const double chordGain = arpeggio ? 1.0 : 1.0 / std::sqrt(static_cast<double>(voices));
    const double detune = std::pow(2.0, v.detuneCents / 1200.0);

    std::vector<Oscillator> oscillators;
    // Two oscillators per note: 2n plays the note and 2n + 1 its detuned partner. Each gets its
    // own seed.
    for (size_t i = 0; i < voices * 2; ++i) {
        oscillators.emplace_back(v.wave, seed + static_cast<uint32_t>(i));
        oscillators.back().setDuty(v.duty);
        oscillators.back().setFmRatio(v.fmRatio);
    }
    Filter smoothing(v.lowpass > 0.0 ? Filter::LowPass : Filter::None);
    std::vector<double> pitches;
    for (const int n : note.notes) pitches.push_back(midiToHz(n + transpose + 12.0 * v.octave));

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double bend = 1.0;
        // The sine starts from zero at the end of the delay and its depth grows from zero, so the
        // pitch does not jump when vibrato sets in.
        if (v.vibratoDepth > 0.0 && t > v.vibratoDelay) {
            const double swell = std::min(1.0, (t - v.vibratoDelay) / kVibratoSwell);
            const double semitones =
                swell * v.vibratoDepth * std::sin(2.0 * kPi * v.vibratoRate * (t - v.vibratoDelay));
            bend = std::exp2(semitones / 12.0);
        }
        const double index = v.fmDecay > 0.0 ? v.fmIndex * std::exp(-t / v.fmDecay) : v.fmIndex;
        double x = 0.0;
        for (size_t n = 0; n < voices; ++n) {
            // With arp 0.05 and three notes, t = 0.12 gives 2, the third note; from t = 0.15 the
            // first sounds again.
            if (arpeggio && n != static_cast<size_t>(t / v.arp) % voices) {
                continue;
            }
            const double frequency = pitches[n] * bend;
            double tone = oscillators[2 * n].next(frequency, index);
            // Halving the sum keeps a detuned voice at about the level of a plain one.
            if (v.detuneCents != 0.0) tone = 0.5 * (tone + oscillators[2 * n + 1].next(frequency * detune, index));
            x += tone * chordGain;
        }
        // The envelope comes after the filter, so the note still fades to zero whatever the filter
        // holds at that moment.
        x = smoothing.process(x, v.lowpass) * envelope(v, t, gate) * note.velocity;
        // Sounds that run past the end wrap round to the start of the loop. Samples are added, not
        // stored, because notes overlap.
        float& sample = out[(start + i) % out.size()];
        sample += static_cast<float>(x);
    }
}

// Feeds echoes of a voice back around the circle: each echo a delay later and feedback times quieter.
static std::vector<float> withEcho(const std::vector<float>& dry, size_t delay, double feedback)
{
    std::vector<float> wet(dry.size(), 0.0f);
    double gain = feedback;
    // Each echo is made from the dry sound, with shift and gain growing and shrinking step by
    // step. Feedback 0.3 gives echoes at 0.3, 0.09 and 0.027; the next, 0.0081, is under the
    // floor. The loop ends only if feedback is below 1, which readVoice ensures.
    for (size_t shift = delay; gain >= kEchoFloor; shift += delay, gain *= feedback) {
        for (size_t i = 0; i < dry.size(); ++i) wet[(i + shift) % dry.size()] += static_cast<float>(gain * dry[i]);
    }
    return wet;
}

static void addPanned(const std::vector<float>& mono, double gain, double pan, std::vector<float>& stereo)
{
    // Pan -1 gives angle 0, all left; pan 0 gives a quarter of pi, where both sides get 0.707, so
    // the squares of the two gains always add up to the square of gain.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0; // equal power across the field
    const float left = static_cast<float>(gain * std::cos(angle));
    const float right = static_cast<float>(gain * std::sin(angle));
    for (size_t i = 0; i < mono.size(); ++i) {
        stereo[2 * i] += left * mono[i];
        stereo[2 * i + 1] += right * mono[i];
    }
}

std::vector<float> renderSong(const Song& song)
{
    double totalBeats = 0.0;
    for (const Cue& cue : song.order) totalBeats += song.patterns[cue.pattern].beats;
    // At tempo 140 and 44100 Hz a beat is 60 / 140 * 44100 = 18900 samples.
    const double samplesPerBeat = 60.0 / song.tempo * kSampleRate;
    const size_t total = static_cast<size_t>(std::llround(totalBeats * samplesPerBeat));
    const double secondsPerBeat = 60.0 / song.tempo;

    std::vector<float> stereo(total * 2, 0.0f);
    for (size_t v = 0; v < song.voices.size(); ++v) {
        const VoiceSetup& voice = song.voices[v];
        std::vector<float> mono(total, 0.0f);
        double patternStart = 0.0;
        // Each voice starts from its own seed and raises it for every note, so repeats of a
        // pattern get different seeds while the same song gets the same ones each time.
        uint32_t seed = static_cast<uint32_t>(v + 1) * 104729u;
        for (const Cue& cue : song.order) {
            const Pattern& pattern = song.patterns[cue.pattern];
            for (const NoteEvent& note : pattern.voices[v]) {
                // Each start is rounded from its beat position in the whole song, so rounding
                // errors do not add up along the loop.
                const size_t start = static_cast<size_t>(std::llround((patternStart + note.beat) * samplesPerBeat));
                // Drum hits take neither the cue's transpose nor the note's length.
                if (voice.kit) renderDrum(note.drum, note.velocity, ++seed, start, mono);
                else renderNote(voice, note, cue.transpose, start, note.length * secondsPerBeat, ++seed, mono);
            }
            patternStart += pattern.beats;
        }
        addPanned(mono, voice.gain, voice.pan, stereo);
        if (voice.echoFeedback > 0.0 && voice.echoBeats > 0.0) {
            const size_t delay = static_cast<size_t>(std::llround(voice.echoBeats * samplesPerBeat));
            // Echoes go to the opposite side: a voice at pan -0.3 has its echoes at 0.3. In the
            // middle both coincide.
            addPanned(withEcho(mono, delay, voice.echoFeedback), voice.gain, -voice.pan, stereo);
        }
    }
    // Done last, because the level and peak are those of the full mix.
    master(stereo, song.levelDb, song.peakDb);
    return stereo;
}

} // namespace chipsynth
