// The player's choices and the file that keeps them between runs: $XDG_CONFIG_HOME/quorvane3d/settings.ini, plain
// `key = value` lines that a player may also edit by hand. Every choice takes effect at once and is saved when the
// player has changed something, never in play.
#pragma once

#include "Settings/Controls.h"
#include "Settings/Difficulty.h"
#include "Settings/IniFile.h"
#include "HelperClasses/Languages.h"
#include "HelperClasses/ViewShape.h"
#include "Platform/Speech.h"
#include "Platform/quickcg.h"

#include <iosfwd>
#include <string>
#include <vector>

static constexpr int kMaxVolume = 100;
static constexpr int kMinMouseSensitivity = 1;
static constexpr int kMaxMouseSensitivity = 20;
static constexpr int kMinMaxFps = 30;
static constexpr int kMaxMaxFps = 500;
static constexpr int kMinNarrationRate = -100; // the speech service's own scale
static constexpr int kMaxNarrationRate = 100;
static constexpr int kMinBrightness = 8; // tenths
static constexpr int kMaxBrightness = 16;

// Accessibility. Each first value is the design's own.
enum class CaptionMode { Off, Speech, All };       // captions of what is said, or of that and what happens
enum class DamageCueMode { Off, Sound, All };      // being hit heard, or heard and seen
enum class CaptionSpeed { Design, Fast, Instant }; // how the story's captions are typed
enum class CrosshairLook { Design, Large, Off };
enum class CrosshairColor { Red, Yellow, Cyan, White };
// When the game saves by itself: never, as each level begins, or also in calm moments of play.
enum class AutosaveMode { Off, Level, Smart };
// The running time in play: none (the design's), the level's, or the whole run's, scenes left out.
enum class TimerMode { Off, Level, Campaign };

// The defaults are the game's own: full screen, sharp pixels, full volume, the keys it always had.
struct Settings {
    DisplaySettings display;
    ViewSettings view;            // the shape, field of view, resolution and threads of play's picture
    int musicVolume = kMaxVolume; // 0 to kMaxVolume
    int effectsVolume = kMaxVolume;
    bool mouseLook = false;
    int mouseSensitivity = 10; // kMinMouseSensitivity to kMaxMouseSensitivity
    Difficulty difficulty = Difficulty::Normal;
    // Not the design's: its levels ended without a word, and a player wants to know how one went. The frames of
    // play stay the design's; the tally is a screen between levels.
    bool tally = true;
    TimerMode timer = TimerMode::Off;
    bool showFps = false;
    int maxFps = 60; // pictures a second in play: 60, kMinMaxFps to kMaxMaxFps, or 0 for as many as can be shown
    KeyBindings keys = defaultKeyBindings();
    Narration narration = Narration::Off;
    int narrationRate = 0; // kMinNarrationRate to kMaxNarrationRate
    CaptionMode captions = CaptionMode::Off;
    bool largeCaptions = false;
    // Not the design's: its hits were silent, and a hit nobody notices is a fault.
    DamageCueMode damageCues = DamageCueMode::Sound;
    CaptionSpeed captionSpeed = CaptionSpeed::Design;
    bool storyWaits = false; // the timed scenes wait for a key after each caption
    RunMode run = RunMode::Hold;
    bool muteWhenUnfocused = false;
    CrosshairLook crosshair = CrosshairLook::Design;
    CrosshairColor crosshairColor = CrosshairColor::Red;
    bool detailedMap = false;
    AutosaveMode autosave = AutosaveMode::Smart; // not the design's, which kept the start of a level alone
    bool rewind = true;                          // the rewind key goes back in time
    std::string language = kSystemLanguage;      // kSystemLanguage, or a code of kGameLanguages
    AimAssist aimAssist = AimAssist::Off;
    int gameSpeed = 100;         // percent of the world's pace: one of kGameSpeeds
    bool reducedFlashes = false; // a hit's red edge fainter and slower, the pause screen's field still
    int brightness = 10;         // tenths of the gamma on the world's picture, kMinBrightness to kMaxBrightness

    bool operator==(const Settings&) const = default;
};

