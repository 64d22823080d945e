#include "HelperClasses/Languages.h"

#include "HelperClasses/Translate.h"
#include "Platform/quickcg.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The game in English again afterwards, whatever a test chose.
class LanguagesTest : public ::testing::Test {
protected:
    void TearDown() override { useLanguage(kEnglish); }
    static std::string gameDir() { return QUORVANE_GAME_DIR; }
};

} // namespace

// As gettext reads the environment: the locale from LC_ALL, else LC_MESSAGES, else LANG; LANGUAGE's list first,
// unless the locale is C; each name as itself or by its language alone; English for a language the game lacks.
TEST_F(LanguagesTest, TheSystemsLanguageIsReadAsGettextReadsIt)
{
    struct EnvironmentCase {
        const char *language, *lcAll, *lcMessages, *lang;
        const char* spoken;
    };
    const EnvironmentCase cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, "ru_RU.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8", "ru"},
        {nullptr, "", "fr_FR.UTF-8", "es_ES.UTF-8", "fr"},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "pt_BR"},
        {nullptr, nullptr, nullptr, "pt_PT.UTF-8", "en"}, // Brazil's Portuguese is not Portugal's
        {nullptr, nullptr, nullptr, "de_AT.UTF-8@euro", "de"},
        {nullptr, nullptr, nullptr, "it_IT.UTF-8", "en"},
        {"pl", nullptr, nullptr, nullptr, "en"}, // LANGUAGE is ignored under the plain C locale
        {"pl", "C", nullptr, nullptr, "en"},
        {"pl", "POSIX", nullptr, nullptr, "en"},
        {"pl", "C.UTF-8", nullptr, nullptr, "pl"}, // but not under C.UTF-8, which is no plain C
        {"it:es:fr", "de_DE.UTF-8", nullptr, nullptr, "es"},
        {"it", "de_DE.UTF-8", nullptr, nullptr, "de"}, // none of the list: the locale's own
        {"en:de", "de_DE.UTF-8", nullptr, nullptr, "en"},
        {"", "fr_CA.UTF-8", nullptr, nullptr, "fr"},
    };
    for (const EnvironmentCase& c : cases)
        EXPECT_EQ(languageOfEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.spoken)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

// A chosen language takes effect at once: its words, its pictures' copies, one more change counted; "system" is the
// environment's; a choice the game does not know, and English, are English.
TEST_F(LanguagesTest, AChosenLanguageGivesItsWordsAndItsPictures)
{
    const unsigned long before = languageChanges();
    useLanguage("de", gameDir());
    EXPECT_EQ(languageInUse(), "de");
    EXPECT_EQ(languageChanges(), before + 1);
    EXPECT_STREQ(tr("Language"), "Sprache");
    EXPECT_STREQ(trc("action", "Back"), "Rückwärts");
    EXPECT_STREQ(trc("section", "Display"), "Anzeige");
    EXPECT_STREQ(tr("No such text in any catalogue"), "No such text in any catalogue");
    EXPECT_EQ(pictureFile(gameDir() + "/Textures/UI/Start.png"), gameDir() + "/Textures/UI/Start.de.png");
    EXPECT_EQ(pictureFile(gameDir() + "/Textures/Wall.png"), gameDir() + "/Textures/Wall.png") << "no words";
    useLanguage("de", gameDir());
    EXPECT_EQ(languageChanges(), before + 1) << "the same language again changes nothing";

    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    useLanguage(kSystemLanguage, gameDir());
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(languageInUse(), "ru");
    EXPECT_STREQ(tr("Language"), "Язык");
    EXPECT_STREQ(trn("%d degree", "%d degrees", 22), "%d градуса");

    for (const char* english : {"en", "xx", ""}) {
        useLanguage("de", gameDir());
        useLanguage(english, gameDir());
        EXPECT_EQ(languageInUse(), "en") << english;
        EXPECT_STREQ(tr("Language"), "Language") << english;
        EXPECT_EQ(pictureFile(gameDir() + "/Textures/UI/Start.png"), gameDir() + "/Textures/UI/Start.png") << english;
    }
}

// A language whose catalogue is missing or broken leaves the game in English, after one line naming the file, and
// the line is not written again for the next try.
TEST_F(LanguagesTest, ALanguageWithoutItsCatalogueLeavesEnglish)
{
    ScratchDir dir;
    writeTextFile("locale/fr/LC_MESSAGES/quorvane3d.mo", "not a catalogue at all");
    for (const char* code : {"es", "fr"}) {
        testing::internal::CaptureStdout();
        useLanguage(code, dir.path());
        useLanguage(code, dir.path());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(languageInUse(), "en") << code;
        EXPECT_STREQ(tr("Language"), "Language") << code;
        const std::string file = dir.path() + "/locale/" + code + "/LC_MESSAGES/quorvane3d.mo";
        EXPECT_EQ(out.find(file + ": "), 0u) << out;
        EXPECT_NE(out.find("; the game speaks English\n"), std::string::npos) << out;
        EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
    }
    useLanguage("fr", gameDir());
    EXPECT_EQ(languageInUse(), "fr") << "the shipped catalogue is another file";
}
