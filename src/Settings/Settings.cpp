/*
 * Reads, holds, changes and writes the player's settings, all driven by one table with a row per
 * setting. A line of the file passes from parseSettings through readValue to the row's set, and
 * back to text through the row's get in settingsText; the options screen's texts and steps use the
 * same rows. A SettingsSession keeps two copies, the settings in use and those meant for the file,
 * which differ while a command-line choice stands. Load comes first, then overrides, and
 * applySettings puts the whole into effect; later changes pass through Change, which passes on
 * mostly what differs, and Save writes when something for the file has changed.
 */
#include "Settings/Settings.h"

#include "HelperClasses/PictureSize.h"
#include "HelperClasses/Translate.h"
#include "Platform/Files.h"
#include "Platform/Sound.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>

static constexpr const char* kSettingsFileName = "settings.ini";
// What follows the prefix is handed to parseAction, so key lines need no rows in the table; no
// row's key may start with it and name an action, or the line would be read as keys.
static const std::string kKeyPrefix = "key.";
// A file that is not ours (a picture given as --config, say) would fill the terminal; past this many lines the
// rest are counted in one more.
static constexpr size_t kMaxProblemLines = 20;
// Headings and row comments are written anew with each save, since settingsText builds the file
// from the settings and the unknown entries alone. A remark the player adds by hand is therefore
// gone after the next change.
static constexpr const char* kFileHeading =
    "# QUORVANE 3D settings. The game rewrites this file whenever something is changed in Options; lines it does\n"
    "# not know are kept at the end.\n";
static constexpr const char* kAccessibilityHeading =
    "\n# Accessibility: narration, captions, being hit, the story's pace, comfort and calmer effects.\n";
static constexpr const char* kUnknownHeading = "# Not known to this version of the game, kept as they were:\n";

// One setting of a single value. A choice is among words (count of them): value i is written words[i] in the file
// and shown texts[i] on the options screen (or by text, where that is given; texts[i] is marked with the row's key
// as its context, since one English word may want other words for other settings), and steps round. Otherwise the value
// is a whole number from low to high, stepped by step and shown by text, or as itself followed by unit; a row with stops steps from
// stop to stop instead, and also takes a stop outside low to high (0 for "unlimited", say). What the screen shows is
// marked to be translated; the file's words and comments stay as they are, for the player who edits it by hand.
static constexpr int kMaxWords = 9;
// The rows name their fields with designated initializers, which C++ accepts in declaration order
// only, so moving a field here means moving it in the rows that give it. A field with a default
// may be left out of a row, and the functions below test for that default.
struct SettingRow {
    Setting setting;
    // Also the translation context of the row's texts: settingValueText looks them up under this
    // key, so the first argument of trLaterIn in a row has to be the same word, or the translation
    // is not found.
    const char* key;
    // Written above the setting's line in the file, on one line after a "# ", so it must hold no
    // line break.
    const char* comment;
    SettingSection section;
    const char* label;
    // For a choice this gives the index into words, for a number the value itself. The enum
    // settings are cast straight to that index, so their words have to stand in the order of the
    // enum.
    int (*get)(const Settings&);
    // Takes what get gives and checks nothing: readValue and stepSetting bring the value into
    // range before they call it.
    void (*set)(Settings&, int);
    // Above 0 it makes the row a choice; 0 makes it a number, and the functions below branch on
    // this before they look at low, high or stops.
    int count = 0;
    // The first count entries have to be given, because they are compared and written without a
    // test for null. Brightness fills all nine places, so a choice of ten needs a larger
    // kMaxWords.
    const char* words[kMaxWords] = {};
    // Needed for a choice without a text function; the language row leaves them out because
    // languageText makes its names.
    const char* texts[kMaxWords] = {};
    // The range that readValue accepts from the file, both ends included. For a row with stops it
    // is wider than the stops themselves: 72 is a good field_of_view though no step lands on it.
    int low = 0;
    int high = 0;
    // Used by number rows without stops; a choice moves by the direction alone.
    int step = 1;
    std::string (*text)(int value) = nullptr;
    // The order matters, since stepping up takes the first stop above the value and stepping down
    // the last one below it. The loops have no other bound than kNoStop, so a list without it
    // would be read past its end.
    const int* stops = nullptr; // ascending, ending in kNoStop
    // The highest value this machine can use, when that may be below high: such a value is kept as the file
    // gives it, while the screen shows, and steps from, the highest usable.
    int (*usableHigh)() = nullptr;
    const char* zeroWord = nullptr; // how the file writes 0, a stop below low ("design", "auto")
    const char* hint = nullptr;     // what the options screen says of the setting while it is chosen
    // What the manual page says of it, where the comment is not the text: sentences, each `word` in backquotes
    // one to be set in bold (a value, a key, an option).
    const char* manual = nullptr;
    bool ofTheView = false; // of the shape, field of view, resolution or threads of play's picture
    bool ends = false;      // a choice of values in their order, which stops at either end instead of going round
};
// Below every real stop, and so no row with stops can offer -1 as a value. The narration rate goes
// below 0, but it moves by step and has no stops.
static constexpr int kNoStop = -1;

// Steps are counted from the value as it stands, not from multiples of five: a volume of 33
// written by hand goes to 38 or 28, and 98 goes up to 100, where the range ends.
static constexpr int kVolumeStep = 5;
// The screens' usual rates, and as fast as they can be shown.
static constexpr int kMaxFpsStops[] = {0, 30, 60, 75, 90, 120, 144, 165, 240, 360, 500, kNoStop};

// The 0 comes from the stop below kMinMaxFps; other rates are shown as plain numbers.
static std::string maxFpsText(int fps)
{
    return fps == 0 ? tr("Unlimited") : std::to_string(fps);
}

// A value from the file that lies between two stops joins them at the first step: 72 goes up to 75
// or down to 70. The 0 is the design's view, written "design" in the file.
static constexpr int kFieldOfViewStops[] = {0, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110, kNoStop};
// The 0 stands for "auto". The gaps widen as the counts grow, yet the file may still ask for a
// number between them; 5 is kept, and steps to 6 or 4.
static constexpr int kRenderThreadStops[] = {0, 1, 2, 3, 4, 6, 8, 12, 16, kNoStop};

// Serves the label alone: a player who leaves the design's view has 0 stored, not 67.
static constexpr int kDesignFieldOfView = 67; // degrees, rounded

// The number goes in twice, once for trn to choose the plural form, which in some languages has
// more than two kinds, and once to fill the %d.
static std::string fieldOfViewText(int degrees)
{
    if (degrees == 0)
        return formatText(trn("Design (%d degree)", "Design (%d degrees)", kDesignFieldOfView), kDesignFieldOfView);
    return formatText(trn("%d degree", "%d degrees", static_cast<unsigned long>(degrees)), degrees);
}

// For auto the count is asked of a default ViewSettings, so the number in brackets does not follow
// the shape or resolution the player has chosen.
static std::string renderThreadsText(int threads)
{
    return threads == 0 ? formatText(tr("Auto (%d)"), renderThreadCount(ViewSettings{})) : std::to_string(threads);
}

// In a format string "%%" stands for one percent sign, so 40 is shown as "40%".
static std::string percentText(int percent)
{
    // TRANSLATORS: a volume; French, say, writes "%d %%".
    return formatText(tr("%d%%"), percent);
}

// In the order of the language row's words: the system's, then each language the game speaks.
static constexpr const char* kLanguageChoices[] = {
    kSystemLanguage,        kGameLanguages[0].code, kGameLanguages[1].code, kGameLanguages[2].code,
    kGameLanguages[3].code, kGameLanguages[4].code, kGameLanguages[5].code, kGameLanguages[6].code,
};
// A language added to kGameLanguages stops the build here until the table above has it. The
// language row's words must then grow too: its count follows the table's size, while its words are
// listed one by one, and a word not listed would be null.
static_assert(std::size(kLanguageChoices) == std::size(kGameLanguages) + 1, "the system's and every language");

// Settings keep the language as its code, while the table works with an index, so this and the
// row's set translate between the two.
static int languageChoice(const std::string& choice)
{
    for (size_t i = 0; i < std::size(kLanguageChoices); ++i)
        if (choice == kLanguageChoices[i]) return static_cast<int>(i);
    // A code that is not in the table counts as the system's language, which is index 0, so the
    // row has a word to show and write whatever the string holds.
    return 0;
}

