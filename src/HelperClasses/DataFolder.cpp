#include "HelperClasses/DataFolder.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

// A folder's path with no ".", ".." or trailing separator, as the player would write it. Only the path's text
// is worked on, so links stay as they are.
static fs::path tidy(const fs::path& path)
{
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

// The folder of the program as the shell found it: by the path it was given, or for a bare name, in the first
// folder of the search path that holds such an executable file (an empty entry is the working folder).
static std::optional<fs::path> programFolder(const DataFolderPlaces& places)
{
    if (places.program.empty() || !places.working.is_absolute()) return std::nullopt;
    if (places.program.find('/') != std::string::npos) return tidy(places.working / places.program).parent_path();
    size_t begin = 0;
    while (begin <= places.searchPath.size()) {
        const size_t end = std::min(places.searchPath.find(':', begin), places.searchPath.size());
        const fs::path folder = places.working / places.searchPath.substr(begin, end - begin);
        const fs::path candidate = folder / places.program;
        std::error_code error;
        if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) return tidy(folder);
        begin = end + 1;
    }
    return std::nullopt;
}

DataFolderPlaces startingPlaces(const char* program, const std::string& installedData)
{
    std::error_code error;
    const char* const searchPath = std::getenv("PATH");
    return {fs::current_path(error), program != nullptr ? program : "", searchPath != nullptr ? searchPath : "",
            installedData};
}

std::vector<fs::path> dataFolderCandidates(const DataFolderPlaces& places)
{
    std::vector<fs::path> folders;
    const auto add = [&folders](const fs::path& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    };
    if (!places.working.empty()) add(tidy(places.working));
    if (const std::optional<fs::path> folder = programFolder(places)) {
        add(*folder);
        add(tidy(*folder / places.installedData));
    }
    return folders;
}

// The game's data is in the folder when its Maps/ folder is.
static bool holdsGameData(const fs::path& folder)
{
    std::error_code error;
    return fs::is_directory(folder / "Maps", error);
}

static void reportNoData(const std::vector<fs::path>& tried)
{
    std::string names;
    for (const fs::path& folder : tried) names += (names.empty() ? "" : ", ") + folder.string();
    std::cout << "no game data: no Maps folder in " << names << std::endl;
}

fs::path findDataFolder(const std::string& asked, const DataFolderPlaces& places)
{
    if (!asked.empty()) return asked;
    for (const fs::path& folder : dataFolderCandidates(places))
        if (holdsGameData(folder)) return folder;
    return {};
}

bool enterDataFolder(const std::string& asked, const DataFolderPlaces& places)
{
    if (!asked.empty()) {
        std::error_code error;
        fs::current_path(asked, error);
        if (error) {
            std::cerr << "quorvane3d: --data " << asked << ": " << error.message() << std::endl;
            return false;
        }
        if (!holdsGameData(".")) reportNoData({asked});
        return true;
    }
    const std::vector<fs::path> candidates = dataFolderCandidates(places);
    for (const fs::path& folder : candidates) {
        if (!holdsGameData(folder)) continue;
        std::error_code error;
        fs::current_path(folder, error);
        if (!error) return true;
    }
    reportNoData(candidates);
    return true;
}
