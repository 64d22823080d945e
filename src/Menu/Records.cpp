/*
 * Keeps what the player has won: bests for each level and difficulty, best campaign times and the
 * levels reached. keepWin, keepCampaign and markReached change a Records in memory alone; it
 * reaches the disk when writeRecords turns it into text with recordsText. readRecords goes the
 * other way through parseRecords, which gives each entry to takeEntry and gathers what is wrong
 * instead of stopping, so the good lines survive a bad one. When asked to repair, it moves a file
 * with faults aside before the kept records are written anew.
 */
#include "Menu/Records.h"

#include "Game/Demo.h"
#include "Platform/Files.h"
#include "World/Level.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

static constexpr const char* kFileName = "records.ini";
static constexpr const char* kAsideSuffix = ".broken";
static constexpr int kMostAsideNames = 99; // records.ini.broken, then -2 to -99; the last is replaced after that
// A file of every level at every difficulty is a few kilobytes: anything this large is no records file of ours.
static constexpr std::size_t kMaxRecordsBytes = 1 << 20;
static constexpr std::size_t kHashDigits = 16;
static constexpr int kMaxAccuracy = 100;
static constexpr const char* kReachedKey = "reached";
static constexpr const char* kLevelPrefix = "level.";
static constexpr const char* kFilePrefix = "file.";
static constexpr const char* kCampaignPrefix = "campaign.";
static constexpr const char* kNoBest = "-";
static constexpr const char* kHeader =
    "# QUORVANE 3D keeps the player's records here as levels are won, and rewrites the file whole.\n"
    "# Times are in ticks of the game's rules, 60 to a second.\n";
static constexpr const char* kReachedComment = "\n# The campaign's levels reached, which the Levels screen offers.\n";
static constexpr const char* kLevelsComment =
    "\n# Each level won at each difficulty: times won, best time, best accuracy (percent), least damage (the three\n"
    "# \"-\" while it was won only with help), then the level: level.<difficulty> for the campaign's, by name, and\n"
    "# file.<difficulty> for any other level file, by the hash of its bytes and its name.\n";
static constexpr const char* kCampaignComment =
    "\n# The best whole campaign at each difficulty: the sum of its levels' times, scenes left out.\n";

// A slash in the name tells a level file from a campaign level. The hash is 0 for the campaign's,
// and recordsText later picks the line's prefix by that 0 alone.
RecordedLevel recordedLevel(const std::string& mapName)
{
    const bool file = mapName.find('/') != std::string::npos;
    return {demoLevelName(mapName), file ? levelFileHash(levelFilePath(mapName)) : 0};
}

const LevelRecord* findRecord(const Records& records, const RecordedLevel& level, Difficulty difficulty)
{
    const auto found = records.levels.find({level, difficulty});
    return found == records.levels.end() ? nullptr : &found->second;
}

bool isReached(const Records& records, const std::string& map)
{
    return std::find(records.reached.begin(), records.reached.end(), map) != records.reached.end();
}

KeptWin keepWin(Records& records, const RecordedLevel& level, Difficulty difficulty, const LevelTally& tally)
{
    // The index makes the entry on a first win, so every win is counted, while the bests below
    // change only for one without help.
    LevelRecord& record = records.levels[{level, difficulty}];
    ++record.won;
    KeptWin kept;
    if (!tally.assisted) {
        const int accuracy = accuracyPercent(tally);
        // Asked before the record changes, and about time alone. An equal time is no new best:
        // against 3600, 3600 gives false and 3599 true.
        kept.newBest = !record.hasBests || tally.ticks < record.bestTicks;
        // The first win without help sets all three bests, since there are none to compare with
        // yet; the count is carried over. The min and max below then change nothing.
        if (!record.hasBests) record = {record.won, true, tally.ticks, accuracy, tally.damage};
        // Each best stands on its own and may come from a different win: 3000 ticks at 40 percent
        // and then 3500 at 70 leave 3000 and 70.
        record.bestTicks = std::min(record.bestTicks, tally.ticks);
        record.bestAccuracy = std::max(record.bestAccuracy, accuracy);
        record.leastDamage = std::min(record.leastDamage, tally.damage);
    }
    if (record.hasBests) kept.bestTicks = record.bestTicks;
    return kept;
}

