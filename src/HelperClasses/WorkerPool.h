// Threads made once, which share out the parts of one job at a time with the thread that asks: the picture's bands
// of columns, every frame, without a thread started or a byte allocated per frame. Hand-written on the standard
// library rather than OpenMP, whose runtime the thread sanitizer cannot see into.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    explicit WorkerPool(int threads = 1); // threads in all, the calling one included; at least 1
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Waits for no job: call it between jobs. Threads the system will not make are gone without, after one line
    // that says so, and asked for again only with another number.
    void Resize(int threads);
    int threads() const;

    // job(part, worker) for every part from 0 to parts - 1, each part once, on whichever thread is free, with at
    // most helpers of the pool's threads woken to help the caller (all of them unless fewer are asked for: waking
    // a thread costs more than a small job gains by it); returns when every part is done. worker numbers the thread
    // (0 the caller's, up to threads() - 1), so that each can have working memory of its own. The job must not
    // throw.
    // Wakes at most helpers of the pool's threads for a job the caller is about to hand out, so that the wait for
    // them to be scheduled passes while the caller works on; they wait for it a short while, then sleep again.
    void Prepare(int helpers);

    template <class Job>
    void Run(int parts, Job& job, int helpers = -1)
    {
        RunParts(
            parts, [](void* context, int part, int worker) { (*static_cast<Job*>(context))(part, worker); }, &job,
            helpers);
    }

private:
    using PartFunction = void (*)(void* context, int part, int worker);
    void RunParts(int parts, PartFunction function, void* context, int helpers);
    // The job's parts, one after another as this thread comes free, until none is left.
    void TakeParts(PartFunction function, void* context, int parts, int worker);
    void Work(int worker, unsigned long seen); // seen: the last job handed out before the thread was made
    void AwaitJob(unsigned long seen) const;   // a while, or until a job after seen is handed out
    void Stop();

    std::vector<std::thread> mThreads;
    int mAsked = 1; // what the last Resize asked for
    std::mutex mMutex;
    std::condition_variable mJobReady;
    std::condition_variable mJobDone;
    // The job in hand: what it is under mMutex, its parts counted out without it.
    PartFunction mFunction = nullptr;
    void* mContext = nullptr;
    int mParts = 0;
    unsigned long mGeneration = 0;            // counts jobs, so that a woken thread knows whether there is a new one
    unsigned long mPreparations = 0;          // counts calls of Prepare, under mMutex too
    std::atomic<unsigned long> mAnnounced{0}; // mGeneration, for a prepared thread to watch without the lock
    bool mStopping = false;
    // Threads inside a job's parts, under mMutex: a new job waits for the last one's to leave, so that a thread
    // that took up a job late never counts out the parts of the next one.
    int mActive = 0;
    std::atomic<int> mNextPart{0};
    std::atomic<int> mPartsLeft{0};
};
