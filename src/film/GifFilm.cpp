#include "film/GifFilm.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "fill/FillImage.h"
#include "film/FilmPalette.h"

namespace film {

namespace {

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), std::size_t(length));
    return length;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

// One frame waiting for its delay, which is known once the next change comes.
struct PendingFrame {
    Rect rect;
    std::vector<GifPixelType> indices;  // rect's rows, transparentIndex where unchanged
    int startCentisecond = 0;
};

class GifWriter {
public:
    GifWriter(std::string& out, int side, const std::vector<std::uint32_t>& colours) {
        int error = 0;
        m_gif.reset(EGifOpen(&out, appendBytes, &error));
        if (!m_gif) return;
        ColorMapObject* map = GifMakeMapObject(256, nullptr);
        if (!map) {
            fail();
            return;
        }
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t rgb = i < int(colours.size()) ? colours[std::size_t(i)] : 0xFFFFFF;
            map->Colors[i] = {GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)};
        }
        EGifSetGifVersion(m_gif.get(), true);
        const bool described = EGifPutScreenDesc(m_gif.get(), side, side, 8, 0, map) == GIF_OK;
        GifFreeMapObject(map);
        static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        static const GifByteType loopForever[] = {1, 0, 0};
        if (!described ||
            EGifPutExtensionLeader(m_gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(m_gif.get(), sizeof app, app) != GIF_OK ||
            EGifPutExtensionBlock(m_gif.get(), sizeof loopForever, loopForever) != GIF_OK ||
            EGifPutExtensionTrailer(m_gif.get()) != GIF_OK)
            fail();
    }

    bool ok() const { return m_gif != nullptr; }

    bool put(PendingFrame& frame, int delayCentiseconds) {
        if (!m_gif) return false;
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = std::max(delayCentiseconds, 2);
        control.TransparentColor = FilmPalette::transparentIndex;
        GifByteType extension[4];
        const auto length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(m_gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) !=
                GIF_OK ||
            EGifPutImageDesc(m_gif.get(), frame.rect.x, frame.rect.y, frame.rect.width,
                             frame.rect.height, false, nullptr) != GIF_OK)
            return fail();
        for (int y = 0; y < frame.rect.height; ++y)
            if (EGifPutLine(m_gif.get(), &frame.indices[std::size_t(y) * frame.rect.width],
                            frame.rect.width) != GIF_OK)
                return fail();
        return true;
    }

    bool close() {
        if (!m_gif) return false;
        int error = 0;
        const bool closed = EGifCloseFile(m_gif.release(), &error) == GIF_OK;
        return closed;
    }

private:
    bool fail() {
        m_gif.reset();
        return false;
    }

    std::unique_ptr<GifFileType, GifCloser> m_gif;
};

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
    FilmPalette palette(exactColours(replay), picture.data(), std::size_t(side) * side);

    Film film;
    GifWriter writer(film.bytes, side, palette.colours());
    if (!writer.ok()) return refuse("the GIF encoder could not start");
    std::vector<GifPixelType> shown(std::size_t(side) * side, FilmPalette::transparentIndex);
    std::vector<GifPixelType> next = shown;
    std::optional<PendingFrame> pending;
    replay.seek(0);
    std::vector<Rect> changed{whole};
    for (int frame = 0;; frame = std::min(frame + options.replayFramesPerFilmFrame, last)) {
        if (cancel && cancel->load()) return refuse("cancelled");
        if (frame > 0) {
            replay.seek(frame);
            changed = replay.changedRects();
        }
        // The new indices under each changed area, and the rectangle where they differ from
        // the shown. Outside the areas the indices are those shown already.
        int x0 = side, y0 = side, x1 = -1, y1 = -1;
        for (const Rect& piece : changed) {
            const Rect area = picture.update(replay.data(), replay.stride(), piece);
            for (int y = area.y; y < area.y + area.height; ++y)
                for (int x = area.x; x < area.x + area.width; ++x) {
                    const std::size_t at = std::size_t(y) * side + x;
                    next[at] = palette.indexOf(rgbAt(picture.data() + at * 4));
                    if (next[at] == shown[at]) continue;
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        }
        const int centisecond =
            int(std::lround(frame * 100.0 / replay::ReplaySchedule::framesPerSecond));
        if (x1 >= 0) {
            PendingFrame made{{x0, y0, x1 - x0 + 1, y1 - y0 + 1}, {}, centisecond};
            made.indices.reserve(std::size_t(made.rect.width) * made.rect.height);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const std::size_t at = std::size_t(y) * side + x;
                    made.indices.push_back(next[at] == shown[at]
                                               ? GifPixelType(FilmPalette::transparentIndex)
                                               : next[at]);
                    shown[at] = next[at];
                }
            if (pending && !writer.put(*pending, centisecond - pending->startCentisecond))
                return refuse("the GIF encoder failed");
            film.frames += pending ? 1 : 0;
            pending = std::move(made);
        }
        if (progress) progress->store(float(frame) / float(std::max(last, 1)));
        if (frame == last) break;
    }
    film.centiseconds =
        int(std::lround(replay.frameCount() * 100.0 / replay::ReplaySchedule::framesPerSecond));
    if (pending && !writer.put(*pending, film.centiseconds - pending->startCentisecond))
        return refuse("the GIF encoder failed");
    film.frames += pending ? 1 : 0;
    if (!writer.close()) return refuse("the GIF encoder could not finish");
    return film;
}

}  // namespace film
