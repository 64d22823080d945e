#include "UI/ButtonFocus.h"

#include "Platform/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Buttons whose tops are this close stand in one row.
static constexpr double kSameRowPixels = 40.0;
static constexpr int kFrameGap = 2; // between the button and the frame
static constexpr int kFrameWidth = 4;
// Bright on the dark title and help pictures, with a dark edge of its own for the bright bands of the pause screen.
static const ColorRGB kFrameColor(255, 236, 90);
static const ColorRGB kFrameEdgeColor(20, 20, 20);

static double centreX(const Button& button)
{
    return (button.getUpX() + button.getLowX()) / 2.0;
}

static double centreY(const Button& button)
{
    return (button.getUpY() + button.getLowY()) / 2.0;
}

// Keeps the pointers, not copies, so the buttons must outlive this object. Order and rows are
// worked out here once; a button moved later keeps its old place.
ButtonFocus::ButtonFocus(std::vector<const Button*> buttons) : mButtons(std::move(buttons))
{
    std::stable_sort(mButtons.begin(), mButtons.end(),
                     [](const Button* a, const Button* b) { return a->getUpY() < b->getUpY(); });
    // Rows from the top, each begun by the highest button not yet in one; then each row from the left.
    size_t rowStart = 0;
    // Runs one step past the last button so that the final row is closed too. Closeness is
    // measured from the row's highest button, not the previous one: tops at 0, 30 and 50 give rows
    // {0, 30} and {50}.
    for (size_t i = 0; i <= mButtons.size(); ++i) {
        if (i < mButtons.size() && mButtons[i]->getUpY() - mButtons[rowStart]->getUpY() < kSameRowPixels) continue;
        std::stable_sort(mButtons.begin() + rowStart, mButtons.begin() + i,
                         [](const Button* a, const Button* b) { return a->getUpX() < b->getUpX(); });
        // Keeps mRows parallel to mButtons, one row number for each button.
        mRows.insert(mRows.end(), i - rowStart, mRowCount);
        if (i > rowStart) ++mRowCount;
        rowStart = i;
    }
}

int ButtonFocus::rowOf(size_t index) const
{
    return mRows[index];
}

size_t ButtonFocus::nearestInRow(int row, double x) const
{
    size_t nearest = mFocused;
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < mButtons.size(); ++i) {
        if (rowOf(i) != row) continue;
        const double distance = std::fabs(centreX(*mButtons[i]) - x);
        // Strictly less, so of two equally near buttons the left one wins.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

bool ButtonFocus::Take(Event& event)
{
    if (event.kind != EventKind::KeyPress || mButtons.empty()) return false;
    const int key = event.key;
    const bool arrow = key == kKeyLeft || key == kKeyRight || key == kKeyUp || key == kKeyDown;
    const bool enter = key == kKeyReturn || key == kKeyKeypadEnter;
    if (!arrow && !enter) return false;
    // The first arrow or Enter only reveals the frame, so Enter cannot press a button the player
    // has not seen marked.
    if (!mShown) {
        mShown = true;
        return true;
    }
    const size_t count = mButtons.size();
    const double x = centreX(*mButtons[mFocused]);
    switch (key) {
    case kKeyRight: mFocused = (mFocused + 1) % count; break;
    // Adding count first keeps the unsigned value from wrapping below zero: from 0 of 5, (0 + 5 -
    // 1) % 5 is 4.
    case kKeyLeft: mFocused = (mFocused + count - 1) % count; break;
    case kKeyDown: mFocused = nearestInRow((rowOf(mFocused) + 1) % mRowCount, x); break;
    case kKeyUp: mFocused = nearestInRow((rowOf(mFocused) + mRowCount - 1) % mRowCount, x); break;
    default:
        event.kind = EventKind::MouseUp;
        event.button = kMouseLeft;
        event.x = static_cast<int>(x);
        event.y = static_cast<int>(centreY(*mButtons[mFocused]));
        // False although the event was used: the caller must go on to handle it as a click.
        return false;
    }
    return true;
}

void ButtonFocus::Draw() const
{
    if (!mShown) return;
    const Button& button = *mButtons[mFocused];
    const int left = static_cast<int>(button.getUpX()) - kFrameGap - kFrameWidth;
    const int top = static_cast<int>(button.getUpY()) - kFrameGap - kFrameWidth;
    const int right = static_cast<int>(button.getLowX()) + kFrameGap + kFrameWidth - 1;
    const int bottom = static_cast<int>(button.getLowY()) + kFrameGap + kFrameWidth - 1;
    for (int ring = 0; ring < kFrameWidth; ++ring) {
        // The outermost and innermost lines are the dark edge.
        const ColorRGB& color = ring == 0 || ring == kFrameWidth - 1 ? kFrameEdgeColor : kFrameColor;
        // In the screens' layout: at the pixels of a screen drawn sharp, each line as thick as it is there.
        const int across = right - left - 2 * ring + 1, down = bottom - top - 2 * ring + 1;
        fillRect(left + ring, top + ring, across, 1, color);
        fillRect(left + ring, bottom - ring, across, 1, color);
        fillRect(left + ring, top + ring, 1, down, color);
        fillRect(right - ring, top + ring, 1, down, color);
    }
}

bool ButtonFocus::shown() const
{
    return mShown;
}

const Button* ButtonFocus::focused() const
{
    return mShown ? mButtons[mFocused] : nullptr;
}

const std::vector<const Button*>& ButtonFocus::order() const
{
    return mButtons;
}
