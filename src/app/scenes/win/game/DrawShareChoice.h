#pragma once
// The drawing screen's share of a painting that has fills: a choice over the screen between
// the still image ("button_share_image"), the replay of how it was painted
// ("button_share_replay", played over the screen as in the gallery viewer) and its film
// ("button_share_film", made and shared as from the gallery viewer; builds with the film
// library only). The back key closes the choice. The replay is made from a copy of the
// canvas's fill image (its regions already labelled) and its fill log only once the player
// picks the replay or the film, and is let go when both have ended; the canvas is never
// touched. The drawing layer owns this and calls update() every frame.
#include <functional>
#include <memory>
#include <string>

#ifdef TINTMOOR_FILM
#include "app/scenes/win/viewer/FilmExport.h"
#endif
#include "replay/Replay.h"

class FillImage;
namespace engine {
class Node;
}

class DrawShareChoice {
public:
    // Offers the choice over `window` for the painting in `image` (which must outlive the
    // choice's layer); `shareImage` shares the still image; the film is named `filmName`.
    void offer(const std::shared_ptr<engine::Node>& window, const FillImage& image,
               std::string filmName, std::function<void()> shareImage);
    // Moves the film's progress; lets the replay go once nothing uses it.
    void update();

private:
    std::shared_ptr<replay::Replay> makeReplay(const FillImage& image);
    void play(const FillImage& image);
    void makeFilm(const FillImage& image);

    std::weak_ptr<engine::Node> m_window;
    std::weak_ptr<engine::Node> m_view;
    std::shared_ptr<replay::Replay> m_replay;
    std::string m_filmName;
#ifdef TINTMOOR_FILM
    FilmExport m_film;
#endif
};
