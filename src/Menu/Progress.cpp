/*
 * Turns the player's progress into a short text of five keys and back, and keeps that text in one
 * file. Saving runs from writeProgress through progressText to savePlayerFile. Reading runs from
 * readProgress to parseProgress, which splits the text with parseIni, hands the lines of the five
 * keys to takeEntry and last compares the two vectors with each other. Reading is all or nothing:
 * one missing key or unfit value and the caller gets no progress.
 */
#include "Menu/Progress.h"

#include "Platform/Files.h"
#include "Settings/IniFile.h"
#include "Menu/Campaign.h"
#include "Platform/quickcg.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <system_error>

static constexpr const char* kFileName = "progress.ini";
static constexpr const char* kHeader =
    "# QUORVANE 3D writes this file as each level of the campaign begins, for the title's Continue.\n";
static constexpr const char* kLevelKey = "level";
static constexpr const char* kAmmoKey = "ammo";
static constexpr const char* kDirectionKey = "direction";
static constexpr const char* kPlaneKey = "plane";
static constexpr const char* kDifficultyKey = "difficulty";
static constexpr int kMaxAmmo = 100;               // what the can holds
static constexpr double kCameraPlaneLength = 0.66; // the view's width, as the player is set up
// Turning adds rounding to both vectors, and a player who edits the file writes a few digits: anything this close
// is the vector meant.
static constexpr double kVectorTolerance = 1e-3;

std::string progressFilePath()
{
    const std::string folder = playerDataFolder();
    return folder.empty() ? "" : folder + "/" + kFileName;
}

