#include "Menu/Options.h"

#include "Cutscene/Picture.h"
#include "Settings/Settings.h"
#include "HelperClasses/HelperFunctions.h"
#include "Platform/FramePacer.h"
#include "Platform/Text.h"
#include "UI/UI.h"
#include "Platform/quickcg.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

const char* const kOptionsPageFile = "Textures/UI/OptionsPage.png";
const char* const kOptionsButtonFile = "Textures/UI/Options.png";
const char* const kDefaultsButtonFile = "Textures/UI/Defaults.png";
const char* const kBackButtonFile = "Textures/UI/Back.png";

static constexpr int kScreenWidth = 800;
static constexpr int kScreenHeight = 600;
static constexpr int kTextScale = 2; // 16-pixel letters: readable on a large screen, 22 rows fit
static constexpr int kRowPitch = 19;
static constexpr int kFirstRowY = 102;
static constexpr int kKeysGap = 10; // between the settings and the keys
static constexpr int kLabelX = 62;
static constexpr int kValueX = 360; // the value column, and a key's first slot
static constexpr int kSecondKeyX = 570;
static constexpr int kValueEndX = 752;
static constexpr int kSlotChars = 12; // a key's name is cut to fit its slot
static constexpr int kHintY = 80;
static constexpr int kHighlightMargin = 3;
static constexpr int kButtonsY = 536;
static constexpr int kDefaultsX = 170;
static constexpr int kBackX = 470;
static constexpr int kButtonWidth = 160;
static constexpr int kButtonHeight = 50;
static constexpr int kFrameThickness = 3;
static constexpr int kVolumeStep = 5;

static const ColorRGB kLabelColor(242, 242, 234);
static const ColorRGB kValueColor(159, 231, 255);
static const ColorRGB kChosenColor(243, 211, 107);
static const ColorRGB kHighlight(29, 62, 47);
static const ColorRGB kHintColor(207, 232, 216);
static const ColorRGB kWarningColor(255, 140, 120);
static const ColorRGB kPlainBackground(47, 93, 71);

// The rows, top to bottom: the settings, the keys of every action, then the two buttons.
enum Row {
    RowDisplay,
    RowWindowScale,
    RowScaling,
    RowFilter,
    RowVsync,
    RowMusic,
    RowEffects,
    RowMouseLook,
    RowSensitivity,
    RowDifficulty,
    RowShowFps,
    RowFirstKey,
    RowDefaults = RowFirstKey + kActionCount,
    RowBack,
    RowCount
};

static const char* const kRowLabels[RowFirstKey] = {
    "Display",        "Window size", "Scaling",     "Filter",     "Vsync",    "Music volume",
    "Effects volume", "Mouse look",  "Mouse speed", "Difficulty", "Show FPS",
};

static bool isKeyRow(int row)
{
    return row >= RowFirstKey && row < RowDefaults;
}

static Action actionOfRow(int row)
{
    return static_cast<Action>(row - RowFirstKey);
}

static int rowY(int row)
{
    return kFirstRowY + row * kRowPitch + (row >= RowFirstKey ? kKeysGap : 0);
}

static std::string onOff(bool on)
{
    return on ? "On" : "Off";
}

static std::string valueText(int row, const Settings& settings)
{
    switch (row) {
    case RowDisplay: return settings.display.fullscreen ? "Full screen" : "Window";
    case RowWindowScale:
        return std::to_string(kScreenWidth * settings.display.windowScale) + " x " +
               std::to_string(kScreenHeight * settings.display.windowScale);
    case RowScaling: return settings.display.integerScaling ? "Whole steps" : "Fit";
    case RowFilter: return settings.display.linearFilter ? "Smooth" : "Sharp";
    case RowVsync: return onOff(settings.display.vsync);
    case RowMusic: return std::to_string(settings.musicVolume) + "%";
    case RowEffects: return std::to_string(settings.effectsVolume) + "%";
    case RowMouseLook: return onOff(settings.mouseLook);
    case RowSensitivity: return std::to_string(settings.mouseSensitivity);
    case RowDifficulty: {
        std::string name = difficultyName(settings.difficulty);
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        return name;
    }
    case RowShowFps: return onOff(settings.showFps);
    default: return "";
    }
}

