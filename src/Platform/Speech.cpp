#include "Platform/Speech.h"

#include <libspeechd.h>
#include <pthread.h>

#include <csignal>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

static constexpr const char* kClientName = "quorvane3d";
static constexpr const char* kConnectionName = "narration";
// Lines waiting for a service that does not answer: the oldest give way, as they would be out of date anyway.
static constexpr size_t kMostWaiting = 32;
// How long the way out waits for the connection to close: a service may hold the speech thread in a call it never
// answers, and the game does not wait on it then either.
static constexpr auto kLongestGoodbye = std::chrono::milliseconds(250);

namespace {

struct Job {
    enum class What { Say, Stop, Close } what; // Close: the next line connects anew
    std::string text;
    SpeechKind kind = SpeechKind::Screen;
    bool cutShort = false;
};

// The game's threads hand jobs over under the mutex; the speech thread alone reaches the connection, so that a
// service slow to answer (or to start) holds that thread and nothing else.
struct SpeechState {
    std::mutex mutex;
    std::condition_variable wake;    // a job waits
    std::condition_variable settled; // no job waits and none is being handed over
    std::deque<Job> jobs;
    bool busy = false;
    bool started = false;
    Narration narration = Narration::Off;
    int rate = 0;
    std::string language; // as the service names it; "" for the environment's
    bool failed = false;  // no service: nothing is asked of it until narration is set again

