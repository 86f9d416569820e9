#pragma once
// The page indicator of the gallery: a line "line.png" with one dot per page above it, the
// dots SCROLL_CIRCLE_DEL points apart and centred on a given x, all atlas frames. One dot at
// most is lit ("point_on.png"), the others show "point_off.png". The nodes belong to the
// parent they are added to; the row keeps them only to relight them.
#include <memory>
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class StorageDots {
public:
    // Adds the line and `pages` dots to `parent`, centred on `centreX` at height `y`, none lit.
    void build(engine::Node& parent, int pages, float centreX, float y);
    // Lights dot `page` (1-based) and puts the previously lit one out; 0 puts all out.
    void light(int page);
    int getLit() const { return m_lit; }

    const std::shared_ptr<engine::Sprite>& getLine() const { return m_line; }
    const std::vector<std::shared_ptr<engine::Sprite>>& getDots() const { return m_dots; }

private:
    std::shared_ptr<engine::Sprite> dot(int page) const;

    std::shared_ptr<engine::Sprite> m_line;
    std::vector<std::shared_ptr<engine::Sprite>> m_dots;
    int m_lit = 0;
};
