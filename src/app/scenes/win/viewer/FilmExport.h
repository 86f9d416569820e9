#pragma once
// Making a gallery painting's film (an animated GIF of its replay, film/GifFilm.h) from the
// viewer: a worker encodes it and writes it through the atomic writer, while a modal layer
// over the viewer shows a progress bar and a cancel button (the back key cancels too). On the
// desktop and headless the film goes to the pictures folder ($XDG_PICTURES_DIR, else
// ~/Pictures) as "tintmoor_<runid>.gif" and a dialog tells the player its path; on Android it
// is written in the writable directory and handed to the host's share. The export holds the
// replay for its length; the viewer plays nothing meanwhile (the layer takes every touch).
#include <atomic>
#include <future>
#include <memory>
#include <string>

#include "engine/base/WorkerPool.h"
#include "replay/Replay.h"

namespace engine {
class Node;
namespace ui {
class LoadingBar;
}
}  // namespace engine

class FilmExport {
public:
    FilmExport();
    // Cancels a film under way and waits for its worker.
    ~FilmExport();

    // The folder a desktop film goes to: $XDG_PICTURES_DIR, else $HOME/Pictures ("" when
    // neither is set).
    static std::string picturesFolder();
    // The file the film of `runId` is written to on this platform.
    static std::string filmPath(long long runId);

    // Starts the film of `replay` for gallery painting `runId` over `window`; nothing when
    // one is under way.
    void start(const std::shared_ptr<engine::Node>& window, std::shared_ptr<replay::Replay> replay,
               long long runId);
    bool isRunning() const { return m_result.valid(); }
    void cancel() { m_cancel = true; }
    // Moves the bar; once the worker is done takes the layer away and tells the outcome.
    void update();

private:
    struct Outcome {
        bool written = false;
        std::string path;
        std::string why;
        std::size_t bytes = 0;
    };

    void finish(Outcome outcome);

    std::future<Outcome> m_result;
    std::atomic<float> m_progress{0};
    std::atomic<bool> m_cancel{false};
    std::weak_ptr<engine::Node> m_window;
    std::weak_ptr<engine::Node> m_layer;
    std::weak_ptr<engine::ui::LoadingBar> m_bar;
    // Last, so it is the first to go: its worker uses the fields above until it has ended.
    engine::WorkerPool m_workers{1};
};
