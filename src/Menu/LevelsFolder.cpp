#include "Menu/LevelsFolder.h"

#include "Platform/Files.h"
#include "World/LevelRules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

static constexpr char kLevelsFolderName[] = "levels";
static constexpr char kLevelExtension[] = ".txt";
static constexpr char kNewLevelStem[] = "level";

std::string levelsFolder()
{
    const std::string data = playerDataFolder();
    return data.empty() ? "" : data + "/" + kLevelsFolderName;
}

// What the file is as the Levels screen lists it: broken with the first thing that keeps it from being played as
// it was made (it cannot be read, it is cut short, or its values or its own lines are not all readable), else
// checked as the editor checks it.
static FolderLevel folderLevel(const std::filesystem::path& file)
{
    FolderLevel level;
    level.path = file.string();
    level.name = file.stem().string();
    level.broken = levelFileProblem(level.path);
    std::string text, failure;
    if (!level.broken.empty() || !readFileWhole(level.path, kMaxLevelFileBytes, text, failure)) {
        if (level.broken.empty()) level.broken = failure;
        // The reason names the file, which the list shows beside it already.
        if (level.broken.rfind(level.path + ": ", 0) == 0) level.broken.erase(0, level.path.size() + 2);
        return level;
    }
    const std::vector<LevelProblem> format = checkLevelText(text);
    if (!format.empty()) {
        const LevelProblem& first = format.front();
        level.broken = (first.x >= 0 ? "cell (" + std::to_string(first.x) + ", " + std::to_string(first.y) + "): "
                                     : std::string()) +
                       first.text;
    }
    readLevelGrid(text, level.grid);
    level.info = readLevelInfo(text);
    if (level.broken.empty())
        level.problems = static_cast<int>(checkLevel(level.grid, level.info.start.value_or(kDesignStart)).size());
    return level;
}

// The folder's level files by name, at most kMaxFolderLevels of them.
static std::vector<std::filesystem::path> levelFiles(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& file = entry->path();
        const std::string name = file.filename().string();
        if (name.front() == '.' || file.extension() != kLevelExtension) continue;
        std::error_code notFolder;
        if (std::filesystem::is_directory(file, notFolder)) continue;
        files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    if (files.size() > static_cast<size_t>(kMaxFolderLevels)) files.resize(kMaxFolderLevels);
    return files;
}

std::vector<FolderLevel> listLevelsFolder(const std::string& folder)
{
    const std::vector<std::filesystem::path> files = levelFiles(folder);
    std::vector<FolderLevel> levels;
    levels.reserve(files.size());
    for (const std::filesystem::path& file : files) levels.push_back(folderLevel(file));
    return levels;
}

bool hasFolderLevels(const std::string& folder)
{
    return !folder.empty() && !levelFiles(folder).empty();
}

std::string newLevelPath(const std::string& folder)
{
    for (int n = 1;; ++n) {
        const std::string path = folder + "/" + kNewLevelStem + std::to_string(n) + kLevelExtension;
        if (nothingAt(path)) return path;
    }
}
