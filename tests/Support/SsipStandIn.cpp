/*
 * Listens on a private unix socket, answers the game's speech commands from a thread of its own
 * and records them for the test. Serve takes one connection at a time and Converse runs it until
 * it ends. The test's thread and the serving thread share the log under mMutex, while mStop and
 * mDrop are atomic flags that the serving loops check between waits. Reading or clearing the log
 * first lets speech settle, so that lines still on their way are counted.
 */
#include "Support/SsipStandIn.h"

#include "Platform/Speech.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

// Bounds each wait, so the serving loops look at their flags again after about 20 ms even when
// nothing arrives.
static constexpr int kPollMs = 20;

static std::string lowered(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

SsipStandIn::SsipStandIn()
{
    char pattern[] = "/tmp/quorvane-ssip-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make the stand-in's folder");
    mFolder = pattern;
    mSocket = mFolder + "/speechd.sock";
    mListener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte short of the array, so the zero that ends the path survives from the initialiser.
    mSocket.copy(address.sun_path, sizeof(address.sun_path) - 1);
    if (mListener < 0 || bind(mListener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(mListener, 4) != 0)
        throw std::runtime_error("cannot listen on " + mSocket);
    const char* const previous = std::getenv("SPEECHD_ADDRESS");
    mHadAddress = previous != nullptr;
    // Copied before setenv, which may invalidate the pointer getenv returned. The flag keeps an
    // unset variable apart from an empty one.
    if (mHadAddress) mPreviousAddress = previous;
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + mSocket).c_str(), 1);
    mThread = std::thread([this] { Serve(); });
    testSpeechReconnect();
}

SsipStandIn::~SsipStandIn()
{
    setNarration(Narration::Off, 0);
    testSpeechReconnect(); // the game lets go of this socket before it goes
    mStop = true;
    // Joined before the listener closes, because the thread still polls that descriptor.
    mThread.join();
    close(mListener);
    if (mHadAddress) setenv("SPEECHD_ADDRESS", mPreviousAddress.c_str(), 1);
    else unsetenv("SPEECHD_ADDRESS");
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

std::vector<std::string> SsipStandIn::log()
{
    // Settled before locking: the serving thread needs mMutex to record what is still coming in.
    testSpeechSettle();
    const std::lock_guard<std::mutex> lock(mMutex);
    return mLog;
}

std::vector<std::string> SsipStandIn::said()
{
    std::vector<std::string> lines;
    for (const std::string& entry : log()) {
        // Messages are told from commands by the first ": ", so "text: Health: 50" gives "Health:
        // 50" and "cancel" is passed over.
        const size_t colon = entry.find(": ");
        if (colon != std::string::npos) lines.push_back(entry.substr(colon + 2));
    }
    return lines;
}

void SsipStandIn::Forget()
{
    testSpeechSettle();
    const std::lock_guard<std::mutex> lock(mMutex);
    mLog.clear();
}

// Returns once the serving thread has cleared the flag, which it does after closing the
// connection, or after an idle wait if there was none.
void SsipStandIn::Drop()
{
    testSpeechSettle();
    mDrop = true;
    while (mDrop) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
}

void SsipStandIn::Serve()
{
    while (!mStop) {
        pollfd waiting{mListener, POLLIN, 0};
        if (poll(&waiting, 1, kPollMs) <= 0) {
            mDrop = false; // no connection to close
            continue;
        }
        const int client = accept(mListener, nullptr, nullptr);
        if (client < 0) continue;
        Converse(client);
        close(client);
        mDrop = false;
    }
}

// One connection, a line at a time, until the game closes it or the stand-in goes.
void SsipStandIn::Converse(int client)
{
    // The priority lasts for the whole connection and labels later messages until it is set again.
    std::string pending, priority = "text", message;
    bool receiving = false;
    const auto answer = [client](const std::string& reply) {
        const std::string line = reply + "\r\n";
        return write(client, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    };
    while (!mStop && !mDrop) {
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, kPollMs) <= 0) continue;
        char bytes[4096];
        const ssize_t got = read(client, bytes, sizeof(bytes));
        if (got <= 0) return;
        pending.append(bytes, static_cast<size_t>(got));
        // A read may bring several lines or part of one; an unfinished tail stays in pending for
        // the next read.
        for (size_t end = pending.find("\r\n"); end != std::string::npos; end = pending.find("\r\n")) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 2);
            // Between "speak" and a lone dot, lines are message text: "cancel self" there is
            // spoken, not obeyed.
            if (receiving) {
                if (line == ".") {
                    receiving = false;
                    {
                        // Recorded before the reply is sent, so a game that has its answer finds
                        // the message already in the log. The inner block frees the lock before
                        // the write.
                        const std::lock_guard<std::mutex> lock(mMutex);
                        mLog.push_back(priority + ": " + message);
                    }
                    // The hyphen after the code announces a further reply line, the space marks
                    // the last.
                    if (!answer("225-1") || !answer("225 OK MESSAGE QUEUED")) return;
                    continue;
                }
                if (line.rfind("..", 0) == 0) line.erase(0, 1); // a dot that begins a line is doubled
                // Lines are joined by newlines; blank ones at the start vanish, as message is
                // still empty then.
                message += (message.empty() ? "" : "\n") + line;
                continue;
            }
            const std::string command = lowered(line);
            std::string entry;
            if (command == "speak") {
                receiving = true;
                message.clear();
                if (!answer("230 OK RECEIVING DATA")) return;
                continue;
            }
            // Commands match in any letter case, but rate and language values are cut from the
            // original line to keep theirs. A priority makes no entry by itself.
            if (command.rfind("set self priority ", 0) == 0) priority = command.substr(18);
            else if (command.rfind("set self rate ", 0) == 0) entry = "rate " + line.substr(14);
            else if (command.rfind("set self language ", 0) == 0) entry = "language " + line.substr(18);
            else if (command == "cancel self") entry = "cancel";
            if (!entry.empty()) {
                const std::lock_guard<std::mutex> lock(mMutex);
                mLog.push_back(entry);
            }
            // Commands not recognised above are accepted too, without an entry.
            if (!answer("200 OK")) return;
        }
    }
}
