/*
 * Builds the pages of the book view and gives them their cover pictures in a separate step. Both
 * page builders start from makePage, which loads the shared layout node, and then dress its
 * sprites by name. Covers come later: coverSource picks a file and a thumbnail side, and the
 * thumbnail then either arrives from a worker or is loaded on the spot. Both ways end by setting
 * the texture and fitting it again. The frame size measured while a page is built has to be handed
 * back when its cover is asked for.
 */
#include "app/scenes/win/book/BookPages.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/scenes/GameData.h"
#include "app/scenes/win/ChooserArt.h"
#include "app/scenes/win/book/BookCover.h"
#include "app/thumbnails/Thumbnail.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"

namespace {

constexpr int starCount = 5;

// Null for a null parent, a missing child or a child that is not a sprite, so callers need one
// test before they dress a part of the layout.
std::shared_ptr<engine::Sprite> spriteNamed(const std::shared_ptr<engine::Node>& parent,
                                            const std::string& name) {
    return parent ? std::dynamic_pointer_cast<engine::Sprite>(parent->getChildByName(name))
                  : nullptr;
}

void hide(const std::shared_ptr<engine::Node>& parent, const std::string& name) {
    if (auto node = parent ? parent->getChildByName(name) : nullptr) node->setVisible(false);
}

// A missing column or one that is not a string reads as empty, so a row without "path" still gives
// a file name made of its other parts.
std::string text(const engine::Value& row, const char* column) {
    const auto found = row.find(column);
    return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The page with its book node, placed and tagged; the node is null when the layout is missing.
struct PageParts {
    BookPage built;
    std::shared_ptr<engine::Node> bookNode;
};

PageParts makePage(engine::Size pageSize, int pageTag) {
    PageParts parts;
    auto page = engine::ui::Panel::create();
    page->setContentSize(pageSize);
    page->setTag(pageTag);
    parts.built.page = page;
    parts.bookNode = engine::ui::LayoutLoader::load("ccs/Node_huace.csb");
    // The page already has its size and tag here, so it keeps its place in the view. Later lookups
    // by bookNodeTag find no node on it and do nothing.
    if (!parts.bookNode) return parts;
    parts.bookNode->setPosition(pageSize.width / 2, pageSize.height / 2);
    page->addChild(parts.bookNode, 0, bookNodeTag);
    if (auto frame = parts.bookNode->getChildByName("frame"))
        parts.built.frameSize = frame->getContentSize();
    for (int i = 1; i <= starCount; ++i) hide(parts.bookNode, "star" + std::to_string(i));
    return parts;
}

// Scales by the tighter side so the whole picture stays inside the square: 1024 by 768 gives
// min(0.585, 0.780) = 0.585, shown at about 599 by 449. The scale comes from the current content
// size, so this has to run again after every change of texture. An empty size keeps the old scale
// and avoids a division by zero.
void fitCover(engine::Sprite& cover) {
    addWhiteBackingToSize(cover);
    const engine::Size size = cover.getContentSize();
    if (size.width > 0 && size.height > 0)
        cover.setScale(std::min(bookCoverFit / size.width, bookCoverFit / size.height));
}

// The cover picture of a book: the first of its pictures whose image is there (in id order),
// and the thumbnail side that is big enough for the screen and for the cover image the book's
// opening renders from the page.
struct CoverSource {
    std::string file;
    int side;
};

std::optional<CoverSource> coverSource(const engine::Value& bookId,
                                       std::optional<engine::Size> frameSize) {
    auto& files = engine::FileUtils::instance();
    float side = float(thumbnailSide(bookCoverFit));
    // The cover fills bookCoverFit out of the frame's width, so an image rendered bookCoverSide
    // across needs that same share of pixels. Rounding up keeps the thumbnail from falling just
    // short. Without a usable frame width the side for the screen stands alone.
    if (frameSize && frameSize->width > 0)
        side = std::max(side, std::ceil(bookCoverFit * float(bookCoverSide) / frameSize->width));
    for (const auto& [id, pic] : GameData::getPicsByBookId(bookId)) {
        std::string file = text(pic, "path") + text(pic, "pic") + ".png";
        // This tests that the file can be found, not that it decodes; a picture that fails to load
        // later is not replaced by the next one.
        if (!files.fullPathForFilename(file).empty())
            return CoverSource{std::move(file), int(side)};
    }
    return std::nullopt;
}

// The cover's thumbnail is made on a worker and shown in a later frame.
void showCoverPicture(const std::shared_ptr<engine::Sprite>& cover, const engine::Value& bookId,
                      std::optional<engine::Size> frameSize) {
    const auto source = coverSource(bookId, frameSize);
    if (!source) return;
    // Held weakly so that a thumbnail still being made does not keep the sprite alive after its
    // page has gone.
    std::weak_ptr<engine::Sprite> weakCover = cover;
    loadThumbnailAsync(source->file, source->side, weakCover,
                       [weakCover](std::shared_ptr<engine::Texture> texture) {
                           auto shown = weakCover.lock();
                           // Either the page went away while the worker was busy or no thumbnail
                           // could be made; in the second case the sprite keeps what it was
                           // showing.
                           if (!shown || !texture) return;
                           shown->setTexture(texture);
                           fitCover(*shown);
                       });
}

}  // namespace

BookPage makeBookPage(engine::Size pageSize, const engine::Value& book) {
    const auto bookId = book.contains("ID") ? book["ID"] : engine::Value();
    PageParts parts = makePage(pageSize, int(engine::toInteger(bookId)));
    const auto& node = parts.bookNode;
    if (auto frame = spriteNamed(node, "frame"))
        frame->setSpriteFrame(text(book, "frame") + ".png");
    if (auto tag = spriteNamed(node, "tag")) tag->setSpriteFrame(text(book, "tag") + ".png");
    if (auto name = spriteNamed(node, "totems1")) name->setTexture(text(book, "path") + ".png");
    // Fits the picture that came with the layout, so the white backing is there before a cover has
    // been requested.
    if (auto cover = spriteNamed(node, "book")) fitCover(*cover);
    return parts.built;
}

void requestCoverPicture(engine::Node& page, const engine::Value& bookId,
                         std::optional<engine::Size> frameSize) {
    if (auto cover = spriteNamed(page.getChildByTag(bookNodeTag), "book"))
        showCoverPicture(cover, bookId, frameSize);
}

// Loads on the calling thread, so the cover is in place when this returns. An earlier request is
// not cancelled: when its thumbnail arrives it sets the texture and fits the sprite once more.
void showCoverPictureNow(engine::Node& page, const engine::Value& bookId,
                         std::optional<engine::Size> frameSize) {
    auto cover = spriteNamed(page.getChildByTag(bookNodeTag), "book");
    const auto source = coverSource(bookId, frameSize);
    if (!cover || !source) return;
    if (auto texture = loadThumbnail(source->file, source->side)) {
        cover->setTexture(texture);
        fitCover(*cover);
    }
}

BookPage makeComingSoonPage(engine::Size pageSize) {
    PageParts parts = makePage(pageSize, 0);
    const auto& node = parts.bookNode;
    if (auto frame = spriteNamed(node, "frame")) {
        frame->setSpriteFrame("bg.png");
        frame->setColor({150, 150, 150});
    }
    hide(node, "tag");
    hide(node, "totems1");
    if (auto cover = spriteNamed(node, "book")) {
        cover->setSpriteFrame("jingqingqidai.png");
        // This picture is shown at its own size on a fixed backing instead of going through
        // fitCover, which would stretch or shrink it to the cover square.
        cover->setScale(1);
        addWhiteBacking(*cover, 300, 300);
    }
    return parts.built;
}