// The shortest text that reads back as the same number, in the C locale whatever the player's is.
static std::string numberText(double value)
{
    // The shortest form of a double takes at most 24 characters, so 32 leave room and the result
    // needs no error check. to_chars writes no terminating zero, which is why the string ends at
    // result.ptr.
    char buffer[32];
    const std::to_chars_result result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

static std::string vectorText(const Vector2<double>& vector)
{
    return numberText(vector.x) + ", " + numberText(vector.y);
}

// The level must be a valid index into kCampaign, as nothing here checks it. Written by its map,
// it is looked up again by levelNamed, so a saved level survives a change in the campaign's order.
std::string progressText(const Progress& progress)
{
    return std::string(kHeader) + kLevelKey + " = " + kCampaign[progress.level].map + "\n" + kAmmoKey + " = " +
           std::to_string(progress.ammo) + "\n" + kDirectionKey + " = " + vectorText(progress.direction) + "\n" +
           kPlaneKey + " = " + vectorText(progress.cameraPlane) + "\n" + kDifficultyKey + " = " +
           difficultyName(progress.difficulty) + "\n";
}

static bool wholeNumber(const std::string& text, int& number)
{
    const char* const end = text.data() + text.size();
    // from_chars skips no blanks and stops at the first character that is no digit, so the end is
    // compared too: "50x" reads 50 but stops short and is refused. A number too large for an int
    // fails through ec.
    const std::from_chars_result result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end;
}

static bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The text from first to last is one finite number, blanks allowed around it.
static bool finiteNumber(const char* first, const char* last, double& number)
{
    while (first < last && isBlank(*first)) ++first;
    while (last > first && isBlank(last[-1])) --last;
    // from_chars also takes "inf" and "nan", which isfinite turns away. With nothing left between
    // the blanks it reports an error, so "1, " is refused.
    const std::from_chars_result result = std::from_chars(first, last, number);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(number);
}

// "x, y"
static bool twoNumbers(const std::string& text, Vector2<double>& vector)
{
    // Split at the first comma alone: in "1, 2, 3" the second part is "2, 3", which does not read
    // to its end and fails.
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const char* const start = text.data();
    double x = 0.0, y = 0.0;
    if (!finiteNumber(start, start + comma, x) || !finiteNumber(start + comma + 1, start + text.size(), y))
        return false;
    vector = Vector2<double>(x, y);
    return true;
}

static bool levelNamed(const std::string& map, size_t& level)
{
    const CampaignLevel* const found = campaignLevel(map);
    if (found != nullptr) level = campaignIndex(*found);
    return found != nullptr;
}

// One entry into the progress; "" when it fits, else what is wrong with its value.
static std::string takeEntry(const IniEntry& entry, Progress& progress)
{
    const std::string quoted = "\"" + entry.value + "\"";
    if (entry.key == kLevelKey) {
        if (!levelNamed(entry.value, progress.level)) return "no level " + quoted + " in the campaign";
    } else if (entry.key == kAmmoKey) {
        if (!wholeNumber(entry.value, progress.ammo) || progress.ammo < 0 || progress.ammo > kMaxAmmo)
            return "ammo " + quoted + " is not a whole number from 0 to " + std::to_string(kMaxAmmo);
    } else if (entry.key == kDirectionKey) {
        // "0.6, 0.8" has length 1 and passes; "0.6, 0.79" is about 0.992 long, further off than
        // the tolerance of 0.001, and is refused.
        if (!twoNumbers(entry.value, progress.direction) ||
            std::abs(std::hypot(progress.direction.x, progress.direction.y) - 1.0) > kVectorTolerance)
            return "direction " + quoted + " is not a vector of length 1";
    } else if (entry.key == kPlaneKey) {
        if (!twoNumbers(entry.value, progress.cameraPlane)) return "plane " + quoted + " is not two numbers";
    } else if (entry.key == kDifficultyKey) {
        if (!parseDifficulty(entry.value, progress.difficulty))
            return "difficulty " + quoted + " is not easy, normal or hard";
    }
    return "";
}

// The camera plane is the direction turned a quarter clockwise and scaled: any other would stretch, squeeze or
// mirror the view.
static bool planeFitsDirection(const Progress& progress)
{
    // Needs a direction that takeEntry has accepted: its length is near 1, so the division cannot
    // be by zero. Direction (-1, 0) expects a plane of x = 0.66 * 0 = 0 and y = -0.66 * -1 = 0.66;
    // the mirrored (0, -0.66) misses that by 1.32.
    const double length = std::hypot(progress.direction.x, progress.direction.y);
    const double expectedX = kCameraPlaneLength * progress.direction.y / length;
    const double expectedY = -kCameraPlaneLength * progress.direction.x / length;
    return std::hypot(progress.cameraPlane.x - expectedX, progress.cameraPlane.y - expectedY) <= kVectorTolerance;
}

std::optional<Progress> parseProgress(const std::string& text, std::string& problem)
{
    const IniText ini = parseIni(text);
    if (!ini.problems.empty()) {
        problem = "line " + std::to_string(ini.problems.front().line) + ": " + ini.problems.front().what;
        return std::nullopt;
    }
    Progress progress;
    int planeLine = 0;
    // The keys lead and the lines follow, so the order in the file does not matter and a missing
    // key is noticed. Should a key be among the entries twice, both values are checked and the
    // later one stands.
    for (const char* const key : {kLevelKey, kAmmoKey, kDirectionKey, kPlaneKey, kDifficultyKey}) {
        bool found = false;
        for (const IniEntry& entry : ini.entries) {
            if (entry.key != key) continue;
            found = true;
            const std::string wrong = takeEntry(entry, progress);
            if (!wrong.empty()) {
                problem = "line " + std::to_string(entry.line) + ": " + wrong;
                return std::nullopt;
            }
            if (entry.key == kPlaneKey) planeLine = entry.line;
        }
        if (!found) {
            problem = std::string("no ") + key;
            return std::nullopt;
        }
    }
    if (!planeFitsDirection(progress)) {
        problem = "line " + std::to_string(planeLine) + ": plane " + vectorText(progress.cameraPlane) +
                  " is not the direction turned a quarter clockwise, " + numberText(kCameraPlaneLength) + " long";
        return std::nullopt;
    }
    return progress;
}

std::optional<Progress> readProgress()
{
    const std::string path = progressFilePath();
    if (path.empty()) return std::nullopt;
    // With the error code given, exists answers false instead of throwing when it cannot tell, and
    // that counts as no progress, without a line printed.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    std::string text, failure;
    if (!readTextFile(path, text, failure)) {
        std::cout << failure << "; ignored" << '\n';
        return std::nullopt;
    }
    std::string problem;
    std::optional<Progress> progress = parseProgress(text, problem);
    if (!progress) std::cout << path << ": " << problem << "; ignored" << '\n';
    return progress;
}

bool writeProgress(const Progress& progress)
{
    return savePlayerFile("Progress", progressFilePath(), progressText(progress));
}

void removeProgress()
{
    const std::string path = progressFilePath();
    if (path.empty()) return;
    // remove does not count a missing file as an error, so calling this with no progress saved
    // prints nothing.
    std::error_code error;
    std::filesystem::remove(path, error);
    // A file where the folder should be means there is no progress file to remove either.
    if (error && error != std::errc::not_a_directory)
        std::cout << "Progress not removed: " << path << ": " << error.message() << '\n';
}
