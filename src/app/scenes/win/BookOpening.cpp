/*
 * Builds the show-only nodes of the book-opening transition: copies of the chooser's return
 * button, line and title that slide away, and a skeleton animation wearing the book's cover. Both
 * functions attach what they make to the given window and hand it back, and neither removes it
 * again, so that is left to the caller.
 */
#include "app/scenes/win/BookOpening.h"

#include <string>

#include "app/ScreenMetrics.h"
#include "app/scenes/win/BookCover.h"
#include "engine/scene/Sprite.h"
#include "engine/schedule/Action.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace BookOpening {
namespace {

// Takes the touches off every widget of a copy: it is only for show.
void switchOffTouches(engine::Node& node) {
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(&node)) widget->setTouchEnabled(false);
    // The walk continues below nodes that are not widgets, since a widget may sit inside a plain
    // holder node.
    for (const auto& child : node.getChildren()) switchOffTouches(*child);
}

}  // namespace

std::vector<std::shared_ptr<engine::Node>> addLeavingCopies(engine::Node& window,
                                                            const engine::Node& root) {
    struct Copy {
        std::shared_ptr<engine::Node> node;
        // Name of the node under root whose position the copy takes over.
        const char* placeOf;
        // Negative moves down, positive up: the button and line leave downwards, the title
        // upwards.
        float moveY;
    };
    auto line = engine::Sprite::createWithSpriteFrameName("line.png");
    if (line) line->setScaleX(lineStretch);
    const Copy copies[] = {
        {engine::ui::LayoutLoader::load("ccs/button_return.csb"), "button_return", -leaveDistance},
        {line, "line_down", -leaveDistance},
        {engine::ui::LayoutLoader::load("ccs/Node_selectbook.csb"), "ProjectNode_title",
         leaveDistance},
    };
    std::vector<std::shared_ptr<engine::Node>> added;
    for (const auto& copy : copies) {
        const auto place = root.getChildByName(copy.placeOf);
        // Art that failed to load or a missing place skips that copy alone, so the result may hold
        // fewer than three nodes.
        if (!copy.node || !place) continue;
        switchOffTouches(*copy.node);
        copy.node->setName(std::string("leaving_") + copy.placeOf);
        // The place is relative to root but the copy hangs on the window, so root's offset is
        // added: root at (0, 20) and a place at (50, 60) give (50, 80).
        copy.node->setPosition(root.getPosition() + place->getPosition());
        window.addChild(copy.node, 1);
        copy.node->runAction(engine::easeExponentialIn(engine::moveBy(leaveTime, {0, copy.moveY})));
        added.push_back(copy.node);
    }
    return added;
}

std::shared_ptr<engine::skeleton::SkeletonAnimation> addOpeningSkeleton(engine::Node& window,
                                                                        long long bookId) {
    auto book = engine::skeleton::SkeletonAnimation::createWithFile("act/book/skeleton.json",
                                                                    "act/book/skeleton.atlas", 1);
    if (!book) return nullptr;
    book->setName("book_opening");
    book->replaceSlotImage("fanye2", bookCoverFile(bookId));
    window.addChild(book, skeletonZ);
    book->setTimeScale(skeletonTimeScale);
    book->setAnimation("animation", false);
    book->setScale(skeletonScale);
    // Lowers the book by half the height the screen lacks against CFG_HEIGHT: equal heights give
    // 405, a screen 100 shorter gives 355.
    book->setPosition(float(MY_SCREEN_WIDTH / 2), float(405 - (CFG_HEIGHT - MY_SCREEN_HEIGHT) / 2));
    return book;
}

}  // namespace BookOpening