static int stepped(int value, int step, int low, int high)
{
    return std::clamp(value + step, low, high);
}

// The value of a row one step up (+1) or down (-1); two-way choices flip either way, the difficulty wraps.
static void stepValue(int row, int direction, Settings& settings)
{
    switch (row) {
    case RowDisplay: settings.display.fullscreen = !settings.display.fullscreen; break;
    case RowWindowScale:
        settings.display.windowScale = stepped(settings.display.windowScale, direction, 1, kMaxWindowScale);
        break;
    case RowScaling: settings.display.integerScaling = !settings.display.integerScaling; break;
    case RowFilter: settings.display.linearFilter = !settings.display.linearFilter; break;
    case RowVsync: settings.display.vsync = !settings.display.vsync; break;
    case RowMusic: settings.musicVolume = stepped(settings.musicVolume, direction * kVolumeStep, 0, kMaxVolume); break;
    case RowEffects:
        settings.effectsVolume = stepped(settings.effectsVolume, direction * kVolumeStep, 0, kMaxVolume);
        break;
    case RowMouseLook: settings.mouseLook = !settings.mouseLook; break;
    case RowSensitivity:
        settings.mouseSensitivity =
            stepped(settings.mouseSensitivity, direction, kMinMouseSensitivity, kMaxMouseSensitivity);
        break;
    case RowDifficulty: {
        const int count = static_cast<int>(Difficulty::Hard) + 1;
        settings.difficulty =
            static_cast<Difficulty>((static_cast<int>(settings.difficulty) + direction + count) % count);
        break;
    }
    case RowShowFps: settings.showFps = !settings.showFps; break;
    default: break;
    }
}

namespace {

// What the screen is doing: which row (and for a key row, which of its two keys) is chosen, and whether it waits
// for a key to bind.
class OptionsMenu {
public:
    OptionsMenu()
        : mDefaults(Vector2<double>(kDefaultsX, kButtonsY), nullptr, kDefaultsButtonFile),
          mBack(Vector2<double>(kBackX, kButtonsY), nullptr, kBackButtonFile)
    {
        if (loadSizedImage(mPage, kOptionsPageFile, kScreenWidth, kScreenHeight, kScreenHeight) != 0)
            std::cout << kOptionsPageFile << ": not loaded" << '\n';
        getMouseState(mPointerX, mPointerY);
    }

    bool done() const { return mDone; }

    void Take(const Event& event)
    {
        if (event.kind == EventKind::Close) mDone = true;
        else if (event.kind == EventKind::KeyPress) TakeKey(event.key);
        else if (event.kind == EventKind::MouseUp) TakeClick(event.x, event.y, event.button);
    }

    void Hover(int x, int y)
    {
        mDefaults.OnHover(x, y);
        mBack.OnHover(x, y);
        if (x == mPointerX && y == mPointerY) return; // the keyboard's choice stands until the pointer moves
        mPointerX = x;
        mPointerY = y;
        if (mWaitingForKey) return;
        const int row = rowAt(y);
        if (row >= 0 && x >= kLabelX && x < kValueEndX) Choose(row, slotAt(x));
        if (mDefaults.OnHover(x, y)) Choose(RowDefaults, 0);
        if (mBack.OnHover(x, y)) Choose(RowBack, 0);
    }