// Each language in itself, so that a player who cannot read the one shown finds his own.
static std::string languageText(int choice)
{
    // The name in brackets is the language the system's choice leads to, so the player sees what
    // he would get.
    if (choice == 0) return formatText(tr("System (%s)"), languageName(systemLanguage()));
    // One less than the choice because index 0 is taken by the system: choice 2 is
    // kGameLanguages[1].
    return kGameLanguages[choice - 1].name;
}

// Scale 2 of the 800 x 600 picture is shown as "1600 x 1200".
static std::string windowSizeText(int scale)
{
    return std::to_string(kPictureWidth * scale) + " x " + std::to_string(kPictureHeight * scale);
}

// In the order of Setting, which is the order the file lists them.
static constexpr SettingRow kSettingRows[] = {
    {.setting = Setting::Display,
     .key = "display",
     .comment = "Full screen or a window: fullscreen, window",
     .section = SettingSection::Display,
     .label = trLater("Display"),
     .get = [](const Settings& s) -> int { return s.display.fullscreen; },
     .set = [](Settings& s, int v) { s.display.fullscreen = v != 0; },
     .count = 2,
     .words = {"window", "fullscreen"},
     .texts = {trLaterIn("display", "Window"), trLaterIn("display", "Full screen")},
     .manual = "Full screen, the usual way, or a window. `Alt+Enter` and `F11` switch between them at any time, and "
               "the file keeps the choice; `--window` and `--fullscreen` choose for one run."},
    {.setting = Setting::WindowScale,
     .key = "window_scale",
     .comment = "The window's size in times 800 x 600: 1 to 6 (at most what fits the desktop)",
     .section = SettingSection::Display,
     .label = trLater("Window size"),
     .get = [](const Settings& s) { return s.display.windowScale; },
     .set = [](Settings& s, int v) { s.display.windowScale = v; },
     .low = 1,
     .high = kMaxWindowScale,
     .text = windowSizeText,
     .usableHigh = largestWindowScale,
     .manual = "The window's size, in times 800 x 600. A size too large for the desktop's usable area is kept in "
               "the file, and the window opens at the largest that fits, with a line saying so."},
    {.setting = Setting::Scaling,
     .key = "scaling",
     .comment = "Enlarge the picture to fill the screen (aspect) or by whole factors only (integer)",
     .section = SettingSection::Display,
     .label = trLater("Scaling"),
     .get = [](const Settings& s) -> int { return s.display.integerScaling; },
     .set = [](Settings& s, int v) { s.display.integerScaling = v != 0; },
     .count = 2,
     .words = {"aspect", "integer"},
     .texts = {trLaterIn("scaling", "Fit"), trLaterIn("scaling", "Whole steps")},
     .manual = "How the 800 x 600 picture is enlarged: as far as the window or the screen allows, keeping its shape "
               "(`aspect`), or by whole factors only, every pixel as large as the next (`integer`), with black bars "
               "around it either way."},
    {.setting = Setting::Filter,
     .key = "filter",
     .comment = "Enlarged pixels sharp (nearest) or smoothed (linear)",
     .section = SettingSection::Display,
     .label = trLater("Filter"),
     .get = [](const Settings& s) -> int { return s.display.linearFilter; },
     .set = [](Settings& s, int v) { s.display.linearFilter = v != 0; },
     .count = 2,
     .words = {"nearest", "linear"},
     .texts = {trLaterIn("filter", "Sharp"), trLaterIn("filter", "Smooth")}},
    {.setting = Setting::Vsync,
     .key = "vsync",
     .comment = "Wait for the screen's refresh: off, on",
     .section = SettingSection::Display,
     .label = trLater("Vsync"),
     .get = [](const Settings& s) -> int { return s.display.vsync; },
     .set = [](Settings& s, int v) { s.display.vsync = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {trLaterIn("vsync", "Off"), trLaterIn("vsync", "On")},
     .manual = "Wait for the screen's refresh before each picture is shown, so that none is torn."},
    {.setting = Setting::MaxFps,
     .key = "max_fps",
     .comment = "Pictures a second in play: 30 to 500, or 0 for as many as the screen shows (60 is the game's own)",
     .section = SettingSection::Display,
     .label = trLater("Frame rate"),
     .get = [](const Settings& s) { return s.maxFps; },
     .set = [](Settings& s, int v) { s.maxFps = v; },
     .low = kMinMaxFps,
     .high = kMaxMaxFps,
     .text = maxFpsText,
     .stops = kMaxFpsStops,
     .manual = "Pictures a second in play; `0` draws as many as the machine can. The rules keep their 60 ticks a "
               "second at any rate: at 60 each picture shows one tick, at another rate the world between the last "
               "two."},
    {.setting = Setting::Aspect,
     .key = "aspect",
     .comment = "The view's shape: the design's 4:3 between bars (original), or the window's or the screen's, "
                "seeing more to the sides (screen)",
     .section = SettingSection::Display,
     .label = trLater("Aspect"),
     .get = [](const Settings& s) { return static_cast<int>(s.view.aspect); },
     .set = [](Settings& s, int v) { s.view.aspect = static_cast<ViewAspect>(v); },
     .count = 2,
     .words = {"original", "screen"},
     .texts = {trLaterIn("aspect", "Original 4:3"), trLaterIn("aspect", "Screen")},
     .hint = trLater("Screen: the view takes the screen's shape (5:4 to 32:9) and shows more to the sides"),
     .manual = "The design's 4:3 view, or the shape of the window or the screen (5:4 to 32:9), seeing the same "
               "height of the world and more to the sides; the HUD bar keeps its shape in the middle and its "
               "console continues to both edges.",
     .ofTheView = true},
    {.setting = Setting::FieldOfView,
     .key = "field_of_view",
     .comment = "Degrees across a 4:3 view: design (about 67), or 60 to 110; a wider view keeps the same height",
     .section = SettingSection::Display,
     .label = trLater("Field of view"),
     .get = [](const Settings& s) { return s.view.fieldOfView; },
     .set = [](Settings& s, int v) { s.view.fieldOfView = v; },
     .low = kMinFieldOfView,
     .high = kMaxFieldOfView,
     .text = fieldOfViewText,
     .stops = kFieldOfViewStops,
     .zeroWord = "design",
     .hint = trLater("How far to the sides a 4:3 view reaches; aiming is the same at any field of view"),
     .manual = "Degrees across a 4:3 view; `design` is about 67. What the spray hits does not change with it.",
     .ofTheView = true},
    {.setting = Setting::Resolution,
     .key = "resolution",
     .comment = "The world and the screens drawn at 800 x 600 and enlarged (original), or at the pixels of the "
                "screen they are shown on (native)",
     .section = SettingSection::Display,
     .label = trLater("Resolution"),
     .get = [](const Settings& s) -> int { return s.view.nativeResolution; },
     .set = [](Settings& s, int v) { s.view.nativeResolution = v != 0; },
     .count = 2,
     .words = {"original", "native"},
     .texts = {trLaterIn("resolution", "Original 800 x 600"), trLaterIn("resolution", "Native")},
     .hint = trLater("Native: play and the screens are drawn pixel for pixel at the screen's resolution, sharp"),
     .manual = "The world and the screens drawn at 800 x 600 and enlarged as `scaling` and `filter` say, or at the "
               "pixels of the screen they are shown on, with the HUD, the gun, the text, the menus and the story "
               "drawn at that size too.",
     .ofTheView = true},
    {.setting = Setting::Textures,
     .key = "textures",
     .comment = "The world's pictures as designed, 64 texels square (design), or drawn at four times the detail "
                "(detailed), which shows at resolution = native alone",
     .section = SettingSection::Display,
     .label = trLater("Textures"),
     .get = [](const Settings& s) { return static_cast<int>(s.view.textures); },
     .set = [](Settings& s, int v) { s.view.textures = static_cast<TextureDetail>(v); },
     .count = 2,
     .words = {"design", "detailed"},
     .texts = {trLaterIn("textures", "Design"), trLaterIn("textures", "Detailed")},
     .hint = trLater("Detailed: walls, floors, bugs and the can drawn four times finer; needs the native resolution"),
     .manual = "The world's pictures as designed, 64 texels square, or drawn at four times that from the same "
               "drawings, with smaller copies for what stands far off so that it does not shimmer; the spray can "
               "too. Detailed pictures show with `resolution = native` alone. Aiming and hitting are the same "
               "either way.",
     .ofTheView = true},
    {.setting = Setting::RenderThreads,
     .key = "render_threads",
     .comment = "Threads that draw the view: auto (up to one per core and at most 8, one for each 600,000 pixels of "
                "the picture), or 1 to 16",
     .section = SettingSection::Display,
     .label = trLater("Drawing threads"),
     .get = [](const Settings& s) { return s.view.renderThreads; },
     .set = [](Settings& s, int v) { s.view.renderThreads = v; },
     .low = 1,
     .high = kMaxRenderThreads,
     .text = renderThreadsText,
     .stops = kRenderThreadStops,
     .zeroWord = "auto",
     .hint = trLater("More threads draw a large view faster on a machine with more cores"),
     .manual = "The threads that draw the view, its sprites, the gun and the HUD bar; `auto` is up to one per core "
               "the game may run on, at most 8, a frame taking one for each 600,000 pixels it has. The picture is "
               "the same from any number.",
     .ofTheView = true},
    {.setting = Setting::MusicVolume,
     .key = "music_volume",
     .comment = "Music volume: 0 to 100",
     .section = SettingSection::Sound,
     .label = trLater("Music volume"),
     .get = [](const Settings& s) { return s.musicVolume; },
     .set = [](Settings& s, int v) { s.musicVolume = v; },
     .low = 0,
     .high = kMaxVolume,
     .step = kVolumeStep,
     .text = percentText,
     .manual = "The songs' volume, in percent of their own level."},
    {.setting = Setting::EffectsVolume,
     .key = "effects_volume",
     .comment = "Sound effects and voices volume: 0 to 100",
     .section = SettingSection::Sound,
     .label = trLater("Effects volume"),
     .get = [](const Settings& s) { return s.effectsVolume; },
     .set = [](Settings& s, int v) { s.effectsVolume = v; },
     .low = 0,
     .high = kMaxVolume,
     .step = kVolumeStep,
     .text = percentText,
     .manual = "The volume of the sound effects and the voices, in percent of their own level."},
    {.setting = Setting::MouseLook,
     .key = "mouse_look",
     .comment = "Turn with the mouse alone and spray with its left button: off, on",
     .section = SettingSection::Controls,
     .label = trLater("Mouse look"),
     .get = [](const Settings& s) -> int { return s.mouseLook; },
     .set = [](Settings& s, int v) { s.mouseLook = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {trLaterIn("mouse_look", "Off"), trLaterIn("mouse_look", "On")},
     .manual = "Turn with the mouse alone, and spray with its left button; without it, moving the mouse while a "
               "turning key is held turns faster."},
    {.setting = Setting::MouseSensitivity,
     .key = "mouse_sensitivity",
     .comment = "How far the mouse turns the view under mouse look: 1 to 20",
     .section = SettingSection::Controls,
     .label = trLater("Mouse speed"),
     .get = [](const Settings& s) { return s.mouseSensitivity; },
     .set = [](Settings& s, int v) { s.mouseSensitivity = v; },
     .low = kMinMouseSensitivity,
     .high = kMaxMouseSensitivity,
     .manual = "How far moving the mouse turns the view under `mouse_look`: at 10, about 17 cm of an 800-dpi mouse "
               "make a full turn."},
    {.setting = Setting::Difficulty,
     .key = "difficulty",
     .comment = "easy, normal, hard",
     .section = SettingSection::Play,
     .label = trLater("Difficulty"),
     .get = [](const Settings& s) { return static_cast<int>(s.difficulty); },
     .set = [](Settings& s, int v) { s.difficulty = static_cast<Difficulty>(v); },
     .count = 3,
     .words = {"easy", "normal", "hard"},
     .texts = {trLaterIn("difficulty", "Easy"), trLaterIn("difficulty", "Normal"), trLaterIn("difficulty", "Hard")},
     .manual = "`normal` is the game as it was designed; `easy` halves the bugs' damage and lets them fire half as "
               "often; `hard` makes their shots half again as strong and fire half again as often, and markers heal "
               "half as much. `--difficulty` chooses for one run."},
    {.setting = Setting::Autosave,
     .key = "autosave",
     .comment = "When the game saves by itself: off, level (as each level begins), smart (also when play is calm, "
                "at most once a minute)",
     .section = SettingSection::Play,
     .label = trLater("Autosave"),
     .get = [](const Settings& s) { return static_cast<int>(s.autosave); },
     .set = [](Settings& s, int v) { s.autosave = static_cast<AutosaveMode>(v); },
     .count = 3,
     .words = {"off", "level", "smart"},
     .texts = {trLaterIn("autosave", "Off"), trLaterIn("autosave", "As each level begins"),
               trLaterIn("autosave", "Also when play is calm")},
     .hint = trLater("Three autosaves take turns; Continue resumes the newest save"),
     .manual = "When the game saves by itself, into three autosaves that take turns: never (`off`), as each level "
               "begins (`level`, which keeps what the progress file kept), or also in calm moments of play (`smart`: "
               "at most once a minute, when no shot has struck and nothing was sprayed for 3 seconds, health is at "
               "least 30, and neither a level's first 10 seconds nor the boss's last stage). Continue resumes the "
               "newest save of the campaign."},
    {.setting = Setting::Rewind,
     .key = "rewind",
     .comment = "Holding the rewind key (Backspace) goes back in time, up to 30 seconds: off, on",
     .section = SettingSection::Play,
     .label = trLater("Rewind"),
     .get = [](const Settings& s) -> int { return s.rewind; },
     .set = [](Settings& s, int v) { s.rewind = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {trLaterIn("rewind", "Off"), trLaterIn("rewind", "On")},
     .hint = trLater("Hold the rewind key to go back; play goes on when it is let go"),
     .manual = "While the rewind key is held (`Backspace`, or a controller's left shoulder), play goes back in time "
               "as it is shown, about two seconds a second, up to the last 30 seconds; it goes on from where the key "
               "is let go."},
    {.setting = Setting::Tally,
     .key = "tally",
     .comment = "After each level won, a screen of its time against par, bugs, markers, accuracy, damage and best "
                "time: on, off (the line on standard output is printed either way)",
     .section = SettingSection::Play,
     .label = trLater("Level tally"),
     .get = [](const Settings& s) -> int { return s.tally; },
     .set = [](Settings& s, int v) { s.tally = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {trLaterIn("tally", "Off"), trLaterIn("tally", "On")},
     .hint = trLater("The screen after each level won; records are kept either way"),
     .manual =
         "After each level won, a chalkboard of its time (to the hundredth), its par, the bugs sprayed and the "
         "markers taken of all, the accuracy, the damage taken and the best time at that difficulty, until a key "
         "or a button. The `Tally:` line on standard output and the records are kept either way."},
    {.setting = Setting::Timer,
     .key = "timer",
     .comment = "The running time at the top of the view in play: off, level, campaign (the whole run, scenes left "
                "out)",
     .section = SettingSection::Play,
     .label = trLater("Timer"),
     .get = [](const Settings& s) { return static_cast<int>(s.timer); },
     .set = [](Settings& s, int v) { s.timer = static_cast<TimerMode>(v); },
     .count = 3,
     .words = {"off", "level", "campaign"},
     .texts = {trLaterIn("timer", "Off"), trLaterIn("timer", "Level"), trLaterIn("timer", "Campaign")},
     .hint = trLater("Campaign: the time of every level of the run so far, scenes and screens left out"),
     .manual = "The running time at the top centre of the view in play, with hundredths: the level's (`level`) or "
               "the whole campaign's so far (`campaign`), the story's scenes and the tally left out."},
    {.setting = Setting::Language,
     .key = "language",
     .comment = "The game's language: system (the one LANGUAGE, LC_ALL, LC_MESSAGES or LANG asks for, English where "
                "the game lacks it), en, de, fr, es, pt_BR, pl, ru",
     .section = SettingSection::Play,
     .label = trLater("Language"),
     .get = [](const Settings& s) { return languageChoice(s.language); },
     .set = [](Settings& s, int v) { s.language = kLanguageChoices[v]; },
     .count = static_cast<int>(std::size(kLanguageChoices)),
     .words = {kLanguageChoices[0], kLanguageChoices[1], kLanguageChoices[2], kLanguageChoices[3], kLanguageChoices[4],
               kLanguageChoices[5], kLanguageChoices[6], kLanguageChoices[7]},
     .text = languageText,
     .hint = trLater("The screens, captions and story in this language; System is the one the system asks for"),
     .manual = "The language of the screens, the captions, the story and the pictures' words: `system` is the one "
               "the environment asks for as gettext reads it (`LANGUAGE`, `LC_ALL`, `LC_MESSAGES`, `LANG`; under the "
               "plain C locale, English), English where the game lacks it; the others are English (`en`), German "
               "(`de`), French (`fr`), Spanish (`es`), Brazilian Portuguese (`pt_BR`), Polish (`pl`) and Russian "
               "(`ru`). It takes effect at once, whether or not the system has the language's locale."},
    {.setting = Setting::ShowFps,
     .key = "show_fps",
     .comment = "Frames per second in the top-right corner in play: off, on",
     .section = SettingSection::Display,
     .label = trLater("Show FPS"),
     .get = [](const Settings& s) -> int { return s.showFps; },
     .set = [](Settings& s, int v) { s.showFps = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {trLaterIn("show_fps", "Off"), trLaterIn("show_fps", "On")},
     .manual = "The number of pictures shown a second, in the top-right corner of the view in play."},
    {.setting = Setting::Narration,
     .key = "narration",
     .comment = "Read aloud through the desktop's speech service: off, menus (the screens, their buttons and rows), "
                "all (also the story's captions and the captions of play)",
     .section = SettingSection::Accessibility,
     .label = trLater("Narration"),
     .get = [](const Settings& s) { return static_cast<int>(s.narration); },
     .set = [](Settings& s, int v) { s.narration = static_cast<Narration>(v); },
     .count = 3,
     .words = {"off", "menus", "all"},
     .texts = {trLaterIn("narration", "Off"), trLaterIn("narration", "Menus"),
               trLaterIn("narration", "Menus, story and play")},
     .hint = trLater("Reads the screens aloud; All reads the story and the captions of play too"),
     .manual = "Reads aloud through the desktop's speech service (speech-dispatcher, as screen readers speak; "
               "`SPEECHD_ADDRESS` says where it listens), in the player's language where its voice has it. With "
               "`menus`, each screen says its name as it opens and then the framed button or row as the focus "
               "moves, with its value and what it does, a new value as it changes, and the key-binding prompts; "
               "with `all` also the story's captions as they are typed (who speaks, then the line) and in play "
               "what `captions` shows, each event with its side (`cockroach fires, left`), a newer line cutting "
               "short a less important older one. Without a speech service one line says why and the game plays "
               "on silent."},
    {.setting = Setting::NarrationRate,
     .key = "narration_rate",
     .comment = "How fast narration speaks, the speech service's rate: -100 (slowest) to 100 (fastest)",
     .section = SettingSection::Accessibility,
     .label = trLater("Narration rate"),
     .get = [](const Settings& s) { return s.narrationRate; },
     .set = [](Settings& s, int v) { s.narrationRate = v; },
     .low = kMinNarrationRate,
     .high = kMaxNarrationRate,
     .step = 10,
     .hint = trLater("How fast narration speaks: 0 is the speech service's usual pace")},
    {.setting = Setting::Captions,
     .key = "captions",
     .comment = "Captions in play of what is said (speech), or of that and what happens, with its side (all): off, "
                "speech, all",
     .section = SettingSection::Accessibility,
     .label = trLater("Captions"),
     .get = [](const Settings& s) { return static_cast<int>(s.captions); },
     .set = [](Settings& s, int v) { s.captions = static_cast<CaptionMode>(v); },
     .count = 3,
     .words = {"off", "speech", "all"},
     .texts = {trLaterIn("captions", "Off"), trLaterIn("captions", "Speech"), trLaterIn("captions", "All")},
     .manual = "Captions in play: what is said, with who says it; with `all` also what happens that matters to play "
               "(a bug's shot in sight, a bug hurt or killed, a pickup, an empty can), with the side it comes from: "
               "`<` left, `>` right, `(behind)` behind, nothing in front."},
    {.setting = Setting::CaptionSize,
     .key = "caption_size",
     .comment = "The captions' letters: normal, large",
     .section = SettingSection::Accessibility,
     .label = trLater("Caption size"),
     .get = [](const Settings& s) -> int { return s.largeCaptions; },
     .set = [](Settings& s, int v) { s.largeCaptions = v != 0; },
     .count = 2,
     .words = {"normal", "large"},
     .texts = {trLaterIn("caption_size", "Normal"), trLaterIn("caption_size", "Large")},
     .manual = "The captions' letters; a line too wide for the view goes on in a row below."},
    {.setting = Setting::DamageCues,
     .key = "damage_cues",
     .comment = "Being hit: silent (off), a hurt sound (sound), or that and a red edge on the side of the shot "
                "(all)",
     .section = SettingSection::Accessibility,
     .label = trLater("Damage cues"),
     .get = [](const Settings& s) { return static_cast<int>(s.damageCues); },
     .set = [](Settings& s, int v) { s.damageCues = static_cast<DamageCueMode>(v); },
     .count = 3,
     .words = {"off", "sound", "all"},
     .texts = {trLaterIn("damage_cues", "Off"), trLaterIn("damage_cues", "Sound"),
               trLaterIn("damage_cues", "Sound and edge")},
     .manual = "A hurt sound when a shot hits (the default), and with `all` a red edge of the view on the side of "
               "the shot."},
    {.setting = Setting::CaptionSpeed,
     .key = "caption_speed",
     .comment = "How the story's captions are typed: design, fast (four times as fast), instant; any key "
                "completes one",
     .section = SettingSection::Accessibility,
     .label = trLater("Story typing"),
     .get = [](const Settings& s) { return static_cast<int>(s.captionSpeed); },
     .set = [](Settings& s, int v) { s.captionSpeed = static_cast<CaptionSpeed>(v); },
     .count = 3,
     .words = {"design", "fast", "instant"},
     .texts = {trLaterIn("caption_speed", "Design"), trLaterIn("caption_speed", "Fast"),
               trLaterIn("caption_speed", "Instant")},
     .manual = "How the story's captions are typed: as designed, four times as fast, or at once; any key still "
               "completes one."},
    {.setting = Setting::StoryPace,
     .key = "story_pace",
     .comment = "The closing and game-over scenes move on by themselves (design) or wait for a key (wait)",
     .section = SettingSection::Accessibility,
     .label = trLater("Story pace"),
     .get = [](const Settings& s) -> int { return s.storyWaits; },
     .set = [](Settings& s, int v) { s.storyWaits = v != 0; },
     .count = 2,
     .words = {"design", "wait"},
     .texts = {trLaterIn("story_pace", "Timed"), trLaterIn("story_pace", "Wait for a key")},
     .manual = "With `wait`, the closing and game-over scenes wait for a key after each caption."},
    {.setting = Setting::Run,
     .key = "run",
     .comment = "The run key: held to run (hold), pressed to start and stop running (toggle), or held to walk "
                "(always)",
     .section = SettingSection::Accessibility,
     .label = trLater("Run"),
     .get = [](const Settings& s) { return static_cast<int>(s.run); },
     .set = [](Settings& s, int v) { s.run = static_cast<RunMode>(v); },
     .count = 3,
     .words = {"hold", "toggle", "always"},
     .texts = {trLaterIn("run", "Hold"), trLaterIn("run", "Toggle"), trLaterIn("run", "Always")}},
    {.setting = Setting::MuteWhenUnfocused,
     .key = "mute_when_unfocused",
     .comment = "Pause the music and effects while the window has no focus: off, on",
     .section = SettingSection::Accessibility,
     .label = trLater("Mute unfocused"),
     .get = [](const Settings& s) -> int { return s.muteWhenUnfocused; },
     .set = [](Settings& s, int v) { s.muteWhenUnfocused = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {trLaterIn("mute_when_unfocused", "Off"), trLaterIn("mute_when_unfocused", "On")},
     .manual = "Pause the music and effects while the window has no focus."},
    {.setting = Setting::Crosshair,
     .key = "crosshair",
     .comment = "The crosshair: design, large, off",
     .section = SettingSection::Accessibility,
     .label = trLater("Crosshair"),
     .get = [](const Settings& s) { return static_cast<int>(s.crosshair); },
     .set = [](Settings& s, int v) { s.crosshair = static_cast<CrosshairLook>(v); },
     .count = 3,
     .words = {"design", "large", "off"},
     .texts = {trLaterIn("crosshair", "Design"), trLaterIn("crosshair", "Large"), trLaterIn("crosshair", "Off")},
     .manual = "The crosshair as designed, a large cross outlined in black, or none."},
    {.setting = Setting::CrosshairColor,
     .key = "crosshair_color",
     .comment = "The crosshair's colour: red, yellow, cyan, white",
     .section = SettingSection::Accessibility,
     .label = trLater("Crosshair colour"),
     .get = [](const Settings& s) { return static_cast<int>(s.crosshairColor); },
     .set = [](Settings& s, int v) { s.crosshairColor = static_cast<CrosshairColor>(v); },
     .count = 4,
     .words = {"red", "yellow", "cyan", "white"},
     .texts = {trLaterIn("crosshair_color", "Red"), trLaterIn("crosshair_color", "Yellow"),
               trLaterIn("crosshair_color", "Cyan"), trLaterIn("crosshair_color", "White")},
     .manual = "The crosshair's colour."},
    {.setting = Setting::Map,
     .key = "map",
     .comment = "The map (Tab): design, or detailed on a dark backing with the bugs, pickups and your facing",
     .section = SettingSection::Accessibility,
     .label = trLater("Map"),
     .get = [](const Settings& s) -> int { return s.detailedMap; },
     .set = [](Settings& s, int v) { s.detailedMap = v != 0; },
     .count = 2,
     .words = {"design", "detailed"},
     .texts = {trLaterIn("map", "Design"), trLaterIn("map", "Detailed")},
     .manual = "The map, or one on a dark backing with the bugs, markers, bottles and the player's facing, in "
               "colours kept apart for colour-blind players."},
    {.setting = Setting::AimAssist,
     .key = "aim_assist",
     .comment = "A bug beside the crosshair is sprayed as if under it: off, light (within 24 of the picture's 800 "
                "columns), strong (within 64)",
     .section = SettingSection::Accessibility,
     .label = trLater("Aim assist"),
     .get = [](const Settings& s) { return static_cast<int>(s.aimAssist); },
     .set = [](Settings& s, int v) { s.aimAssist = static_cast<AimAssist>(v); },
     .count = 3,
     .words = {"off", "light", "strong"},
     .texts = {trLaterIn("aim_assist", "Off"), trLaterIn("aim_assist", "Light"), trLaterIn("aim_assist", "Strong")},
     .hint = trLater("A bug near the crosshair, and in sight, is sprayed as if under it"),
     .manual = "When no bug is under the crosshair, the one nearest to it, within 24 (`light`) or 64 (`strong`) of "
               "the 800 columns of the design's picture and with no wall before it, is sprayed as if it were; the "
               "same at any view setting. A demo records it and plays back with it, and a level won with it is "
               "never a best."},
    {.setting = Setting::GameSpeed,
     .key = "game_speed",
     .comment = "The world's pace in percent: 100, 90, 75, 60, 50",
     .section = SettingSection::Accessibility,
     .label = trLater("Game speed"),
     .get =
         [](const Settings& s) {
             // The distance from the start is the index of the speed, so 75 gives 2. A speed not
             // in the list gives the count itself, one past the last word, for which
             // settingValueText returns an empty text.
             return static_cast<int>(std::find(std::begin(kGameSpeeds), std::end(kGameSpeeds), s.gameSpeed) -
                                     std::begin(kGameSpeeds));
         },
     .set = [](Settings& s, int v) { s.gameSpeed = kGameSpeeds[v]; },
     .count = static_cast<int>(std::size(kGameSpeeds)),
     .words = {"100", "90", "75", "60", "50"},
     .texts = {"100%", "90%", "75%", "60%", "50%"},
     // xgettext:no-c-format
     .hint = trLater("Below 100% everything moves slower: the bugs, their shots and you"),
     .manual = "The world's pace in percent: below `100` everything in play, the bugs, their shots, the player and "
               "the timers, moves that much slower, as if the world's clock ran slow. A demo records it and plays "
               "back with it, and a level won below `100` is never a best.",
     .ends = true},
    {.setting = Setting::Flashes,
     .key = "flashes",
     .comment = "Flashes: on, or reduced (a hit's red edge a third as strong, fading over a second, and the pause "
                "screen over the view darkened and still)",
     .section = SettingSection::Accessibility,
     .label = trLater("Flashes"),
     .get = [](const Settings& s) -> int { return s.reducedFlashes; },
     .set = [](Settings& s, int v) { s.reducedFlashes = v != 0; },
     .count = 2,
     .words = {"on", "reduced"},
     .texts = {trLaterIn("flashes", "On"), trLaterIn("flashes", "Reduced")},
     .hint = trLater("Reduced: a fainter, slower red edge, and a still pause screen"),
     .manual = "With `reduced`, the red edge of a hit shows at a third of its strength and fades over a second "
               "instead of half a second, and the pause screen shows the view darkened and still instead of its "
               "field of coloured blocks."},
    {.setting = Setting::Brightness,
     .key = "brightness",
     .comment = "A gamma on the world's picture, not the HUD or the screens: 0.8 to 1.6",
     .section = SettingSection::Accessibility,
     .label = trLater("Brightness"),
     .get = [](const Settings& s) { return s.brightness - kMinBrightness; },
     .set = [](Settings& s, int v) { s.brightness = v + kMinBrightness; },
     .count = kMaxBrightness - kMinBrightness + 1,
     .words = {"0.8", "0.9", "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6"},
     .texts = {"0.8", "0.9", "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6"},
     .hint = trLater("Above 1.0 the dark places of the level show more"),
     .manual = "A gamma on the picture of the level (the walls, floors, ceilings and sprites), from `0.8` to `1.6`: "
               "above `1.0` the dark places show more, below it less; the gun, the HUD, the captions and the "
               "screens keep their colours.",
     .ends = true},
};

// Runs while compiling, for the assertion below, so a row put in the wrong place stops the build
// instead of changing some other setting in play.
static constexpr bool inTheOrderOfSetting()
{
    for (size_t i = 0; i < std::size(kSettingRows); ++i)
        if (kSettingRows[i].setting != static_cast<Setting>(i)) return false;
    return true;
}
// rowOf depends on both halves: the count makes sure that a new Setting has a row, the order that
// its number is also the row's index.
static_assert(std::size(kSettingRows) == kSettingCount && inTheOrderOfSetting(),
              "one row per setting, in the order of Setting");

// Finds the row by plain indexing, without a search or a bounds check; the assertion above is what
// makes that hold for the settings in the enum.
static const SettingRow& rowOf(Setting setting)
{
    return kSettingRows[static_cast<int>(setting)];
}

// Listed in the order of SettingSection, whose number is the index. The assertion below checks how
// many there are but not their order, so a section moved in the enum has to be moved here by hand.
static const char* const kSectionNames[] = {trLaterIn("section", "Display"), trLaterIn("section", "Sound"),
                                            trLaterIn("section", "Controls"), trLaterIn("section", "Play"),
                                            trLaterIn("section", "Accessibility")};
static_assert(std::size(kSectionNames) == kSectionCount, "one name per section");

// The table holds the English words and the translation happens at the call, because the language
// can change while the game runs. The context has to be the "section" the names were marked with.
const char* sectionName(SettingSection section)
{
    return trc("section", kSectionNames[static_cast<int>(section)]);
}

SettingSection sectionOf(Setting setting)
{
    return rowOf(setting).section;
}

// Looked up at each call, so a label asked for after a change of language is in the new one.
const char* settingLabel(Setting setting)
{
    return tr(rowOf(setting).label);
}

// The lower of the row's limit and the machine's: with a high of 6 and a desktop that fits 3, it
// is 3. The machine is asked anew at each call and nothing is stored, so the answer can change
// during a run.
static int usableHigh(const SettingRow& row)
{
    return row.usableHigh != nullptr ? std::min(row.high, row.usableHigh()) : row.high;
}

// A number as it is used: no higher than the machine allows.
static int usedValue(const SettingRow& row, const Settings& settings)
{
    const int value = row.get(settings);
    // A choice passes unchanged, since its index has no machine limit. A window_scale of 6 where 3
    // is the most that fits counts as 3 here, while the settings still hold 6.
    return row.count > 0 ? value : std::min(value, usableHigh(row));
}

// Null for a row without a hint, so the caller must test before using it as text.
const char* settingHint(Setting setting)
{
    return rowOf(setting).hint != nullptr ? tr(rowOf(setting).hint) : nullptr;
}

// Describes the setting as the file sees it, untranslated, for the manual page. A choice lists its
// words; a number gives its range, and its words hold what is allowed besides: "0" for max_fps,
// "design" for field_of_view, "auto" for render_threads. Rows without a manual text lend their
// file comment.
SettingDoc settingDoc(Setting setting)
{
    const SettingRow& row = rowOf(setting);
    SettingDoc doc{.key = row.key,
                   .section = row.section,
                   .ofTheView = row.ofTheView,
                   .words = {},
                   .number = row.count == 0,
                   .low = row.low,
                   .high = row.high,
                   .text = row.manual != nullptr ? row.manual : row.comment};
    for (int i = 0; i < row.count; ++i) doc.words.emplace_back(row.words[i]);
    // This stands for the 0 among the stops, which the loop below then passes over so that the
    // manual does not list the same value twice.
    if (row.zeroWord != nullptr) doc.words.emplace_back(row.zeroWord);
    // A stop below the range is a value of its own, but 0 where a word stands for it.
    for (const int* stop = row.stops; stop != nullptr && *stop != kNoStop && *stop < row.low; ++stop)
        if (*stop != 0 || row.zeroWord == nullptr) doc.words.push_back(std::to_string(*stop));
    return doc;
}

// Shows the value in use, so a window too large for the desktop appears at the size it really
// gets. The row's own text function is asked before texts; that is how the language row, a choice
// without texts, gets its names.
std::string settingValueText(Setting setting, const Settings& settings)
{
    const SettingRow& row = rowOf(setting);
    const int value = usedValue(row, settings);
    // Comes before the text function and the table are used, since both take the index as it is:
    // languageText, for one, would read outside kGameLanguages for an index that is out of range.
    if (row.count > 0 && (value < 0 || value >= row.count)) return "";
    if (row.text != nullptr) return row.text(value);
    // The row's key is the context its texts were marked with. Without it, "Off" could not be
    // translated one way for narration and another for the crosshair.
    return row.count > 0 ? trc(row.key, row.texts[value]) : std::to_string(value);
}

// For stops only the sign of direction counts; elsewhere it is the number of steps to take.
// Stepping starts from the value in use, so the first step down from a window too large for the
// desktop already changes what the player sees. The caller hands the altered settings to the
// session, for nothing is put into effect here.
void stepSetting(Setting setting, int direction, Settings& settings)
{
    const SettingRow& row = rowOf(setting);
    const int value = usedValue(row, settings);
    // At either end the value stays. game_speed lists its words from 100 down, so a step of 1
    // makes the game slower, from index 0 (100) to index 1 (90), and a step of -1 at 100 changes
    // nothing.
    if (row.count > 0 && row.ends) {
        row.set(settings, std::clamp(value + direction, 0, row.count - 1));
        return;
    }
    if (row.count > 0) {
        // In C++ the remainder of a negative number is negative, hence the count added before the
        // second remainder. With three words, a step of -1 from index 0 gives -1, then 2, the last
        // word; a step of 1 from 2 gives 3, then 0.
        row.set(settings, ((value + direction) % row.count + row.count) % row.count);
        return;
    }
    if (row.stops != nullptr) {
        // The next stop beyond the value, whichever value it had; the ends stay where they are.
        int next = value;
        // Upward the first stop above the value ends the search; downward each lower stop replaces
        // the one before it. From 100 pictures a second, up gives 120, while down passes 0, 30, 60
        // and 75 and is left with 90.
        for (const int* stop = row.stops; *stop != kNoStop; ++stop) {
            if (direction > 0 && *stop > value) {
                next = *stop;
                break;
            }
            // No break here: the list ascends, so the last stop to pass this test is the nearest
            // one below.
            if (direction < 0 && *stop < value) next = *stop;
        }
        row.set(settings, next);
        return;
    }
    // A step that goes nowhere leaves a value the machine cannot use as the file asked for it.
    const int stepped = std::clamp(value + direction * row.step, row.low, usableHigh(row));
    // With 6 in the file and 3 the most that fits, a step up comes to 4, is held at 3 and equals
    // the value in use, so set is not called and the 6 survives. A step down stores 2, and the 6
    // is given up for the player's own choice.
    if (stepped != value) row.set(settings, stepped);
}

// A whole number written in full, without sign or blanks.
static bool parseNumber(const std::string& text, int low, int high, int& value)
{
    int parsed = 0;
    const char* const end = text.data() + text.size();
    // from_chars skips no blanks, takes no plus sign and pays no heed to the locale, but it does
    // read a minus, which a narration_rate below 0 needs. A number too large for int comes back as
    // an error.
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // Comparing stop with the end refuses a number with something after it, such as "60fps". On
    // any failure value is left as it was, which readValue relies on when it tries one stop after
    // another.
    if (text.empty() || error != std::errc() || stop != end || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// "expected easy, normal or hard"
static std::string expectedWords(const SettingRow& row)
{
    // Built from the row's words, so the message keeps up when a choice gains a word.
    std::string text = "expected ";
    // Nothing goes before the first word, " or " before the last, and a comma before those
    // between; with two words the second is also the last, which gives "off or on".
    for (int i = 0; i < row.count; ++i)
        text += std::string(i == 0 ? "" : i + 1 < row.count ? ", " : " or ") + row.words[i];
    return text;
}

// What the line's value gives the setting; the problem in a few words when it is no value of it.
static std::string readValue(const SettingRow& row, const std::string& value, Settings& settings)
{
    // An empty result means the value was taken. On a problem set is not called, so the setting
    // keeps what it had, the default or the value of an earlier line.
    if (row.count > 0) {
        for (int i = 0; i < row.count; ++i) {
            // The whole word must match, capitals included: "On" is not "on", and is answered with
            // the list of words.
            if (value == row.words[i]) {
                row.set(settings, i);
                return "";
            }
        }
        return expectedWords(row);
    }
    // Tried before the number, since a word such as "auto" would fail as one.
    if (row.zeroWord != nullptr && value == row.zeroWord) {
        row.set(settings, 0);
        return "";
    }
    int number = 0;
    bool aStop = false;
    // Accepts a stop that lies outside the range, such as 0 for max_fps, by giving parseNumber
    // that stop as both limits. Rows with a zero word skip this, so their 0 has to be written as
    // the word: "field_of_view = 0" is refused with "expected design or a whole number from 60 to
    // 110".
    for (const int* stop = row.stops; stop != nullptr && *stop != kNoStop && row.zeroWord == nullptr; ++stop)
        aStop = aStop || (parseNumber(value, *stop, *stop, number));
    // A number need not be a stop: 45 is taken for max_fps because it lies from 30 to 500. Once a
    // stop has matched, number already holds it and the range is not looked at.
    if (!aStop && !parseNumber(value, row.low, row.high, number)) {
        const std::string range = "a whole number from " + std::to_string(row.low) + " to " + std::to_string(row.high);
        if (row.zeroWord != nullptr) return "expected " + std::string(row.zeroWord) + " or " + range;
        // Names the first stop where it lies below the range, as in "a whole number from 30 to 500
        // or 0". A row with two such stops would have just the first one named.
        return "expected " + range +
               (row.stops != nullptr && row.stops[0] < row.low ? " or " + std::to_string(row.stops[0]) : "");
    }
    row.set(settings, number);
    return "";
}

// The reverse of readValue: what is written here must be read back as the same value. It takes the
// stored value and not the one in use, so a window size too large for this desktop goes back into
// the file as the player asked for it.
static std::string writtenValue(const SettingRow& row, const Settings& settings)
{
    const int value = row.get(settings);
    // The index has to be one the row's words cover, as it is after readValue and stepSetting.
    if (row.count > 0) return row.words[value];
    return value == 0 && row.zeroWord != nullptr ? row.zeroWord : std::to_string(value);
}

static std::string trimmedText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone ends here; without this, substr would be called with npos as its start
    // and throw.
    if (first == std::string::npos) return "";
    // The length counts both ends: in " W " the first and last letter are both at 1, and 1 - 1 + 1
    // gives the one character "W".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The keys of a key.<action> line: one key name, or two joined by a comma. A key may itself be named ","
// (SDL's name of the comma key), so every comma is tried as the joint.
static bool parseKeys(const std::string& value, std::array<int, kKeysPerAction>& keys, std::string& problem)
{
    // Cleared first, so a value with one key leaves the second slot at 0, which means no key.
    keys = {0, 0};
    if (value.empty()) return true; // an action may be left without keys
    // The whole value is tried as one name before it is cut, so that a lone "," binds the comma
    // key instead of being taken for a joint with nothing on either side.
    const int whole = keyFromName(value);
    if (whole != 0) {
        keys[0] = whole;
    } else {
        // Both sides must be key names for a comma to count as the joint. ",, W" fails at its
        // first comma, which has nothing before it, and is cut at the second into "," and "W".
        for (size_t comma = value.find(','); comma != std::string::npos; comma = value.find(',', comma + 1)) {
            const int first = keyFromName(trimmedText(value.substr(0, comma)));
            const int second = keyFromName(trimmedText(value.substr(comma + 1)));
            if (first != 0 && second != 0) {
                keys = {first, second};
                break;
            }
        }
        // The first slot alone tells whether anything was found, for the second is never filled
        // without it.
        if (keys[0] == 0) {
            problem = "\"" + value + "\" is not one or two key names (as in \"W\" or \"Left Ctrl, Right Ctrl\")";
            return false;
        }
    }
    // Done after the names are known, for one key and for two alike. A single key that cannot be
    // bound refuses the whole line, so the action keeps the keys it had.
    for (const int key : keys) {
        if (key != 0 && !isBindable(key)) {
            problem = keyName(key) + " cannot be bound: Esc, F11, F12 and Alt+Enter belong to the game";
            return false;
        }
    }
    // "W, W" counts as one key, which leaves the second slot free instead of holding the same key
    // twice.
    if (keys[0] == keys[1]) keys[1] = 0;
    return true;
}

// The keys of a key line become the action's, each moved from any action that had it, as rebinding in the options
// screen moves it; a key that an earlier line gave another action is a problem of this line.
static void bindLine(SettingsText& out, Action action, const std::array<int, kKeysPerAction>& keys, int line,
                     const int (&lineOfAction)[kActionCount])
{
    // This pass reports and moves nothing. It has to come before the binding below, because once a
    // key has moved it can no longer be told which action had it.
    for (const int key : keys) {
        if (key == 0) continue;
        for (int i = 0; i < kActionCount; ++i) {
            const std::array<int, kKeysPerAction>& bound = out.settings.keys[i];
            const bool elsewhere = i != static_cast<int>(action) && (bound[0] == key || bound[1] == key);
            if (elsewhere && lineOfAction[i] != 0)
                out.problems.push_back({line, keyName(key) + " is bound on line " + std::to_string(lineOfAction[i]) +
                                                  " too; this line counts"});
        }
    }
    // The line replaces both slots. Without this, a line with one key would leave the action's
    // default second key bound, and an empty value would take nothing away.
    out.settings.keys[static_cast<int>(action)] = {0, 0};
    for (int slot = 0; slot < kKeysPerAction; ++slot)
        if (keys[slot] != 0) bindKey(out.settings.keys, action, slot, keys[slot]);
}

// Starts from the default settings and lets each good line overwrite one of them, so a setting the
// file does not mention keeps its default and a bad line costs no more than itself. Lines are
// taken in the file's order, and when two give the same key the later one wins. Nothing is printed
// or put into effect; the problems go back to the caller.
SettingsText parseSettings(const std::string& text)
{
    SettingsText out;
    const IniText ini = parseIni(text);
    out.problems = ini.problems;
    std::map<std::string, int> lineOfKey; // the known keys given so far, by the line that gave them
    int lineOfAction[kActionCount] = {};  // which line bound each action's keys, 0 for none
    for (const IniEntry& entry : ini.entries) {
        // Looked up before this line is noted, so that further down it still tells of the line
        // that last gave the key. Adding to a std::map leaves its iterators valid.
        const auto earlier = lineOfKey.find(entry.key);
        const bool known = std::any_of(std::begin(kSettingRows), std::end(kSettingRows),
                                       [&entry](const SettingRow& row) { return entry.key == row.key; });
        // The first value is a mere placeholder: action is used only where isKeyLine is true, and
        // then parseAction has accepted the name.
        Action action = Action::Forward;
        // rfind from position 0 can match at the start alone, so this asks whether the key begins
        // with the prefix. The name after it is cut out only when it does.
        const bool isKeyLine =
            entry.key.rfind(kKeyPrefix, 0) == 0 && parseAction(entry.key.substr(kKeyPrefix.size()), action);
        // A key line with an action the game does not know also ends here, and is kept for the
        // file like any other unknown line. A line whose key is known but whose value is bad is
        // not kept: the next save writes the setting's value in its place.
        if (!known && !isKeyLine) {
            out.unknown.push_back(entry);
            out.problems.push_back({entry.line, "unknown setting \"" + entry.key + "\" (kept in the file)"});
            continue;
        }
        std::string problem;
        if (isKeyLine) {
            std::array<int, kKeysPerAction> keys{};
            if (parseKeys(entry.value, keys, problem)) {
                bindLine(out, action, keys, entry.line, lineOfAction);
                // Noted only when the line was good, so a refused line is not blamed later for a
                // key it never bound.
                lineOfAction[static_cast<int>(action)] = entry.line;
            }
        } else {
            for (const SettingRow& row : kSettingRows)
                if (entry.key == row.key) problem = readValue(row, entry.value, out.settings);
        }
        // The continue also keeps a refused line out of lineOfKey: if the first of two lines was
        // bad and the second is good, the second is not reported as given again.
        if (!problem.empty()) {
            out.problems.push_back({entry.line, entry.key + " = " + entry.value + ": " + problem});
            continue;
        }
        if (earlier != lineOfKey.end())
            out.problems.push_back({entry.line, entry.key + " given again (first on line " +
                                                    std::to_string(earlier->second) + "); this line counts"});
        // Comes after the report above, which still needs the number of the earlier line.
        lineOfKey[entry.key] = entry.line;
    }
    // The problems parseIni found stand first in the list and those found here after them; sorting
    // mixes the two into the file's order. The sort is stable so that several problems of one line
    // stay in the order they were found.
    std::stable_sort(out.problems.begin(), out.problems.end(),
                     [](const IniProblem& a, const IniProblem& b) { return a.line < b.line; });
    return out;
}

// Writes the whole file and not the changed lines alone, with every setting in it, defaults too.
// parseSettings has to be able to read the result back to the same settings and the same unknown
// entries.
std::string settingsText(const Settings& settings, const std::vector<IniEntry>& unknown)
{
    std::string text = kFileHeading;
    // The heading goes out once, before the first accessibility row. No heading ends that part, so
    // those rows have to stay together at the end of the table: a row of another section after
    // them would seem to belong to it.
    bool accessibilityHeaded = false;
    for (const SettingRow& row : kSettingRows) {
        // The accessibility rows stand together under a heading of their own, as on the options screen.
        if (row.section == SettingSection::Accessibility && !accessibilityHeaded) {
            text += kAccessibilityHeading;
            accessibilityHeaded = true;
        }
        // A row becomes a blank line, its comment and its value, such as "# Wait for the screen's
        // refresh: off, on" and below it "vsync = on".
        text += std::string("\n# ") + row.comment + "\n" + row.key + " = " + writtenValue(row, settings) + "\n";
    }
    text += "\n# Keys: one or two per action, comma-separated, named as in \"W\", \"Up\", \"Left Ctrl\"\n";
    for (int i = 0; i < kActionCount; ++i) {
        const Action action = static_cast<Action>(i);
        // The English label is used whatever language the game speaks, in keeping with the rest of
        // the file.
        text += std::string("# ") + actionLabelInEnglish(action) + "\n";
        text += kKeyPrefix + actionName(action) + " = " + keysText(settings.keys, action) + "\n";
    }
    // The unknown entries are written in the order they were read. The next Load finds them
    // unknown again, so they last through any number of saves, and a game that does know them can
    // still use them.
    if (!unknown.empty()) {
        text += std::string("\n") + kUnknownHeading;
        for (const IniEntry& entry : unknown) text += entry.key + " = " + entry.value + "\n";
    }
    return text;
}

// Brings together the four settings that steer the player's input; the run mode is among them,
// although the options screen lists it under accessibility.
Controls controlsOf(const Settings& settings)
{
    return Controls(settings.keys, settings.mouseLook, settings.mouseSensitivity, settings.run);
}

// Sets both volumes together; Change calls it when either of them has moved.
void applyVolumes(int musicPercent, int effectsPercent)
{
    setMusicVolume(musicPercent);
    setEffectsVolume(effectsPercent);
}

// Puts everything into effect without asking what has changed, where Change compares first. A new
// setting that some other part of the game must be told of needs a call in both.
void applySettings(const Settings& settings)
{
    setDisplay(settings.display);
    setSharpScreens(settings.view.nativeResolution);
    applyVolumes(settings.musicVolume, settings.effectsVolume);
    // The focus listener is set here and not in Change, which only switches the muting, so
    // applySettings has to have run before that option can be relied on.
    listenToFocus(windowFocusChanged);
    setMuteWhenUnfocused(settings.muteWhenUnfocused);
    useLanguage(settings.language);
    // After useLanguage, because languageInUse is asked for the language now in use; where the
    // setting says "system", that is a real language and not the setting's own word.
    setSpeechLanguage(languageInUse());
    setNarration(settings.narration, settings.narrationRate);
}

// Replaces all the session held, including unsaved changes and overrides, so the command line's
// overrides must follow it. Whatever goes wrong, the session ends up with usable settings, if need
// be the defaults; none are put into effect here.
void SettingsSession::Load(const std::string& path, std::ostream& out)
{
    // Kept whole: the game changes its working folder to its data after reading the settings.
    std::error_code error;
    // An empty path stays empty, which Save takes as having nowhere to write. The error code keeps
    // absolute from throwing for a path it cannot resolve.
    mPath = path.empty() ? "" : std::filesystem::absolute(path, error).string();
    mCurrent = Settings();
    mUnknown.clear();
    std::string text, failure;
    // The test for a file comes before reading so that a first start, where there is none, prints
    // no failure. An error from exists gives false and is treated in the same way.
    if (path.empty() || !std::filesystem::exists(path, error)) {
        // no file yet: the defaults, and the file is made when the player first changes something
    } else if (!readTextFile(path, text, failure)) {
        // mCurrent was set to the defaults above and stays so; mUnsaved will be false, so a file
        // that could not be read is not overwritten until the player changes something.
        out << failure << "; the defaults are used\n";
    } else {
        SettingsText read = parseSettings(text);
        // Each problem is printed as the path, the line and what is wrong. With 25 problems the
        // first 20 are printed, and the line below says that 5 more cannot be used.
        for (size_t i = 0; i < read.problems.size() && i < kMaxProblemLines; ++i)
            out << path << ':' << read.problems[i].line << ": " << read.problems[i].what << '\n';
        if (read.problems.size() > kMaxProblemLines)
            out << path << ": " << read.problems.size() - kMaxProblemLines << " more lines cannot be used\n";
        mCurrent = read.settings;
        mUnknown = read.unknown;
    }
    // Until an override or a change the two copies are equal. The file's own values are kept here,
    // which is what lets an override be left out of the file.
    mForFile = mCurrent;
    mFullscreenOverridden = false;
    mDifficultyOverridden = false;
    mUnsaved = false;
    // Takes the count as it is now, so display changes from before the load are not mistaken for
    // new ones by TakeDisplayChanges and laid over the settings just read.
    mDisplayChangesSeen = displayChanges();
}

// Changes the settings in use alone: mForFile keeps the file's value and nothing is marked as
// unsaved, so the choice lasts for this run. It does not touch the display itself, which follows
// when the settings are applied.
void SettingsSession::OverrideFullscreen(bool fullscreen)
{
    mCurrent.display.fullscreen = fullscreen;
    mFullscreenOverridden = true;
}

// Works as OverrideFullscreen does, with a flag of its own, so the player can replace one of the
// two choices while the other still stays out of the file.
void SettingsSession::OverrideDifficulty(Difficulty difficulty)
{
    mCurrent.difficulty = difficulty;
    mDifficultyOverridden = true;
}

const Settings& SettingsSession::current() const
{
    return mCurrent;
}

// Absolute, or empty when Load was given no path.
const std::string& SettingsSession::path() const
{
    return mPath;
}

// Takes a complete set of settings: the caller copies the current ones, alters what it wants and
// passes the copy. First it works out what the file should get, then it puts the differences into
// effect. Nothing is written until Save.
void SettingsSession::Change(const Settings& settings)
{
    Settings forFile = settings;
    // A choice of the command line stays out of the file until the player makes one of his own.
    if (mFullscreenOverridden) {
        // Compares with mCurrent while that still holds the old settings. With a window in the
        // file and --fullscreen given, a change of volume leaves the two equal, and the file's
        // window is put back into forFile. When the player then leaves full screen they differ,
        // and from there on his choice goes to the file.
        if (settings.display.fullscreen == mCurrent.display.fullscreen)
            forFile.display.fullscreen = mForFile.display.fullscreen;
        else mFullscreenOverridden = false;
    }
    if (mDifficultyOverridden) {
        // Choosing the very difficulty the command line gave looks the same as leaving it alone,
        // so it does not reach the file.
        if (settings.difficulty == mCurrent.difficulty) forFile.difficulty = mForFile.difficulty;
        else mDifficultyOverridden = false;
    }
    // Only ever set here, not cleared: a change taken back before the next Save still causes a
    // write. A change that touches no more than an overridden value can leave the file's copy as
    // it was, and then there is nothing to save.
    if (forFile != mForFile) mUnsaved = true;
    mForFile = forFile;
    // The old settings are kept for the comparisons below, and mCurrent is replaced before the
    // calls, which then pass on the new values.
    const Settings before = mCurrent;
    mCurrent = settings;
    // Compared first so that a change of volume or language does not set the window up again.
    if (before.display != mCurrent.display) setDisplay(mCurrent.display);
    // Called whether or not the resolution changed, unlike its neighbours.
    setSharpScreens(mCurrent.view.nativeResolution);
    if (before.musicVolume != mCurrent.musicVolume || before.effectsVolume != mCurrent.effectsVolume)
        applyVolumes(mCurrent.musicVolume, mCurrent.effectsVolume);
    if (before.muteWhenUnfocused != mCurrent.muteWhenUnfocused) setMuteWhenUnfocused(mCurrent.muteWhenUnfocused);
    if (before.language != mCurrent.language) {
        useLanguage(mCurrent.language);
        // Speech follows the language in use, so this has to come after useLanguage, as in
        // applySettings.
        setSpeechLanguage(languageInUse());
    }
    if (before.narration != mCurrent.narration || before.narrationRate != mCurrent.narrationRate)
        setNarration(mCurrent.narration, mCurrent.narrationRate);
}

// Brings into the settings what happened to the display outside Change, such as Alt+Enter or F11
// in play. It is a comparison of two counts when nothing has happened, so it can be called often.
void SettingsSession::TakeDisplayChanges()
{
    const unsigned long changes = displayChanges();
    if (changes == mDisplayChangesSeen) return;
    // Noted before the display settings are read, so a change counted after this is picked up by
    // the next call and not missed.
    mDisplayChangesSeen = changes;
    Settings changed = mCurrent;
    changed.display = displaySettings();
    // Goes through Change so that the rules for overrides and unsaved settings hold here too:
    // leaving full screen by key after --fullscreen counts as the player's own choice and is
    // saved.
    Change(changed);
}

// Writes mForFile and not mCurrent, so choices of the command line stay out of the file. When
// nothing has changed it returns at once, and a player who never changes a setting gets no file.
void SettingsSession::Save(std::ostream& out)
{
    if (!mUnsaved) return;
    // Whatever the outcome, the next attempt waits for the next change: a folder that cannot be written must not
    // print a line on every pass of a screen's loop.
    mUnsaved = false;
    if (mPath.empty()) {
        out << "Settings not saved: neither XDG_CONFIG_HOME nor HOME is set\n";
        return;
    }
    std::string failure;
    // The text holds all the settings, not just the latest change, so one that could not be
    // written now goes out with the next save that succeeds.
    if (!writeFileAtomically(mPath, settingsText(mForFile, mUnknown), failure))
        out << "Settings not saved: " << failure << '\n';
}

// One session for the whole game, made at the first call and living until the program ends. Before
// Load it has no path to save to.
SettingsSession& playerSettings()
{
    static SettingsSession session;
    return session;
}

// Empty when there is no folder for the player's configuration. Load then starts from the
// defaults, and Save says that the settings could not be kept.
std::string defaultSettingsPath()
{
    const std::string folder = playerConfigFolder();
    return folder.empty() ? "" : folder + "/" + kSettingsFileName;
}

// The order matters: display changes are taken in first, so that a switch to a window goes into
// this save and does not wait for the next. With nothing new both calls return early, so it can
// stand in a loop.
void saveSettingsChanges()
{
    playerSettings().TakeDisplayChanges();
    playerSettings().Save(std::cout);
}
