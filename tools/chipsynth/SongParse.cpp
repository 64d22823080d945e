// Reading a .song file (see Song.h) into voices, patterns and the play order.
#include "Recipe.h"
#include "Song.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <map>

namespace chipsynth {

static constexpr double kBeatEpsilon = 1e-6;

// Reads word i of the line as a number. Word 0 is the statement's name, so values start at 1; a
// missing one is reported under that name.
static double number(const RecipeLine& line, size_t i)
{
    if (i >= line.words.size()) throw RecipeError(line, "'" + line.words[0] + "' needs more values");
    return toNumber(line, line.words[i]);
}

// Reads "voice <name> <wave|kit> setting values ...".
static VoiceSetup readVoice(const RecipeLine& line)
{
    if (line.words.size() < 3) throw RecipeError(line, "a voice needs a name and a wave");
    VoiceSetup voice;
    voice.name = line.words[1];
    voice.kit = line.words[2] == "kit";
    if (!voice.kit && !parseWave(line.words[2], voice.wave)) {
        throw RecipeError(line, "unknown wave '" + line.words[2] + "'");
    }
    size_t i = 3;
    while (i < line.words.size()) {
        const std::string& key = line.words[i];
        // v is the first value after the setting's name. Each branch moves i past the name and its
        // values, so env, with four values, moves on by 5. A setting cut short by the end of the
        // line throws in number().
        const size_t v = i + 1;
        if (key == "duty") {
            voice.duty = number(line, v);
            i += 2;
        } else if (key == "gain") {
            voice.gain = number(line, v);
            i += 2;
        } else if (key == "pan") {
            voice.pan = number(line, v);
            i += 2;
        } else if (key == "env") {
            voice.attack = number(line, v);
            voice.decay = number(line, v + 1);
            voice.sustain = number(line, v + 2);
            voice.release = number(line, v + 3);
            i += 5;
        } else if (key == "vibrato") {
            voice.vibratoRate = number(line, v);
            voice.vibratoDepth = number(line, v + 1);
            voice.vibratoDelay = number(line, v + 2);
            i += 4;
        } else if (key == "arp") {
            voice.arp = number(line, v);
            i += 2;
        } else if (key == "fm") {
            voice.fmRatio = number(line, v);
            voice.fmIndex = number(line, v + 1);
            voice.fmDecay = number(line, v + 2);
            i += 4;
        } else if (key == "gate") {
            voice.gate = number(line, v);
            i += 2;
        } else if (key == "echo") {
            voice.echoBeats = number(line, v);
            voice.echoFeedback = number(line, v + 1);
            // The renderer multiplies the gain by this for each echo until it falls below a floor,
            // so a feedback of 1 or more would never end.
            if (voice.echoFeedback < 0.0 || voice.echoFeedback >= 1.0)
                throw RecipeError(line, "echo feedback must be below 1");
            i += 3;
        } else if (key == "detune") {
            voice.detuneCents = number(line, v);
            i += 2;
        } else if (key == "octave") {
            voice.octave = static_cast<int>(number(line, v));
            i += 2;
        } else if (key == "lowpass") {
            voice.lowpass = number(line, v);
            i += 2;
        } else if (key == "follow") {
            if (v >= line.words.size()) throw RecipeError(line, "follow needs a style and an octave");
            voice.follow = line.words[v];
            voice.followOctave = static_cast<int>(number(line, v + 1));
            // A trial run without chords: only the return value matters, which tells whether the
            // style is known. This way a misspelt style is reported at the voice's own line.
            std::vector<NoteEvent> probe;
            if (!followChords(voice.follow, 0, {}, probe))
                throw RecipeError(line, "unknown chord style '" + voice.follow + "'");
            i += 3;
        } else throw RecipeError(line, "unknown voice setting '" + key + "'");
    }
    return voice;
}

// Reads "name", "name*3", "name+5" or "name-2*2" into cues.
static void readCue(const RecipeLine& line, const std::string& word, const std::map<std::string, int>& patterns,
                    std::vector<Cue>& order)
{
    // Without a sign, mark is npos: substr then takes the whole word, the loop below is skipped,
    // and the pattern plays once untransposed.
    const size_t mark = word.find_first_of("+-*");
    const std::string name = word.substr(0, mark);
    const auto found = patterns.find(name);
    if (found == patterns.end()) throw RecipeError(line, "no pattern is called '" + name + "'");
    int transpose = 0, times = 1;
    size_t at = mark;
    // Each round handles one sign and the digits up to the next. "verse+5*2" first sets transpose
    // to 5, then times to 2, and so adds two cues, each 5 semitones up. A repeated sign replaces
    // the earlier value, and a sign without digits throws in toNumber.
    while (at != std::string::npos && at < word.size()) {
        const char sign = word[at];
        const size_t next = word.find_first_of("+-*", at + 1);
        const std::string digits = word.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        const int value = static_cast<int>(toNumber(line, digits));
        if (sign == '*') times = value;
        else transpose = sign == '+' ? value : -value;
        at = next;
    }
    if (times < 1) throw RecipeError(line, "a pattern plays at least once");
    for (int i = 0; i < times; ++i) order.push_back({found->second, transpose});
}

// Must run once all lines of a pattern are read, since a chords line may come after the voices'
// lines and following voices need the complete harmony. It fills in those voices, then works out
// the pattern's length; where is the pattern's first line, used for the error.
static void finishPattern(const Song& song, Pattern& pattern, const RecipeLine& where)
{
    for (size_t v = 0; v < song.voices.size(); ++v) {
        const VoiceSetup& voice = song.voices[v];
        if (!voice.follow.empty() && !pattern.written[v]) {
            followChords(voice.follow, voice.followOctave, pattern.chords, pattern.voices[v]);
        }
    }
    // The pattern lasts until its latest chord or note ends. Rests leave no events, so they do not
    // lengthen it.
    for (const ChordSpan& chord : pattern.chords) pattern.beats = std::max(pattern.beats, chord.beat + chord.length);
    for (const std::vector<NoteEvent>& events : pattern.voices) {
        for (const NoteEvent& e : events) pattern.beats = std::max(pattern.beats, e.beat + e.length);
    }
    // With 4 beats to a bar, 8 beats give 2 bars and pass; 7 beats give 1.75 and fail. The
    // tolerance allows for rounding in summed note lengths.
    const double bars = pattern.beats / song.beatsPerBar;
    if (pattern.beats <= 0.0 || std::fabs(bars - std::round(bars)) > kBeatEpsilon) {
        throw RecipeError(where, "pattern '" + pattern.name + "' lasts " + std::to_string(pattern.beats) +
                                     " beats, not a whole number of bars");
    }
}

// Goes through the lines once, with the latest pattern as the one being filled, and resolves the
// play order at the end.
Song parseSong(const std::string& path)
{
    Song song;
    std::map<std::string, int> patternIndex;
    // One reading state per voice, by the same index as song.voices, and started afresh for each
    // pattern.
    std::vector<NotationState> states;
    std::vector<std::vector<std::string>> pendingOrder;
    std::vector<RecipeLine> orderLines;
    // Points into lines, which is const and outlives the loop, so the pointer stays valid.
    const RecipeLine* patternStart = nullptr;
    double chordPosition = 0.0;
    const std::vector<RecipeLine> lines = readRecipe(path);

    for (const RecipeLine& line : lines) {
        const std::string& key = line.words[0];
        if (key == "tempo") song.tempo = number(line, 1);
        else if (key == "beats") song.beatsPerBar = static_cast<int>(number(line, 1));
        else if (key == "steps") song.steps = static_cast<int>(number(line, 1));
        else if (key == "level") song.levelDb = number(line, 1);
        else if (key == "peak") song.peakDb = number(line, 1);
        else if (key == "voice") {
            // Each pattern's voices and written lists, and the reading states, get their size from
            // the number of voices when the pattern starts. A voice added later would have no
            // place in them.
            if (!song.patterns.empty()) throw RecipeError(line, "voices come before the first pattern");
            song.voices.push_back(readVoice(line));
        } else if (key == "pattern") {
            if (line.words.size() < 2) throw RecipeError(line, "a pattern needs a name");
            // The next pattern line is what shows that the previous pattern is complete. This must
            // come before push_back, while back() is still the previous one.
            if (patternStart != nullptr) finishPattern(song, song.patterns.back(), *patternStart);
            if (patternIndex.count(line.words[1]) != 0)
                throw RecipeError(line, "pattern '" + line.words[1] + "' is defined twice");
            // The size before push_back is the index the new pattern will get.
            patternIndex[line.words[1]] = static_cast<int>(song.patterns.size());
            Pattern pattern;
            pattern.name = line.words[1];
            pattern.voices.resize(song.voices.size());
            pattern.written.assign(song.voices.size(), false);
            song.patterns.push_back(pattern);
            states.assign(song.voices.size(), NotationState());
            chordPosition = 0.0;
            patternStart = &line;
        } else if (key == "chords") {
            if (song.patterns.empty()) throw RecipeError(line, "chords must be inside a pattern");
            readChords(line, song.beatsPerBar, chordPosition, song.patterns.back().chords);
        } else if (key == "order") {
            // Order lines wait until every pattern is known, so they may stand anywhere in the
            // file.
            orderLines.push_back(line);
        } else {
            // Whatever is not a keyword must be a voice name. Keywords are tested first, so a
            // voice named like one could not be given notes.
            size_t voice = 0;
            while (voice < song.voices.size() && song.voices[voice].name != key) ++voice;
            if (voice == song.voices.size()) throw RecipeError(line, "no voice or setting is called '" + key + "'");
            if (song.patterns.empty()) throw RecipeError(line, "notes must be inside a pattern");
            // Set even if the line holds only rests; finishPattern then leaves a following voice
            // alone.
            song.patterns.back().written[voice] = true;
            // The voice's state is passed by reference, so a second line for the same voice in
            // this pattern carries on where the first ended.
            readNotation(line, 1, song.beatsPerBar, song.steps, song.voices[voice].kit, states[voice],
                         song.patterns.back().voices[voice]);
        }
    }
    // No further pattern line follows the last pattern, so it is finished here.
    if (patternStart != nullptr) finishPattern(song, song.patterns.back(), *patternStart);
    if (song.tempo <= 0.0 || song.beatsPerBar <= 0 || song.steps <= 0)
        throw RecipeError(path + ": tempo, beats and steps must be positive");
    for (const RecipeLine& line : orderLines) {
        for (size_t i = 1; i < line.words.size(); ++i) readCue(line, line.words[i], patternIndex, song.order);
    }
    // An order line without any names adds no cues and ends up here as well.
    if (song.order.empty()) throw RecipeError(path + ": the song has no order line");
    return song;
}

} // namespace chipsynth
