#include "Platform/Speech.h"
#include "Support/SsipStandIn.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Sets the variables for the life of the object and restores what they were.
class Environment {
public:
    void Set(const char* name, const char* value)
    {
        const char* const before = std::getenv(name);
        mSaved.push_back({name, before != nullptr, before != nullptr ? before : ""});
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    // The messages' locale given by LANG alone, with no list of languages before it.
    void SetLocale(const char* lang)
    {
        Set("LC_ALL", nullptr);
        Set("LC_MESSAGES", nullptr);
        Set("LANG", lang);
        Set("LANGUAGE", nullptr);
    }
    ~Environment()
    {
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
            if (it->had) setenv(it->name.c_str(), it->value.c_str(), 1);
            else unsetenv(it->name.c_str());
        }
    }

private:
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> mSaved;
};

// A line handed over before the next is asked for: one that cuts short drops those still waiting for the service.
void say(const std::string& text, SpeechKind kind, bool cutShort = true)
{
    speak(text, kind, cutShort);
    testSpeechSettle();
}

} // namespace

TEST(Speech, EachKindOfLineReachesTheServiceWithItsPriority)
{
    SsipStandIn service;
    setNarration(Narration::All, 0);
    say("Options", SpeechKind::Screen);
    say("Display: Full screen", SpeechKind::Screen, false);
    say("Dorv: Try to catch this!", SpeechKind::Said);
    say("cockroach fires, left", SpeechKind::Event);
    say("KID: yuge problem", SpeechKind::Story);
    say("", SpeechKind::Screen); // nothing to say is not said
    const std::vector<std::string> expected = {"rate 0",
                                               "cancel",
                                               "text: Options",
                                               "text: Display: Full screen",
                                               "message: Dorv: Try to catch this!",
                                               "notification: cockroach fires, left",
                                               "cancel",
                                               "text: KID: yuge problem"};
    EXPECT_EQ(service.log(), expected);
}

TEST(Speech, TheNarrationSettingSaysWhichLinesAreSpoken)
{
    struct LevelCase {
        Narration narration;
        std::vector<std::string> said;
    };
    const LevelCase cases[] = {
        {Narration::Off, {}},
        {Narration::Menus, {"Paused"}},
        {Narration::All, {"Paused", "scene", "Dorv: line", "wasp killed"}},
    };
    for (const LevelCase& c : cases) {
        SsipStandIn service;
        setNarration(c.narration, 0);
        say("Paused", SpeechKind::Screen);
        say("scene", SpeechKind::Story);
        say("Dorv: line", SpeechKind::Said);
        say("wasp killed", SpeechKind::Event);
        EXPECT_EQ(service.said(), c.said) << static_cast<int>(c.narration);
    }
}

TEST(Speech, TheRateAndThePlayersLanguageGoToTheService)
{
    Environment environment;
    environment.SetLocale("pt_BR.UTF-8");
    SsipStandIn service;
    setNarration(Narration::Menus, 40);
    say("Opções", SpeechKind::Screen);
    setNarration(Narration::Menus, -100);
    say("Voltar", SpeechKind::Screen);
    EXPECT_EQ(service.log(), (std::vector<std::string>{"language pt-BR", "rate 40", "cancel", "text: Opções",
                                                       "rate -100", "cancel", "text: Voltar"}));
}

// The language chosen in the game is the voice's, from the line after the choice; none chosen, the environment's.
TEST(Speech, TheGamesLanguageIsTheVoicesFromTheNextLineOn)
{
    Environment environment;
    environment.SetLocale("de_DE.UTF-8");
    SsipStandIn service;
    setNarration(Narration::Menus, 0);
    setSpeechLanguage("ru");
    say("Настройки", SpeechKind::Screen);
    say("Назад", SpeechKind::Screen);
    setSpeechLanguage("pt_BR");
    say("Opções", SpeechKind::Screen);
    setSpeechLanguage("");
    say("Optionen", SpeechKind::Screen);
    EXPECT_EQ(service.log(), (std::vector<std::string>{"language ru", "rate 0", "cancel", "text: Настройки", "cancel",
                                                       "text: Назад", "language pt-BR", "cancel", "text: Opções",
                                                       "language de-DE", "cancel", "text: Optionen"}));
}