// Every setting of a single value, in the order the file lists them. Each has one row in Settings.cpp, which says
// how the file writes it and how the options screen shows and steps it; the table does not build with a row
// missing or out of its place.
enum class Setting {
    Display,
    WindowScale,
    Scaling,
    Filter,
    Vsync,
    MaxFps,
    Aspect,
    FieldOfView,
    Resolution,
    Textures,
    RenderThreads,
    MusicVolume,
    EffectsVolume,
    MouseLook,
    MouseSensitivity,
    Difficulty,
    Autosave,
    Rewind,
    Tally,
    Timer,
    Language,
    ShowFps,
    Narration,
    NarrationRate,
    Captions,
    CaptionSize,
    DamageCues,
    CaptionSpeed,
    StoryPace,
    Run,
    MuteWhenUnfocused,
    Crosshair,
    CrosshairColor,
    Map,
    AimAssist,
    GameSpeed,
    Flashes,
    Brightness,
    Count
};
static constexpr int kSettingCount = static_cast<int>(Setting::Count);

// The options screen's sections, in the order it shows them.
enum class SettingSection { Display, Sound, Controls, Play, Accessibility, Count };
static constexpr int kSectionCount = static_cast<int>(SettingSection::Count);

// The options screen's words, in the player's language.
const char* sectionName(SettingSection section); // "Display"
SettingSection sectionOf(Setting setting);
const char* settingLabel(Setting setting); // "Music volume"
const char* settingHint(Setting setting);  // a line saying what it does, for the options screen; null for none
std::string settingValueText(Setting setting, const Settings& settings); // "100%", "Full screen"
// One step up (+1) or down (-1): a number by its step within its range, a choice to the next word, round.
void stepSetting(Setting setting, int direction, Settings& settings);

// A setting as the documents describe it, from its row: the manual page's list of settings is made from these
// when the game is built, and a test holds README's list against them.
struct SettingDoc {
    const char* key; // "music_volume"
    SettingSection section;
    bool ofTheView; // of play's picture (ViewSettings), which the manual page describes apart
    // The values written as themselves, in their order: a choice's words, or a number's word for 0 ("design")
    // and the stops it takes below its range ("0").
    std::vector<std::string> words;
    bool number; // and any whole number from low to high
    int low;
    int high;
    const char* text; // what it does, in sentences; `word` in backquotes is a value, a key or an option
};
SettingDoc settingDoc(Setting setting);

struct SettingsText {
    Settings settings;
    std::vector<IniEntry> unknown; // lines of keys the game does not know, kept when the file is rewritten
    std::vector<IniProblem> problems;
};

// Every line that cannot be used is a problem and leaves its setting as it was; a key given twice counts by its
// later line, and the earlier one is named as a problem.
SettingsText parseSettings(const std::string& text);
// Every key with a one-line comment above it, then the unknown lines as they were read.
std::string settingsText(const Settings& settings, const std::vector<IniEntry>& unknown);

Controls controlsOf(const Settings& settings);
// The volumes into the mixer, from 0..kMaxVolume to its own scale; the screen settings into QuickCG.
void applyVolumes(int musicPercent, int effectsPercent);
void applySettings(const Settings& settings);

// The settings of this run: what the file said, with what the command line asked for this run only on top, and
// what the player changed since.
class SettingsSession {
public:
    // Reads the file; a missing one leaves the defaults quietly, and each problem is a line on out, naming the
    // file and the line: "<path>:<line>: <what>".
    void Load(const std::string& path, std::ostream& out);
    // For this run only: never written to the file, which keeps its own value, unless the player changes it.
    void OverrideFullscreen(bool fullscreen);
    void OverrideDifficulty(Difficulty difficulty);

    const Settings& current() const; // the settings in force
    const std::string& path() const;
    // The player's change: what differs from the settings in force takes effect at once; saved by the next Save().
    void Change(const Settings& settings);
    // Takes the screen mode and window size the player changed by Alt+Enter, F11 or resizing, if any.
    void TakeDisplayChanges();
    // Writes the file if something changed since it was read or last written; a failure is one line on out, and
    // the settings stay in force.
    void Save(std::ostream& out);

private:
    std::string mPath;
    Settings mCurrent;
    Settings mForFile; // what the file is to say: the command line's choices left out
    std::vector<IniEntry> mUnknown;
    bool mFullscreenOverridden = false;
    bool mDifficultyOverridden = false;
    bool mUnsaved = false;
    unsigned long mDisplayChangesSeen = 0;
};

// The run's settings, which every screen reads and the options screen changes.
SettingsSession& playerSettings();
// The usual file: playerConfigFolder()/settings.ini; "" when no folder is known.
std::string defaultSettingsPath();
// Takes the screen changes the player made and saves whatever changed, on standard output if that fails: called
// from the loops of the screens outside play and between levels, never in play.
void saveSettingsChanges();
