// The note language of the songs (see Song.h): read character by character into note events.
#include "Recipe.h"
#include "Song.h"

#include <cctype>
#include <cmath>
#include <string>

namespace chipsynth {

// Loudness is written in whole steps from 0 to 15 but stored as a factor: v12 becomes 1.0, v15
// becomes 1.25 and v0 becomes 0.
static constexpr double kVelocityUnit = 12.0; // v12 is a note's normal loudness
static constexpr int kMaxVelocity = 15;
// Positions are sums of lengths such as 4 / 12 = 0.333..., which binary floating point cannot hold
// exactly, so bar and tie checks compare with this tolerance.
static constexpr double kBeatEpsilon = 1e-6;
static const std::string kDrums = "ksohctmx";

namespace {

// Reads one line for one voice. It holds references to the line, text, state and events, so all
// four must outlive it. What it changes in the state carries over to the voice's next line; only
// the reading place mAt starts afresh.
class NotationReader {
public:
    NotationReader(const RecipeLine& line, const std::string& text, int beatsPerBar, NotationState& state,
                   std::vector<NoteEvent>& events)
        : mLine(line), mText(text), mBeatsPerBar(beatsPerBar), mState(state), mEvents(events)
    {
    }

    void readNotes();
    void readDrums(int steps);

private:
    [[noreturn]] void fail(const std::string& message) const
    {
        throw RecipeError(mLine, message + " (at '" + mText.substr(mAt, 12) + "')");
    }
    bool more() const { return mAt < mText.size(); }
    // The '\0' at the end of the text is no digit, dot or sign, so the loops that test peek() stop
    // there without a bounds check of their own.
    char peek() const { return more() ? mText[mAt] : '\0'; }
    int readInteger();
    double readLength(double fallback); // an optional length and dots, in beats
    int readPitch();                    // a note letter and its accidentals, in the current octave
    void checkBar();
    void addNote(std::vector<int> notes, double length);

