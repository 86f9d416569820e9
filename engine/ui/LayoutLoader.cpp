/*
 * Turns a JSON layout into a tree of scene nodes. A load goes from buildFile through buildText to
 * build, which makes the node for its type, applies the common properties and builds the children
 * through build again; a Project node goes back to buildFile for the layout it embeds. One Builder
 * serves one load and carries the file chain and node depth that stop endless nesting. Bad
 * structure throws FormatError up through the recursion, and the two public functions turn that
 * into a log line and a null result, so the caller gets no half-built tree.
 */
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using NodePtr = std::shared_ptr<Node>;

// One load: the chain of files being read, innermost last (for the self-embedding check).
class Builder {
public:
    NodePtr buildFile(const std::string& file);
    NodePtr buildText(const std::string& text, const std::string& file);

private:
    NodePtr build(const Value& json, const std::string& where);
    NodePtr make(const std::string& type, const JsonFields& f, const Value& json);
    NodePtr makeProject(const JsonFields& f);
    void applyCommon(Node& node, const std::string& type, const JsonFields& f);
    void addChildren(Node& node, const std::string& type, const JsonFields& f,
                     const std::string& where);

    std::vector<std::string> m_chain;
    int m_nodeDepth = 0;  // nodes being built, embedded layouts' included
};

// Types whose default anchor is (0, 0); applyCommon gives the others (0.5, 0.5).
bool anchoredAtOrigin(const std::string& type) {
    return type == "Node" || type == "Panel" || type == "ScrollView" || type == "PageView" ||
           type == "Project";
}

// The node's image: `frame` (atlas) or `file` (image file), never both.
struct ImageKey {
    std::string name;
    TextureResType type = TextureResType::Local;
};

ImageKey readImage(const JsonFields& f) {
    if (f.has("frame") && f.has("file")) f.fail("has both a 'frame' and a 'file'");
    if (f.has("frame")) return {f.text("frame"), TextureResType::Plist};
    // With neither key the name is empty, which showSpriteImage takes to mean no image.
    return {f.text("file"), TextureResType::Local};
}

TextHAlign readHAlign(const JsonFields& f) {
    std::string a = f.text("align", "center");
    if (a == "left") return TextHAlign::Left;
    if (a == "right") return TextHAlign::Right;
    if (a != "center") f.fail("has an unknown 'align' '" + a + "'");
    return TextHAlign::Center;
}

TextVAlign readVAlign(const JsonFields& f) {
    std::string a = f.text("valign", "center");
    if (a == "top") return TextVAlign::Top;
    if (a == "bottom") return TextVAlign::Bottom;
    if (a != "center") f.fail("has an unknown 'valign' '" + a + "'");
    return TextVAlign::Center;
}

