#include "HelperClasses/WorkerPool.h"

#include <algorithm>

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
    if (threads == this->threads()) return;
    Stop();
    mStopping = false;
    // A thread that starts running only once the next job was handed out must still take part in it: each knows
    // the job it was made after.
    for (int worker = 1; worker < threads; ++worker)
        mThreads.emplace_back(&WorkerPool::Work, this, worker, mGeneration);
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

void WorkerPool::TakeParts(int worker, std::unique_lock<std::mutex>& lock)
{
    while (mNextPart < mParts) {
        const int part = mNextPart++;
        lock.unlock();
        mFunction(mContext, part, worker);
        lock.lock();
        if (--mPartsLeft == 0) mJobDone.notify_all();
    }
}

void WorkerPool::Work(int worker, unsigned long seen)
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mJobReady.wait(lock, [&] { return mStopping || mGeneration != seen; });
        if (mStopping) return;
        seen = mGeneration;
        TakeParts(worker, lock);
    }
}

void WorkerPool::RunParts(int parts, PartFunction function, void* context)
{
    if (parts <= 0) return;
    if (mThreads.empty()) {
        for (int part = 0; part < parts; ++part) function(context, part, 0);
        return;
    }
    std::unique_lock<std::mutex> lock(mMutex);
    mFunction = function;
    mContext = context;
    mParts = parts;
    mNextPart = 0;
    mPartsLeft = parts;
    ++mGeneration;
    mJobReady.notify_all();
    TakeParts(0, lock);
    mJobDone.wait(lock, [this] { return mPartsLeft == 0; });
    mParts = 0;
    mFunction = nullptr;
    mContext = nullptr;
}
