#pragma once
// The book cover image "book_face_<id>.png" in the writable directory: a 700 × 700 PNG of the
// book's page with a transparent background, written once per book and never rewritten. The
// picture chooser shows it in its book-opening animation.
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

inline constexpr int bookCoverSide = 700;  // pixels of the cover image on each side

// "book_face_<id>.png".
std::string bookCoverFile(long long bookId);
// Its full path in the writable directory: the cover's key in the texture cache too.
std::string bookCoverPath(long long bookId);
// Whether the cover of `bookId` is on the disk or being written there.
bool bookCoverExists(long long bookId);

// Renders `page` (whose frame measures `frameSize`) so that the frame fills the cover
// square, and saves it as the cover of `bookId`. Renders nothing and answers false when the
// cover exists already; answers true when it rendered (a failed save is logged, and the
// next opening tries again). The page gets back its position, scale and opacity. The cover
// is put in the texture cache under its file, so the opening shows it at once, and written
// off the frame (ArtworkSaves: readers wait for it).
bool renderBookCover(engine::Node& page, engine::Size frameSize, long long bookId);