    // The speech thread's alone.
    SPDConnection* connection = nullptr;
    // What the connection has been told; none yet on a new one.
    std::optional<int> rateSent;
    std::optional<std::string> languageSent;
};

// Never destroyed: at exit the speech thread may still be waiting on it, or be inside a call to the service.
SpeechState& gSpeech = *new SpeechState;

bool spokenAt(Narration narration, SpeechKind kind)
{
    if (kind == SpeechKind::Screen) return narration != Narration::Off;
    return narration == Narration::All;
}

// What libspeechd said went wrong, in one line: why the socket could not be reached, without its account of the
// service it then tried to start, which runs to several sentences.
std::string reasonOf(const char* text)
{
    std::string line = text != nullptr ? text : "";
    line = line.substr(0, line.find_first_of("\r\n"));
    if (line.rfind("Error: ", 0) == 0) line.erase(0, 7);
    const size_t spawn = line.find(" Autospawn:");
    if (spawn != std::string::npos && spawn > 0) line.erase(spawn);
    while (!line.empty() && (line.back() == '.' || line.back() == ' ')) line.pop_back();
    return line.empty() ? "cannot connect" : line;
}

// The voice's language and pace as the player asks now, told to the service when they differ from what it was told.
void tellVoice(int rate, const std::string& language)
{
    const std::string wanted = language.empty() ? speechLanguage() : language;
    if (!wanted.empty() && wanted != gSpeech.languageSent) spd_set_language(gSpeech.connection, wanted.c_str());
    gSpeech.languageSent = wanted;
    if (gSpeech.rateSent != rate) spd_set_voice_rate(gSpeech.connection, rate);
    gSpeech.rateSent = rate;
}

bool connect(int rate, const std::string& language)
{
    char* error = nullptr;
    // Where SPEECHD_ADDRESS says, or the user's own service, started if it is not running.
    gSpeech.connection = spd_open2(kClientName, kConnectionName, nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (gSpeech.connection == nullptr) {
        std::cout << ("No speech service: " + reasonOf(error) + "; narration off\n");
        std::free(error);
        return false;
    }
    std::free(error);
    gSpeech.languageSent.reset();
    gSpeech.rateSent.reset();
    tellVoice(rate, language);
    return true;
}

void disconnect()
{
    if (gSpeech.connection != nullptr) spd_close(gSpeech.connection);
    gSpeech.connection = nullptr;
}

SPDPriority priorityOf(SpeechKind kind)
{
    switch (kind) {
    case SpeechKind::Said: return SPD_MESSAGE;
    case SpeechKind::Event: return SPD_NOTIFICATION;
    default: return SPD_TEXT;
    }
}

// On the speech thread. False when the service cannot be had.
bool handOver(const Job& job, int rate, const std::string& language)
{
    switch (job.what) {
    case Job::What::Close: disconnect(); return true;
    case Job::What::Stop:
        if (gSpeech.connection != nullptr) spd_cancel(gSpeech.connection);
        return true;
    case Job::What::Say: break;
    }
    if (gSpeech.connection == nullptr && !connect(rate, language)) return false;
    tellVoice(rate, language);
    if (job.cutShort) spd_cancel(gSpeech.connection);
    if (spd_say(gSpeech.connection, priorityOf(job.kind), job.text.c_str()) >= 0) return true;
    // The service went away (stopped, or restarted): the line is said on a new connection, if there is one.
    disconnect();
    if (!connect(rate, language)) return false;
    spd_say(gSpeech.connection, priorityOf(job.kind), job.text.c_str());
    return true;
}

void _speak()
{
    // A service gone away leaves its socket closed under the connection: writing to it must fail on this thread,
    // not end the game.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::unique_lock<std::mutex> lock(gSpeech.mutex);
    for (;;) {
        gSpeech.wake.wait(lock, [] { return !gSpeech.jobs.empty(); });
        const Job job = std::move(gSpeech.jobs.front());
        gSpeech.jobs.pop_front();
        gSpeech.busy = true;
        const int rate = gSpeech.rate;
        const std::string language = gSpeech.language;
        lock.unlock();
        const bool served = handOver(job, rate, language);
        lock.lock();
        if (!served) {
            gSpeech.failed = true;
            gSpeech.jobs.clear();
        }
        gSpeech.busy = false;
        if (gSpeech.jobs.empty()) gSpeech.settled.notify_all();
    }
}

// At exit: the connection closed, so that the service hears this game go and the client library's memory is freed.
void closeAtExit()
{
    std::unique_lock<std::mutex> lock(gSpeech.mutex);
    std::erase_if(gSpeech.jobs, [](const Job& waiting) { return waiting.what == Job::What::Say; });
    gSpeech.jobs.push_back({Job::What::Close, ""});
    gSpeech.wake.notify_one();
    gSpeech.settled.wait_for(lock, kLongestGoodbye, [] { return gSpeech.jobs.empty() && !gSpeech.busy; });
}

// Under the mutex.
void post(Job job)
{
    if (job.cutShort || job.what == Job::What::Stop) {
        // What it cuts short need not be handed over first.
        std::erase_if(gSpeech.jobs, [](const Job& waiting) { return waiting.what == Job::What::Say; });
    }
    if (gSpeech.jobs.size() >= kMostWaiting) gSpeech.jobs.pop_front();
    gSpeech.jobs.push_back(std::move(job));
    if (!gSpeech.started) {
        std::thread(_speak).detach();
        gSpeech.started = true;
        std::atexit(closeAtExit);
    }
    gSpeech.wake.notify_one();
}

} // namespace

void setNarration(Narration narration, int rate)
{
    const std::lock_guard<std::mutex> lock(gSpeech.mutex);
    if (narration != gSpeech.narration) {
        gSpeech.failed = false; // asked for again: the service may be there now
        if (narration == Narration::Off && gSpeech.started) post({Job::What::Stop, ""});
    }
    gSpeech.narration = narration;
    gSpeech.rate = rate;
}

void setSpeechLanguage(const std::string& code)
{
    std::string language = code;
    for (char& c : language)
        if (c == '_') c = '-';
    const std::lock_guard<std::mutex> lock(gSpeech.mutex);
    gSpeech.language = language;
}

Narration narration()
{
    const std::lock_guard<std::mutex> lock(gSpeech.mutex);
    return gSpeech.narration;
}

void speak(const std::string& text, SpeechKind kind, bool cutShort)
{
    if (text.empty()) return;
    const std::lock_guard<std::mutex> lock(gSpeech.mutex);
    if (gSpeech.failed || !spokenAt(gSpeech.narration, kind)) return;
    // Lines of play are never cut short by the game: the service's priorities weigh them against each other.
    const bool cuts = cutShort && (kind == SpeechKind::Screen || kind == SpeechKind::Story);
    post({Job::What::Say, text, kind, cuts});
}

void stopSpeaking()
{
    const std::lock_guard<std::mutex> lock(gSpeech.mutex);
    if (gSpeech.started) post({Job::What::Stop, ""});
}

std::string speechLanguage()
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* const value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    if (locale.empty() || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX") return "";
    // The first language the player listed comes before the locale's own, as the game's texts take it.
    const char* const listed = std::getenv("LANGUAGE");
    std::string language = listed != nullptr && *listed != '\0' ? listed : locale;
    language = language.substr(0, language.find_first_of(":.@"));
    for (char& c : language)
        if (c == '_') c = '-';
    return language == "C" || language == "POSIX" ? "" : language;
}

void testSpeechSettle()
{
    std::unique_lock<std::mutex> lock(gSpeech.mutex);
    gSpeech.settled.wait(lock, [] { return gSpeech.jobs.empty() && !gSpeech.busy; });
}

void testSpeechReconnect()
{
    {
        const std::lock_guard<std::mutex> lock(gSpeech.mutex);
        gSpeech.failed = false;
        post({Job::What::Close, ""});
    }
    testSpeechSettle();
}
