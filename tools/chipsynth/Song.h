// Songs from note data (.song): voices, patterns written in a compact note language, and the order in which the
// patterns play. The whole order is one loop: the song is rendered around a circle, so whatever rings past the
// end (a release, an echo) comes back in at the start and the jump from the last sample to the first is as
// smooth as any other.
//
//   tempo 140                 beats per minute
//   beats 4                   beats to a bar (default 4); patterns must fill whole bars
//   steps 4                   drum steps to a beat (default 4: sixteenths)
//   level -26                 mean (RMS) loudness in dBFS (default -26: every song as loud as the next, and well
//                             under the spoken lines, which are mastered about ten decibels louder)
//   peak -6                   the loudest sample never passes this, in dBFS (default -6: under the effects)
//   voice lead square duty 0.25 gain 0.3 pan -0.3 env 0.005 0.1 0.6 0.08 vibrato 5.5 0.2 0.3 echo 0.75 0.3
//   voice drums kit gain 0.5
//   pattern verse
//   lead   o5 l8 e g a g | e4 c4 d2 |
//   drums  k.h.s.h.k.h.s.h. | k.h.s.hkk.h.s.hh |
//   chords G Em C D:2 G:2     the harmony: a chord a bar, or as many beats as after the colon
//   order  intro verse*2 chorus verse+5 chorus
//
// Voice settings: duty (square), gain, pan (-1 left .. 1 right), env attack decay sustain release (seconds,
// sustain 0..1), vibrato rate semitones delay, arp seconds (a chord's notes take turns at that pace instead of
// sounding together), fm ratio index decay (the index falls away over decay seconds; 0 keeps it), gate (share
// of a note's length that it is held, default 0.9), echo beats feedback, detune cents (a second, slightly
// detuned oscillator), octave (shift in octaves), lowpass Hz, follow style octave (the voice plays the
// pattern's chords in that style in every pattern without a line for that voice: hold, root, root4, pulse8, octave8,
// walk4, alberti8, arp8, arp16, stab8).
//
// A chord is a root (C, F+ for F sharp, B- for B flat) and a kind: nothing (major), m, 7, m7, maj7, dim, sus2,
// sus4, 5 (root and fifth).
//
// The note language (after the voice name): c d e f g a b, then + (sharp) or - (flat), then a length
// (4 quarter, 8 eighth, 16, 2, 1, 12 for triplet eighths), then dots. r is a rest, ^ ties more length onto the
// note before, [c e g] is a chord. o4 sets the octave (o4 c is middle C), > and < step it, l8 sets the length
// that notes without one get, v0..v15 the loudness (v12 is normal). | checks that a bar is exactly full.
// Drum lines have one character a step: k kick, s snare, h closed hat, o open hat, c crash, t low tom, m mid
// tom, x clap, . nothing; a capital letter is accented.
#pragma once

#include "Dsp.h"
#include "Recipe.h"

#include <string>
#include <vector>

namespace chipsynth {

struct NoteEvent {
    double beat;            // start, in beats from the start of the pattern
    double length;          // in beats
    std::vector<int> notes; // MIDI numbers (60 is middle C); several make a chord; empty for a drum hit
    double velocity;        // 1 is normal
    char drum;              // the drum for a kit voice, else 0
};

struct VoiceSetup {
    std::string name;
    bool kit = false;
    Wave wave = Wave::Square;
    double duty = 0.5, gain = 0.3, pan = 0.0;
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;
    double vibratoRate = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.0;
    double arp = 0.0;
    double fmRatio = 1.0, fmIndex = 0.0, fmDecay = 0.0;
    double gate = 0.9;
    double echoBeats = 0.0, echoFeedback = 0.0;
    double detuneCents = 0.0;
    int octave = 0;
    double lowpass = 0.0;
    std::string follow; // a chord style, or empty
    int followOctave = 3;
};

struct ChordSpan {
    double beat;
    double length;
    int root;                   // pitch class, 0 = C
    std::vector<int> intervals; // semitones above the root, starting with 0
};

struct Pattern {
    std::string name;
    double beats = 0.0;
    std::vector<std::vector<NoteEvent>> voices; // by voice, in the order the voices were declared
    std::vector<ChordSpan> chords;
    std::vector<bool> written; // by voice: the pattern has a line for it (even rests only: it stays silent)
};

struct Cue {
    int pattern;
    int transpose;
};

struct Song {
    double tempo = 120.0;
    int beatsPerBar = 4;
    int steps = 4;
    double levelDb = -26.0;
    double peakDb = -6.0;
    std::vector<VoiceSetup> voices;
    std::vector<Pattern> patterns;
    std::vector<Cue> order;
};

Song parseSong(const std::string& path); // throws RecipeError

// Reads one voice's line of notes into events. position is in beats and carries on from line to line of the
// same voice; octave, length and velocity carry on too. Throws RecipeError.
struct NotationState {
    double position = 0.0;
    int octave = 4;
    double length = 1.0;
    double velocity = 1.0;
};
void readNotation(const RecipeLine& line, size_t firstWord, int beatsPerBar, int steps, bool kit, NotationState& state,
                  std::vector<NoteEvent>& events);

void readChords(const RecipeLine& line, int beatsPerBar, double& position, std::vector<ChordSpan>& chords);
// The notes a following voice plays over the chords; false for an unknown style.
bool followChords(const std::string& style, int octave, const std::vector<ChordSpan>& chords,
                  std::vector<NoteEvent>& events);

std::vector<float> renderSong(const Song& song); // stereo, interleaved, 44100 Hz

// Adds one drum hit into a circular buffer of mono samples starting at start.
void renderDrum(char drum, double velocity, uint32_t seed, size_t start, std::vector<float>& out);

} // namespace chipsynth