// `slice`: [left, top, right, bottom] insets of a nine-slice image, none negative; far more
// than any screen is refused, so that no inset reaches infinity.
SliceInsets readSlice(const JsonFields& f) {
    constexpr double maxInset = 100000;
    const Value& v = f.list("slice");
    // Null means the key is absent and gives default insets; an empty list is not null and fails
    // the size test below.
    if (v.is_null()) return {};
    bool ok = v.size() == 4;
    for (size_t i = 0; ok && i < 4; ++i)
        ok = v[i].is_number() && v[i].get<double>() >= 0 && v[i].get<double>() <= maxInset;
    if (!ok) f.fail("has a 'slice' that is not four insets of 0 to 100000");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

uint8_t readByte(const JsonFields& f, const char* key, int fallback) {
    int v = f.integer(key, fallback);
    // Checked before narrowing, since 256 would otherwise turn into 0.
    if (v < 0 || v > 255) f.fail(std::string("has a '") + key + "' outside 0-255");
    return uint8_t(v);
}

// A missing image is only logged, not thrown, so the rest of the layout still loads.
void showSpriteImage(Sprite& sprite, const ImageKey& image) {
    if (image.name.empty()) return;
    if (image.type == TextureResType::Plist) {
        sprite.setSpriteFrame(image.name);  // the frame cache logs a missing frame
    } else if (!FileUtils::instance().isFileExist(image.name)) {
        log("layout: no image " + image.name);
    } else {
        sprite.setTexture(image.name);
    }
}

NodePtr Builder::buildFile(const std::string& file) {
    // The chain holds only files still being built. If a embeds b and b embeds a, the second a is
    // refused; a file embedded twice side by side is fine, because its name is removed after the
    // first time.
    if (std::find(m_chain.begin(), m_chain.end(), file) != m_chain.end())
        throw FormatError(file + " embeds itself");
    if (int(m_chain.size()) >= LayoutLoader::maxDepth)
        throw FormatError(file + " is embedded too deep");
    auto text = FileUtils::instance().getContents(file);
    if (!text) throw FormatError(file + " cannot be read");
    return buildText(*text, file);
}

NodePtr Builder::buildText(const std::string& text, const std::string& file) {
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // turns into a FormatError naming the file.
    Value json = Value::parse(text, nullptr, false);
    if (json.is_discarded()) throw FormatError(file + " is not JSON");
    if (!json.is_object()) throw FormatError(file + ": the root is not an object");
    // Pushed here rather than in buildFile, so text passed to loadFromString is also covered by
    // the self-embedding check. An exception skips the pop, but it also ends the load and the
    // Builder with it.
    m_chain.push_back(file);
    NodePtr root = build(json, file + ": node");
    m_chain.pop_back();
    return root;
}

// Builds one node and everything below it. The order counts: make comes first because applyCommon
// may replace a size that make set, and the children need the finished parent.
NodePtr Builder::build(const Value& json, const std::string& where) {
    if (m_nodeDepth >= LayoutLoader::maxNodeDepth)
        throw FormatError(where + ": nodes nested deeper than " +
                          std::to_string(LayoutLoader::maxNodeDepth) + " levels");
    // Counts this node for as long as build runs and uncounts it on return or exception alike.
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(m_nodeDepth);
    // The first reader only fetches the name and type, so that the second can put them into its
    // messages, as in "main.json: node 'logo' (Sprite)".
    JsonFields probe(json, where);
    std::string name = probe.text("name");
    std::string type = probe.text("type");
    JsonFields f(json, where + " '" + name + "'" + (type.empty() ? "" : " (" + type + ")"));
    if (type.empty()) f.fail("has no 'type'");
    NodePtr node = make(type, f, json);
    // makeProject has already applied this node's properties; applyCommon would also overwrite the
    // embedded root's anchor and colour.
    if (type != "Project") applyCommon(*node, type, f);
    // Passes on the plain place, not this node's name, so messages do not grow with depth.
    // Children listed under a Project node are added to the embedded root.
    addChildren(*node, type, f, where);
    return node;
}

// Creates the node and reads the keys that belong to its type alone. The type names matched here
// are also what make the static casts in addChildren valid.
NodePtr Builder::make(const std::string& type, const JsonFields& f, const Value&) {
    if (type == "Node") return Node::create();
    if (type == "Project") return makeProject(f);
    if (type == "Sprite") {
        auto s = Sprite::create();
        showSpriteImage(*s, readImage(f));
        return s;
    }
    if (type == "ImageView") {
        auto v = ImageView::create();
        ImageKey image = readImage(f);
        v->loadTexture(image.name, image.type);
        v->setSliceInsets(readSlice(f));
        return v;
    }
    if (type == "Button") {
        auto b = Button::create();
        std::string normal = f.text("normal");
        // A state without its own image reuses the name of the normal one.
        b->loadTextures(normal, f.text("pressed", normal), f.text("disabled", normal));
        b->setSliceInsets(readSlice(f));
        // Without a 'title' no label is created, and 'fontSize' and 'titleColor' are not read.
        if (f.has("title")) {
            b->setTitleFontSize(f.number("fontSize", 24));
            b->setTitleColor(f.color("titleColor", Color3B::WHITE));
            b->setTitleText(f.text("title"));
        }
        return b;
    }
    if (type == "Text") {
        auto t = Text::create();
        t->setFontSize(f.number("fontSize", 24));
        t->setTextHorizontalAlignment(readHAlign(f));
        t->setTextVerticalAlignment(readVAlign(f));
        Vec2 box = f.pair("size", {0, 0});
        t->setTextAreaSize({box.x, box.y});
        t->setString(f.text("text"));
        return t;
    }
    if (type == "LoadingBar") {
        ImageKey image = readImage(f);
        auto bar = LoadingBar::create(image.name, image.type, f.number("percent", 100));
        std::string dir = f.text("direction", "left");
        if (dir != "left" && dir != "right") f.fail("has an unknown 'direction' '" + dir + "'");
        bar->setDirection(dir == "left" ? LoadingBar::Direction::Left
                                        : LoadingBar::Direction::Right);
        return bar;
    }
    if (type == "ScrollView") {
        auto v = ScrollView::create();
        Vec2 size = f.pair("size", {0, 0});
        v->setContentSize({size.x, size.y});
        // Without 'inner' the inner container gets the view's own size, so size [300, 200] gives
        // 300 by 200.
        Vec2 inner = f.pair("inner", size);
        v->setInnerContainerSize({inner.x, inner.y});
        v->setBounceEnabled(f.boolean("bounce", true));
        v->setClippingEnabled(f.boolean("clip", true));
        return v;
    }
    if (type == "PageView") return PageView::create();
    if (type == "Panel") {
        auto p = Panel::create();
        // Either key alone turns the background on; the missing one defaults to white or to 255.
        if (f.has("bgColor") || f.has("bgOpacity"))
            p->setBackgroundColor(f.color("bgColor", Color3B::WHITE),
                                  readByte(f, "bgOpacity", 255));
        p->setClippingEnabled(f.boolean("clip", false));
        return p;
    }
    // fail is marked noreturn, so no return statement has to follow.
    f.fail("has an unknown type");
}

NodePtr Builder::makeProject(const JsonFields& f) {
    std::string file = f.text("file");
    if (file.empty()) f.fail("names no 'file' to embed");
    NodePtr root;
    try {
        root = buildFile(file);
    } catch (const FormatError& e) {
        // Throws again with this node's own place in front, so an error several layouts down shows
        // each embedding that led to it.
        f.fail(std::string("embeds a layout that failed: ") + e.what());
    }
    // The embedded root keeps its own anchor and size; the rest comes from this node.
    root->setName(f.text("name"));
    // Absent keys count as their defaults and still replace what the embedded root had: a root
    // with opacity 128 ends at 255 unless this node gives an 'opacity'.
    root->setTag(f.integer("tag", -1));
    root->setPosition(f.pair("pos", {0, 0}));
    Vec2 scale = f.pair("scale", {1, 1}, true);
    root->setScale(scale.x, scale.y);
    root->setRotation(f.number("rotation", 0));
    root->setVisible(f.boolean("visible", true));
    root->setLocalZOrder(f.integer("z", 0));
    root->setOpacity(readByte(f, "opacity", 255));
    return root;
}

void Builder::applyCommon(Node& node, const std::string& type, const JsonFields& f) {
    node.setName(f.text("name"));
    node.setTag(f.integer("tag", -1));
    node.setPosition(f.pair("pos", {0, 0}));
    Vec2 origin = anchoredAtOrigin(type) ? Vec2(0, 0) : Vec2(0.5f, 0.5f);
    node.setAnchorPoint(f.pair("anchor", origin));
    // A Text's size is its text box, set when it was made.
    if (f.has("size") && type != "Text") {
        // Replaces the size taken from an image: an ImageView with a 64 by 64 picture and size
        // [100, 50] ends at 100 by 50.
        Vec2 size = f.pair("size", {0, 0});
        node.setContentSize({size.x, size.y});
    }
    // A single number scales both axes: 2 gives (2, 2).
    Vec2 scale = f.pair("scale", {1, 1}, true);
    node.setScale(scale.x, scale.y);
    node.setRotation(f.number("rotation", 0));
    node.setVisible(f.boolean("visible", true));
    node.setLocalZOrder(f.integer("z", 0));
    node.setOpacity(readByte(f, "opacity", 255));
    node.setColor(f.color("color", Color3B::WHITE));
    if (auto* w = dynamic_cast<Widget*>(&node))
        w->setTouchEnabled(f.boolean("touch", type == "Button"));
    else if (f.has("touch"))
        f.boolean("touch", false);  // still checked for its type
}

void Builder::addChildren(Node& node, const std::string& type, const JsonFields& f,
                          const std::string& where) {
    const Value& children = f.list("children");
    // An absent list is a null value, for which the loop body does not run.
    for (const Value& c : children) {
        NodePtr child = build(c, where);
        if (type == "PageView") {
            // Tests the built node and not its JSON type, so a Project whose embedded root is a
            // Panel also becomes a page. Other children fall through and are added as ordinary
            // ones.
            auto page = std::dynamic_pointer_cast<Panel>(child);
            if (page) {
                static_cast<PageView&>(node).addPage(page);
                continue;
            }
        }
        // Children of a ScrollView go into its inner container instead of the view itself.
        Node& parent =
            type == "ScrollView" ? *static_cast<ScrollView&>(node).getInnerContainer() : node;
        // The child's z order was set while it was built and is handed on here, so that adding it
        // keeps the same order.
        parent.addChild(child, child->getLocalZOrder());
    }
}

}  // namespace

// A new Builder for each load starts with an empty chain and zero depth. Catching std::exception
// covers errors from the libraries as well as FormatError.
std::shared_ptr<Node> LayoutLoader::load(const std::string& file) {
    try {
        return Builder().buildFile(file);
    } catch (const std::exception& e) {
        log(std::string("layout: cannot load ") + file + ": " + e.what());
        return nullptr;
    }
}

// The text is used as given and `file` is not read; it names the layout in messages and in the
// self-embedding check.
std::shared_ptr<Node> LayoutLoader::loadFromString(const std::string& text,
                                                   const std::string& file) {
    try {
        return Builder().buildText(text, file);
    } catch (const std::exception& e) {
        log(std::string("layout: cannot load ") + file + ": " + e.what());
        return nullptr;
    }
}

}  // namespace engine::ui
