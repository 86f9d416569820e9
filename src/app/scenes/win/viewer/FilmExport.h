#pragma once
// Making a gallery painting's film (an animated GIF of its replay, film/GifFilm.h) from the
// viewer: a worker encodes it and writes it through the atomic writer, while a modal layer
// over the viewer shows a progress bar and a cancel button (the back key cancels too). On the
// desktop and headless the film goes to the pictures folder ($XDG_PICTURES_DIR, else
// ~/Pictures) as "<name>.gif" ("tintmoor_<runid>.gif" from the gallery) and a dialog tells the
// player its path; on Android and in a browser it is written in the writable directory and handed
// to the host's share (the page's share sheet takes it as a file, else it is downloaded). The
// export holds the replay for its length; the viewer plays nothing meanwhile (the layer takes every
// touch).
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
    // The file the film named `name` ("tintmoor_<runid>" for a gallery painting) is written
    // to on this platform: `name` with ".gif".
    static std::string filmPath(const std::string& name);

    // Starts the film `name` of `replay` over `window`; nothing when one is under way.
    void start(const std::shared_ptr<engine::Node>& window, std::shared_ptr<replay::Replay> replay,
               const std::string& name);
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
        int frames = 0;
        long long milliseconds = 0;  // making the film, not writing it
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