    void Draw()
    {
        if (mPage.empty()) cls(kPlainBackground);
        else drawPicture(mPage, kScreenHeight);
        const Settings& settings = playerSettings().current();
        drawText(hint(), (kScreenWidth - textWidth(hint(), 1)) / 2, kHintY,
                 mWarning.empty() ? kHintColor : kWarningColor, 1);
        for (int row = 0; row < RowDefaults; ++row) DrawRow(row, settings);
        mDefaults.Draw();
        mBack.Draw();
        if (mRow == RowDefaults) frame(kDefaultsX, kButtonsY);
        if (mRow == RowBack) frame(kBackX, kButtonsY);
    }

private:
    void Choose(int row, int slot)
    {
        mRow = row;
        mSlot = slot;
        mWarning.clear();
    }

    void TakeKey(int key)
    {
        if (mWaitingForKey) {
            mWaitingForKey = false;
            if (key == kKeyEscape) return;
            Settings settings = playerSettings().current();
            if (bindKey(settings.keys, actionOfRow(mRow), mSlot, key)) playerSettings().Change(settings);
            else mWarning = (keyName(key).empty() ? std::string("That key") : keyName(key)) + " cannot be bound";
            return;
        }
        mWarning.clear();
        switch (key) {
        case kKeyEscape: mDone = true; break;
        case kKeyUp: mRow = (mRow + RowCount - 1) % RowCount; break;
        case kKeyDown: mRow = (mRow + 1) % RowCount; break;
        case kKeyLeft: Step(-1); break;
        case kKeyRight: Step(1); break;
        case kKeyReturn:
        case kKeyKeypadEnter:
        case kKeySpace: Activate(); break;
        case kKeyBackspace:
        case kKeyDelete: Clear(); break;
        default: break;
        }
        if (!isKeyRow(mRow)) mSlot = 0;
    }

    void TakeClick(int x, int y, int button)
    {
        if (mWaitingForKey) { // a click cancels the wait, as Esc does
            mWaitingForKey = false;
            return;
        }
        if (mDefaults.OnClick(x, y)) {
            Choose(RowDefaults, 0);
            Activate();
            return;
        }
        if (mBack.OnClick(x, y)) {
            mDone = true;
            return;
        }
        const int row = rowAt(y);
        if (row < 0 || x < kLabelX || x >= kValueEndX) return;
        Choose(row, slotAt(x));
        if (isKeyRow(row)) {
            if (button == kMouseRight) Clear();
            else mWaitingForKey = true;
            return;
        }
        // The value's left half steps it down, its right half (and the label) up; the right button steps down.
        const bool down = button == kMouseRight || (x >= kValueX && x < (kValueX + kValueEndX) / 2);
        Step(down ? -1 : 1);
    }

    void Step(int direction)
    {
        if (isKeyRow(mRow)) {
            mSlot = std::clamp(mSlot + direction, 0, kKeysPerAction - 1);
            return;
        }
        if (mRow >= RowDefaults) {
            mRow = direction < 0 ? RowDefaults : RowBack;
            return;
        }
        Settings settings = playerSettings().current();
        stepValue(mRow, direction, settings);
        playerSettings().Change(settings);
    }

    void Activate()
    {
        if (isKeyRow(mRow)) mWaitingForKey = true;
        else if (mRow == RowDefaults) playerSettings().Change(Settings());
        else if (mRow == RowBack) mDone = true;
        else Step(1);
    }

    void Clear()
    {
        if (!isKeyRow(mRow)) return;
        Settings settings = playerSettings().current();
        std::array<int, kKeysPerAction>& keys = settings.keys[mRow - RowFirstKey];
        keys[mSlot] = 0;
        if (keys[0] == 0) std::swap(keys[0], keys[1]);
        playerSettings().Change(settings);
    }

    std::string hint() const
    {
        if (!mWarning.empty()) return mWarning;
        if (mWaitingForKey)
            return std::string("Press the new key for ") + actionLabel(actionOfRow(mRow)) + "  -  Esc cancels";
        if (isKeyRow(mRow))
            return "Enter: change the key   Left/Right: first or second key   Delete: clear it   Esc: back";
        return "Up/Down: choose   Left/Right: change   Esc: back";
    }