bool keepCampaign(Records& records, Difficulty difficulty, int ticks)
{
    // try_emplace stores the ticks only when the difficulty has none, and otherwise leaves best at
    // the standing entry. A tie changes nothing and gives false.
    const auto [best, first] = records.campaignTicks.try_emplace(difficulty, ticks);
    if (first) return true;
    if (ticks >= best->second) return false;
    best->second = ticks;
    return true;
}

bool markReached(Records& records, const std::string& map)
{
    if (isReached(records, map)) return false;
    records.reached.push_back(map);
    return true;
}

std::string recordsFilePath()
{
    const std::string folder = playerDataFolder();
    return folder.empty() ? "" : folder + "/" + kFileName;
}

//--------------------------------------------------------------------------------------------------------------
// The file's text
//--------------------------------------------------------------------------------------------------------------

static std::string bestText(const LevelRecord& record, int value)
{
    return record.hasBests ? std::to_string(value) : kNoBest;
}

static std::string hashText(std::uint64_t hash)
{
    // Sixteen digits and the terminating zero. The zeros in front matter, as hexNumber refuses any
    // other length: 0xab is written 00000000000000ab.
    char text[kHashDigits + 1];
    std::snprintf(text, sizeof(text), "%016" PRIx64, hash);
    return text;
}

// The name ends a level's line because it may hold blanks: readLevel takes the fixed words first
// and the rest as the name. The order of the words here must stay the order read there.
std::string recordsText(const Records& records)
{
    std::string text = kHeader;
    if (!records.reached.empty()) {
        text += std::string(kReachedComment) + kReachedKey + " =";
        for (size_t i = 0; i < records.reached.size(); ++i) text += (i == 0 ? " " : ", ") + records.reached[i];
        text += "\n";
    }
    if (!records.levels.empty()) text += kLevelsComment;
    for (const auto& [which, record] : records.levels) {
        const auto& [level, difficulty] = which;
        const bool file = level.hash != 0;
        text += std::string(file ? kFilePrefix : kLevelPrefix) + difficultyName(difficulty) + " = " +
                std::to_string(record.won) + " " + bestText(record, record.bestTicks) + " " +
                bestText(record, record.bestAccuracy) + " " + bestText(record, record.leastDamage) + " " +
                (file ? hashText(level.hash) + " " : "") + level.name + "\n";
    }
    if (!records.campaignTicks.empty()) text += kCampaignComment;
    for (const auto& [difficulty, ticks] : records.campaignTicks)
        text += std::string(kCampaignPrefix) + difficultyName(difficulty) + " = " + std::to_string(ticks) + "\n";
    if (!records.unknown.empty()) {
        text += "\n# Not known to this version of the game, kept as they were:\n";
        for (const IniEntry& entry : records.unknown) text += entry.key + " = " + entry.value + "\n";
    }
    return text;
}

static bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The first count words of the text, blank-separated, and the rest after them without its blanks: false when the
// text holds fewer words, or nothing after them though a rest is wanted.
static bool splitWords(const std::string& text, size_t count, bool wantRest, std::vector<std::string>& words,
                       std::string& rest)
{
    size_t at = 0;
    words.clear();
    // With count 4, "3 1200 85 10 Old Mill" gives the words 3, 1200, 85 and 10 and the rest "Old
    // Mill". A word is empty only where the text has run out, which ends the search.
    while (words.size() < count) {
        while (at < text.size() && isBlank(text[at])) ++at;
        const size_t start = at;
        while (at < text.size() && !isBlank(text[at])) ++at;
        if (start == at) return false;
        words.push_back(text.substr(start, at - start));
    }
    while (at < text.size() && isBlank(text[at])) ++at;
    rest = text.substr(at);
    return wantRest != rest.empty();
}

