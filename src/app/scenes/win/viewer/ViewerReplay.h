#pragma once
// The gallery viewer's replay: on entry the replay of the painting is made on a worker from
// its kept fill log; once it is made (and the log was accepted) the play button "button_play"
// appears, which plays it over the viewer (ReplayView), and beside it "button_film", which
// makes the replay's film (FilmExport): the player shares the still image with the share
// button or the film with this one (in builds with the film library: TINTMOOR_FILM). A painting
// with no log, or a refused one, shows no button and nothing else changes. The viewer owns this; it
// refers to the viewer's window weakly and drops its buttons with it.
#include <future>
#include <memory>

#ifdef TINTMOOR_FILM
#include "app/scenes/win/viewer/FilmExport.h"
#endif
#include "app/scenes/win/viewer/GalleryReplay.h"
#include "engine/base/Vec2.h"
#include "engine/base/WorkerPool.h"

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

class ViewerReplay {
public:
    ViewerReplay();
    ~ViewerReplay();

    // Starts making the replay of `runId` for `window`, whose layout root is `root`; the
    // picture is shown fitted into `box` about `centre` as the viewer shows the painting.
    void start(const std::shared_ptr<engine::Node>& window,
               const std::shared_ptr<engine::Node>& root, long long runId, engine::Vec2 centre,
               engine::Size box);
    // Takes the replay once it is made; called every frame by the viewer.
    void update();

    bool hasReplay() const { return m_replay != nullptr; }
    const std::shared_ptr<replay::Replay>& getReplay() const { return m_replay; }
    // Plays the replay from white paper; nothing when there is none or it plays already.
    void play();
#ifdef TINTMOOR_FILM
    // Makes the film; nothing when there is no replay.
    void makeFilm();
    FilmExport& getFilm() {
        return m_film;
    }
#endif

private:
    void showButtons();

    std::future<GalleryReplay::Made> m_making;
    std::shared_ptr<replay::Replay> m_replay;
#ifdef TINTMOOR_FILM
    FilmExport m_film;
#endif
    long long m_runId = 0;
    std::weak_ptr<engine::Node> m_window;
    std::weak_ptr<engine::Node> m_root;
    std::weak_ptr<engine::Node> m_view;
    engine::Vec2 m_centre;
    engine::Size m_box;
    engine::WorkerPool m_workers{1};  // last: the first to go, before what its job may use
};
