#include "UI/ButtonFocus.h"

#include "Support/TestSupport.h"
#include "Platform/quickcg.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

Event keyPress(int key)
{
    Event event;
    event.kind = EventKind::KeyPress;
    event.key = key;
    return event;
}

// The title's buttons as it will have them, two rows, given out of reading order. Without pictures each is
// 200 x 80.
class ButtonFocusTest : public ::testing::Test {
protected:
    ScratchDir mDir;
    Button mStart{Vector2<double>(70, 400), nullptr, "none.png"};
    Button mInfo{Vector2<double>(300, 400), nullptr, "none.png"};
    Button mExit{Vector2<double>(520, 400), nullptr, "none.png"};
    Button mContinue{Vector2<double>(130, 495), nullptr, "none.png"};
    Button mOptions{Vector2<double>(510, 495), nullptr, "none.png"};
    ButtonFocus mFocus{{&mOptions, &mExit, &mContinue, &mStart, &mInfo}};
};

} // namespace

// The first arrow only shows the focus, on the first button; then left and right go round in reading order, and
// up and down to the nearest button of the other row.
TEST_F(ButtonFocusTest, ArrowsMoveInReadingOrderAndWrap)
{
    struct Step {
        int key;
        const Button* focused;
    };
    const Step steps[] = {
        {kKeyDown, &mStart},    {kKeyRight, &mInfo},     {kKeyRight, &mExit},      {kKeyRight, &mContinue},
        {kKeyRight, &mOptions}, {kKeyRight, &mStart},    {kKeyLeft, &mOptions},    {kKeyUp, &mExit},
        {kKeyUp, &mOptions},    {kKeyLeft, &mContinue},  {kKeyDown, &mStart},      {kKeyRight, &mInfo},
        {kKeyDown, &mContinue}, {kKeySpace, &mContinue}, {kKeyEscape, &mContinue},
    };
    EXPECT_EQ(mFocus.focused(), nullptr);
    int index = 0;
    for (const Step& step : steps) {
        Event event = keyPress(step.key);
        mFocus.Take(event);
        EXPECT_EQ(mFocus.focused(), step.focused) << "step " << index;
        EXPECT_EQ(event.kind, EventKind::KeyPress) << "step " << index;
        ++index;
    }
}

// Return shows a hidden focus without clicking anything; on a shown one, it and keypad Enter become the release
// of a click on the focused button. Clicks and other events pass untouched and move nothing.
TEST_F(ButtonFocusTest, EnterClicksTheFocusedButtonOnceItShows)
{
    Event event = keyPress(kKeyReturn);
    mFocus.Take(event);
    EXPECT_EQ(event.kind, EventKind::KeyPress);
    EXPECT_EQ(mFocus.focused(), &mStart);

    Event click;
    click.kind = EventKind::MouseUp;
    click.x = 5;
    click.y = 6;
    mFocus.Take(click);
    EXPECT_EQ(click.x, 5);
    EXPECT_EQ(mFocus.focused(), &mStart);

    const std::pair<int, Button*> enters[] = {{kKeyReturn, &mInfo}, {kKeyKeypadEnter, &mExit}};
    for (const auto& [enter, button] : enters) {
        Event press = keyPress(kKeyRight);
        mFocus.Take(press);
        press = keyPress(enter);
        mFocus.Take(press);
        ASSERT_EQ(press.kind, EventKind::MouseUp) << enter;
        EXPECT_EQ(press.button, kMouseLeft);
        EXPECT_TRUE(button->OnClick(press.x, press.y)) << enter;
        EXPECT_FALSE(mStart.OnClick(press.x, press.y)) << enter;
    }
}

// The frame goes round the focused button only, and only once the focus shows.
TEST_F(ButtonFocusTest, DrawsAFrameRoundTheFocusedButtonOnlyOnceShown)
{
    const ColorRGB background(1, 2, 3);
    const auto framed = [&](const Button& button) {
        const int midY = static_cast<int>(button.getUpY() + button.getLowY()) / 2;
        const int midX = static_cast<int>(button.getUpX() + button.getLowX()) / 2;
        return readPixel(static_cast<int>(button.getUpX()) - 4, midY) != background &&
               readPixel(static_cast<int>(button.getLowX()) + 3, midY) != background &&
               readPixel(midX, static_cast<int>(button.getUpY()) - 4) != background &&
               readPixel(midX, static_cast<int>(button.getLowY()) + 3) != background;
    };
    cls(background);
    mFocus.Draw();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(readPixel(x, y), background) << x << "," << y;

    Event event = keyPress(kKeyRight);
    mFocus.Take(event);
    mFocus.Take(event);
    mFocus.Draw();
    EXPECT_TRUE(framed(mInfo));
    EXPECT_FALSE(framed(mStart));
    EXPECT_FALSE(framed(mExit));
    EXPECT_EQ(readPixel(400, 440), background) << "the button itself is left to the button";
}

// A screen of one button: every arrow keeps the focus on it.
TEST(ButtonFocusOneTest, OneButtonKeepsTheFocus)
{
    ScratchDir dir;
    Button only(Vector2<double>(300, 475), nullptr, "none.png");
    ButtonFocus focus({&only});
    for (const int key : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight}) {
        Event event = keyPress(key);
        focus.Take(event);
        EXPECT_EQ(focus.focused(), &only) << key;
    }
}
