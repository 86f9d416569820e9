#pragma once
// LayoutLoader: builds a node tree from a layout file (docs/layout-format.md): nodes,
// sprites and the UI widgets with their names, tags, geometry, look and images;
// `Project` nodes load another layout in place. The caller owns the tree it gets.
//
//   auto root = LayoutLoader::load("ccs/Scene_menu.csb");
//   if (!root) root = Node::create();  // the failure is already logged
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine::ui {

class LayoutLoader {
public:
    // The tree of `file` (found through the search order). A missing or malformed file, or
    // one that embeds a broken or missing layout or itself, gives null and one log line
    // naming the file and the problem; nothing of the tree is kept. A missing image is not
    // a failure: the node is built without it.
    static std::shared_ptr<Node> load(const std::string& file);
    // The same from layout text; `file` names it in messages and in the embedding chain.
    static std::shared_ptr<Node> loadFromString(const std::string& text, const std::string& file);

    // Embedding deeper than this is refused (a chain that never ends).
    static constexpr int maxDepth = 16;
    // Nodes nested deeper than this within the whole tree are refused: building recurses,
    // and no designer's layout comes near it.
    static constexpr int maxNodeDepth = 64;
};

}  // namespace engine::ui
