// A stand-in for the desktop's speech service: it speaks SSIP on a unix socket of its own, which SPEECHD_ADDRESS
// names while it lives, answers as the service does, and keeps what it was told, so that a test reads what the
// game said and in what order. Like a service with no sound device, it never says a message has ended.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SsipStandIn {
public:
    SsipStandIn(); // the game's next line connects here
    ~SsipStandIn();
    SsipStandIn(const SsipStandIn&) = delete;
    SsipStandIn& operator=(const SsipStandIn&) = delete;

    // What the game asked for, once every line it asked for so far has been handed over: "text: Options" (a line
    // and its priority), "cancel", "rate 30", "language de".
    std::vector<std::string> log();
    std::vector<std::string> said(); // the lines alone, in order
    void Forget();                   // the log so far
    // The connection the game holds, closed as a service that stops or restarts closes it; the stand-in goes on
    // listening for the next.
    void Drop();

private:
    void Serve();
    void Converse(int client);

    std::string mFolder;
    std::string mSocket;
    std::string mPreviousAddress;
    bool mHadAddress = false;
    int mListener = -1;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mDrop{false}; // until the connection is closed
    std::mutex mMutex;
    std::vector<std::string> mLog;
    std::thread mThread;
};
