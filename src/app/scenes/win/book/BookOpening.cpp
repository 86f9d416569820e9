#include "app/scenes/win/book/BookOpening.h"

#include <optional>
#include <string>

#include "app/ScreenMetrics.h"
#include "app/painting/ArtworkSaves.h"
#include "app/scenes/win/book/BookCover.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/schedule/Action.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace BookOpening {
namespace {

constexpr const char* skeletonFile = "act/book/skeleton.json";
constexpr const char* skeletonAtlas = "act/book/skeleton.atlas";

// Takes the touches off every widget of a copy: it is only for show.
void switchOffTouches(engine::Node& node) {
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(&node)) widget->setTouchEnabled(false);
    for (const auto& child : node.getChildren()) switchOffTouches(*child);
}

// Where the book chooser showed the book, in window points: the middle of its page view,
// placed for this screen as the chooser's window places it.
engine::Vec2 chooserBookCentre() {
    const engine::Vec2 screenMiddle{float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2)};
    const auto layout = engine::ui::LayoutLoader::load(CHOOSER_LAYOUT);
    const auto view = layout ? layout->getChildByName(CHOOSER_BOOK_VIEW) : nullptr;
    if (!view) return screenMiddle;
    const engine::Size size = view->getContentSize();
    const engine::Vec2 anchor = view->getAnchorPoint();
    const engine::Vec2 at{float(view->getPositionX() * MY_SCREEN_WIDTH / CFG_WIDTH),
                          float(view->getPositionY() * MY_SCREEN_HEIGHT / CFG_HEIGHT)};
    return engine::Vec2(float(MY_OFF_SET_X), float(MY_OFF_SET_Y)) + at +
           engine::Vec2((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height);
}

// The middle of the cover slot in the skeleton's own space, as it stands when it starts.
std::optional<engine::Vec2> coverCentre(const engine::skeleton::SkeletonAnimation& book) {
    const auto& data = book.getData();
    for (const auto& slot : data.slots) {
        if (slot.name != COVER_SLOT || slot.bone < 0 || size_t(slot.bone) >= data.bones.size())
            continue;
        return book.getBoneTransform(data.bones[size_t(slot.bone)].name).apply({slot.x, slot.y});
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::shared_ptr<engine::Node>> addLeavingCopies(engine::Node& window,
                                                            const engine::Node& root) {
    struct Copy {
        std::shared_ptr<engine::Node> node;
        const char* placeOf;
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
        if (!copy.node || !place) continue;
        switchOffTouches(*copy.node);
        copy.node->setName(std::string("leaving_") + copy.placeOf);
        copy.node->setPosition(root.getPosition() + place->getPosition());
        window.addChild(copy.node, 1);
        copy.node->runAction(engine::easeExponentialIn(engine::moveBy(leaveTime, {0, copy.moveY})));
        added.push_back(copy.node);
    }
    return added;
}

std::string skeletonImage() {
    const auto data = engine::skeleton::SkeletonData::load(skeletonFile, skeletonAtlas);
    return data ? data->atlasImage : std::string();
}

std::shared_ptr<engine::skeleton::SkeletonAnimation> addOpeningSkeleton(engine::Node& window,
                                                                        long long bookId) {
    auto book = engine::skeleton::SkeletonAnimation::createWithFile(skeletonFile, skeletonAtlas, 1);
    if (!book) return nullptr;
    book->setName("book_opening");
    auto* director = engine::Director::getInstance();
    // The atlas and the cover are shown only while the book opens: the skeleton holds them that
    // long, the cache no more (the book chooser loads them ahead again the next time).
    if (director) director->getTextureCache().removeTextureForKey(book->getData().atlasImage);
    const std::string coverPath = bookCoverPath(bookId);
    if (auto texture =
            director ? director->getTextureCache().getTextureForKey(coverPath) : nullptr) {
        director->getTextureCache().removeTexture(texture);
        book->replaceSlotTexture(COVER_SLOT, std::move(texture));
    } else {
        // Read from its file, once the write of a cover just made is over.
        ArtworkSaves::waitFor(coverPath);
        book->replaceSlotImage(COVER_SLOT, coverPath);
    }
    window.addChild(book, skeletonZ);
    book->setTimeScale(skeletonTimeScale);
    book->setAnimation("animation", false);
    book->setScale(skeletonScale);
    // The cover starts exactly on the book it stands for, on every screen height.
    const engine::Vec2 cover = coverCentre(*book).value_or(engine::Vec2(0, 0));
    book->setPosition(chooserBookCentre() - cover * skeletonScale);
    return book;
}

}  // namespace BookOpening
