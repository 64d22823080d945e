#include "Menu/CommandLine.h"

#include "HelperClasses/MapTile.h"
#include "HelperClasses/Translate.h"

#include <charconv>
#include <getopt.h>
#include <string_view>

// getopt_long's codes for the options, past every character so that a short option (the game has none) is told
// from them.
enum OptionCode {
    OptionHelp = 256,
    OptionVersion,
    OptionListLevels,
    OptionWindow,
    OptionFullscreen,
    OptionConfig,
    OptionData,
    OptionDifficulty,
    OptionLevel,
    OptionStart,
    OptionRecord,
    OptionPlayDemo,
    OptionTimeDemo,
    OptionEdit,
};

static const option kOptions[] = {
    {"help", no_argument, nullptr, OptionHelp},
    {"version", no_argument, nullptr, OptionVersion},
    {"list-levels", no_argument, nullptr, OptionListLevels},
    {"window", no_argument, nullptr, OptionWindow},
    {"fullscreen", no_argument, nullptr, OptionFullscreen},
    {"config", required_argument, nullptr, OptionConfig},
    {"data", required_argument, nullptr, OptionData},
    {"difficulty", required_argument, nullptr, OptionDifficulty},
    {"level", required_argument, nullptr, OptionLevel},
    {"start", required_argument, nullptr, OptionStart},
    {"record", required_argument, nullptr, OptionRecord},
    {"playdemo", required_argument, nullptr, OptionPlayDemo},
    {"timedemo", required_argument, nullptr, OptionTimeDemo},
    {"edit", required_argument, nullptr, OptionEdit},
    {nullptr, 0, nullptr, 0},
};

// "+": the options end at the first argument that is not one, rather than being gathered from everywhere;
// ":": a missing value is told from an unknown option.
static constexpr char kShortOptions[] = "+:";

// The usage text and the message for a bad --difficulty spell these names out again, so a change
// here has to be made there too.
static constexpr std::string_view kDifficulties[] = {"easy", "normal", "hard"};

// The usage in the parts a translator words one at a time; the options themselves and the settings' keys and
// values are the same in every language.
static const char* const kUsageParts[] = {
    trLater("usage: quorvane3d [OPTION...]\n"
            "Plays QUORVANE 3D: Dorv sprays his way through three levels of bugs.\n"),
    // TRANSLATORS: the options and the words they take (easy, normal, hard) stay as they are; FILE, DIR and the like
    // may be translated. Every line within 80 characters.
    trLater("  --window            play in a window\n"
            "  --fullscreen        play full screen\n"
            "  --config FILE       use the settings in FILE instead of the usual settings file\n"
            "  --data DIR          read the game's data from DIR\n"
            "  --difficulty LEVEL  easy, normal or hard, for this run\n"
            "  --level FILE        play the level in FILE alone, straight away; the exit status\n"
            "                      is 0 when it is won or skipped, 1 when it is lost or given up;\n"
            "                      a win is kept in the records by the file's name and hash\n"
            "  --start X,Y         where the player of --level starts (unless given, where the\n"
            "                      level file says, or else 28,15)\n"
            "  --record FILE       record a demo of the campaign, or of --level, into FILE: every\n"
            "                      tick's input, for a bug report or to watch again\n"
            "  --playdemo FILE     play the demo in FILE back (Esc stops it); a level that is not\n"
            "                      the campaign's is named by --level; each level won prints its\n"
            "                      Tally line and shows its tally for 5 seconds, and the records\n"
            "                      are left alone; the exit status is 0 when it ends as recorded,\n"
            "                      1 when play went another way, 2 for a demo that cannot be\n"
            "                      played\n"
            "  --timedemo FILE     the same as fast as the machine draws, without sound or tally\n"
            "                      screens, and then show the pictures a second\n"
            "  --edit FILE         make or change the level in FILE in the editor (a new level\n"
            "                      when there is no such file yet)\n"
            "  --list-levels       show the campaign's levels in the order they are played, one\n"
            "                      name a line, and exit\n"
            "  --help              show this help and exit\n"
            "  --version           show the version and exit\n"),
    // TRANSLATORS: the settings' keys and values (aspect = original) stay as they are, and the names of the
    // options screen's sections as the game shows them in your language. Every line within 80 characters.
    trLater("The view in play (Options > Display, and the settings file): aspect = original (4:3)\n"
            "or screen (the screen's shape, more to the sides); field_of_view = design or 60 to\n"
            "110 degrees; resolution = original (800 x 600, enlarged) or native (the screen's own\n"
            "pixels); render_threads = auto or 1 to 16.\n"),
    trLater("Narration through the desktop's speech service (narration = menus or all, and\n"
            "narration_rate; SPEECHD_ADDRESS says where the service listens), captions of\n"
            "speech and of play (captions = speech or all), the hurt sound and a red edge on\n"
            "the side of a hit (damage_cues), the story at your own pace (caption_speed,\n"
            "story_pace), the run key, muting without focus, the crosshair, a detailed map,\n"
            "aim assist (aim_assist = light or strong), a slower game (game_speed = 90, 75,\n"
            "60 or 50), calmer flashes (flashes = reduced) and brightness (0.8 to 1.6) are in\n"
            "Options > Accessibility and in the settings file.\n"),
    trLater("Saving: in play F5 saves to the quicksave and F9 loads it; the pause screen saves\n"
            "into eight slots and the title loads any save; holding Backspace takes play back up\n"
            "to 30 seconds. Autosaves (autosave = off, level or smart) and the rewind (rewind =\n"
            "off or on) are in Options > Play. Saves are kept in ~/.local/share/quorvane3d/saves/\n"
            "($XDG_DATA_HOME/quorvane3d/saves/ when set).\n"),
    trLater("After each level won a tally (tally = on or off) shows its time, par, bugs, markers,\n"
            "accuracy, damage and best time, and a Tally line is printed; the records are kept in\n"
            "~/.local/share/quorvane3d/records.ini, and the title's Levels plays a level reached\n"
            "again. timer = level or campaign shows the running time in play.\n"),
    trLater("The language (Options > Play, language = system, en, de, fr, es, pt_BR, pl or ru):\n"
            "system is the one LANGUAGE, LC_ALL, LC_MESSAGES or LANG asks for, as gettext reads\n"
            "them, and English where the game does not speak it.\n"),
};

