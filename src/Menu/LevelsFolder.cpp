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
    std::string text, failure;
    LaterText fault = levelFileFault(level.path);
    if (fault.empty() && !readFileWhole(level.path, kMaxLevelFileBytes, text, failure))
        fault = unreadableLevelFile(level.path, failure);
    if (!fault.empty()) {
        level.broken = LevelProblem{LevelRule::Format, -1, -1, fault};
        return level;
    }
    const std::vector<LevelProblem> format = checkLevelText(text);
    if (!format.empty()) level.broken = format.front();
    readLevelGrid(text, level.grid);
    level.info = readLevelInfo(text);
    if (!level.broken)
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
