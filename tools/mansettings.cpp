// Writes the game's manual page with its list of settings, made from the settings' rows (ManualSettings.h):
//
//   mansettings PAGE MADE
//
// reads the page's source PAGE, as CMake configured it, and writes MADE. Exit status 0 when it is written; 1,
// writing nothing, when the page leaves a setting out or lists one twice, or a file cannot be read or written;
// 2 for a wrong command line.
#include "ManualSettings.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

static constexpr int kExitBroken = 1;
static constexpr int kExitUsage = 2;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: mansettings PAGE MADE\n";
        return kExitUsage;
    }
    std::ifstream in(argv[1]);
    std::stringstream source;
    source << in.rdbuf();
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return kExitBroken;
    }
    const ManualPage page = withSettings(source.str());
    for (const std::string& problem : page.problems) std::cerr << argv[1] << ": " << problem << '\n';
    if (!page.problems.empty()) return kExitBroken;
    // Written whole or not at all, so that a build stopped half-way never takes a cut page for a made one.
    const std::string made = argv[2];
    std::ofstream out(made + ".new");
    out << page.text;
    out.close();
    std::error_code error;
    if (out) std::filesystem::rename(made + ".new", made, error);
    if (!out || error) {
        std::cerr << made << ": cannot be written\n";
        return kExitBroken;
    }
    return 0;
}
