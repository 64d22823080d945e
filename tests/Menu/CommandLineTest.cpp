/*
 * Checks how an argument list becomes a CommandLine: which action is chosen, which fields are
 * filled in and, for bad usage, the exact words of the problem. Each row of a table goes through
 * parse, which builds an argc and argv for parseCommandLine. Accepted rows are then flattened by
 * described and compared as one string, while refused rows are compared by their problem text. The
 * rows run one after another in one process, so a parse must not depend on where the previous one
 * stopped.
 */
#include "Menu/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the arguments as main gets them, after the program's name.
CommandLine parse(std::vector<std::string> arguments)
{
    // The name goes in before any pointer is taken, since inserting can move the strings. The
    // pointers in argv lead into this function's own copy of the arguments and hold only until it
    // returns.
    arguments.insert(arguments.begin(), "quorvane3d");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // argv ends with a null pointer, as main's does, but argc leaves it out: for {"--window"} argc
    // is 2 and argv holds 3 entries.
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(arguments.size()), argv.data());
}

// The action and every field that was given, in one line that a table row can spell out.
std::string described(const CommandLine& commandLine)
{
    // Indexed by the value of the action, so the words must stand in the order of the enumerators;
    // a new action needs its word here, or the index runs past the end.
    static const char* const kActions[] = {"play", "help", "version", "list levels", "bad usage"};
    std::ostringstream out;
    out << kActions[static_cast<int>(commandLine.action)];
    // Three states: not given prints nothing, so a row shows that neither option was read, while a
    // given false prints "window".
    if (commandLine.fullscreen) out << (*commandLine.fullscreen ? " fullscreen" : " window");
    if (!commandLine.settingsFile.empty()) out << " config=" << commandLine.settingsFile;
    if (!commandLine.dataFolder.empty()) out << " data=" << commandLine.dataFolder;
    if (!commandLine.difficulty.empty()) out << " difficulty=" << commandLine.difficulty;
    if (!commandLine.levelFile.empty()) out << " level=" << commandLine.levelFile;
    if (commandLine.start) out << " start=" << commandLine.start->x << "," << commandLine.start->y;
    if (!commandLine.recordFile.empty()) out << " record=" << commandLine.recordFile;
    if (!commandLine.demoFile.empty())
        out << (commandLine.timeDemo ? " timedemo=" : " playdemo=") << commandLine.demoFile;
    if (!commandLine.editFile.empty()) out << " edit=" << commandLine.editFile;
    return out.str();
}

struct Case {
    std::vector<std::string> arguments;
    std::string expected;
};

// The quotes keep empty arguments and blanks visible in a failure message: {"--level", ""} gives "
// '--level' ''".
std::string joined(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) line += " '" + argument + "'";
    return line;
}

