// Chord symbols and the accompaniment styles that turn them into notes, so a song writes its harmony once and
// its bass and arpeggio voices follow it.
#include "Recipe.h"
#include "Song.h"

#include <cmath>
#include <map>

namespace chipsynth {

// Slack for beat sums that rounding leaves a hair off a whole bar or step.
static constexpr double kBeatEpsilon = 1e-6;

// Each kind lists semitones above the root in rising order; tone() indexes into that list, so the
// root's 0 has to stay first.
static const std::map<std::string, std::vector<int>>& chordKinds()
{
    static const std::map<std::string, std::vector<int>> kinds = {
        {"", {0, 4, 7}},    {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}},
        {"dim", {0, 3, 6}}, {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}},  {"5", {0, 7}},
    };
    return kinds;
}

// Words from the second on are chords or bar lines. Position runs on through the reference, so the
// next call continues where this one stopped. A chord lasts a full bar unless a colon gives its
// beats, as in G7:2.
void readChords(const RecipeLine& line, int beatsPerBar, double& position, std::vector<ChordSpan>& chords)
{
    static const int kRoots[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    for (size_t i = 1; i < line.words.size(); ++i) {
        std::string word = line.words[i];
        if (word == "|") {
            // A bar line adds no time, it only checks. The remainder may sit just above 0 or just
            // below a full bar. With 4 beats to the bar, C:2 G:1 leaves 3 and throws.
            const double intoBar = std::fmod(position, beatsPerBar);
            if (intoBar > kBeatEpsilon && beatsPerBar - intoBar > kBeatEpsilon) {
                throw RecipeError(line, "the chords of a bar end " + std::to_string(intoBar) + " beats in");
            }
            continue;
        }
        double length = beatsPerBar;
        const size_t colon = word.find(':');
        if (colon != std::string::npos) {
            length = toNumber(line, word.substr(colon + 1));
            word.erase(colon);
        }
        if (word.empty() || word[0] < 'A' || word[0] > 'G') throw RecipeError(line, "'" + word + "' is no chord");
        int root = kRoots[word[0] - 'A'];
        size_t at = 1;
        // A plus raises the root a semitone and a minus lowers it; what follows must be a known
        // kind.
        if (at < word.size() && (word[at] == '+' || word[at] == '-')) root += word[at++] == '+' ? 1 : -1;
        const auto kind = chordKinds().find(word.substr(at));
        if (kind == chordKinds().end()) throw RecipeError(line, "unknown chord kind in '" + word + "'");
        // The root wraps into 0 to 11: C- gives -1 and becomes 11, B+ gives 12 and becomes 0.
        chords.push_back({position, length, (root + 12) % 12, kind->second});
        position += length;
    }
}

// The chord's notes from its root in the given octave upwards; index past the last wraps an octave higher.
static int tone(const ChordSpan& chord, int octave, int index)
{
    const int size = static_cast<int>(chord.intervals.size());
    // C in octave 4 gives MIDI note 60. Index 3 on a triad wraps to the root an octave up, while
    // on a seventh chord it is the seventh.
    return (octave + 1) * 12 + chord.root + chord.intervals[index % size] + 12 * (index / size);
}

struct Step {
    double every;           // beats between notes
    std::vector<int> tones; // chord-tone indices, cycled; -1 rests
    bool whole;             // one note for the whole chord
};

// An unknown style returns false and leaves step as it was.
static bool styleSteps(const std::string& style, Step& step)
{
    static const std::map<std::string, Step> kStyles = {
        {"hold", {0.0, {}, true}},
        {"root", {0.0, {0}, true}},
        {"root4", {1.0, {0}, false}},
        {"pulse8", {0.5, {0}, false}},
        {"walk4", {1.0, {0, 2, 3, 2}, false}},
        {"alberti8", {0.5, {0, 2, 1, 2}, false}},
        {"arp8", {0.5, {0, 1, 2, 3}, false}},
        {"arp16", {0.25, {0, 1, 2, 3}, false}},
        {"stab8", {0.5, {-1, 99}, false}},
        {"octave8", {0.5, {0, 100}, false}},
    };
    const auto found = kStyles.find(style);
    if (found == kStyles.end()) return false;
    step = found->second;
    return true;
}

// Appends the notes of each chord in turn and returns false, adding nothing, for an unknown style.
// The pattern starts afresh at each chord.
bool followChords(const std::string& style, int octave, const std::vector<ChordSpan>& chords,
                  std::vector<NoteEvent>& events)
{
    static constexpr int kWholeChord = 99; // stab8 plays the whole chord
    static constexpr int kOctaveUp = 100;  // octave8 jumps to the root an octave up
    Step step;
    if (!styleSteps(style, step)) return false;
    for (const ChordSpan& chord : chords) {
        std::vector<int> all;
        for (size_t i = 0; i < chord.intervals.size(); ++i) all.push_back(tone(chord, octave, static_cast<int>(i)));
        // Whole-chord styles must leave here, because their step of 0 beats would divide by zero
        // below.
        if (step.whole) {
            const std::vector<int> notes = step.tones.empty() ? all : std::vector<int>{tone(chord, octave, 0)};
            events.push_back({chord.beat, chord.length, notes, 1.0, 0});
            continue;
        }
        // Only full steps sound: 2 beats of pulse8 give 4 notes, and half a beat of walk4 gives
        // none.
        const int count = static_cast<int>(std::floor(chord.length / step.every + kBeatEpsilon));
        for (int n = 0; n < count; ++n) {
            const int index = step.tones[n % step.tones.size()];
            if (index < 0) continue;
            std::vector<int> notes;
            // Both markers are tested before tone(), which would take them for chord tones many
            // octaves up.
            if (index == kWholeChord) notes = all;
            else if (index == kOctaveUp) notes = {tone(chord, octave, 0) + 12};
            else notes = {tone(chord, octave, index)};
            events.push_back({chord.beat + n * step.every, step.every, notes, 1.0, 0});
        }
    }
    return true;
}

} // namespace chipsynth
