/*
 * Builds a row of page dots over a stretched line, then swaps sprite frames to move the light.
 * build must come before light, which finds dots by their place in the vector. m_lit remembers the
 * lit page, so a change touches two dots at most.
 */
#include "app/scenes/win/storage/StorageDots.h"

#include "app/scenes/GameConfig.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* dotOn = "point_on.png";
constexpr const char* dotOff = "point_off.png";

}  // namespace

void StorageDots::build(engine::Node& parent, int pages, float centreX, float y) {
    m_dots.clear();
    m_lit = 0;
    const float spacing = SCROLL_CIRCLE_DEL;
    m_line = engine::Sprite::createWithSpriteFrameName("line.png");
    if (m_line) {
        m_line->setName("line");
        m_line->setPosition(centreX, y);
        const float imageWidth = m_line->getContentSize().width;
        // The line ends up 20 points shorter than pages × spacing, whatever the width of its
        // image.
        if (imageWidth > 0) m_line->setScaleX((float(pages) * spacing - 20) / imageWidth);
        parent.addChild(m_line);
    }
    for (int i = 1; i <= pages; ++i) {
        auto sprite = engine::Sprite::createWithSpriteFrameName(dotOff);
        if (!sprite) sprite = engine::Sprite::create();  // keeps the numbering without the art
        sprite->setName("point");
        // With 3 pages the offsets from centreX are -spacing, 0 and +spacing, so the row is
        // centred.
        sprite->setPosition(centreX - float(pages) * spacing / 2 - spacing / 2 + float(i) * spacing,
                            y);
        parent.addChild(sprite, 1);
        m_dots.push_back(std::move(sprite));
    }
}

void StorageDots::light(int page) {
    // With nothing lit, m_lit is 0 and dot answers null. A page outside the row therefore just
    // leaves all dots out.
    if (auto old = dot(m_lit)) old->setSpriteFrame(dotOff);
    m_lit = 0;
    if (auto lit = dot(page)) {
        lit->setSpriteFrame(dotOn);
        m_lit = page;
    }
}

std::shared_ptr<engine::Sprite> StorageDots::dot(int page) const {
    if (page < 1 || page > int(m_dots.size())) return nullptr;
    return m_dots[size_t(page - 1)];
}
