/*
 * Builds the pages of the book chooser. makePage loads the common layout and tags the page, then
 * makeBookPage dresses it from a book's row, or makeComingSoonPage with fixed grey art. The tag is
 * how the chooser later learns which book a page stands for, with 0 meaning no book. Missing
 * layout nodes are skipped, so a page is returned even when its art is incomplete.
 */
#include "app/scenes/win/BookPages.h"

#include <algorithm>
#include <string>

#include "app/scenes/GameData.h"
#include "app/scenes/win/ChooserArt.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"

namespace {

constexpr int starCount = 5;

// Null covers a missing parent, a missing child and a child that is not a sprite, so one check at
// the caller is enough.
std::shared_ptr<engine::Sprite> spriteNamed(const std::shared_ptr<engine::Node>& parent,
                                            const std::string& name) {
    return parent ? std::dynamic_pointer_cast<engine::Sprite>(parent->getChildByName(name))
                  : nullptr;
}

void hide(const std::shared_ptr<engine::Node>& parent, const std::string& name) {
    if (auto node = parent ? parent->getChildByName(name) : nullptr) node->setVisible(false);
}

// A missing column and one holding something other than text, such as a number, both give an empty
// string.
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
    // The page is already sized and tagged here, so without the layout it still takes its place in
    // the view, just empty.
    if (!parts.bookNode) return parts;
    parts.bookNode->setPosition(pageSize.width / 2, pageSize.height / 2);
    page->addChild(parts.bookNode, 0, bookNodeTag);
    // Measured before makeBookPage or makeComingSoonPage swaps the frame's image; without a
    // "frame" node the size stays unset.
    if (auto frame = parts.bookNode->getChildByName("frame"))
        parts.built.frameSize = frame->getContentSize();
    for (int i = 1; i <= starCount; ++i) hide(parts.bookNode, "star" + std::to_string(i));
    return parts;
}

// The first of the book's pictures whose image loads becomes the cover (in id order).
void showCoverPicture(engine::Sprite& cover, const engine::Value& bookId) {
    // Path and name are joined without a separator, so "a/" and "b" give "a/b.png". If no picture
    // loads, the cover keeps the image it had from the layout.
    for (const auto& [id, pic] : GameData::getPicsByBookId(bookId))
        if (cover.setTexture(text(pic, "path") + text(pic, "pic") + ".png")) return;
}

}  // namespace

BookPage makeBookPage(engine::Size pageSize, const engine::Value& book) {
    // A row without an ID gives a null value and so the tag 0, which the chooser does not open.
    const auto bookId = book.contains("ID") ? book["ID"] : engine::Value();
    PageParts parts = makePage(pageSize, int(engine::toInteger(bookId)));
    const auto& node = parts.bookNode;
    if (auto frame = spriteNamed(node, "frame"))
        frame->setSpriteFrame(text(book, "frame") + ".png");
    if (auto tag = spriteNamed(node, "tag")) tag->setSpriteFrame(text(book, "tag") + ".png");
    if (auto name = spriteNamed(node, "totems1")) name->setTexture(text(book, "path") + ".png");
    if (auto cover = spriteNamed(node, "book")) {
        showCoverPicture(*cover, bookId);
        addWhiteBackingToSize(*cover);
        // Read after the picture is set, because the size depends on it. The smaller ratio makes
        // both sides fit: if bookCoverFit were 300, a 600 by 400 picture would get min(0.5, 0.75)
        // = 0.5 and show as 300 by 200. The check above zero avoids dividing by an empty size.
        const engine::Size size = cover->getContentSize();
        if (size.width > 0 && size.height > 0)
            cover->setScale(std::min(bookCoverFit / size.width, bookCoverFit / size.height));
    }
    return parts.built;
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
        // Drops any scale the layout gave the cover, so this image shows at its own size.
        cover->setScale(1);
        addWhiteBacking(*cover, 300, 300);
    }
    return parts.built;
}
