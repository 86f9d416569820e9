/*
 * Writes artworks on worker threads, with one map from path to latest write shared under a mutex.
 * Each new write waits for the one before it on the same path, which keeps them in order, while
 * different paths run side by side. The waiting functions copy futures out under the lock and wait
 * after releasing it, so other threads can go on starting and asking.
 */
#include "app/scenes/ArtworkSaves.h"

#include "fill/FillImage.h"

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace {

struct Pending {
    std::mutex mutex;
    std::map<std::string, std::shared_future<bool>> writes;  // the latest write of each file
};

Pending& pending() {
    static Pending instance;
    return instance;
}

// A clear or partly clear pixel over opaque black: its colour darkened by its alpha, opaque.
void layOverBlack(engine::Image& image) {
    uint8_t* p = image.data();
    uint8_t* end = p + size_t(image.getPitch()) * size_t(image.getHeight());
    for (; p < end; p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        // Adding 127 before the division rounds to nearest: a colour of 200 at alpha 128 gives
        // (25600 + 127) / 255 = 100.
        for (int c = 0; c < 3; ++c) p[c] = uint8_t((p[c] * a + 127) / 255);
        p[3] = 255;
    }
}

// A zero wait asks without blocking. The future must be valid, so the caller checks that first.
bool isDone(const std::shared_future<bool>& write) {
    return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_future<bool> startWrite(const std::string& path, engine::Image pixels, bool overBlack) {
    auto& state = pending();
    std::lock_guard lock(state.mutex);
    // The lock is held from here until the new write is stored, so two starts on one path cannot
    // chain to the same predecessor. For a new path, operator[] adds an empty future, hence the
    // valid() checks.
    std::shared_future<bool> previous = state.writes[path];
    std::shared_future<bool> write =
        std::async(std::launch::async, [previous, path, overBlack,
                                        pixels = std::move(pixels)]() mutable {
            // The task lives on in its future, which the map keeps: what it holds is let go
            // here, so a written picture (and the writes before it) are not kept with it.
            if (previous.valid()) std::exchange(previous, {}).wait();
            engine::Image image = std::move(pixels);
            if (overBlack) layOverBlack(image);
            return image.savePng(path);
        }).share();
    state.writes[path] = write;
    return write;
}

}  // namespace

namespace ArtworkSaves {

std::shared_future<bool> start(const std::string& path, const FillImage& canvas) {
    engine::Image pixels(canvas.width(), canvas.height());
    // Copied as one block, which needs the image's rows to be as long as the canvas's stride.
    std::memcpy(pixels.data(), canvas.data(), canvas.stride() * std::size_t(canvas.height()));
    return startWrite(path, std::move(pixels), true);
}

std::shared_future<bool> startAsIs(const std::string& path, engine::Image pixels) {
    return startWrite(path, std::move(pixels), false);
}

bool isPending(const std::string& path) {
    auto& state = pending();
    std::lock_guard lock(state.mutex);
    const auto found = state.writes.find(path);
    return found != state.writes.end() && found->second.valid() && !isDone(found->second);
}

bool waitFor(const std::string& path) {
    std::shared_future<bool> write;
    {
        auto& state = pending();
        std::lock_guard lock(state.mutex);
        const auto found = state.writes.find(path);
        if (found == state.writes.end()) return true;
        // Entries stay in the map after the write ends, so a later call gets the last result
        // again, a failure included, until a new write starts.
        write = found->second;
    }
    return !write.valid() || write.get();
}

bool waitAll() {
    std::map<std::string, std::shared_future<bool>> writes;
    {
        auto& state = pending();
        std::lock_guard lock(state.mutex);
        writes = state.writes;
    }
    bool all = true;
    // The wait stands left of &&, so an earlier failure does not skip the remaining writes. Those
    // started after the copy was taken are not waited for.
    for (const auto& [path, write] : writes) all = (!write.valid() || write.get()) && all;
    return all;
}

}  // namespace ArtworkSaves