    const RecipeLine& mLine;
    const std::string& mText;
    int mBeatsPerBar;
    NotationState& mState;
    std::vector<NoteEvent>& mEvents;
    size_t mAt = 0;
};

int NotationReader::readInteger()
{
    if (!std::isdigit(static_cast<unsigned char>(peek()))) fail("a number is missing");
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) value = value * 10 + (mText[mAt++] - '0');
    return value;
}

// A beat is a quarter note whatever the bar length, so 8 gives 4 / 8 = 0.5 beats. With no digits
// the fallback is used, and dots lengthen that too: after l8, "c." lasts 0.75 beats.
double NotationReader::readLength(double fallback)
{
    double length = fallback;
    if (std::isdigit(static_cast<unsigned char>(peek()))) {
        const int division = readInteger();
        if (division <= 0) fail("a note length must be 1 or more");
        length = 4.0 / division;
    }
    // Each dot adds half of what the one before added: "4.." is 1 + 0.5 + 0.25 = 1.75 beats.
    double dot = length / 2.0;
    while (peek() == '.') {
        ++mAt;
        length += dot;
        dot /= 2.0;
    }
    return length;
}

// The caller must have checked that the next character is a letter from a to g, since it indexes
// the table directly.
int NotationReader::readPitch()
{
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    const char letter = mText[mAt++];
    // Octaves begin at c, which is why a and b have the highest offsets. With octave 4, c is (4 +
    // 1) * 12 + 0 = 60 and a is 69. Accidentals add up and may leave the octave: c- is 59.
    int note = (mState.octave + 1) * 12 + kSemitones[letter - 'a'];
    for (;;) {
        if (peek() == '+') note += 1;
        else if (peek() == '-') note -= 1;
        else break;
        ++mAt;
    }
    return note;
}

void NotationReader::checkBar()
{
    // Rounding can leave the position just below a bar line, where fmod returns nearly a whole bar
    // instead of nearly 0, so closeness to either end passes. With 4 beats to a bar, position 6
    // gives 2 and fails.
    const double intoBar = std::fmod(mState.position, mBeatsPerBar);
    if (intoBar > kBeatEpsilon && mBeatsPerBar - intoBar > kBeatEpsilon) {
        fail("the bar ends " + std::to_string(intoBar) + " beats in, not on a bar line");
    }
}

void NotationReader::addNote(std::vector<int> notes, double length)
{
    mEvents.push_back({mState.position, length, std::move(notes), mState.velocity, 0});
    mState.position += length;
}

void NotationReader::readNotes()
{
    while (more()) {
        const char c = peek();
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++mAt;
        } else if (c == 'o') {
            ++mAt;
            mState.octave = readInteger();
        } else if (c == '>' || c == '<') {
            ++mAt;
            mState.octave += c == '>' ? 1 : -1;
        } else if (c == 'l') {
            ++mAt;
            // The old length is the fallback, so "l." makes the current default half as long
            // again.
            mState.length = readLength(mState.length);
        } else if (c == 'v') {
            ++mAt;
            const int velocity = readInteger();
            if (velocity > kMaxVelocity) fail("loudness goes from v0 to v15");
            mState.velocity = velocity / kVelocityUnit;
        } else if (c == '|') {
            ++mAt;
            checkBar();
        } else if (c == 'r') {
            ++mAt;
            // A rest leaves no event, only a gap before the next one.
            mState.position += readLength(mState.length);
        } else if (c == '^') {
            ++mAt;
            const double length = readLength(mState.length);
            // The last event must end exactly where the line now stands, so a tie after a rest is
            // refused. A bar sign in between does not move the position, so a note can be tied
            // across a bar line.
            if (mEvents.empty() ||
                std::fabs(mEvents.back().beat + mEvents.back().length - mState.position) > kBeatEpsilon) {
                fail("a tie needs a note right before it");
            }
            mEvents.back().length += length;
            mState.position += length;
        } else if (c == '[') {
            ++mAt;
            // Octave steps inside the brackets count only there: in octave 4, [c e >c] gives 60,
            // 64, 72 and the next note is in octave 4 again.
            const int octave = mState.octave;
            std::vector<int> notes;
            while (more() && peek() != ']') {
                const char inner = peek();
                if (inner >= 'a' && inner <= 'g') notes.push_back(readPitch());
                else if (inner == '>' || inner == '<') {
                    ++mAt;
                    mState.octave += inner == '>' ? 1 : -1;
                } else if (std::isspace(static_cast<unsigned char>(inner))) ++mAt;
                else fail("a chord holds only notes and octave steps");
            }
            // The loop also ends when the text runs out, so this tells a closed chord from an
            // unfinished one before the bracket is skipped.
            if (!more() || notes.empty()) fail("a chord needs notes and a closing ]");
            ++mAt;
            mState.octave = octave;
            addNote(notes, readLength(mState.length));
        } else if (c >= 'a' && c <= 'g') {
            // The pitch is read in a statement of its own because it must consume its characters
            // before the length does, and C++ does not fix the order in which function arguments
            // are evaluated.
            const int note = readPitch();
            addNote({note}, readLength(mState.length));
        } else {
            fail(std::string("unexpected '") + c + "'");
        }
    }
}

void NotationReader::readDrums(int steps)
{
    const double step = 1.0 / steps;
    while (more()) {
        const char c = mText[mAt];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++mAt;
            continue;
        }
        if (c == '|') {
            ++mAt;
            checkBar();
            continue;
        }
        // The lookup uses the lower-case letter, so a capital finds the same drum; the comparison
        // with c below then turns the capital into velocity 1.4.
        if (c != '.' && kDrums.find(lower) == std::string::npos) fail(std::string("no drum is called '") + c + "'");
        if (c != '.') mEvents.push_back({mState.position, step, {}, c == lower ? 1.0 : 1.4, lower});
        mState.position += step;
        ++mAt;
    }
}

} // namespace

void readNotation(const RecipeLine& line, size_t firstWord, int beatsPerBar, int steps, bool kit, NotationState& state,
                  std::vector<NoteEvent>& events)
{
    std::string text;
    // The words are joined again with spaces, which both readers skip between notes or steps.
    for (size_t i = firstWord; i < line.words.size(); ++i) text += line.words[i] + " ";
    NotationReader reader(line, text, beatsPerBar, state, events);
    if (kit) reader.readDrums(steps);
    else reader.readNotes();
}

} // namespace chipsynth
