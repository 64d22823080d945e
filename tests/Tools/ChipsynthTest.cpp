// The synthesizer that makes the game's sounds: its note language, its chords, its loops and its recipes.
#include "Effect.h"
#include "Recipe.h"
#include "Song.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace chipsynth;

namespace {

RecipeLine lineOf(const std::string& text)
{
    RecipeLine line{"test.song", 1, {}, false};
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        const std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!word.empty()) line.words.push_back(word);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return line;
}

std::vector<NoteEvent> notesOf(const std::string& text, bool kit = false)
{
    NotationState state;
    std::vector<NoteEvent> events;
    readNotation(lineOf(text), 0, 4, 4, kit, state, events);
    return events;
}

struct Note {
    double beat, length;
    std::vector<int> notes;
};

} // namespace

TEST(ChipsynthNotation, ReadsPitchesLengthsAndChords)
{
    struct Case {
        const char* text;
        std::vector<Note> expected;
    };
    const Case cases[] = {
        {"o4 c", {{0.0, 1.0, {60}}}}, // middle C, a quarter by default
        {"o4 l8 c d", {{0.0, 0.5, {60}}, {0.5, 0.5, {62}}}},
        {"o5 c+4. d-8", {{0.0, 1.5, {73}}, {1.5, 0.5, {73}}}}, // sharp, flat, a dot
        {"o4 c4^8 e", {{0.0, 1.5, {60}}, {1.5, 1.0, {64}}}},   // a tie lengthens the note before
        {"o4 c > c < c", {{0.0, 1.0, {60}}, {1.0, 1.0, {72}}, {2.0, 1.0, {60}}}},
        {"o3 b- r8 a16", {{0.0, 1.0, {58}}, {1.5, 0.25, {57}}}},           // a rest moves time on
        {"o4 [c e > c]2 d", {{0.0, 2.0, {60, 64, 72}}, {2.0, 1.0, {62}}}}, // octave steps stay inside the chord
    };
    for (const Case& c : cases) {
        const std::vector<NoteEvent> events = notesOf(c.text);
        ASSERT_EQ(events.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_DOUBLE_EQ(events[i].beat, c.expected[i].beat) << c.text << " note " << i;
            EXPECT_DOUBLE_EQ(events[i].length, c.expected[i].length) << c.text << " note " << i;
            EXPECT_EQ(events[i].notes, c.expected[i].notes) << c.text << " note " << i;
        }
    }
}

TEST(ChipsynthNotation, TripletsFillABeatExactly)
{
    const std::vector<NoteEvent> events = notesOf("l12 c c c c2. | c2. c12 c c |");
    ASSERT_EQ(events.size(), 8u);
    EXPECT_NEAR(events[3].beat, 1.0, 1e-9);
    EXPECT_NEAR(events[7].beat + events[7].length, 8.0, 1e-9) << "the bar check passes after the triplets";
}

TEST(ChipsynthNotation, MistakesAreReportedWithTheirLine)
{
    const char* const mistakes[] = {
        "c4 d4 e4 |", // a bar of three beats in four-four
        "^8",         // a tie with no note before it
        "[c e g",     // a chord never closed
        "v16",        // louder than the loudest
        "c x",        // no such note
        "o c",        // an octave without a number
    };
    for (const char* text : mistakes) {
        try {
            notesOf(text);
            ADD_FAILURE() << "'" << text << "' was accepted";
        } catch (const RecipeError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("test.song:1: ", 0), 0u) << error.what();
        }
    }
}

TEST(ChipsynthNotation, DrumLinesTakeOneStepACharacterAndCapitalsAccent)
{
    const std::vector<NoteEvent> hits = notesOf("k.h.S........... | ................ |", true);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].drum, 'k');
    EXPECT_DOUBLE_EQ(hits[1].beat, 0.5);
    EXPECT_EQ(hits[2].drum, 's');
    EXPECT_GT(hits[2].velocity, hits[0].velocity);
    EXPECT_THROW(notesOf("k.h.z", true), RecipeError);
}

TEST(ChipsynthChords, AFollowingVoicePlaysTheChordsInItsStyle)
{
    std::vector<ChordSpan> chords;
    double position = 0.0;
    readChords(lineOf("chords G Em:2 D7:2 |"), 4, position, chords);
    ASSERT_EQ(chords.size(), 3u);
    EXPECT_EQ(chords[1].root, 4);
    EXPECT_EQ(chords[1].intervals, (std::vector<int>{0, 3, 7}));
    EXPECT_DOUBLE_EQ(position, 8.0);

    std::vector<NoteEvent> bass;
    ASSERT_TRUE(followChords("octave8", 2, chords, bass));
    ASSERT_EQ(bass.size(), 16u);                    // eight eighths a bar
    EXPECT_EQ(bass[0].notes, std::vector<int>{43}); // G2
    EXPECT_EQ(bass[1].notes, std::vector<int>{55}); // and its octave
    EXPECT_EQ(bass[8].notes, std::vector<int>{40}); // E2, at the start of the second bar
    EXPECT_DOUBLE_EQ(bass[8].beat, 4.0);

    std::vector<NoteEvent> pad;
    ASSERT_TRUE(followChords("hold", 4, chords, pad));
    ASSERT_EQ(pad.size(), 3u);
    EXPECT_EQ(pad[2].notes, (std::vector<int>{62, 66, 69, 72})); // D F# A C

    std::vector<NoteEvent> none;
    EXPECT_FALSE(followChords("polka", 2, chords, none));
    EXPECT_THROW(readChords(lineOf("chords H"), 4, position, chords), RecipeError);
}