// The match is exact, so "Easy" and "eas" are both refused.
static bool isDifficulty(std::string_view text)
{
    for (const std::string_view difficulty : kDifficulties)
        if (text == difficulty) return true;
    return false;
}

// A coordinate inside the grid, written in full as a decimal number.
static std::optional<double> coordinate(std::string_view text)
{
    double value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Requiring stop to reach the end refuses trailing text such as "28x". The range test is
    // written as a negation so that NaN, which from_chars can read and which fails every
    // comparison, is refused as well. 0 and 29.5 pass, 30 does not.
    if (error != std::errc() || stop != end || !(value >= 0 && value < kMapSize)) return std::nullopt;
    return value;
}

// Splits at the first comma: "28,15" gives 28 and 15. In "1,2,3" the second part is "2,3", which
// coordinate refuses because reading stops at the comma. A space after the comma is refused too,
// since from_chars skips none.
static std::optional<CommandLine::Point> point(std::string_view text)
{
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<double> x = coordinate(text.substr(0, comma));
    const std::optional<double> y = coordinate(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return CommandLine::Point{*x, *y};
}

// Gives the full name even when the user typed a shortened one, which getopt_long accepts as long
// as it is unambiguous. code must be one of the option codes, because the closing entry of the
// table has no name.
static std::string optionName(int code)
{
    for (const option& known : kOptions)
        if (known.val == code) return std::string("--") + known.name;
    return "";
}

// What getopt_long refused, which it tells by its return code and optopt: the option's code when the option is
// known, the letter of a short one (the game has none), or 0 for a long one it does not know, whose argument is
// the last one it read.
static std::string refusal(int code, char* const argv[])
{
    // A trailing "--level" comes back as ':' and gives "--level needs a value"; "--help=x" comes
    // back as '?' and gives "--help takes no value".
    if (optopt >= OptionHelp) return optionName(optopt) + (code == ':' ? " needs a value" : " takes no value");
    if (optopt > 0) return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
    // optind has already moved past the refused argument, hence the step back by one.
    return std::string("unknown option '") + argv[optind - 1] + "'";
}

CommandLine parseCommandLine(int argc, char* const argv[])
{
    CommandLine result;
    const auto badUsage = [&result](const std::string& problem) {
        result.action = CommandLine::Action::BadUsage;
        result.problem = problem;
        return result;
    };
    opterr = 0; // the game words its own messages
    optind = 0; // glibc starts afresh, so that arguments can be read more than once (the tests do)
    for (int code; (code = getopt_long(argc, argv, kShortOptions, kOptions, nullptr)) != -1;) {
        if (optarg != nullptr && *optarg == '\0') return badUsage(optionName(code) + " needs a value");
        switch (code) {
        case OptionHelp: result.action = CommandLine::Action::ShowHelp; return result;
        case OptionVersion: result.action = CommandLine::Action::ShowVersion; return result;
        case OptionListLevels: result.action = CommandLine::Action::ListLevels; return result;
        case OptionWindow: result.fullscreen = false; break;
        case OptionFullscreen: result.fullscreen = true; break;
        case OptionConfig: result.settingsFile = optarg; break;
        case OptionData: result.dataFolder = optarg; break;
        case OptionDifficulty:
            if (!isDifficulty(optarg))
                return badUsage(std::string("--difficulty ") + optarg + ": expected easy, normal or hard");
            result.difficulty = optarg;
            break;
        case OptionLevel: result.levelFile = optarg; break;
        case OptionEdit: result.editFile = optarg; break;
        case OptionRecord: result.recordFile = optarg; break;
        case OptionPlayDemo:
        case OptionTimeDemo:
            result.demoFile = optarg;
            result.timeDemo = code == OptionTimeDemo;
            break;
        case OptionStart:
            result.start = point(optarg);
            if (!result.start)
                return badUsage(std::string("--start ") + optarg + ": expected X,Y inside the level's " +
                                std::to_string(kMapSize) + " x " + std::to_string(kMapSize) + " cells");
            break;
        default: return badUsage(refusal(code, argv));
        }
    }
    if (optind < argc) return badUsage(std::string("unexpected argument '") + argv[optind] + "'");
    if (result.start && result.levelFile.empty()) return badUsage("--start is only for --level");
    if (!result.demoFile.empty() && !result.recordFile.empty())
        return badUsage("--record cannot go with --playdemo or --timedemo");
    if (!result.demoFile.empty() && result.start) return badUsage("--start cannot go with a demo, which has its own");
    if (!result.editFile.empty() &&
        (!result.levelFile.empty() || !result.recordFile.empty() || !result.demoFile.empty()))
        return badUsage("--edit cannot go with --level, --record, --playdemo or --timedemo");
    return result;
}

std::string commandLineUsage()
{
    std::string usage;
    for (const char* part : kUsageParts) usage += std::string(usage.empty() ? "" : "\n") + tr(part);
    return usage;
}