TEST(CommandLineTest, ReadsEveryOption)
{
    // The expected words follow the order in which described writes the fields, not that of the
    // arguments. Where options contradict or repeat each other, the last one counts. Help and
    // version end the reading: "--bogus" after "--version" is no error, yet the "--window" before
    // it is kept.
    const Case cases[] = {
        {{}, "play"},
        {{"--window"}, "play window"},
        {{"--fullscreen"}, "play fullscreen"},
        {{"--fullscreen", "--window"}, "play window"},
        {{"--window", "--fullscreen"}, "play fullscreen"},
        {{"--config", "other.ini"}, "play config=other.ini"},
        {{"--data", "/opt/q"}, "play data=/opt/q"},
        {{"--data=/opt/q"}, "play data=/opt/q"},
        {{"--data", "a", "--data", "b"}, "play data=b"},
        {{"--difficulty", "easy"}, "play difficulty=easy"},
        {{"--difficulty=hard", "--window"}, "play window difficulty=hard"},
        {{"--level", "/tmp/my level.txt"}, "play level=/tmp/my level.txt"},
        {{"--level", "x.txt", "--start", "3.5,27"}, "play level=x.txt start=3.5,27"},
        {{"--start", "0,29.75", "--level", "x.txt"}, "play level=x.txt start=0,29.75"},
        {{"--win"}, "play window"}, // getopt_long takes a prefix that names one option
        {{"--help"}, "help"},
        {{"--version"}, "version"},
        {{"--window", "--version", "--bogus"}, "version window"},
        {{"--help", "--version"}, "help"},
        {{"--list-levels"}, "list levels"},
        {{"--list"}, "list levels"},
        {{"--record", "bug.demo"}, "play record=bug.demo"},
        {{"--level", "x.txt", "--record", "bug.demo"}, "play level=x.txt record=bug.demo"},
        {{"--playdemo", "bug.demo"}, "play playdemo=bug.demo"},
        {{"--timedemo", "bug.demo", "--level", "x.txt"}, "play level=x.txt timedemo=bug.demo"},
        {{"--playdemo", "a.demo", "--timedemo", "b.demo"}, "play timedemo=b.demo"},
        {{"--edit", "new level.txt", "--window"}, "play window edit=new level.txt"},
        {{"--difficulty", "hard", "--edit=a.txt"}, "play difficulty=hard edit=a.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(described(parse(c.arguments)), c.expected) << joined(c.arguments);
}

TEST(CommandLineTest, NamesWhatIsWrong)
{
    // An unknown option ends the reading even with "--help" behind it. An empty value counts as
    // none, and after "--" even "--window" is a plain argument. For "--start", a demo is named as
    // the obstacle although "--level" is given too.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus", "--help"}, "unknown option '--bogus'"},
        {{"--d", "x"}, "unknown option '--d'"}, // --data or --difficulty
        {{"-w"}, "unknown option '-w'"},
        {{"-wx"}, "unknown option '-w'"},
        {{"level.txt"}, "unexpected argument 'level.txt'"},
        {{"--window", "-"}, "unexpected argument '-'"},
        {{"--", "--window"}, "unexpected argument '--window'"},
        {{"--data"}, "--data needs a value"},
        {{"--data="}, "--data needs a value"},
        {{"--level", ""}, "--level needs a value"},
        {{"--window=yes"}, "--window takes no value"},
        {{"--difficulty", "extreme"}, "--difficulty extreme: expected easy, normal or hard"},
        {{"--difficulty", "Hard"}, "--difficulty Hard: expected easy, normal or hard"},
        {{"--start", "1,2"}, "--start is only for --level"},
        {{"--record"}, "--record needs a value"},
        {{"--playdemo", "a.demo", "--record", "b.demo"}, "--record cannot go with --playdemo or --timedemo"},
        {{"--timedemo", "a.demo", "--level", "x.txt", "--start", "1,2"},
         "--start cannot go with a demo, which has its own"},
        {{"--edit"}, "--edit needs a value"},
        {{"--edit", "a.txt", "--level", "b.txt"}, "--edit cannot go with --level, --record, --playdemo or --timedemo"},
        {{"--record", "r.demo", "--edit", "a.txt"},
         "--edit cannot go with --level, --record, --playdemo or --timedemo"},
        {{"--edit", "a.txt", "--playdemo", "d.demo"},
         "--edit cannot go with --level, --record, --playdemo or --timedemo"},
        {{"--edit", "a.txt", "--start", "1,2"}, "--start is only for --level"},
    };
    for (const Case& c : cases) {
        const CommandLine commandLine = parse(c.arguments);
        EXPECT_EQ(commandLine.action, CommandLine::Action::BadUsage) << joined(c.arguments);
        EXPECT_EQ(commandLine.problem, c.expected) << joined(c.arguments);
    }
}

TEST(CommandLineTest, StartMustBeTwoNumbersInsideTheGrid)
{
    // Both coordinates must be at least 0 and below 30: 30 is refused here, while 0 and 29.75 pass
    // in the table of accepted options. The elements are made std::string so that they can be
    // joined into the expected message.
    for (const std::string start : {"30,1", "1,30", "-1,2", "1", "1,", ",1", "1,2,3", "1;2", " 1,2", "1,2 ", "1,nan",
                                    "inf,1", "0x1,2", "one,two"}) {
        // "--level" is given so that the value itself is judged; without it the problem would be
        // that "--start" is only for "--level".
        const CommandLine commandLine = parse({"--level", "x.txt", "--start", start});
        EXPECT_EQ(commandLine.problem, "--start " + start + ": expected X,Y inside the level's 30 x 30 cells");
    }
}

} // namespace
