#include "UI/Screen.h"

#include "HelperClasses/Languages.h"
#include "Platform/FramePacer.h"
#include "UI/ButtonFocus.h"
#include "UI/Narrator.h"

bool Screen::hasFocusRing() const
{
    return true;
}

void Screen::Pass()
{
}

void Screen::Clicked(Button&)
{
}

void Screen::Take(const Event&)
{
}

void Screen::Hover(int, int)
{
}

void Screen::Back()
{
    Leave();
}

void Screen::Closing()
{
    Leave();
}

void Screen::LanguageChanged()
{
}

std::string Screen::spokenName() const
{
    return "";
}

SpokenFocus Screen::spokenFocus() const
{
    return {};
}

void Screen::Leave(double afterSeconds)
{
    mLeaving = true;
    mLingerSeconds = afterSeconds;
}

bool Screen::leaving() const
{
    return mLeaving;
}

namespace {

// The focus ring over the buttons shown; made again when they change (the title's Continue comes and goes).
class FocusRing {
public:
    void Follow(const std::vector<Button*>& buttons)
    {
        if (buttons == mButtons) return;
        mButtons = buttons;
        mFocus = ButtonFocus(std::vector<const Button*>(buttons.begin(), buttons.end()));
    }
    bool Take(Event& event) { return mFocus.Take(event); }
    void Draw() const { mFocus.Draw(); }
    const Button* focused() const { return mFocus.focused(); }

private:
    std::vector<Button*> mButtons;
    ButtonFocus mFocus{{}};
};

// What the player does, as one event: Escape goes back, a release on a button clicks it, the rest is the screen's.
void dispatch(Screen& screen, const std::vector<Button*>& buttons, const Event& event)
{
    if (event.kind == EventKind::Close) {
        screen.Closing();
        return;
    }
    if (event.kind == EventKind::KeyPress && event.key == kKeyEscape) {
        // The press is spent for play too: held on into a level, it must not open the pause screen again.
        keyPressed(kKeyEscape);
        screen.Back();
        return;
    }
    if (event.kind == EventKind::MouseUp) {
        for (Button* button : buttons) {
            if (!button->OnClick(event.x, event.y)) continue;
            screen.Clicked(*button);
            return;
        }
    }
    // The screen lays itself out on the design's picture, whatever pixels it is drawn at.
    Event laidOut = event;
    laidOut.x = pictureToLayout(event.x);
    laidOut.y = pictureToLayout(event.y);
    screen.Take(laidOut);
}

// Where narration finds the focus: the framed button, or the screen's own highlight.
SpokenFocus focusOf(const Screen& screen, const FocusRing& focus)
{
    if (!screen.hasFocusRing()) return screen.spokenFocus();
    const Button* const framed = focus.focused();
    return framed != nullptr ? SpokenFocus{"", framed->label(), "", "", ""} : SpokenFocus{};
}

// The screen comes into sight: its name, and the buttons on offer while none is framed.
void narrateOpening(Narrator& narrator, const Screen& screen, const std::vector<Button*>& buttons,
                    const FocusRing& focus)
{
    std::vector<std::string> offered;
    if (screen.hasFocusRing() && focus.focused() == nullptr) {
        // In the order the focus visits them.
        const ButtonFocus ordered(std::vector<const Button*>(buttons.begin(), buttons.end()));
        for (const Button* button : ordered.order()) offered.push_back(button->label());
    }
    narrator.Open(screen.spokenName(), offered);
}

} // namespace

void RunScreen(Screen& screen)
{
    // Laid out on the design's picture, whatever size play drew at before (the pause screen opens over it), and
    // drawn at that size or, sharp, at the pixels of its place on the screen.
    fitScreenPicture();
    drainEvents();
    FocusRing focus;
    Narrator narrator;
    bool opening = true;
    FramePacer pacer;
    // The pointer where it rests as the screen opens is no move of the player's.
    pointerMoved();
    unsigned long leaveAt = 0;
    unsigned long language = languageChanges();
    for (;;) {
        setRelativeMouse(false);
        const bool lingering = screen.leaving();
        if (!lingering) screen.Pass();
        std::vector<Button*> buttons = screen.buttons();
        if (screen.hasFocusRing()) focus.Follow(buttons);
        if (opening) narrateOpening(narrator, screen, buttons, focus);
        opening = false;

        Event event;
        const bool taken = pollEvent(event);
        if (lingering) {
            // Input is ignored while a leaving screen is still shown, but not the window's close request.
            if (taken && event.kind == EventKind::Close) leaveAt = getTicks();
        } else {
            // The focus eats the arrows it moves by; Return on it becomes a click on the framed button.
            const bool eaten = taken && screen.hasFocusRing() && focus.Take(event);
            int x = 0, y = 0;
            getMouseState(x, y);
            for (Button* button : buttons) button->OnHover(x, y);
            // Only a move: a window moved or resized under a pointer at rest would take the highlight elsewhere.
            if (pointerMoved()) screen.Hover(pictureToLayout(x), pictureToLayout(y));
            const unsigned long picturesBefore = pictureCount();
            if (taken && !eaten) dispatch(screen, buttons, event);
            // Something else was shown meanwhile (a screen opened from here, the story, a level): what the player
            // pressed while looking at it is not for this screen.
            const bool shownMeanwhile = pictureCount() != picturesBefore;
            if (shownMeanwhile) drainEvents();
            buttons = screen.buttons();
            if (screen.hasFocusRing()) focus.Follow(buttons);
            if (shownMeanwhile && !screen.leaving()) narrateOpening(narrator, screen, buttons, focus);
            if (!screen.leaving()) narrator.Follow(focusOf(screen, focus));
            if (screen.leaving()) leaveAt = getTicks() + static_cast<unsigned long>(screen.mLingerSeconds * 1000.0);
        }

        // The window may have changed its size, or the player the screens' resolution or language.
        fitScreenPicture();
        if (languageChanges() != language) {
            language = languageChanges();
            screen.LanguageChanged();
        }
        for (Button* button : buttons) button->FollowLanguage();
        screen.Draw();
        for (const Button* button : buttons) button->Draw();
        if (screen.hasFocusRing()) focus.Draw();
        redraw();
        if (screen.leaving() && getTicks() >= leaveAt) break;
        pacer.Wait();
    }
}
