// The captions of play: what is said, and with captions for everything, what happens that matters to play, each
// with the side it comes from. Kept apart from the rules and driven by the seconds that pass, so that the rules
// only report what happened and where.
#pragma once

#include "HelperClasses/Translate.h"
#include "HelperClasses/Vector2.h"

#include <string>
#include <vector>

// Where a place lies seen from the player: within 45 degrees of his facing is in front, the rear quarter behind.
enum class Quarter { Front, Left, Right, Behind };
Quarter quarterOf(Vector2<double> eye, Vector2<double> facing, Vector2<double> place);

// What an event's caption says of one thing, in the player's language ("[cockroach fires]"), and of several of a
// kind at once, the English pair put in its number's form as it is shown ("%d cockroaches fire"); none where only
// one can ever happen at once.
struct ReportWords {
    std::string one;
    PluralText many;
};

// At most kMaxCaptions lines, oldest first. Each is held while its sound plays and at least kMinCaptionSeconds; the
// same words again from the same place while shown count up on their line ("[wasp fires] x3") and hold it anew.
// Things of one kind doing the same from one side share a line ("[2 cockroaches fire] x4", the count the most any
// of them did), so that no two lines say the same words.
class CaptionQueue {
public:
    static constexpr int kMaxCaptions = 3;
    static constexpr double kMinCaptionSeconds = 1.5;

    void Say(const std::string& words, double soundSeconds); // speech: "Dorv: Try to catch this!"
    // An event at a place of the level, whose side is told from where the player stands and faces when drawn.
    void Report(const ReportWords& words, Vector2<double> place, double soundSeconds);
    void Advance(double seconds);
    void Clear();
    bool empty() const;
    // "< [cockroach fires]", "[wasp fires] x3 >", "[spider killed] (behind)", "Monster: Nerd alert!"
    std::vector<std::string> lines(Vector2<double> eye, Vector2<double> facing) const;

private:
    // One source: a speaker, or a thing at a place.
    struct Caption {
        ReportWords words;
        bool placed;
        Vector2<double> place;
        int count;
        double secondsLeft;
    };
    std::vector<Caption> mShown;

    void Add(const ReportWords& words, bool placed, Vector2<double> place, double soundSeconds);
};
