#include "HelperClasses/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <system_error>

// A prepared thread waits this long for its job before it sleeps again: a frame's work before its job is far less.
static constexpr auto kPreparedWait = std::chrono::microseconds(1000);
static constexpr int kSpinsBetweenClockReads = 64;

WorkerPool::WorkerPool(int threads)
{
    Resize(threads);
}

WorkerPool::~WorkerPool()
{
    Stop();
}

void WorkerPool::Resize(int threads)
{
    threads = std::max(threads, 1);
    if (threads == mAsked) return;
    mAsked = threads;
    Stop();
    mStopping = false;
    // A thread that starts running only once the next job was handed out must still take part in it: each knows
    // the job it was made after.
    for (int worker = 1; worker < threads; ++worker) {
        try {
            mThreads.emplace_back(&WorkerPool::Work, this, worker, mGeneration);
        } catch (const std::system_error& error) {
            // A limit on processes (a container's, a sandbox's) leaves fewer threads than asked for: the work is
            // shared among those there are, the caller's alone at worst.
            std::cout << "Drawing with " << this->threads() << " of " << threads << " threads: " << error.what()
                      << '\n';
            break;
        }
    }
}

int WorkerPool::threads() const
{
    return static_cast<int>(mThreads.size()) + 1;
}

void WorkerPool::Stop()
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mJobReady.notify_all();
    for (std::thread& thread : mThreads) thread.join();
    mThreads.clear();
}

void WorkerPool::TakeParts(PartFunction function, void* context, int parts, int worker)
{
    for (int part = mNextPart.fetch_add(1); part < parts; part = mNextPart.fetch_add(1)) {
        function(context, part, worker);
        if (mPartsLeft.fetch_sub(1) == 1) {
            // The caller may be about to wait: the lock makes sure it either sees no part left or is woken.
            const std::lock_guard<std::mutex> lock(mMutex);
            mJobDone.notify_all();
        }
    }
}

void WorkerPool::Prepare(int helpers)
{
    const int woken = std::min(helpers, threads() - 1);
    if (woken <= 0) return;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        ++mPreparations;
    }
    for (int i = 0; i < woken; ++i) mJobReady.notify_one();
}

void WorkerPool::AwaitJob(unsigned long seen) const
{
    const auto until = std::chrono::steady_clock::now() + kPreparedWait;
    for (;;) {
        for (int i = 0; i < kSpinsBetweenClockReads; ++i) {
            if (mAnnounced.load(std::memory_order_acquire) != seen) return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        if (std::chrono::steady_clock::now() >= until) return;
    }
}

void WorkerPool::Work(int worker, unsigned long seen)
{
    unsigned long preparations = 0;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        preparations = mPreparations;
    }
    for (;;) {
        PartFunction function = nullptr;
        void* context = nullptr;
        int parts = 0;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mJobReady.wait(lock, [&] { return mStopping || mGeneration != seen || mPreparations != preparations; });
            if (mStopping) return;
            if (mGeneration == seen) { // prepared: the job is coming
                preparations = mPreparations;
                lock.unlock();
                AwaitJob(seen);
                continue;
            }
            preparations = mPreparations;
            seen = mGeneration;
            function = mFunction;
            context = mContext;
            parts = mParts;
            ++mActive;
        }
        TakeParts(function, context, parts, worker);
        const std::lock_guard<std::mutex> lock(mMutex);
        if (--mActive == 0) mJobDone.notify_all();
    }
}

void WorkerPool::RunParts(int parts, PartFunction function, void* context, int helpers)
{
    if (parts <= 0) return;
    const int woken = std::min({helpers < 0 ? threads() : helpers, threads() - 1, parts - 1});
    if (woken <= 0) {
        for (int part = 0; part < parts; ++part) function(context, part, 0);
        return;
    }
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mJobDone.wait(lock, [this] { return mActive == 0; });
        mFunction = function;
        mContext = context;
        mParts = parts;
        mNextPart = 0;
        mPartsLeft = parts;
        ++mGeneration;
        mAnnounced.store(mGeneration, std::memory_order_release);
    }
    for (int i = 0; i < woken; ++i) mJobReady.notify_one();
    TakeParts(function, context, parts, 0);
    std::unique_lock<std::mutex> lock(mMutex);
    mJobDone.wait(lock, [this] { return mPartsLeft.load() == 0; });
}
