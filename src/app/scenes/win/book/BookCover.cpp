/*
 * Names, finds and makes the cover image of a book. renderBookCover changes the live page for the
 * length of one off-screen render, and SavedLook objects put it back on every way out. The image
 * then goes to the texture cache and to a background write under the same path.
 */
#include "app/scenes/win/book/BookCover.h"

#include <cstdint>
#include <optional>

#include "app/painting/ArtworkSaves.h"
#include "app/scenes/win/book/BookPages.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {

// Restores a node's place, scale and opacity when it goes out of scope.
class SavedLook {
public:
    // Keeps a reference, so the node must outlive this object.
    explicit SavedLook(engine::Node& node)
        : m_node(node),
          m_position(node.getPosition()),
          m_scaleX(node.getScaleX()),
          m_scaleY(node.getScaleY()),
          m_opacity(node.getOpacity()) {}
    ~SavedLook() {
        m_node.setPosition(m_position);
        m_node.setScale(m_scaleX, m_scaleY);
        m_node.setOpacity(m_opacity);
    }
    // A copy would restore the node a second time, at a moment of its own.
    SavedLook(const SavedLook&) = delete;
    SavedLook& operator=(const SavedLook&) = delete;

private:
    engine::Node& m_node;
    engine::Vec2 m_position;
    float m_scaleX, m_scaleY;
    uint8_t m_opacity;
};

}  // namespace

std::string bookCoverFile(long long bookId) {
    return "book_face_" + std::to_string(bookId) + ".png";
}

std::string bookCoverPath(long long bookId) {
    return engine::FileUtils::instance().getWritablePath() + bookCoverFile(bookId);
}

// A cover still being written may not be on the disk yet; counting it prevents a second render.
bool bookCoverExists(long long bookId) {
    const std::string path = bookCoverPath(bookId);
    return ArtworkSaves::isPending(path) || engine::FileUtils::instance().isFileExist(path);
}

bool renderBookCover(engine::Node& page, engine::Size frameSize, long long bookId) {
    if (bookCoverExists(bookId)) return false;
    // Keeps a frame without area out of the divisions below.
    if (frameSize.width <= 0 || frameSize.height <= 0) return true;

    const engine::Size pageSize = page.getContentSize();
    const float side = float(bookCoverSide);
    SavedLook pageLook(page);
    page.setPosition(-(pageSize.width - frameSize.width) / 2,
                     -(pageSize.height - frameSize.height) / 2);
    // Each axis has its own scale, so the frame fills the square whatever its shape: a 500 × 700
    // frame is scaled by 1.4 across and 1 up.
    page.setScale(side / frameSize.width, side / frameSize.height);
    // The cover is written once for good: the entry's fade of the book must not end up in it.
    page.setOpacity(255);
    auto bookNode = page.getChildByTag(bookNodeTag);
    // Declared outside the block so that the book stays opaque until the render is over; it stays
    // empty when the page has no book node.
    std::optional<SavedLook> bookLook;
    if (bookNode) {
        bookLook.emplace(*bookNode);
        bookNode->setOpacity(255);
    }
    auto target = engine::RenderTexture::create(bookCoverSide, bookCoverSide);
    if (!target) return true;
    target->render(page, {0, 0, 0, 0});
    engine::Image image = target->newImage();
    const std::string path = bookCoverPath(bookId);
    // The opening shows the cover from the cache; the PNG is encoded and written on a worker.
    if (auto* director = engine::Director::getInstance())
        director->getTextureCache().addImage(image, path);
    // Comes after the cache has taken the image, because the image is moved away here.
    ArtworkSaves::startAsIs(path, std::move(image));
    return true;
}