TEST(ChipsynthSong, ANoteRingingPastTheEndComesBackInAtTheStart)
{
    // One bar, its last note held right up to the loop: its release must wrap around to the start, so the
    // loop's seam is as smooth as the rest.
    const ScratchDir dir;
    writeTextFile("loop.song", "tempo 120\n"
                               "voice tone triangle env 0.01 0 1 0.2 gate 1\n"
                               "pattern only\n"
                               "tone o4 r2. c4 |\n"
                               "order only\n");
    const std::vector<float> stereo = renderSong(parseSong("loop.song"));
    ASSERT_EQ(stereo.size(), 2u * 88200u); // two seconds of stereo
    double startLoudness = 0.0;
    for (size_t i = 0; i < 2 * 441; ++i)
        startLoudness = std::max(startLoudness, std::fabs(static_cast<double>(stereo[i])));
    EXPECT_GT(startLoudness, 0.05) << "the release of the last note should sound at the very start";
    EXPECT_LT(std::fabs(stereo[0] - stereo[stereo.size() - 2]), 0.05) << "left channel jumps at the seam";
}

TEST(ChipsynthSong, PatternsMustFillWholeBars)
{
    const ScratchDir dir;
    writeTextFile("short.song", "tempo 120\nvoice tone square\npattern p\ntone o4 c4 d4 e4\norder p\n");
    EXPECT_THROW(parseSong("short.song"), RecipeError);
    writeTextFile("unknown.song", "tempo 120\nvoice tone square\npattern p\ntone c1\norder p q\n");
    EXPECT_THROW(parseSong("unknown.song"), RecipeError);
}

TEST(ChipsynthSong, IsMasteredToItsLevelUnlessItsPeakWouldPassTheCeiling)
{
    struct Case {
        const char* settings;
        const char* pattern;  // one bar
        double rmsDb, peakDb; // what the rendered song measures
    };
    const Case cases[] = {
        {"", "tone o4 c1 |", -26.0, -23.0}, // the default level; a sine peaks 3 dB over its RMS
        {"level -12\npeak -6\n", "tone o4 c1 |", -12.0, -9.0},
        // A short blip in a bar that the harmony fills: the ceiling holds it well under its level.
        {"level -12\npeak -6\n", "tone o4 c16 r8. r2. |\nchords C |", -21.0, -6.0},
    };
    const ScratchDir dir;
    for (const Case& c : cases) {
        writeTextFile("level.song", std::string("tempo 120\n") + c.settings +
                                        "voice tone sine env 0.005 0 1 0.005 gate 1\npattern only\n" + c.pattern +
                                        "\norder only\n");
        const std::vector<float> stereo = renderSong(parseSong("level.song"));
        double sum = 0.0, peak = 0.0;
        for (const float s : stereo) {
            sum += static_cast<double>(s) * s;
            peak = std::max(peak, std::fabs(static_cast<double>(s)));
        }
        EXPECT_NEAR(20.0 * std::log10(std::sqrt(sum / stereo.size())), c.rmsDb, 0.3) << c.settings << c.pattern;
        EXPECT_NEAR(20.0 * std::log10(peak), c.peakDb, 0.1) << c.settings << c.pattern;
    }
}

TEST(ChipsynthEffect, RendersNormalisedAndFadedToSilenceAtBothEnds)
{
    const ScratchDir dir;
    writeTextFile("beep.sfx", "length 0.2\nlayer square\n  pitch 880\n  gain 0.3\n");
    const std::vector<float> samples = renderEffect("beep.sfx");
    ASSERT_EQ(samples.size(), 8820u);
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(20.0 * std::log10(peak), -3.0, 0.01);
    EXPECT_EQ(samples.front(), 0.0f);
    EXPECT_LT(std::fabs(samples.back()), 0.01f);
}

TEST(ChipsynthEffect, AMistakeNamesTheFileAndLine)
{
    const ScratchDir dir;
    writeTextFile("bad.sfx", "layer sine\n  pitch 440\n  wobble 3\n");
    try {
        renderEffect("bad.sfx");
        ADD_FAILURE() << "an unknown setting was accepted";
    } catch (const RecipeError& error) {
        EXPECT_EQ(std::string(error.what()), "bad.sfx:3: unknown layer setting 'wobble'");
    }
}