    void DrawRow(int row, const Settings& settings) const
    {
        const int y = rowY(row);
        const bool chosen = row == mRow;
        if (chosen && !isKeyRow(row))
            fillRect(kLabelX - kHighlightMargin, y - kHighlightMargin, kValueEndX - kLabelX + 2 * kHighlightMargin,
                     16 + 2 * kHighlightMargin, kHighlight);
        if (!isKeyRow(row)) {
            drawText(kRowLabels[row], kLabelX, y, chosen ? kChosenColor : kLabelColor, kTextScale);
            const std::string value = valueText(row, settings);
            const int middle = (kValueX + kValueEndX) / 2;
            drawText(value, middle - textWidth(value, kTextScale) / 2, y, kValueColor, kTextScale);
            if (chosen) {
                drawText("<", kValueX, y, kChosenColor, kTextScale);
                drawText(">", kValueEndX - textWidth(">", kTextScale), y, kChosenColor, kTextScale);
            }
            return;
        }
        const Action action = actionOfRow(row);
        drawText(actionLabel(action), kLabelX, y, chosen ? kChosenColor : kLabelColor, kTextScale);
        for (int slot = 0; slot < kKeysPerAction; ++slot) {
            const int x = slot == 0 ? kValueX : kSecondKeyX;
            const bool here = chosen && slot == mSlot;
            if (here)
                fillRect(x - kHighlightMargin, y - kHighlightMargin, kSecondKeyX - kValueX - 2 * kHighlightMargin,
                         16 + 2 * kHighlightMargin, kHighlight);
            const int key = settings.keys[row - RowFirstKey][slot];
            std::string text = here && mWaitingForKey ? "..." : (key == 0 ? "-" : keyName(key));
            if (static_cast<int>(text.size()) > kSlotChars) text.resize(kSlotChars);
            drawText(text, x, y, here ? kChosenColor : kValueColor, kTextScale);
        }
    }

    static void frame(int x, int y)
    {
        fillRect(x - kFrameThickness, y - kFrameThickness, kButtonWidth + 2 * kFrameThickness, kFrameThickness,
                 kChosenColor);
        fillRect(x - kFrameThickness, y + kButtonHeight, kButtonWidth + 2 * kFrameThickness, kFrameThickness,
                 kChosenColor);
        fillRect(x - kFrameThickness, y, kFrameThickness, kButtonHeight, kChosenColor);
        fillRect(x + kButtonWidth, y, kFrameThickness, kButtonHeight, kChosenColor);
    }

    static int rowAt(int y)
    {
        for (int row = 0; row < RowDefaults; ++row)
            if (y >= rowY(row) - kHighlightMargin && y < rowY(row) - kHighlightMargin + kRowPitch) return row;
        return -1;
    }

    static int slotAt(int x) { return x >= kSecondKeyX - kHighlightMargin ? 1 : 0; }

    std::vector<ColorRGB> mPage;
    Button mDefaults;
    Button mBack;
    int mRow = RowDisplay;
    int mSlot = 0;
    bool mWaitingForKey = false;
    bool mDone = false;
    std::string mWarning;
    int mPointerX = -1;
    int mPointerY = -1;
};

} // namespace

void ShowOptions()
{
    OptionsMenu menu;
    Event event;
    FramePacer pacer;
    while (!menu.done()) {
        setRelativeMouse(false);
        playerSettings().TakeDisplayChanges();
        const bool taken = pollEvent(event);
        int mx = 0, my = 0;
        getMouseState(mx, my);
        menu.Hover(mx, my);
        if (taken) menu.Take(event);
        menu.Draw();
        redraw();
        if (!menu.done()) pacer.Wait();
    }
    // The press that closed the screen is spent here: the pause screen beneath must not take it for its own.
    keyPressed(kKeyEscape);
    saveSettingsChanges();
}
