/*
 * Loads pictures and accepts them only within given sizes, one at a time or as a batch on several
 * threads. The sized loads all go through loadSized, which prints nothing and returns a code and a
 * complaint. loadSizedLoudly prints that complaint at once, while loadBatch leaves it in each
 * entry, so the worker threads do not mix their output.
 */
#include "HelperClasses/Pictures.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iostream>
#include <sstream>
#include <system_error>
#include <thread>

void loadTexture(std::vector<Uint32>& out, unsigned long& w, unsigned long& h, const std::string& filename)
{
    if (loadImage(out, w, h, filename) != 0) std::cout << "Issue loading " << filename << '\n';
}

template <typename Pixel>
static int loadSized(std::vector<Pixel>& out, const std::string& filename, unsigned long width,
                     unsigned long minHeight, unsigned long maxHeight, std::string& complaint)
{
    // Decoded into a local vector, so that out keeps its old pixels when the file or its size is
    // refused.
    std::vector<Pixel> pixels;
    unsigned long w = 0, h = 0;
    std::string problem;
    complaint.clear();
    if (loadImage(pixels, w, h, filename, problem) != 0) {
        if (!problem.empty()) complaint = problem + "\n";
        return 1;
    }
    if (w != width || h < minHeight || h > maxHeight) {
        std::ostringstream line;
        line << filename << ": " << w << "x" << h << " pixels, expected " << width << "x" << minHeight;
        // The upper bound is named only for a range: "expected 64x64", or "expected 64x64 to
        // 64x128".
        if (maxHeight != minHeight) line << " to " << width << "x" << maxHeight;
        complaint = line.str() + "\n";
        return 2;
    }
    out = std::move(pixels);
    return 0;
}

template <typename Pixel>
static int loadSizedLoudly(std::vector<Pixel>& out, const std::string& filename, unsigned long width,
                           unsigned long minHeight, unsigned long maxHeight)
{
    std::string complaint;
    const int result = loadSized(out, filename, width, minHeight, maxHeight, complaint);
    std::cout << complaint;
    return result;
}

int loadSizedImage(std::vector<Uint32>& out, const std::string& filename, unsigned long width, unsigned long minHeight,
                   unsigned long maxHeight)
{
    return loadSizedLoudly(out, filename, width, minHeight, maxHeight);
}

int loadSizedImage(std::vector<ColorRGB>& out, const std::string& filename, unsigned long width,
                   unsigned long minHeight, unsigned long maxHeight)
{
    return loadSizedLoudly(out, filename, width, minHeight, maxHeight);
}

// Runs job(0) to job(count - 1) spread over the processor's cores and returns when all are done; the jobs must
// write nothing they share.
static void runInParallel(int count, const std::function<void(int)>& job)
{
    // Threads take the next index from this shared counter, so no job runs twice and a slow
    // picture holds up only its own thread.
    std::atomic<int> next(0);
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) job(i);
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works too: 8 cores and 3 jobs start 2 helpers.
    for (int helper = 1; helper < std::min(cores, count); ++helper) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // no thread to spare: the calling thread does the rest
        }
    }
    work();
    // The helpers use next and job by reference, so they must end before this function returns.
    for (std::thread& helper : helpers) helper.join();
}

template <typename Pixel>
static void loadBatch(std::vector<SizedImageLoad<Pixel>>& batch)
{
    // Each job writes its own entry and that entry's out, so no two entries of a batch may share
    // an out.
    runInParallel(static_cast<int>(batch.size()), [&](int i) {
        SizedImageLoad<Pixel>& load = batch[i];
        if (!load.file.empty())
            load.result = loadSized(*load.out, load.file, load.width, load.minHeight, load.maxHeight, load.complaint);
    });
}

void loadSizedImages(std::vector<SizedImageLoad<Uint32>>& batch)
{
    loadBatch(batch);
}

void loadSizedImages(std::vector<SizedImageLoad<ColorRGB>>& batch)
{
    loadBatch(batch);
}
