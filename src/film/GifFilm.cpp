#include "film/GifFilm.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <future>
#include <memory>
#include <vector>

#include "engine/base/WorkerPool.h"
#include "fill/FillImage.h"
#include "film/FilmPalette.h"
#include "film/GifWriter.h"

namespace film {

namespace {

std::uint32_t rgbAt(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// The colours that must stay exact: paper, line and every fill's colour, in the palette's
// 0xRRGGBB form (the GIF colour map's).
std::vector<std::uint32_t> exactColours(const replay::Replay& replay) {
    std::vector<std::uint32_t> colours{0xFFFFFF, 0x000000};
    for (const auto& f : replay.fills()) {
        const std::uint8_t rgb[3] = {f.color.r, f.color.g, f.color.b};
        colours.push_back(rgbAt(rgb));
    }
    return colours;
}

// The film's rows shared among a few tasks: the caller's thread and the pool's. Rows go in
// stripes dealt out in turn, so a change that lies in one part of the film still spreads
// over every task.
class Stripes {
public:
    static constexpr int rows = 16;

    Stripes(int side, unsigned helpers)
        : m_side(side), m_pool(helpers), m_tasks(int(helpers) + 1) {}

    int tasks() const { return m_tasks; }

    // Runs job(task, firstRow, endRow) over every stripe, each task's stripes in one thread,
    // and waits for all of them.
    template <typename Job>
    void run(Job job) {
        const auto stripesOf = [this, &job](int task) {
            for (int y = task * rows; y < m_side; y += m_tasks * rows)
                job(task, y, std::min(y + rows, m_side));
        };
        std::vector<std::future<void>> helpers;
        for (int task = 1; task < m_tasks; ++task)
            helpers.push_back(m_pool.submit([&stripesOf, task] { stripesOf(task); }));
        stripesOf(0);
        for (auto& helper : helpers) helper.get();
    }

private:
    int m_side;
    engine::WorkerPool m_pool;
    int m_tasks;
};

// A rectangle's bounds as they are found.
struct Bounds {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;

    void add(int x, int y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    void add(const Bounds& b) {
        if (b.x1 < 0) return;
        add(b.x0, b.y0);
        add(b.x1, b.y1);
    }
    bool isEmpty() const { return x1 < 0; }
    Rect rect() const { return {x0, y0, x1 - x0 + 1, y1 - y0 + 1}; }
};

Rect rowsOf(Rect r, int y0, int y1) {
    const int top = std::max(r.y, y0), bottom = std::min(r.y + r.height, y1);
    return bottom > top ? Rect{r.x, top, r.width, bottom - top} : Rect{};
}

}  // namespace

std::optional<Film> makeGifFilm(replay::Replay& replay, const FilmOptions& options,
                                std::atomic<float>* progress, const std::atomic<bool>* cancel,
                                std::string* why) {
    const auto refuse = [why](const char* reason) -> std::optional<Film> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const int side = options.side;
    const Rect whole{0, 0, replay.width(), replay.height()};
    const int last = replay.frameCount() - 1;

    // The palette comes from the finished painting, whose every pixel the last frame shows:
    // the fills applied at once to the bare picture, far quicker than playing them.
    FilmPicture picture(replay.width(), replay.height(), side, options.mark);
    replay.seek(0);
    {
        FillImage finished(replay.data(), replay.width(), replay.height());
        for (const auto& f : replay.fills()) finished.fillColor(f.x, f.y, f.color);
        picture.update(finished.data(), finished.stride(), whole);
    }
    const FilmPalette palette(exactColours(replay), picture.data(), std::size_t(side) * side);

    Film film;
    GifWriter writer(film.bytes, side, palette.colours());
    if (!writer.ok()) return refuse("the GIF encoder could not start");
    // Each frame is composed on the stripes while giflib, on a thread of its own, writes the
    // one before; a couple of frames wait at most.
    Stripes stripes(side, std::max(options.threads, 1) - 1);
    std::vector<FilmPalette> lookups(std::size_t(stripes.tasks()), palette);  // one cache each
    std::vector<Bounds> found(std::size_t(stripes.tasks()));
    std::vector<GifPixelType> shown(std::size_t(side) * side, FilmPalette::transparentIndex);
    std::vector<GifPixelType> next = shown;
    struct Pending {
        std::shared_ptr<GifFrame> frame;
        int startCentisecond = 0;
    };
    std::optional<Pending> pending;
    engine::WorkerPool encoder(1);
    std::deque<std::future<bool>> written;
    const auto write = [&](const Pending& frame, int endCentisecond) {
        if (written.size() >= 2) {
            if (!written.front().get()) return false;
            written.pop_front();
        }
        written.push_back(encoder.submit(
            [&writer, frame = frame.frame, delay = endCentisecond - frame.startCentisecond] {
                return writer.put(*frame, delay);
            }));
        ++film.frames;
        return true;
    };

    replay.seek(0);
    std::vector<Rect> areas;
    for (int frame = 0;; frame = std::min(frame + options.replayFramesPerFilmFrame, last)) {
        if (cancel && cancel->load()) return refuse("cancelled");
        areas.clear();
        if (frame > 0) replay.seek(frame);
        for (const Rect& piece : frame > 0 ? replay.changedRects() : std::vector<Rect>{whole})
            areas.push_back(picture.filmRectOf(piece));
        // The new indices under each changed area, and the rectangle where they differ from
        // the shown. Outside the areas the indices are those shown already.
        stripes.run([&](int task, int y0, int y1) {
            FilmPalette& lookup = lookups[std::size_t(task)];
            Bounds& bounds = found[std::size_t(task)];
            for (const Rect& area : areas) {
                const Rect part = rowsOf(area, y0, y1);
                picture.recompute(replay.data(), replay.stride(), part);
                for (int y = part.y; y < part.y + part.height; ++y) {
                    const std::size_t row = std::size_t(y) * side;
                    int first = -1, end = 0;
                    for (int x = part.x; x < part.x + part.width; ++x) {
                        const GifPixelType index =
                            lookup.indexOf(rgbAt(picture.data() + (row + x) * 4));
                        next[row + x] = index;
                        if (index == shown[row + x]) continue;
                        if (first < 0) first = x;
                        end = x;
                    }
                    if (first >= 0) bounds.add(first, y), bounds.add(end, y);
                }
            }
        });
        Bounds changed;
        for (Bounds& b : found) changed.add(std::exchange(b, {}));
        const int centisecond =
            int(std::lround(frame * 100.0 / replay::ReplaySchedule::framesPerSecond));
        if (!changed.isEmpty()) {
            auto made = std::make_shared<GifFrame>(GifFrame{changed.rect(), {}});
            const Rect r = made->rect;
            made->indices.resize(std::size_t(r.width) * r.height);
            // One quick pass (it vectorises): not worth waking the stripes' threads for.
            {
                for (int y = r.y; y < r.y + r.height; ++y) {
                    const std::size_t at = std::size_t(y) * side + r.x;
                    const GifPixelType* now = &next[at];
                    GifPixelType* before = &shown[at];
                    GifPixelType* out = &made->indices[std::size_t(y - r.y) * r.width];
                    for (int i = 0; i < r.width; ++i)
                        out[i] = now[i] == before[i] ? GifPixelType(FilmPalette::transparentIndex)
                                                     : now[i];
                    std::copy_n(now, r.width, before);
                }
            }
            if (pending && !write(*pending, centisecond)) return refuse("the GIF encoder failed");
            pending = Pending{std::move(made), centisecond};
        }
        if (progress) progress->store(float(frame) / float(std::max(last, 1)));
        if (frame == last) break;
    }
    film.centiseconds =
        int(std::lround(replay.frameCount() * 100.0 / replay::ReplaySchedule::framesPerSecond));
    if (pending && !write(*pending, film.centiseconds)) return refuse("the GIF encoder failed");
    for (auto& put : written)
        if (!put.get()) return refuse("the GIF encoder failed");
    if (!writer.close()) return refuse("the GIF encoder could not finish");
    return film;
}

}  // namespace film
