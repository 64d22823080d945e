#include "Settings/Settings.h"

#include "HelperClasses/PictureSize.h"
#include "Platform/Files.h"
#include "Platform/Sound.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>

static constexpr const char* kSettingsFileName = "settings.ini";
static const std::string kKeyPrefix = "key.";
// A file that is not ours (a picture given as --config, say) would fill the terminal; past this many lines the
// rest are counted in one more.
static constexpr size_t kMaxProblemLines = 20;
static constexpr const char* kFileHeading =
    "# QUORVANE 3D settings. The game rewrites this file whenever something is changed in Options; lines it does\n"
    "# not know are kept at the end.\n";
static constexpr const char* kAccessibilityHeading =
    "\n# Accessibility: narration, captions, being hit, the story's pace, comfort and calmer effects.\n";
static constexpr const char* kUnknownHeading = "# Not known to this version of the game, kept as they were:\n";

// One setting of a single value. A choice is among words (count of them): value i is written words[i] in the file
// and shown texts[i] on the options screen, and steps round. Otherwise the value is a whole number from low to
// high, stepped by step and shown by text, or as itself followed by unit; a row with stops steps from stop to
// stop instead, and also takes a stop outside low to high (0 for "unlimited", say).
static constexpr int kMaxWords = 9;
struct SettingRow {
    Setting setting;
    const char* key;
    const char* comment;
    SettingSection section;
    const char* label;
    int (*get)(const Settings&);
    void (*set)(Settings&, int);
    int count = 0;
    const char* words[kMaxWords] = {};
    const char* texts[kMaxWords] = {};
    int low = 0;
    int high = 0;
    int step = 1;
    const char* unit = "";
    std::string (*text)(int value) = nullptr;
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
static constexpr int kNoStop = -1;

static constexpr int kVolumeStep = 5;
// The screens' usual rates, and as fast as they can be shown.
static constexpr int kMaxFpsStops[] = {0, 30, 60, 75, 90, 120, 144, 165, 240, 360, 500, kNoStop};

static std::string maxFpsText(int fps)
{
    return fps == 0 ? "Unlimited" : std::to_string(fps);
}

static constexpr int kFieldOfViewStops[] = {0, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110, kNoStop};
static constexpr int kRenderThreadStops[] = {0, 1, 2, 3, 4, 6, 8, 12, 16, kNoStop};

static std::string fieldOfViewText(int degrees)
{
    return degrees == 0 ? "Design (67 degrees)" : std::to_string(degrees) + " degrees";
}

static std::string renderThreadsText(int threads)
{
    return threads == 0 ? "Auto (" + std::to_string(renderThreadCount(ViewSettings{})) + ")" : std::to_string(threads);
}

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
     .label = "Display",
     .get = [](const Settings& s) -> int { return s.display.fullscreen; },
     .set = [](Settings& s, int v) { s.display.fullscreen = v != 0; },
     .count = 2,
     .words = {"window", "fullscreen"},
     .texts = {"Window", "Full screen"},
     .manual = "Full screen, the usual way, or a window. `Alt+Enter` and `F11` switch between them at any time, and "
               "the file keeps the choice; `--window` and `--fullscreen` choose for one run."},
    {.setting = Setting::WindowScale,
     .key = "window_scale",
     .comment = "The window's size in times 800 x 600: 1 to 6 (at most what fits the desktop)",
     .section = SettingSection::Display,
     .label = "Window size",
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
     .label = "Scaling",
     .get = [](const Settings& s) -> int { return s.display.integerScaling; },
     .set = [](Settings& s, int v) { s.display.integerScaling = v != 0; },
     .count = 2,
     .words = {"aspect", "integer"},
     .texts = {"Fit", "Whole steps"},
     .manual = "How the 800 x 600 picture is enlarged: as far as the window or the screen allows, keeping its shape "
               "(`aspect`), or by whole factors only, every pixel as large as the next (`integer`), with black bars "
               "around it either way."},
    {.setting = Setting::Filter,
     .key = "filter",
     .comment = "Enlarged pixels sharp (nearest) or smoothed (linear)",
     .section = SettingSection::Display,
     .label = "Filter",
     .get = [](const Settings& s) -> int { return s.display.linearFilter; },
     .set = [](Settings& s, int v) { s.display.linearFilter = v != 0; },
     .count = 2,
     .words = {"nearest", "linear"},
     .texts = {"Sharp", "Smooth"}},
    {.setting = Setting::Vsync,
     .key = "vsync",
     .comment = "Wait for the screen's refresh: off, on",
     .section = SettingSection::Display,
     .label = "Vsync",
     .get = [](const Settings& s) -> int { return s.display.vsync; },
     .set = [](Settings& s, int v) { s.display.vsync = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {"Off", "On"},
     .manual = "Wait for the screen's refresh before each picture is shown, so that none is torn."},
    {.setting = Setting::MaxFps,
     .key = "max_fps",
     .comment = "Pictures a second in play: 30 to 500, or 0 for as many as the screen shows (60 is the game's own)",
     .section = SettingSection::Display,
     .label = "Frame rate",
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
     .label = "Aspect",
     .get = [](const Settings& s) { return static_cast<int>(s.view.aspect); },
     .set = [](Settings& s, int v) { s.view.aspect = static_cast<ViewAspect>(v); },
     .count = 2,
     .words = {"original", "screen"},
     .texts = {"Original 4:3", "Screen"},
     .hint = "Screen: the view takes the screen's shape (5:4 to 32:9) and shows more to the sides",
     .manual = "The design's 4:3 view, or the shape of the window or the screen (5:4 to 32:9), seeing the same "
               "height of the world and more to the sides; the HUD bar keeps its shape in the middle and its "
               "console continues to both edges.",
     .ofTheView = true},
    {.setting = Setting::FieldOfView,
     .key = "field_of_view",
     .comment = "Degrees across a 4:3 view: design (about 67), or 60 to 110; a wider view keeps the same height",
     .section = SettingSection::Display,
     .label = "Field of view",
     .get = [](const Settings& s) { return s.view.fieldOfView; },
     .set = [](Settings& s, int v) { s.view.fieldOfView = v; },
     .low = kMinFieldOfView,
     .high = kMaxFieldOfView,
     .text = fieldOfViewText,
     .stops = kFieldOfViewStops,
     .zeroWord = "design",
     .hint = "How far to the sides a 4:3 view reaches; aiming is the same at any field of view",
     .manual = "Degrees across a 4:3 view; `design` is about 67. What the spray hits does not change with it.",
     .ofTheView = true},
    {.setting = Setting::Resolution,
     .key = "resolution",
     .comment = "The world and the screens drawn at 800 x 600 and enlarged (original), or at the pixels of the "
                "screen they are shown on (native)",
     .section = SettingSection::Display,
     .label = "Resolution",
     .get = [](const Settings& s) -> int { return s.view.nativeResolution; },
     .set = [](Settings& s, int v) { s.view.nativeResolution = v != 0; },
     .count = 2,
     .words = {"original", "native"},
     .texts = {"Original 800 x 600", "Native"},
     .hint = "Native: play and the screens are drawn pixel for pixel at the screen's resolution, sharp",
     .manual = "The world and the screens drawn at 800 x 600 and enlarged as `scaling` and `filter` say, or at the "
               "pixels of the screen they are shown on, with the HUD, the gun, the text, the menus and the story "
               "drawn at that size too.",
     .ofTheView = true},
    {.setting = Setting::Textures,
     .key = "textures",
     .comment = "The world's pictures as designed, 64 texels square (design), or drawn at four times the detail "
                "(detailed), which shows at resolution = native alone",
     .section = SettingSection::Display,
     .label = "Textures",
     .get = [](const Settings& s) { return static_cast<int>(s.view.textures); },
     .set = [](Settings& s, int v) { s.view.textures = static_cast<TextureDetail>(v); },
     .count = 2,
     .words = {"design", "detailed"},
     .texts = {"Design", "Detailed"},
     .hint = "Detailed: walls, floors, bugs and the can drawn four times finer; needs the native resolution",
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
     .label = "Drawing threads",
     .get = [](const Settings& s) { return s.view.renderThreads; },
     .set = [](Settings& s, int v) { s.view.renderThreads = v; },
     .low = 1,
     .high = kMaxRenderThreads,
     .text = renderThreadsText,
     .stops = kRenderThreadStops,
     .zeroWord = "auto",
     .hint = "More threads draw a large view faster on a machine with more cores",
     .manual = "The threads that draw the view, its sprites, the gun and the HUD bar; `auto` is up to one per core "
               "the game may run on, at most 8, a frame taking one for each 600,000 pixels it has. The picture is "
               "the same from any number.",
     .ofTheView = true},
    {.setting = Setting::MusicVolume,
     .key = "music_volume",
     .comment = "Music volume: 0 to 100",
     .section = SettingSection::Sound,
     .label = "Music volume",
     .get = [](const Settings& s) { return s.musicVolume; },
     .set = [](Settings& s, int v) { s.musicVolume = v; },
     .low = 0,
     .high = kMaxVolume,
     .step = kVolumeStep,
     .unit = "%",
     .manual = "The songs' volume, in percent of their own level."},
    {.setting = Setting::EffectsVolume,
     .key = "effects_volume",
     .comment = "Sound effects and voices volume: 0 to 100",
     .section = SettingSection::Sound,
     .label = "Effects volume",
     .get = [](const Settings& s) { return s.effectsVolume; },
     .set = [](Settings& s, int v) { s.effectsVolume = v; },
     .low = 0,
     .high = kMaxVolume,
     .step = kVolumeStep,
     .unit = "%",
     .manual = "The volume of the sound effects and the voices, in percent of their own level."},
    {.setting = Setting::MouseLook,
     .key = "mouse_look",
     .comment = "Turn with the mouse alone and spray with its left button: off, on",
     .section = SettingSection::Controls,
     .label = "Mouse look",
     .get = [](const Settings& s) -> int { return s.mouseLook; },
     .set = [](Settings& s, int v) { s.mouseLook = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {"Off", "On"},
     .manual = "Turn with the mouse alone, and spray with its left button; without it, moving the mouse while a "
               "turning key is held turns faster."},
    {.setting = Setting::MouseSensitivity,
     .key = "mouse_sensitivity",
     .comment = "How far the mouse turns the view under mouse look: 1 to 20",
     .section = SettingSection::Controls,
     .label = "Mouse speed",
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
     .label = "Difficulty",
     .get = [](const Settings& s) { return static_cast<int>(s.difficulty); },
     .set = [](Settings& s, int v) { s.difficulty = static_cast<Difficulty>(v); },
     .count = 3,
     .words = {"easy", "normal", "hard"},
     .texts = {"Easy", "Normal", "Hard"},
     .manual = "`normal` is the game as it was designed; `easy` halves the bugs' damage and lets them fire half as "
               "often; `hard` makes their shots half again as strong and fire half again as often, and markers heal "
               "half as much. `--difficulty` chooses for one run."},
    {.setting = Setting::Autosave,
     .key = "autosave",
     .comment = "When the game saves by itself: off, level (as each level begins), smart (also when play is calm, "
                "at most once a minute)",
     .section = SettingSection::Play,
     .label = "Autosave",
     .get = [](const Settings& s) { return static_cast<int>(s.autosave); },
     .set = [](Settings& s, int v) { s.autosave = static_cast<AutosaveMode>(v); },
     .count = 3,
     .words = {"off", "level", "smart"},
     .texts = {"Off", "As each level begins", "Also when play is calm"},
     .hint = "Three autosaves take turns; Continue resumes the newest save",
     .manual = "When the game saves by itself, into three autosaves that take turns: never (`off`), as each level "
               "begins (`level`, which keeps what the progress file kept), or also in calm moments of play (`smart`: "
               "at most once a minute, when no shot has struck and nothing was sprayed for 3 seconds, health is at "
               "least 30, and neither a level's first 10 seconds nor the boss's last stage). Continue resumes the "
               "newest save of the campaign."},
    {.setting = Setting::Rewind,
     .key = "rewind",
     .comment = "Holding the rewind key (Backspace) goes back in time, up to 30 seconds: off, on",
     .section = SettingSection::Play,
     .label = "Rewind",
     .get = [](const Settings& s) -> int { return s.rewind; },
     .set = [](Settings& s, int v) { s.rewind = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {"Off", "On"},
     .hint = "Hold the rewind key to go back; play goes on when it is let go",
     .manual = "While the rewind key is held (`Backspace`, or a controller's left shoulder), play goes back in time "
               "as it is shown, about two seconds a second, up to the last 30 seconds; it goes on from where the key "
               "is let go."},
    {.setting = Setting::Tally,
     .key = "tally",
     .comment = "After each level won, a screen of its time against par, bugs, markers, accuracy, damage and best "
                "time: on, off (the line on standard output is printed either way)",
     .section = SettingSection::Play,
     .label = "Level tally",
     .get = [](const Settings& s) -> int { return s.tally; },
     .set = [](Settings& s, int v) { s.tally = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {"Off", "On"},
     .hint = "The screen after each level won; records are kept either way",
     .manual =
         "After each level won, a chalkboard of its time (to the hundredth), its par, the bugs sprayed and the "
         "markers taken of all, the accuracy, the damage taken and the best time at that difficulty, until a key "
         "or a button. The `Tally:` line on standard output and the records are kept either way."},
    {.setting = Setting::Timer,
     .key = "timer",
     .comment = "The running time at the top of the view in play: off, level, campaign (the whole run, scenes left "
                "out)",
     .section = SettingSection::Play,
     .label = "Timer",
     .get = [](const Settings& s) { return static_cast<int>(s.timer); },
     .set = [](Settings& s, int v) { s.timer = static_cast<TimerMode>(v); },
     .count = 3,
     .words = {"off", "level", "campaign"},
     .texts = {"Off", "Level", "Campaign"},
     .hint = "Campaign: the time of every level of the run so far, scenes and screens left out",
     .manual = "The running time at the top centre of the view in play, with hundredths: the level's (`level`) or "
               "the whole campaign's so far (`campaign`), the story's scenes and the tally left out."},
    {.setting = Setting::ShowFps,
     .key = "show_fps",
     .comment = "Frames per second in the top-right corner in play: off, on",
     .section = SettingSection::Display,
     .label = "Show FPS",
     .get = [](const Settings& s) -> int { return s.showFps; },
     .set = [](Settings& s, int v) { s.showFps = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {"Off", "On"},
     .manual = "The number of pictures shown a second, in the top-right corner of the view in play."},
    {.setting = Setting::Narration,
     .key = "narration",
     .comment = "Read aloud through the desktop's speech service: off, menus (the screens, their buttons and rows), "
                "all (also the story's captions and the captions of play)",
     .section = SettingSection::Accessibility,
     .label = "Narration",
     .get = [](const Settings& s) { return static_cast<int>(s.narration); },
     .set = [](Settings& s, int v) { s.narration = static_cast<Narration>(v); },
     .count = 3,
     .words = {"off", "menus", "all"},
     .texts = {"Off", "Menus", "Menus, story and play"},
     .hint = "Reads the screens aloud; All reads the story and the captions of play too",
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
     .label = "Narration rate",
     .get = [](const Settings& s) { return s.narrationRate; },
     .set = [](Settings& s, int v) { s.narrationRate = v; },
     .low = kMinNarrationRate,
     .high = kMaxNarrationRate,
     .step = 10,
     .hint = "How fast narration speaks: 0 is the speech service's usual pace"},
    {.setting = Setting::Captions,
     .key = "captions",
     .comment = "Captions in play of what is said (speech), or of that and what happens, with its side (all): off, "
                "speech, all",
     .section = SettingSection::Accessibility,
     .label = "Captions",
     .get = [](const Settings& s) { return static_cast<int>(s.captions); },
     .set = [](Settings& s, int v) { s.captions = static_cast<CaptionMode>(v); },
     .count = 3,
     .words = {"off", "speech", "all"},
     .texts = {"Off", "Speech", "All"},
     .manual = "Captions in play: what is said, with who says it; with `all` also what happens that matters to play "
               "(a bug's shot in sight, a bug hurt or killed, a pickup, an empty can), with the side it comes from: "
               "`<` left, `>` right, `(behind)` behind, nothing in front."},
    {.setting = Setting::CaptionSize,
     .key = "caption_size",
     .comment = "The captions' letters: normal, large",
     .section = SettingSection::Accessibility,
     .label = "Caption size",
     .get = [](const Settings& s) -> int { return s.largeCaptions; },
     .set = [](Settings& s, int v) { s.largeCaptions = v != 0; },
     .count = 2,
     .words = {"normal", "large"},
     .texts = {"Normal", "Large"},
     .manual = "The captions' letters; a line too wide for the view goes on in a row below."},
    {.setting = Setting::DamageCues,
     .key = "damage_cues",
     .comment = "Being hit: silent (off), a hurt sound (sound), or that and a red edge on the side of the shot "
                "(all)",
     .section = SettingSection::Accessibility,
     .label = "Damage cues",
     .get = [](const Settings& s) { return static_cast<int>(s.damageCues); },
     .set = [](Settings& s, int v) { s.damageCues = static_cast<DamageCueMode>(v); },
     .count = 3,
     .words = {"off", "sound", "all"},
     .texts = {"Off", "Sound", "Sound and edge"},
     .manual = "A hurt sound when a shot hits (the default), and with `all` a red edge of the view on the side of "
               "the shot."},
    {.setting = Setting::CaptionSpeed,
     .key = "caption_speed",
     .comment = "How the story's captions are typed: design, fast (four times as fast), instant; any key "
                "completes one",
     .section = SettingSection::Accessibility,
     .label = "Story typing",
     .get = [](const Settings& s) { return static_cast<int>(s.captionSpeed); },
     .set = [](Settings& s, int v) { s.captionSpeed = static_cast<CaptionSpeed>(v); },
     .count = 3,
     .words = {"design", "fast", "instant"},
     .texts = {"Design", "Fast", "Instant"},
     .manual = "How the story's captions are typed: as designed, four times as fast, or at once; any key still "
               "completes one."},
    {.setting = Setting::StoryPace,
     .key = "story_pace",
     .comment = "The closing and game-over scenes move on by themselves (design) or wait for a key (wait)",
     .section = SettingSection::Accessibility,
     .label = "Story pace",
     .get = [](const Settings& s) -> int { return s.storyWaits; },
     .set = [](Settings& s, int v) { s.storyWaits = v != 0; },
     .count = 2,
     .words = {"design", "wait"},
     .texts = {"Timed", "Wait for a key"},
     .manual = "With `wait`, the closing and game-over scenes wait for a key after each caption."},
    {.setting = Setting::Run,
     .key = "run",
     .comment = "The run key: held to run (hold), pressed to start and stop running (toggle), or held to walk "
                "(always)",
     .section = SettingSection::Accessibility,
     .label = "Run",
     .get = [](const Settings& s) { return static_cast<int>(s.run); },
     .set = [](Settings& s, int v) { s.run = static_cast<RunMode>(v); },
     .count = 3,
     .words = {"hold", "toggle", "always"},
     .texts = {"Hold", "Toggle", "Always"}},
    {.setting = Setting::MuteWhenUnfocused,
     .key = "mute_when_unfocused",
     .comment = "Pause the music and effects while the window has no focus: off, on",
     .section = SettingSection::Accessibility,
     .label = "Mute unfocused",
     .get = [](const Settings& s) -> int { return s.muteWhenUnfocused; },
     .set = [](Settings& s, int v) { s.muteWhenUnfocused = v != 0; },
     .count = 2,
     .words = {"off", "on"},
     .texts = {"Off", "On"},
     .manual = "Pause the music and effects while the window has no focus."},
    {.setting = Setting::Crosshair,
     .key = "crosshair",
     .comment = "The crosshair: design, large, off",
     .section = SettingSection::Accessibility,
     .label = "Crosshair",
     .get = [](const Settings& s) { return static_cast<int>(s.crosshair); },
     .set = [](Settings& s, int v) { s.crosshair = static_cast<CrosshairLook>(v); },
     .count = 3,
     .words = {"design", "large", "off"},
     .texts = {"Design", "Large", "Off"},
     .manual = "The crosshair as designed, a large cross outlined in black, or none."},
    {.setting = Setting::CrosshairColor,
     .key = "crosshair_color",
     .comment = "The crosshair's colour: red, yellow, cyan, white",
     .section = SettingSection::Accessibility,
     .label = "Crosshair colour",
     .get = [](const Settings& s) { return static_cast<int>(s.crosshairColor); },
     .set = [](Settings& s, int v) { s.crosshairColor = static_cast<CrosshairColor>(v); },
     .count = 4,
     .words = {"red", "yellow", "cyan", "white"},
     .texts = {"Red", "Yellow", "Cyan", "White"},
     .manual = "The crosshair's colour."},
    {.setting = Setting::Map,
     .key = "map",
     .comment = "The map (Tab): design, or detailed on a dark backing with the bugs, pickups and your facing",
     .section = SettingSection::Accessibility,
     .label = "Map",
     .get = [](const Settings& s) -> int { return s.detailedMap; },
     .set = [](Settings& s, int v) { s.detailedMap = v != 0; },
     .count = 2,
     .words = {"design", "detailed"},
     .texts = {"Design", "Detailed"},
     .manual = "The map, or one on a dark backing with the bugs, markers, bottles and the player's facing, in "
               "colours kept apart for colour-blind players."},
    {.setting = Setting::AimAssist,
     .key = "aim_assist",
     .comment = "A bug beside the crosshair is sprayed as if under it: off, light (within 24 of the picture's 800 "
                "columns), strong (within 64)",
     .section = SettingSection::Accessibility,
     .label = "Aim assist",
     .get = [](const Settings& s) { return static_cast<int>(s.aimAssist); },
     .set = [](Settings& s, int v) { s.aimAssist = static_cast<AimAssist>(v); },
     .count = 3,
     .words = {"off", "light", "strong"},
     .texts = {"Off", "Light", "Strong"},
     .hint = "A bug near the crosshair, and in sight, is sprayed as if under it",
     .manual = "When no bug is under the crosshair, the one nearest to it, within 24 (`light`) or 64 (`strong`) of "
               "the 800 columns of the design's picture and with no wall before it, is sprayed as if it were; the "
               "same at any view setting. A demo records it and plays back with it, and a level won with it is "
               "never a best."},
    {.setting = Setting::GameSpeed,
     .key = "game_speed",
     .comment = "The world's pace in percent: 100, 90, 75, 60, 50",
     .section = SettingSection::Accessibility,
     .label = "Game speed",
     .get =
         [](const Settings& s) {
             return static_cast<int>(std::find(std::begin(kGameSpeeds), std::end(kGameSpeeds), s.gameSpeed) -
                                     std::begin(kGameSpeeds));
         },
     .set = [](Settings& s, int v) { s.gameSpeed = kGameSpeeds[v]; },
     .count = static_cast<int>(std::size(kGameSpeeds)),
     .words = {"100", "90", "75", "60", "50"},
     .texts = {"100%", "90%", "75%", "60%", "50%"},
     .hint = "Below 100% everything moves slower: the bugs, their shots and you",
     .manual = "The world's pace in percent: below `100` everything in play, the bugs, their shots, the player and "
               "the timers, moves that much slower, as if the world's clock ran slow. A demo records it and plays "
               "back with it, and a level won below `100` is never a best.",
     .ends = true},
    {.setting = Setting::Flashes,
     .key = "flashes",
     .comment = "Flashes: on, or reduced (a hit's red edge a third as strong, fading over a second, and the pause "
                "screen over the view darkened and still)",
     .section = SettingSection::Accessibility,
     .label = "Flashes",
     .get = [](const Settings& s) -> int { return s.reducedFlashes; },
     .set = [](Settings& s, int v) { s.reducedFlashes = v != 0; },
     .count = 2,
     .words = {"on", "reduced"},
     .texts = {"On", "Reduced"},
     .hint = "Reduced: a fainter, slower red edge, and a still pause screen",
     .manual = "With `reduced`, the red edge of a hit shows at a third of its strength and fades over a second "
               "instead of half a second, and the pause screen shows the view darkened and still instead of its "
               "field of coloured blocks."},
    {.setting = Setting::Brightness,
     .key = "brightness",
     .comment = "A gamma on the world's picture, not the HUD or the screens: 0.8 to 1.6",
     .section = SettingSection::Accessibility,
     .label = "Brightness",
     .get = [](const Settings& s) { return s.brightness - kMinBrightness; },
     .set = [](Settings& s, int v) { s.brightness = v + kMinBrightness; },
     .count = kMaxBrightness - kMinBrightness + 1,
     .words = {"0.8", "0.9", "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6"},
     .texts = {"0.8", "0.9", "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6"},
     .hint = "Above 1.0 the dark places of the level show more",
     .manual = "A gamma on the picture of the level (the walls, floors, ceilings and sprites), from `0.8` to `1.6`: "
               "above `1.0` the dark places show more, below it less; the gun, the HUD, the captions and the "
               "screens keep their colours.",
     .ends = true},
};

static constexpr bool inTheOrderOfSetting()
{
    for (size_t i = 0; i < std::size(kSettingRows); ++i)
        if (kSettingRows[i].setting != static_cast<Setting>(i)) return false;
    return true;
}
static_assert(std::size(kSettingRows) == kSettingCount && inTheOrderOfSetting(),
              "one row per setting, in the order of Setting");

static const SettingRow& rowOf(Setting setting)
{
    return kSettingRows[static_cast<int>(setting)];
}

static const char* const kSectionNames[] = {"Display", "Sound", "Controls", "Play", "Accessibility"};
static_assert(std::size(kSectionNames) == kSectionCount, "one name per section");

const char* sectionName(SettingSection section)
{
    return kSectionNames[static_cast<int>(section)];
}

SettingSection sectionOf(Setting setting)
{
    return rowOf(setting).section;
}

const char* settingLabel(Setting setting)
{
    return rowOf(setting).label;
}

static int usableHigh(const SettingRow& row)
{
    return row.usableHigh != nullptr ? std::min(row.high, row.usableHigh()) : row.high;
}

// A number as it is used: no higher than the machine allows.
static int usedValue(const SettingRow& row, const Settings& settings)
{
    const int value = row.get(settings);
    return row.count > 0 ? value : std::min(value, usableHigh(row));
}

const char* settingHint(Setting setting)
{
    return rowOf(setting).hint;
}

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
    if (row.zeroWord != nullptr) doc.words.emplace_back(row.zeroWord);
    // A stop below the range is a value of its own, but 0 where a word stands for it.
    for (const int* stop = row.stops; stop != nullptr && *stop != kNoStop && *stop < row.low; ++stop)
        if (*stop != 0 || row.zeroWord == nullptr) doc.words.push_back(std::to_string(*stop));
    return doc;
}

std::string settingValueText(Setting setting, const Settings& settings)
{
    const SettingRow& row = rowOf(setting);
    const int value = usedValue(row, settings);
    if (row.count > 0) return value >= 0 && value < row.count ? row.texts[value] : "";
    return row.text != nullptr ? row.text(value) : std::to_string(value) + row.unit;
}

void stepSetting(Setting setting, int direction, Settings& settings)
{
    const SettingRow& row = rowOf(setting);
    const int value = usedValue(row, settings);
    if (row.count > 0 && row.ends) {
        row.set(settings, std::clamp(value + direction, 0, row.count - 1));
        return;
    }
    if (row.count > 0) {
        row.set(settings, ((value + direction) % row.count + row.count) % row.count);
        return;
    }
    if (row.stops != nullptr) {
        // The next stop beyond the value, whichever value it had; the ends stay where they are.
        int next = value;
        for (const int* stop = row.stops; *stop != kNoStop; ++stop) {
            if (direction > 0 && *stop > value) {
                next = *stop;
                break;
            }
            if (direction < 0 && *stop < value) next = *stop;
        }
        row.set(settings, next);
        return;
    }
    // A step that goes nowhere leaves a value the machine cannot use as the file asked for it.
    const int stepped = std::clamp(value + direction * row.step, row.low, usableHigh(row));
    if (stepped != value) row.set(settings, stepped);
}

// A whole number written in full, without sign or blanks.
static bool parseNumber(const std::string& text, int low, int high, int& value)
{
    int parsed = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || error != std::errc() || stop != end || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// "expected easy, normal or hard"
static std::string expectedWords(const SettingRow& row)
{
    std::string text = "expected ";
    for (int i = 0; i < row.count; ++i)
        text += std::string(i == 0 ? "" : i + 1 < row.count ? ", " : " or ") + row.words[i];
    return text;
}

// What the line's value gives the setting; the problem in a few words when it is no value of it.
static std::string readValue(const SettingRow& row, const std::string& value, Settings& settings)
{
    if (row.count > 0) {
        for (int i = 0; i < row.count; ++i) {
            if (value == row.words[i]) {
                row.set(settings, i);
                return "";
            }
        }
        return expectedWords(row);
    }
    if (row.zeroWord != nullptr && value == row.zeroWord) {
        row.set(settings, 0);
        return "";
    }
    int number = 0;
    bool aStop = false;
    for (const int* stop = row.stops; stop != nullptr && *stop != kNoStop && row.zeroWord == nullptr; ++stop)
        aStop = aStop || (parseNumber(value, *stop, *stop, number));
    if (!aStop && !parseNumber(value, row.low, row.high, number)) {
        const std::string range = "a whole number from " + std::to_string(row.low) + " to " + std::to_string(row.high);
        if (row.zeroWord != nullptr) return "expected " + std::string(row.zeroWord) + " or " + range;
        return "expected " + range +
               (row.stops != nullptr && row.stops[0] < row.low ? " or " + std::to_string(row.stops[0]) : "");
    }
    row.set(settings, number);
    return "";
}

static std::string writtenValue(const SettingRow& row, const Settings& settings)
{
    const int value = row.get(settings);
    if (row.count > 0) return row.words[value];
    return value == 0 && row.zeroWord != nullptr ? row.zeroWord : std::to_string(value);
}

static std::string trimmedText(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The keys of a key.<action> line: one key name, or two joined by a comma. A key may itself be named ","
// (SDL's name of the comma key), so every comma is tried as the joint.
static bool parseKeys(const std::string& value, std::array<int, kKeysPerAction>& keys, std::string& problem)
{
    keys = {0, 0};
    if (value.empty()) return true; // an action may be left without keys
    const int whole = keyFromName(value);
    if (whole != 0) {
        keys[0] = whole;
    } else {
        for (size_t comma = value.find(','); comma != std::string::npos; comma = value.find(',', comma + 1)) {
            const int first = keyFromName(trimmedText(value.substr(0, comma)));
            const int second = keyFromName(trimmedText(value.substr(comma + 1)));
            if (first != 0 && second != 0) {
                keys = {first, second};
                break;
            }
        }
        if (keys[0] == 0) {
            problem = "\"" + value + "\" is not one or two key names (as in \"W\" or \"Left Ctrl, Right Ctrl\")";
            return false;
        }
    }
    for (const int key : keys) {
        if (key != 0 && !isBindable(key)) {
            problem = keyName(key) + " cannot be bound: Esc, F11, F12 and Alt+Enter belong to the game";
            return false;
        }
    }
    if (keys[0] == keys[1]) keys[1] = 0;
    return true;
}

// The keys of a key line become the action's, each moved from any action that had it, as rebinding in the options
// screen moves it; a key that an earlier line gave another action is a problem of this line.
static void bindLine(SettingsText& out, Action action, const std::array<int, kKeysPerAction>& keys, int line,
                     const int (&lineOfAction)[kActionCount])
{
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
    out.settings.keys[static_cast<int>(action)] = {0, 0};
    for (int slot = 0; slot < kKeysPerAction; ++slot)
        if (keys[slot] != 0) bindKey(out.settings.keys, action, slot, keys[slot]);
}

SettingsText parseSettings(const std::string& text)
{
    SettingsText out;
    const IniText ini = parseIni(text);
    out.problems = ini.problems;
    std::map<std::string, int> lineOfKey; // the known keys given so far, by the line that gave them
    int lineOfAction[kActionCount] = {};  // which line bound each action's keys, 0 for none
    for (const IniEntry& entry : ini.entries) {
        const auto earlier = lineOfKey.find(entry.key);
        const bool known = std::any_of(std::begin(kSettingRows), std::end(kSettingRows),
                                       [&entry](const SettingRow& row) { return entry.key == row.key; });
        Action action = Action::Forward;
        const bool isKeyLine =
            entry.key.rfind(kKeyPrefix, 0) == 0 && parseAction(entry.key.substr(kKeyPrefix.size()), action);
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
                lineOfAction[static_cast<int>(action)] = entry.line;
            }
        } else {
            for (const SettingRow& row : kSettingRows)
                if (entry.key == row.key) problem = readValue(row, entry.value, out.settings);
        }
        if (!problem.empty()) {
            out.problems.push_back({entry.line, entry.key + " = " + entry.value + ": " + problem});
            continue;
        }
        if (earlier != lineOfKey.end())
            out.problems.push_back({entry.line, entry.key + " given again (first on line " +
                                                    std::to_string(earlier->second) + "); this line counts"});
        lineOfKey[entry.key] = entry.line;
    }
    std::stable_sort(out.problems.begin(), out.problems.end(),
                     [](const IniProblem& a, const IniProblem& b) { return a.line < b.line; });
    return out;
}

std::string settingsText(const Settings& settings, const std::vector<IniEntry>& unknown)
{
    std::string text = kFileHeading;
    bool accessibilityHeaded = false;
    for (const SettingRow& row : kSettingRows) {
        // The accessibility rows stand together under a heading of their own, as on the options screen.
        if (row.section == SettingSection::Accessibility && !accessibilityHeaded) {
            text += kAccessibilityHeading;
            accessibilityHeaded = true;
        }
        text += std::string("\n# ") + row.comment + "\n" + row.key + " = " + writtenValue(row, settings) + "\n";
    }
    text += "\n# Keys: one or two per action, comma-separated, named as in \"W\", \"Up\", \"Left Ctrl\"\n";
    for (int i = 0; i < kActionCount; ++i) {
        const Action action = static_cast<Action>(i);
        text += std::string("# ") + actionLabel(action) + "\n";
        text += kKeyPrefix + actionName(action) + " = " + keysText(settings.keys, action) + "\n";
    }
    if (!unknown.empty()) {
        text += std::string("\n") + kUnknownHeading;
        for (const IniEntry& entry : unknown) text += entry.key + " = " + entry.value + "\n";
    }
    return text;
}

Controls controlsOf(const Settings& settings)
{
    return Controls(settings.keys, settings.mouseLook, settings.mouseSensitivity, settings.run);
}

void applyVolumes(int musicPercent, int effectsPercent)
{
    setMusicVolume(musicPercent);
    setEffectsVolume(effectsPercent);
}

void applySettings(const Settings& settings)
{
    setDisplay(settings.display);
    setSharpScreens(settings.view.nativeResolution);
    applyVolumes(settings.musicVolume, settings.effectsVolume);
    listenToFocus(windowFocusChanged);
    setMuteWhenUnfocused(settings.muteWhenUnfocused);
    setNarration(settings.narration, settings.narrationRate);
}

void SettingsSession::Load(const std::string& path, std::ostream& out)
{
    // Kept whole: the game changes its working folder to its data after reading the settings.
    std::error_code error;
    mPath = path.empty() ? "" : std::filesystem::absolute(path, error).string();
    mCurrent = Settings();
    mUnknown.clear();
    std::string text, failure;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        // no file yet: the defaults, and the file is made when the player first changes something
    } else if (!readTextFile(path, text, failure)) {
        out << failure << "; the defaults are used\n";
    } else {
        SettingsText read = parseSettings(text);
        for (size_t i = 0; i < read.problems.size() && i < kMaxProblemLines; ++i)
            out << path << ':' << read.problems[i].line << ": " << read.problems[i].what << '\n';
        if (read.problems.size() > kMaxProblemLines)
            out << path << ": " << read.problems.size() - kMaxProblemLines << " more lines cannot be used\n";
        mCurrent = read.settings;
        mUnknown = read.unknown;
    }
    mForFile = mCurrent;
    mFullscreenOverridden = false;
    mDifficultyOverridden = false;
    mUnsaved = false;
    mDisplayChangesSeen = displayChanges();
}

void SettingsSession::OverrideFullscreen(bool fullscreen)
{
    mCurrent.display.fullscreen = fullscreen;
    mFullscreenOverridden = true;
}

void SettingsSession::OverrideDifficulty(Difficulty difficulty)
{
    mCurrent.difficulty = difficulty;
    mDifficultyOverridden = true;
}

const Settings& SettingsSession::current() const
{
    return mCurrent;
}

const std::string& SettingsSession::path() const
{
    return mPath;
}

void SettingsSession::Change(const Settings& settings)
{
    Settings forFile = settings;
    // A choice of the command line stays out of the file until the player makes one of his own.
    if (mFullscreenOverridden) {
        if (settings.display.fullscreen == mCurrent.display.fullscreen)
            forFile.display.fullscreen = mForFile.display.fullscreen;
        else mFullscreenOverridden = false;
    }
    if (mDifficultyOverridden) {
        if (settings.difficulty == mCurrent.difficulty) forFile.difficulty = mForFile.difficulty;
        else mDifficultyOverridden = false;
    }
    if (forFile != mForFile) mUnsaved = true;
    mForFile = forFile;
    const Settings before = mCurrent;
    mCurrent = settings;
    if (before.display != mCurrent.display) setDisplay(mCurrent.display);
    setSharpScreens(mCurrent.view.nativeResolution);
    if (before.musicVolume != mCurrent.musicVolume || before.effectsVolume != mCurrent.effectsVolume)
        applyVolumes(mCurrent.musicVolume, mCurrent.effectsVolume);
    if (before.muteWhenUnfocused != mCurrent.muteWhenUnfocused) setMuteWhenUnfocused(mCurrent.muteWhenUnfocused);
    if (before.narration != mCurrent.narration || before.narrationRate != mCurrent.narrationRate)
        setNarration(mCurrent.narration, mCurrent.narrationRate);
}

void SettingsSession::TakeDisplayChanges()
{
    const unsigned long changes = displayChanges();
    if (changes == mDisplayChangesSeen) return;
    mDisplayChangesSeen = changes;
    Settings changed = mCurrent;
    changed.display = displaySettings();
    Change(changed);
}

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
    if (!writeFileAtomically(mPath, settingsText(mForFile, mUnknown), failure))
        out << "Settings not saved: " << failure << '\n';
}

SettingsSession& playerSettings()
{
    static SettingsSession session;
    return session;
}

std::string defaultSettingsPath()
{
    const std::string folder = playerConfigFolder();
    return folder.empty() ? "" : folder + "/" + kSettingsFileName;
}

void saveSettingsChanges()
{
    playerSettings().TakeDisplayChanges();
    playerSettings().Save(std::cout);
}
