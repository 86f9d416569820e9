#pragma once
// The pages of the book chooser's page view. Each page is an empty container of the view's
// size holding one book node ("ccs/Node_huace.csb") centred in it and tagged bookNodeTag;
// the page is tagged with its book id, or 0 for the coming-soon page that ends the view.
// The caller adds the page to the view, which then owns it.
#include <memory>
#include <optional>

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Widget;
}

inline constexpr int bookNodeTag = 1;
inline constexpr float bookCoverFit = 599;  // the cover picture fits into this square

struct BookPage {
    std::shared_ptr<engine::ui::Widget> page;
    // The size the layout gives the book node's "frame", read before its image is set;
    // nothing when the book node or its frame could not be loaded.
    std::optional<engine::Size> frameSize;
};

// A page for the book row `book`: its frame and tag images from the atlas, its name image,
// a white backing where the cover picture goes, no stars.
BookPage makeBookPage(engine::Size pageSize, const engine::Value& book);
// Asks for the cover picture of book page `page` (the first of its pictures that loads): its
// thumbnail is made or read on a worker, in the order asked, and shown when it arrives.
void requestCoverPicture(engine::Node& page, const engine::Value& bookId,
                         std::optional<engine::Size> frameSize);
// Shows the cover picture of book page `page` at once, for when the page is about to be
// rendered into the book's cover image before its thumbnail has arrived from the worker.
void showCoverPictureNow(engine::Node& page, const engine::Value& bookId,
                         std::optional<engine::Size> frameSize);
// The closing page: a grey frame, the coming-soon picture on a white backing, no tag or name.
BookPage makeComingSoonPage(engine::Size pageSize);
