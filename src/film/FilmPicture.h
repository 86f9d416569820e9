#pragma once
// A film frame: the replay's picture reduced into a side × side square of white paper (each
// film pixel the average of the picture pixels it covers, clear pixels counting as paper),
// with the game's mark over its lower-right corner. It keeps the frame and recomputes only
// the film pixels under the picture's changed rectangle.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fill/RegionMap.h"

namespace film {

using Rect = fill::PixelRect;

// RGBA8 pixels, rows packed; drawn with their alpha over the film.
struct Mark {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// Picture pixels [start, end) of one axis.
struct Span {
    int start;
    int end;
};

class FilmPicture {
public:
    static constexpr int markMargin = 12;

    FilmPicture(int pictureWidth, int pictureHeight, int side, Mark mark);

    // Recomputes the film pixels over `changed` (picture pixels) from `picture` (RGBA8 rows
    // `stride` bytes apart); answers the film rectangle recomputed.
    Rect update(const std::uint8_t* picture, std::size_t stride, Rect changed);
    // The film pixels over `changed` (picture pixels).
    Rect filmRectOf(Rect changed) const;
    // Recomputes the film pixels of `area` (film pixels, within filmRectOf the whole picture)
    // from `picture`. Areas with no row in common may be recomputed at once on several threads.
    void recompute(const std::uint8_t* picture, std::size_t stride, Rect area);

    int side() const { return m_side; }
    const std::uint8_t* data() const { return m_pixels.data(); }
    // Where the mark lies in the film (empty without one).
    Rect markRect() const { return m_markRect; }

private:
    void drawMark(Rect area);

    int m_side;
    Rect m_inner;                         // where the picture lies in the film
    std::vector<Span> m_columns, m_rows;  // the picture pixels under each film column and row
    std::vector<std::uint8_t> m_pixels;
    Mark m_mark;
    Rect m_markRect;
};

// The picture reduced into the film exactly as FilmPicture does, without the mark.
std::vector<std::uint8_t> reduceIntoFilm(const std::uint8_t* picture, int width, int height,
                                         std::size_t stride, int side);

}  // namespace film
