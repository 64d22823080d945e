#include "Settings/Controls.h"

#include "HelperClasses/Translate.h"
#include "Platform/quickcg.h"

#include <cmath>
#include <iterator>

static constexpr double kTurnSpeed = 2.5; // radians per second
static constexpr double kMouseTurnFactor = 2.0;
// Under mouse look, at sensitivity 10 a count of pointer motion turns the view by 0.066 degrees, the usual
// default of today's shooters: a full turn for about 5,500 counts, some 17 cm of an 800-dpi mouse. Every step of
// the sensitivity adds a tenth of that.
static constexpr double kMouseLookDegreesAtTen = 0.066;
static constexpr double kRadiansPerCountPerStep = kMouseLookDegreesAtTen / 10.0 * M_PI / 180.0;

struct ActionInfo {
    const char* name;
    const char* label;
    int keys[kKeysPerAction];
};

// In the order of Action.
static constexpr ActionInfo kActions[] = {
    {"forward", trLaterIn("action", "Forward"), {kKeyW, kKeyUp}},
    {"back", trLaterIn("action", "Back"), {kKeyS, kKeyDown}},
    {"strafe_left", trLaterIn("action", "Strafe left"), {kKeyA, 0}},
    {"strafe_right", trLaterIn("action", "Strafe right"), {kKeyD, 0}},
    {"turn_left", trLaterIn("action", "Turn left"), {kKeyLeft, 0}},
    {"turn_right", trLaterIn("action", "Turn right"), {kKeyRight, 0}},
    {"run", trLaterIn("action", "Run"), {kKeyLShift, kKeyRShift}},
    {"spray", trLaterIn("action", "Spray"), {kKeyLCtrl, kKeyRCtrl}},
    {"map", trLaterIn("action", "Map"), {kKeyTab, 0}},
    {"give_up", trLaterIn("action", "Give up the level"), {kKey1, 0}},
    {"skip_level", trLaterIn("action", "Skip the level"), {kKey2, 0}},
    {"quicksave", trLaterIn("action", "Quicksave"), {kKeyF1 + 4, 0}},
    {"quickload", trLaterIn("action", "Quickload"), {kKeyF1 + 8, 0}},
    {"rewind", trLaterIn("action", "Rewind"), {kKeyBackspace, 0}},
};

static_assert(std::size(kActions) == kActionCount, "one row per action");

static const ActionInfo& info(Action action)
{
    return kActions[static_cast<int>(action)];
}

const char* actionName(Action action)
{
    return info(action).name;
}

const char* actionLabel(Action action)
{
    return trc("action", info(action).label);
}

const char* actionLabelInEnglish(Action action)
{
    return info(action).label;
}

bool parseAction(const std::string& name, Action& action)
{
    for (int i = 0; i < kActionCount; ++i) {
        if (name == kActions[i].name) {
            action = static_cast<Action>(i);
            return true;
        }
    }
    return false;
}

KeyBindings defaultKeyBindings()
{
    KeyBindings keys{};
    for (int i = 0; i < kActionCount; ++i)
        for (int slot = 0; slot < kKeysPerAction; ++slot) keys[i][slot] = kActions[i].keys[slot];
    return keys;
}

bool isBindable(int key)
{
    if (key <= 0 || key >= kKeyCount || keyName(key).empty()) return false;
    return key != kKeyEscape && key != kKeyF11 && key != kKeyF12;
}

// The second key moves up into a slot left empty, so that an action with a key always has it first.
static void closeGap(std::array<int, kKeysPerAction>& keys)
{
    if (keys[0] == 0) std::swap(keys[0], keys[1]);
}

bool bindKey(KeyBindings& keys, Action action, int slot, int key)
{
    if (!isBindable(key) || slot < 0 || slot >= kKeysPerAction) return false;
    std::array<int, kKeysPerAction>& own = keys[static_cast<int>(action)];
    const int other = 1 - slot;
    if (own[other] == key) {
        std::swap(own[0], own[1]);
        closeGap(own);
        return true;
    }
    for (std::array<int, kKeysPerAction>& actionKeys : keys) {
        for (int& bound : actionKeys)
            if (bound == key) bound = 0;
        closeGap(actionKeys);
    }
    // An empty first slot takes the key, so that an action's only key is always its first.
    if (own[0] == 0) own[0] = key;
    else own[slot] = key;
    return true;
}

