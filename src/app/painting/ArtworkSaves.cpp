/*
 * Runs the writes and reads of each file in order on the painting workers. The starting functions
 * wrap their work in a Step and pass it to enqueue(), which adds it to the path's queue and
 * submits drain() unless a job is already emptying that queue; drain() hands the steps one by one
 * to runStep(). Different paths can progress side by side. Since the writes of a path finish in
 * order, waiting for the last one covers those before it.
 */
#include "app/painting/ArtworkSaves.h"

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "app/painting/PaintingImages.h"
#include "app/painting/PaintingWorkers.h"
#include "engine/base/Log.h"
#include "fill/FillImage.h"

namespace {

// One step in a file's queue: a write (with its result) or a reader's job.
struct Step {
    std::optional<engine::Image> pixels;
    bool overBlack = false;
    std::promise<bool> written;
    std::function<void()> job;
};

struct FileQueue {
    std::deque<std::shared_ptr<Step>> waiting;
    bool running = false;             // a worker job is taking the steps in turn
    std::shared_future<bool> latest;  // of the last write started
};

struct Pending {
    // Guards the map and the queues in it. It is not held while a step runs, so a long encoding
    // does not block callers that only queue or ask.
    std::mutex mutex;
    std::map<std::string, FileQueue> files;
};

Pending& pending() {
    // Never destroyed, as the pool that works on it.
    static Pending& instance = *new Pending;
    return instance;
}

bool isDone(const std::shared_future<bool>& write) {
    return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void runStep(const std::string& path, Step& step) {
    if (step.job) {
        step.job();
        return;
    }
    bool ok = false;
    try {
        engine::Image image = std::move(*step.pixels);
        step.pixels.reset();
        if (step.overBlack) PaintingImages::layOverBlack(image);
        ok = PaintingImages::writePng(path, image);
    } catch (const std::exception& e) {
        engine::log("ArtworkSaves: cannot write " + path + ": " + e.what());
    }
    // Set after a failed write too: a promise destroyed unset would make get() throw in whoever
    // waits for it.
    step.written.set_value(ok);
}

// Takes the steps of `path` in turn until its queue is empty.
void drain(const std::string& path) {
    auto& state = pending();
    for (;;) {
        std::shared_ptr<Step> next;
        {
            std::lock_guard lock(state.mutex);
            FileQueue& queue = state.files[path];
            if (queue.waiting.empty()) {
                // Cleared under the same lock as the empty check. Otherwise enqueue() could add a
                // step in between, still see running as true and start no job, and the step would
                // be stranded.
                queue.running = false;
                return;
            }
            next = std::move(queue.waiting.front());
            queue.waiting.pop_front();
        }
        runStep(path, *next);
    }
}

// Queues `step` for `path`; a worker job is started unless one is taking its steps already.
void enqueue(const std::string& path, std::shared_ptr<Step> step,
             std::shared_future<bool> written = {}) {
    auto& state = pending();
    bool startJob = false;
    {
        std::lock_guard lock(state.mutex);
        FileQueue& queue = state.files[path];
        // A reader passes no future, so latest keeps naming the last write: after write A and then
        // a reader, isPending() still answers for A.
        if (written.valid()) queue.latest = std::move(written);
        queue.waiting.push_back(std::move(step));
        startJob = !std::exchange(queue.running, true);
    }
    if (startJob) paintingWorkers().submit([path] { drain(path); });
}

std::shared_future<bool> startWrite(const std::string& path, engine::Image pixels, bool overBlack) {
    auto step = std::make_shared<Step>();
    step->pixels = std::move(pixels);
    step->overBlack = overBlack;
    auto written = step->written.get_future().share();
    enqueue(path, std::move(step), written);
    return written;
}

std::shared_future<bool> latestOf(const std::string& path) {
    auto& state = pending();
    std::lock_guard lock(state.mutex);
    const auto found = state.files.find(path);
    return found == state.files.end() ? std::shared_future<bool>() : found->second.latest;
}

}  // namespace

namespace ArtworkSaves {

std::shared_future<bool> start(const std::string& path, const FillImage& canvas) {
    return startWrite(path, PaintingImages::copyOf(canvas), true);
}

std::shared_future<bool> startAsIs(const std::string& path, engine::Image pixels) {
    return startWrite(path, std::move(pixels), false);
}

std::future<std::optional<engine::Image>> readAfterWrites(
    const std::string& path, std::function<std::optional<engine::Image>()> read) {
    // Shared because std::function needs a copyable callable, and a promise can only be moved.
    auto result = std::make_shared<std::promise<std::optional<engine::Image>>>();
    auto future = result->get_future();
    auto step = std::make_shared<Step>();
    step->job = [result, read = std::move(read)] {
        std::optional<engine::Image> image;
        try {
            image = read();
        } catch (const std::exception&) {
            // no memory for the image: it is missing
        }
        result->set_value(std::move(image));
    };
    enqueue(path, std::move(step));
    return future;
}

bool isPending(const std::string& path) {
    const auto write = latestOf(path);
    return write.valid() && !isDone(write);
}

bool waitFor(const std::string& path) {
    // latestOf() returns a copy, so the wait happens without the mutex, which drain() needs to go
    // on. An earlier failed write followed by a good one gives true.
    const auto write = latestOf(path);
    return !write.valid() || write.get();
}

bool anyPending() {
    auto& state = pending();
    std::lock_guard lock(state.mutex);
    // The running flag matters on its own: a reader already taken off the queue has no future
    // here, and only this flag shows that it is still at work.
    for (const auto& [path, queue] : state.files)
        if (queue.running || !queue.waiting.empty() ||
            (queue.latest.valid() && !isDone(queue.latest)))
            return true;
    return false;
}

bool waitAll() {
    std::vector<std::shared_future<bool>> writes;
    {
        auto& state = pending();
        std::lock_guard lock(state.mutex);
        for (const auto& [path, queue] : state.files)
            if (queue.latest.valid()) writes.push_back(queue.latest);
    }
    bool all = true;
    // get() stands first so that every write is waited for; with all in front, one false would
    // skip the remaining waits.
    for (const auto& write : writes) all = write.get() && all;
    return all;
}

}  // namespace ArtworkSaves