static bool wholeNumber(const std::string& text, int least, int most, int& number)
{
    const char* const end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end && number >= least && number <= most;
}

static bool hexNumber(const std::string& text, std::uint64_t& number)
{
    const char* const end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, number, 16);
    return text.size() == kHashDigits && result.ec == std::errc() && result.ptr == end;
}

// A level's line: "" when it is one, else what is wrong with it.
static std::string readLevel(const std::string& value, bool file, RecordedLevel& level, LevelRecord& record)
{
    std::vector<std::string> words;
    if (!splitWords(value, file ? 5 : 4, true, words, level.name))
        return file ? "expected times won, three bests, a hash and a name"
                    : "expected times won, three bests and a name";
    if (!wholeNumber(words[0], 1, INT_MAX, record.won)) return "times won \"" + words[0] + "\" is not a count";
    // The best time decides whether there are bests, and the other two must agree: "3 - - - Old
    // Mill" is a level won only with help, "3 1200 - 10 Old Mill" is refused.
    record.hasBests = words[1] != kNoBest;
    const bool allOrNone = (words[2] != kNoBest) == record.hasBests && (words[3] != kNoBest) == record.hasBests;
    if (!allOrNone) return "the three bests are given or \"-\" together";
    if (record.hasBests) {
        if (!wholeNumber(words[1], 0, INT_MAX, record.bestTicks)) return "best time \"" + words[1] + "\" is no time";
        if (!wholeNumber(words[2], 0, kMaxAccuracy, record.bestAccuracy))
            return "best accuracy \"" + words[2] + "\" is not a percentage";
        if (!wholeNumber(words[3], 0, INT_MAX, record.leastDamage))
            return "least damage \"" + words[3] + "\" is not a count";
    }
    // A hash of 0 is refused as it marks a campaign level: recordsText would write the line back
    // under the other prefix.
    if (file && (!hexNumber(words[4], level.hash) || level.hash == 0))
        return "\"" + words[4] + "\" is not a level file's hash of " + std::to_string(kHashDigits) + " hex digits";
    return "";
}

// The difficulty a key names after its prefix; false for a key without the prefix.
static bool keyOf(const std::string& key, const char* prefix, std::string& difficulty)
{
    const std::string start = prefix;
    if (key.compare(0, start.size(), start) != 0) return false;
    difficulty = key.substr(start.size());
    return true;
}

// One line into the records: "" when it fits (or is kept as unknown), else what is wrong.
static std::string takeEntry(const IniEntry& entry, RecordsText& out)
{
    Records& records = out.records;
    if (entry.key == kReachedKey) {
        size_t start = 0;
        // The end itself is still looked at, so a comma with nothing after it is refused: "a," is
        // two long and start becomes 2. In "a, b" start goes from 0 to 2 to 5, past the length of
        // 4. Names taken before an empty one stay reached.
        while (start <= entry.value.size()) {
            size_t comma = entry.value.find(',', start);
            if (comma == std::string::npos) comma = entry.value.size();
            std::string name = entry.value.substr(start, comma - start);
            // On blanks alone find_first_not_of gives npos and all is erased; then npos + 1 wraps
            // to 0, which erase accepts on the empty string.
            name.erase(0, name.find_first_not_of(" \t"));
            name.erase(name.find_last_not_of(" \t") + 1);
            if (name.empty()) return "a level reached is named by nothing";
            markReached(records, name);
            start = comma + 1;
        }
        return "";
    }
    std::string word;
    const bool level = keyOf(entry.key, kLevelPrefix, word), file = !level && keyOf(entry.key, kFilePrefix, word);
    const bool campaign = !level && !file && keyOf(entry.key, kCampaignPrefix, word);
    if (!level && !file && !campaign) {
        // Kept for recordsText to write out again. A key with a known prefix but a wrong
        // difficulty does not come here: it is a problem, told below.
        out.records.unknown.push_back(entry);
        return "";
    }
    Difficulty difficulty = Difficulty::Normal;
    if (!parseDifficulty(word, difficulty)) return "\"" + word + "\" is not easy, normal or hard";
    if (campaign) {
        int ticks = 0;
        if (!wholeNumber(entry.value, 0, INT_MAX, ticks)) return "campaign time \"" + entry.value + "\" is no time";
        if (!records.campaignTicks.try_emplace(difficulty, ticks).second) return "the campaign given again";
        return "";
    }
    // Read into locals first, so a line that proves wrong halfway leaves the records untouched.
    // For a level given twice the first line stands and the second is a problem.
    RecordedLevel recorded;
    LevelRecord record;
    const std::string wrong = readLevel(entry.value, file, recorded, record);
    if (!wrong.empty()) return wrong;
    if (!records.levels.try_emplace({recorded, difficulty}, record).second) return recorded.name + " given again";
    return "";
}

