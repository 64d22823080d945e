// The languages the game speaks: English, in which it is written, and one catalogue for each other language (po/
// holds their translations; the build compiles them into the data's locale/<code>/LC_MESSAGES/quorvane3d.mo).
// The player chooses one, or the system's, and it takes effect at once: the marked texts (HelperClasses/Translate.h)
// are looked up in its catalogue, and a picture with words in it is loaded from its language's copy where the build
// made one ("Start.de.png" beside "Start.png").
#pragma once

#include <string>

struct GameLanguage {
    const char* code; // as po/ names its file and the settings file writes it: "pt_BR"
    const char* name; // in the language itself, so that a player finds his own: "Português (Brasil)"
};
inline constexpr GameLanguage kGameLanguages[] = {
    {"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}, {"pt_BR", "Português (Brasil)"},
    {"pl", "Polski"},  {"ru", "Русский"},
};
inline constexpr const char* kSystemLanguage = "system"; // the choice of the language the system asks for
inline constexpr const char* kEnglish = "en";

// The language of an environment as gettext reads it: the locale is LC_ALL, else LC_MESSAGES, else LANG; under
// the plain C (or POSIX) locale the game speaks English, and LANGUAGE, a list of languages by preference ("de:fr"),
// is ignored as gettext ignores it there; otherwise the first of LANGUAGE's, else the locale's own, that the game
// speaks, each as itself ("pt_BR") or by its language alone ("de" for "de_AT.UTF-8"). English when none is spoken.
// Null is an unset variable.
std::string languageOfEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang);
std::string systemLanguage(); // of this process's environment

// The language a choice gives: the system's for "system", the code itself for a language the game speaks, and
// English for anything else.
std::string languageOfChoice(const std::string& choice);
const char* languageName(const std::string& code); // "Deutsch"; "English" for a code the game does not speak

// The game speaks what the choice gives from now on, its catalogue read from the data folder the first time (the
// working folder, unless the game is not in it yet). A catalogue that cannot be read leaves the game in English,
// after one line naming it; a choice that changes nothing does nothing.
void useLanguage(const std::string& choice, const std::string& dataFolder = ".");
const std::string& languageInUse(); // its code: "en" until a language is chosen
// How many times the language in use has changed: a screen that loaded its pictures at another count loads them
// again, in the language's copies.
unsigned long languageChanges();