TEST(Speech, TheLanguageComesFromTheLocaleAndTheListOfLanguages)
{
    struct LanguageCase {
        const char* lcAll;
        const char* lang;
        const char* language;
        std::string expected;
    };
    const LanguageCase cases[] = {
        {nullptr, "de_DE.UTF-8", nullptr, "de-DE"},
        {nullptr, "fr_FR.UTF-8@euro", nullptr, "fr-FR"},
        {"es_ES.UTF-8", "de_DE.UTF-8", nullptr, "es-ES"},
        {nullptr, "de_DE.UTF-8", "nl:de", "nl"},
        {nullptr, "C.UTF-8", "de", ""}, // gettext reads no list of languages in the C locale
        {nullptr, "POSIX", nullptr, ""},
        {nullptr, nullptr, "de", ""},
    };
    for (const LanguageCase& c : cases) {
        Environment environment;
        environment.Set("LC_ALL", c.lcAll);
        environment.Set("LC_MESSAGES", nullptr);
        environment.Set("LANG", c.lang);
        environment.Set("LANGUAGE", c.language);
        EXPECT_EQ(speechLanguage(), c.expected)
            << (c.lang != nullptr ? c.lang : "-") << " " << (c.language != nullptr ? c.language : "-");
    }
}

// The focus moved faster than the service takes lines (an arrow held): what the newest line cuts short is never
// handed over, and what is said keeps its order and ends with the newest.
TEST(Speech, ALineThatCutsShortDropsTheLinesStillWaiting)
{
    SsipStandIn service;
    setNarration(Narration::Menus, 0);
    for (int i = 0; i < 200; ++i) speak("row " + std::to_string(i), SpeechKind::Screen);
    const std::vector<std::string> said = service.said();
    ASSERT_FALSE(said.empty());
    EXPECT_LT(said.size(), 200u);
    EXPECT_EQ(said.back(), "row 199");
    for (size_t i = 1; i < said.size(); ++i) EXPECT_LT(std::stoi(said[i - 1].substr(4)), std::stoi(said[i].substr(4)));
}

// The service stops or restarts between two lines (its socket closed under the connection): the game lives on,
// and the line it was handing over is said on a new connection.
TEST(Speech, AServiceThatGoesAwayIsConnectedToAgain)
{
    SsipStandIn service;
    setNarration(Narration::Menus, 0);
    say("Options", SpeechKind::Screen);
    service.Drop();
    say("Sound", SpeechKind::Screen);
    say("Back", SpeechKind::Screen);
    EXPECT_EQ(service.said(), (std::vector<std::string>{"Options", "Sound", "Back"}));
}

// No service where SPEECHD_ADDRESS points: one line says so, and nothing more is asked of it until narration is
// chosen again.
TEST(Speech, WithoutAServiceOneLineSaysSoAndNarrationStaysOff)
{
    ScratchDir folder;
    Environment environment;
    environment.Set("SPEECHD_ADDRESS", ("unix_socket:" + folder.path() + "/nobody.sock").c_str());
    testSpeechReconnect();
    testing::internal::CaptureStdout();
    setNarration(Narration::Menus, 0);
    for (int i = 0; i < 5; ++i) {
        speak("Start", SpeechKind::Screen);
        testSpeechSettle();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("No speech service: ", 0), 0u) << out;
    EXPECT_NE(out.find("; narration off\n"), std::string::npos) << out;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
    setNarration(Narration::Off, 0);
}

// A service that takes the connection and never answers holds the speech thread alone: every call returns.
TEST(Speech, ASpeechServiceThatNeverAnswersHoldsNothingBack)
{
    ScratchDir folder;
    const std::string path = folder.path() + "/silent.sock";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    Environment environment;
    environment.Set("SPEECHD_ADDRESS", ("unix_socket:" + path).c_str());
    testSpeechReconnect();
    setNarration(Narration::All, 0);
    speak("line", SpeechKind::Screen);
    // The speech thread holds the connection and waits for an answer: a stop asked for sooner would drop the line.
    pollfd connecting{listener, POLLIN, 0};
    ASSERT_EQ(poll(&connecting, 1, 10000), 1);
    for (int i = 0; i < 1000; ++i)
        speak("line " + std::to_string(i), i % 2 == 0 ? SpeechKind::Screen : SpeechKind::Said);
    stopSpeaking();
    setNarration(Narration::Off, 0);
    // The connection the speech thread waits on, let go: its call fails and the thread is free again.
    const int client = accept(listener, nullptr, nullptr);
    ASSERT_GE(client, 0);
    close(client);
    close(listener);
    testing::internal::CaptureStdout();
    testSpeechSettle();
    testing::internal::GetCapturedStdout();
}
