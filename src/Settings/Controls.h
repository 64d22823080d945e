// What the player asks for in play, by action rather than by key: the play loop asks the controls, never the
// keys, so that any action can be bound to the keys a player prefers (one or two per action) and the mouse can
// turn the view. Esc, Alt+Enter, F11 and F12 belong to the screens and QuickCG and are never bound.
#pragma once

#include <array>
#include <string>

enum class Action {
    Forward,
    Back,
    StrafeLeft,
    StrafeRight,
    TurnLeft,
    TurnRight,
    Run,
    Spray,
    Map,
    GiveUp,
    SkipLevel,
    QuickSave, // from here on the play loop's own actions, which no tick reads
    QuickLoad,
    Rewind,
    Count
};
static constexpr int kActionCount = static_cast<int>(Action::Count);
// The actions a tick of the rules reads and a demo records; the rest act on the play loop itself.
static constexpr int kTickActionCount = static_cast<int>(Action::QuickSave);

// The run key: held to run (the design's), pressed to start and stop running, or held to walk.
enum class RunMode { Hold, Toggle, Always };
static constexpr int kKeysPerAction = 2;

// For each action (indexed by Action) its keys as QuickCG numbers them; 0 is no key. The first key of an action
// is never 0 while the second is not.
using KeyBindings = std::array<std::array<int, kKeysPerAction>, kActionCount>;

const char* actionName(Action action);           // as the settings file names it: "forward", "strafe_left"
const char* actionLabel(Action action);          // as the options screen and the help page show it: "Strafe left"
const char* actionLabelInEnglish(Action action); // as the settings file's comments name it, whatever the language
bool parseAction(const std::string& name, Action& action); // false, leaving it, for a name of no action

KeyBindings defaultKeyBindings(); // the game's own keys
bool isBindable(int key);         // any key with a number and a name but the screens' and QuickCG's own
// The key for the action in that slot (0 or 1). A key bound to another action moves here, and that action keeps
// its other key; a key the action already has in its other slot swaps places. Keys that are not bindable are
// refused (false).
bool bindKey(KeyBindings& keys, Action action, int slot, int key);
std::string keysText(const KeyBindings& keys, Action action); // "W, Up"; "" for an action without keys
// The same as the screens show them, in the player's language: "W, Oben".
std::string keyLabel(int key);
std::string keysLabel(const KeyBindings& keys, Action action);

class Controls {
public:
    Controls(); // the game's own keys, mouse look off
    // mouseSensitivity from 1 to 20 scales the turn per unit of pointer motion under mouse look.
    Controls(const KeyBindings& keys, bool mouseLook, int mouseSensitivity, RunMode run = RunMode::Hold);

    bool held(Action action) const;    // one of its keys held; under mouse look the left button sprays too
    bool pressed(Action action) const; // true once per press of one of its keys
    // Whether the player runs, by the run key as the run mode takes it; call once a frame, as a toggle's press is
    // spent here.
    bool Running();
    // Counter-clockwise radians the view turns in a frame of frameSeconds (as long as motion may be scaled by),
    // given the pointer's horizontal motion in the previous frame. Without mouse look the pointer only doubles
    // the arrows' turn; with it the motion alone turns the view and the turn keys still work. stickTurn is a
    // controller stick's share of the turn keys' speed (-1 to 1, positive to the left), which a turn key held
    // overrides.
    double turn(double frameSeconds, int motionX, double stickTurn = 0.0) const;

    const KeyBindings& keys() const;
    bool mouseLook() const;

private:
    KeyBindings mKeys;
    bool mMouseLook;
    int mMouseSensitivity;
    RunMode mRun;
    bool mRunToggled = false;
};
