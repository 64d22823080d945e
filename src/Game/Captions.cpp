#include "Game/Captions.h"

#include "HelperClasses/Translate.h"

#include <algorithm>
#include <cmath>

// Half the width of the front and rear quarters, in radians.
static constexpr double kQuarterHalfWidth = 0.25 * 3.14159265358979323846;
// Reports nearer together than this come from one source, whose line counts up; two bugs of a kind firing from
// different places keep a line each, so that each keeps its side.
static constexpr double kSamePlaceCells = 2.0;
// More sources than lines are kept, so that bugs sharing a line do not push each other out, nor a line's own
// speech out with them.
static constexpr size_t kMaxSources = 4 * CaptionQueue::kMaxCaptions;

// The first of those closest to their end, an event's before anything said, since speech is not repeated.
template <typename Shown>
static typename std::vector<Shown>::iterator givingWay(std::vector<Shown>& shown)
{
    return std::min_element(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        if (a.placed != b.placed) return a.placed;
        return a.secondsLeft < b.secondsLeft;
    });
}

template <typename Caption>
static bool samePlace(const Caption& shown, bool placed, Vector2<double> place)
{
    if (shown.placed != placed) return false;
    const double dx = shown.place.x - place.x, dy = shown.place.y - place.y;
    return !placed || dx * dx + dy * dy < kSamePlaceCells * kSamePlaceCells;
}

Quarter quarterOf(Vector2<double> eye, Vector2<double> facing, Vector2<double> place)
{
    const double toX = place.x - eye.x, toY = place.y - eye.y;
    // Positive to the player's left: leftward is the facing turned a quarter, as the strafe keys take it.
    const double across = facing.x * toY - facing.y * toX;
    const double along = facing.x * toX + facing.y * toY;
    if (across == 0.0 && along == 0.0) return Quarter::Front; // the place is where he stands
    const double angle = std::atan2(across, along);
    if (std::abs(angle) <= kQuarterHalfWidth) return Quarter::Front;
    if (std::abs(angle) >= 3.0 * kQuarterHalfWidth) return Quarter::Behind;
    return angle > 0.0 ? Quarter::Left : Quarter::Right;
}

void CaptionQueue::Say(const std::string& words, double soundSeconds)
{
    Add({words, {}}, false, Vector2<double>(0.0, 0.0), soundSeconds);
}

void CaptionQueue::Report(const ReportWords& words, Vector2<double> place, double soundSeconds)
{
    Add(words, true, place, soundSeconds);
}

void CaptionQueue::Add(const ReportWords& words, bool placed, Vector2<double> place, double soundSeconds)
{
    const double hold = std::max(soundSeconds, kMinCaptionSeconds);
    for (Caption& shown : mShown) {
        if (shown.words.one != words.one || !samePlace(shown, placed, place)) continue;
        ++shown.count;
        shown.secondsLeft = std::max(shown.secondsLeft, hold);
        shown.place = place;
        return;
    }
    if (mShown.size() >= kMaxSources) mShown.erase(givingWay(mShown));
    mShown.push_back({words, placed, place, 1, hold});
}

void CaptionQueue::Advance(double seconds)
{
    for (Caption& shown : mShown) shown.secondsLeft -= seconds;
    std::erase_if(mShown, [](const Caption& shown) { return shown.secondsLeft <= 0.0; });
}

void CaptionQueue::Clear()
{
    mShown.clear();
}

bool CaptionQueue::empty() const
{
    return mShown.empty();
}

namespace {

// The sources of one line: one speaker, or the things of a kind doing the same from one side.
struct Line {
    const ReportWords* words;
    bool placed;
    Quarter quarter;
    int sources;
    int count;
    double secondsLeft;
};

std::string manyWords(const ReportWords& words, int sources)
{
    if (words.many.one == nullptr) return words.one;
    return "[" + formatText(trn(words.many.one, words.many.many, static_cast<unsigned long>(sources)), sources) + "]";
}

} // namespace

std::vector<std::string> CaptionQueue::lines(Vector2<double> eye, Vector2<double> facing) const
{
    std::vector<Line> shared;
    for (const Caption& shown : mShown) {
        const Quarter quarter = shown.placed ? quarterOf(eye, facing, shown.place) : Quarter::Front;
        const auto same = std::find_if(shared.begin(), shared.end(), [&](const Line& line) {
            return line.words->one == shown.words.one && line.placed == shown.placed && line.quarter == quarter;
        });
        if (same == shared.end()) {
            shared.push_back({&shown.words, shown.placed, quarter, 1, shown.count, shown.secondsLeft});
            continue;
        }
        ++same->sources;
        same->count = std::max(same->count, shown.count);
        same->secondsLeft = std::max(same->secondsLeft, shown.secondsLeft);
    }
    while (shared.size() > static_cast<size_t>(kMaxCaptions)) shared.erase(givingWay(shared));

    std::vector<std::string> out;
    for (const Line& shown : shared) {
        std::string line = shown.sources > 1 ? manyWords(*shown.words, shown.sources) : shown.words->one;
        if (shown.count > 1) line += " x" + std::to_string(shown.count);
        if (shown.placed) {
            switch (shown.quarter) {
            case Quarter::Front: break;
            case Quarter::Left: line = "< " + line; break;
            case Quarter::Right: line += " >"; break;
            // TRANSLATORS: a caption of something that happened behind the player.
            case Quarter::Behind: line = formatText(tr("%s (behind)"), line.c_str()); break;
            }
        }
        out.push_back(line);
    }
    return out;
}
