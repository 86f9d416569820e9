#pragma once
// The row of indicator dots under a page view: one dot per page, d points apart and centred
// on a given x, with one line image beneath them stretched to n·d − 20 points. At most one
// dot is lit ("point_on.png"); the others show "point_off.png". The dots and the line are
// children of the node they were built on, which owns them.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class PageDots {
public:
    // Adds the line and `count` unlit dots to `parent`, centred on `centreX`, at height `y`.
    void build(engine::Node& parent, size_t count, float centreX, float y, float spacing);
    // Lights dot `k` (1-based) and puts out the one lit before; out of range does nothing.
    void light(size_t k);
    // The lit dot, 1-based; 0 while none is lit.
    size_t getLit() const { return m_lit; }
    size_t getCount() const { return m_dots.size(); }
    const std::vector<std::shared_ptr<engine::Sprite>>& getDots() const { return m_dots; }

private:
    std::vector<std::shared_ptr<engine::Sprite>> m_dots;
    size_t m_lit = 0;
};
