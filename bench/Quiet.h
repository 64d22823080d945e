// Loaders report every picture and table on standard output; a benchmark that runs them a hundred times keeps
// those lines out of its report.
#pragma once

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
