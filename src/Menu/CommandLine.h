// What one run of the game is asked for on its command line. Options given there hold for that run only and are
// never written to the settings file.
#pragma once

#include <optional>
#include <string>

struct CommandLine {
    enum class Action { Play, ShowHelp, ShowVersion, ListLevels, BadUsage };
    struct Point {
        double x;
        double y;
    };

    Action action = Action::Play;
    std::string problem;            // BadUsage: what was wrong, in a few words
    std::optional<bool> fullscreen; // --fullscreen or --window, whichever came last; unset: the usual mode
    std::string settingsFile;       // --config FILE; empty: the usual settings file
    std::string dataFolder;         // --data DIR; empty: looked up (HelperClasses/DataFolder.h)
    std::string difficulty;         // --difficulty: "easy", "normal" or "hard"; empty: the settings' choice
    std::string levelFile;          // --level FILE: that one level, straight from launch; empty: the campaign
    std::optional<Point>
        start;              // --start X,Y (with --level only), a point inside the grid; unset: the file's, or 28,15
    std::string recordFile; // --record FILE: a demo of what is played; empty: none
    std::string demoFile;   // --playdemo FILE or --timedemo FILE: play that demo back; empty: play
    bool timeDemo = false;  // --timedemo rather than --playdemo
    std::string editFile;   // --edit FILE: that level in the editor, a new one when nothing is there
};

// Reads main's arguments. --help and --version answer at once, as soon as they are met; an option given twice
// keeps its later value.
CommandLine parseCommandLine(int argc, char* const argv[]);

// The usage text, for --help on standard output and after a mistake on standard error, in the player's language:
// the one text of standard output that scripts do not read.
std::string commandLineUsage();
