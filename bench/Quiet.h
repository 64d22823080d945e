// Loaders report every picture and table on standard output; a benchmark that runs them a hundred times keeps
// those lines out of its report.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <streambuf>

class QuietOutput {
public:
    QuietOutput() : mPrevious(std::cout.rdbuf(&mSink)) {}
    ~QuietOutput() { std::cout.rdbuf(mPrevious); }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    struct Discard : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
    };
    Discard mSink;
    std::streambuf* mPrevious;
};

// The lines printed through C's stdio ("Saved: <file>", "Loaded: <file>") go to the null device meanwhile; the
// benchmark's own report comes after.
class QuietStdout {
public:
    QuietStdout() : mPrevious((std::fflush(stdout), ::dup(STDOUT_FILENO)))
    {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::close(null);
        }
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        if (mPrevious >= 0) {
            ::dup2(mPrevious, STDOUT_FILENO);
            ::close(mPrevious);
        }
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int mPrevious;
};