RecordsText parseRecords(const std::string& text)
{
    const IniText ini = parseIni(text);
    RecordsText out;
    out.problems = ini.problems;
    for (const IniEntry& entry : ini.entries) {
        const std::string wrong = takeEntry(entry, out);
        if (!wrong.empty()) out.problems.push_back({entry.line, entry.key + ": " + wrong});
    }
    // parseIni's problems were put in first and takeEntry's after them; readRecords tells only the
    // front one in full, which has to be the earliest in the file.
    std::stable_sort(out.problems.begin(), out.problems.end(),
                     [](const IniProblem& a, const IniProblem& b) { return a.line < b.line; });
    return out;
}

//--------------------------------------------------------------------------------------------------------------
// The file
//--------------------------------------------------------------------------------------------------------------

// The first free name beside the file for a broken one, or the last tried when every one is taken.
static std::string asideName(const std::string& path)
{
    std::string name;
    for (int i = 1; i <= kMostAsideNames; ++i) {
        name = path + kAsideSuffix + (i == 1 ? "" : "-" + std::to_string(i));
        if (nothingAt(name)) break;
    }
    return name;
}

static size_t recordCount(const Records& records)
{
    return records.levels.size() + records.campaignTicks.size() + records.reached.size();
}

// Gives back whatever could be read, even when the file has faults. Without repair the file is
// only read; with it, a faulty one may be renamed and a new one written.
Records readRecords(bool repair)
{
    const std::string path = recordsFilePath();
    if (path.empty() || nothingAt(path)) return {};
    std::string text, failure, problem;
    RecordsText read;
    if (!readFileWhole(path, kMaxRecordsBytes, text, failure)) {
        // Cuts as many characters as the path and ": " take, since the lines below print those
        // themselves; min keeps substr from throwing on a shorter text. Nothing was parsed, so
        // read stays empty here.
        problem = failure.substr(std::min(failure.size(), path.size() + 2));
    } else {
        read = parseRecords(text);
        if (read.problems.empty()) return read.records;
        problem = "line " + std::to_string(read.problems.front().line) + ": " + read.problems.front().what;
        if (read.problems.size() > 1) problem += " (and " + std::to_string(read.problems.size() - 1) + " more)";
    }
    const std::string kept = std::to_string(recordCount(read.records)) + " records that could be read";
    if (!repair) {
        std::cout << path << ": " << problem << "; left as it is, " << kept << " shown\n";
        return read.records;
    }
    const std::string aside = asideName(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    // Writing now would replace the only copy of the faulty lines, so the file is left where it is
    // and the records are just returned.
    if (error) {
        std::cout << path << ": " << problem << "; cannot be moved aside to " << aside << ": " << error.message()
                  << '\n';
        return read.records;
    }
    std::cout << path << ": " << problem << "; moved aside to " << aside << ", " << kept << " kept\n";
    if (recordCount(read.records) > 0 || !read.records.unknown.empty()) writeRecords(read.records);
    return read.records;
}

// The whole file is replaced by what records holds, so pass all that was read, unknown entries
// included, and not just what changed.
bool writeRecords(const Records& records)
{
    return savePlayerFile("Records", recordsFilePath(), recordsText(records));
}