// The keys whose names a language words otherwise ("Strg links" for "Left Ctrl"), as SDL names them; the others
// (letters, digits, F5) are the same in every language.
static constexpr const char* kWordedKeys[] = {
    trLaterIn("key", "Up"),         trLaterIn("key", "Down"),         trLaterIn("key", "Left"),
    trLaterIn("key", "Right"),      trLaterIn("key", "Left Ctrl"),    trLaterIn("key", "Right Ctrl"),
    trLaterIn("key", "Left Shift"), trLaterIn("key", "Right Shift"),  trLaterIn("key", "Left Alt"),
    trLaterIn("key", "Right Alt"),  trLaterIn("key", "Space"),        trLaterIn("key", "Tab"),
    trLaterIn("key", "Return"),     trLaterIn("key", "Backspace"),    trLaterIn("key", "Delete"),
    trLaterIn("key", "Insert"),     trLaterIn("key", "Home"),         trLaterIn("key", "End"),
    trLaterIn("key", "PageUp"),     trLaterIn("key", "PageDown"),     trLaterIn("key", "Escape"),
    trLaterIn("key", "CapsLock"),   trLaterIn("key", "Keypad Enter"), trLaterIn("key", "Left GUI"),
    trLaterIn("key", "Right GUI"),  trLaterIn("key", "Menu"),
};

std::string keyLabel(int key)
{
    const std::string name = keyName(key);
    for (const char* worded : kWordedKeys)
        if (name == worded) return trc("key", worded);
    return name;
}

std::string keysLabel(const KeyBindings& keys, Action action)
{
    std::string text;
    for (const int key : keys[static_cast<int>(action)]) {
        if (key == 0) continue;
        if (!text.empty()) text += ", ";
        text += keyLabel(key);
    }
    return text;
}

std::string keysText(const KeyBindings& keys, Action action)
{
    std::string text;
    for (const int key : keys[static_cast<int>(action)]) {
        if (key == 0) continue;
        if (!text.empty()) text += ", ";
        text += keyName(key);
    }
    return text;
}

Controls::Controls() : Controls(defaultKeyBindings(), false, 10)
{
}

Controls::Controls(const KeyBindings& keys, bool mouseLook, int mouseSensitivity, RunMode run)
    : mKeys(keys), mMouseLook(mouseLook), mMouseSensitivity(mouseSensitivity), mRun(run)
{
}

bool Controls::Running()
{
    switch (mRun) {
    case RunMode::Hold: break;
    case RunMode::Toggle:
        if (pressed(Action::Run)) mRunToggled = !mRunToggled;
        return mRunToggled;
    case RunMode::Always: return !held(Action::Run);
    }
    return held(Action::Run);
}

bool Controls::held(Action action) const
{
    for (const int key : mKeys[static_cast<int>(action)])
        if (keyDown(key)) return true;
    return action == Action::Spray && mMouseLook && mouseButtonDown(kMouseLeft);
}

bool Controls::pressed(Action action) const
{
    // Every key is asked, so that each one's press is spent in the frame it is seen.
    bool any = false;
    for (const int key : mKeys[static_cast<int>(action)])
        if (keyPressed(key)) any = true;
    return any;
}

double Controls::turn(double frameSeconds, int motionX, double stickTurn) const
{
    double keyTurn = frameSeconds * kTurnSpeed;
    if (!mMouseLook && motionX != 0) keyTurn *= kMouseTurnFactor;
    if (held(Action::TurnRight)) keyTurn = -keyTurn; // with both turn keys held, the view turns right
    else if (!held(Action::TurnLeft)) keyTurn *= stickTurn;
    if (!mMouseLook) return keyTurn;
    return keyTurn - motionX * mMouseSensitivity * kRadiansPerCountPerStep;
}

const KeyBindings& Controls::keys() const
{
    return mKeys;
}

bool Controls::mouseLook() const
{
    return mMouseLook;
}
