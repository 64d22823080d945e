#include "HelperClasses/Languages.h"

#include "HelperClasses/MessageCatalogue.h"
#include "HelperClasses/Translate.h"
#include "Platform/Files.h"
#include "Platform/quickcg.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string_view>

static constexpr const char* kCatalogueFolder = "locale";
static constexpr const char* kCatalogueFile = "LC_MESSAGES/quorvane3d.mo";
static constexpr std::size_t kMaxCatalogueBytes = 4u << 20; // some twenty times the largest

// Each catalogue read once and kept for the rest of the run, since the texts given out point into it; one that
// could not be read is kept as null, so that it is named once. The main thread alone chooses the language.
struct LanguageState {
    std::map<std::string, std::unique_ptr<const MessageCatalogue>> catalogues; // by file, its whole path
    std::string inUse = kEnglish;
    unsigned long changes = 0;
};
static LanguageState gLanguage;

static bool spoken(std::string_view code)
{
    for (const GameLanguage& language : kGameLanguages)
        if (code == language.code) return true;
    return false;
}

// "de_AT.UTF-8@euro" as a language the game speaks: itself without codeset and modifier, or its language alone;
// "" for none.
static std::string spokenOf(std::string_view name)
{
    name = name.substr(0, name.find_first_of(".@"));
    if (spoken(name)) return std::string(name);
    const std::string_view alone = name.substr(0, name.find('_'));
    return spoken(alone) ? std::string(alone) : "";
}

static bool set(const char* variable)
{
    return variable != nullptr && *variable != '\0';
}

std::string languageOfEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang)
{
    const char* const locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : set(lang) ? lang : "C";
    const std::string_view name = locale;
    if (name == "C" || name == "POSIX") return kEnglish;
    for (std::string_view list = set(language) ? language : ""; !list.empty();) {
        const std::size_t colon = list.find(':');
        const std::string found = spokenOf(list.substr(0, colon));
        if (!found.empty()) return found;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    const std::string found = spokenOf(name);
    return found.empty() ? kEnglish : found;
}

std::string systemLanguage()
{
    return languageOfEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                 std::getenv("LANG"));
}

std::string languageOfChoice(const std::string& choice)
{
    if (choice == kSystemLanguage) return systemLanguage();
    return spoken(choice) ? choice : kEnglish;
}

const char* languageName(const std::string& code)
{
    for (const GameLanguage& language : kGameLanguages)
        if (code == language.code) return language.name;
    return kGameLanguages[0].name;
}

// The language's catalogue, read the first time; null, after one line the first time, when it cannot be.
static const MessageCatalogue* catalogueOf(const std::string& code, const std::string& dataFolder)
{
    // Named from the data folder, as the game names its files, when that is where it runs.
    const std::string path =
        (dataFolder == "." ? "" : dataFolder + "/") + kCatalogueFolder + "/" + code + "/" + kCatalogueFile;
    std::error_code error;
    const std::string key = std::filesystem::absolute(path, error).lexically_normal().string();
    const auto known = gLanguage.catalogues.find(key);
    if (known != gLanguage.catalogues.end()) return known->second.get();
    std::string bytes, failure;
    std::unique_ptr<const MessageCatalogue> catalogue;
    if (readFileWhole(path, kMaxCatalogueBytes, bytes, failure)) {
        catalogue = MessageCatalogue::read(std::move(bytes), failure);
        if (catalogue == nullptr) failure = path + ": " + failure;
    }
    if (catalogue == nullptr) std::cout << failure << "; the game speaks English\n";
    return (gLanguage.catalogues[key] = std::move(catalogue)).get();
}

void useLanguage(const std::string& choice, const std::string& dataFolder)
{
    std::string code = languageOfChoice(choice);
    const MessageCatalogue* const catalogue = code == kEnglish ? nullptr : catalogueOf(code, dataFolder);
    if (catalogue == nullptr) code = kEnglish;
    if (code == gLanguage.inUse) return;
    useCatalogue(catalogue);
    setPictureLanguage(code == kEnglish ? "" : code);
    gLanguage.inUse = code;
    ++gLanguage.changes;
}

const std::string& languageInUse()
{
    return gLanguage.inUse;
}

unsigned long languageChanges()
{
    return gLanguage.changes;
}
