/*
 * Lays out a row of dots from left to right and then moves the lit image between them by index.
 */
#include "app/scenes/win/book/PageDots.h"

#include <string>

#include "engine/scene/Sprite.h"

namespace {

constexpr const char* dotOn = "point_on.png";
constexpr const char* dotOff = "point_off.png";

}  // namespace

void PageDots::build(engine::Node& parent, size_t count, float centreX, float y, float spacing) {
    m_dots.clear();
    m_lit = 0;
    const float n = float(count);
    if (auto line = engine::Sprite::createWithSpriteFrameName("line.png")) {
        line->setName("dot_line");
        line->setPosition(centreX, y);
        const float width = line->getContentSize().width;
        // Three dots 40 apart give 3 * 40 - 20 = 100 points; the guard avoids dividing by an empty
        // image's width.
        if (width > 0) line->setScaleX((n * spacing - 20) / width);
        parent.addChild(line);
    }
    for (size_t i = 1; i <= count; ++i) {
        auto dot = engine::Sprite::createWithSpriteFrameName(dotOff);
        if (!dot) dot = engine::Sprite::create();  // the row keeps its places without the art
        dot->setName("dot_" + std::to_string(i));
        // With three dots 40 apart around x = 320, the centres fall at 280, 320 and 360.
        dot->setPosition(centreX - n * spacing / 2 - spacing / 2 + float(i) * spacing, y);
        parent.addChild(dot);
        m_dots.push_back(dot);
    }
}

void PageDots::light(size_t k) {
    if (k < 1 || k > m_dots.size()) return;
    // Putting out comes first, so lighting the dot that is already lit leaves it lit.
    if (m_lit > 0) m_dots[m_lit - 1]->setSpriteFrame(dotOff);
    m_dots[k - 1]->setSpriteFrame(dotOn);
    m_lit = k;
}
