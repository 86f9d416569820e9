/*
 * Runs JSON layouts through LayoutLoader and checks the node tree that comes back, the lines it
 * logs and, where a layout is drawn, single pixels of the frame. SetUp mounts the layout and image
 * folders, writes the images, registers the button frames, and last of all redirects the log into
 * `lines`, so that a test counts the messages of its own loads. Tests that load more than once
 * clear `lines` in between. A refused layout has to give null and one log line, while a missing
 * image still gives a tree.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The fixture layouts first in the search order, their images (a 40 × 20 logo, a sheet
// with two 120 × 60 button frames) in the scratch folder.
struct LayoutLoaderTest : test::RenderFixture {
    // What was logged since SetUp ended or since a test last cleared it.
    std::vector<std::string> lines;
    // The sink that was in place before SetUp. TearDown has to put it back, because the one
    // installed here captures `this` and would otherwise write into a destroyed fixture.
    LogSink previous;

    void SetUp() override {
        RenderFixture::SetUp();
        FileUtils::instance().addSearchPath(TINTMOOR_SOURCE_DIR "tests/engine/ui/fixtures/", true);
        FileUtils::instance().addSearchPath(scratch.string() + "/", true);
        std::filesystem::create_directories(scratch / "img");
        std::filesystem::create_directories(scratch / "atlas");
        ASSERT_TRUE(Image(40, 20, {200, 60, 60, 255}).savePng(scratchFile("img/logo.png")));
        // The left half of the sheet stays light green for the normal frame and the loop darkens x
        // 120 to 239 for the pressed one, so one pixel's colour tells which frame a button shows.
        Image sheet(240, 60, {60, 160, 60, 255});
        for (int y = 0; y < 60; ++y)
            for (int x = 120; x < 240; ++x) sheet.setPixel(x, y, {30, 80, 30, 255});
        ASSERT_TRUE(sheet.savePng(scratchFile("atlas/ui.png")));
        std::ofstream(scratch / "atlas/ui.json")
            << R"({ "image": "atlas/ui.png", "frames": { "ok_on.png": { "x": 0, "y": 0, "w": 120, "h": 60 },
                 "ok_down.png": { "x": 120, "y": 0, "w": 120, "h": 60 } } })";
        // Layouts name `ok_on.png` as a frame, not as a file, so the sheet has to be registered
        // before a test loads one.
        ASSERT_TRUE(director.getSpriteFrameCache().addSpriteFramesWithFile("atlas/ui.json"));
        // Installed last, so that nothing logged during the set-up counts against a test that
        // expects a certain number of lines.
        previous = setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        // Restored before the base class tears down, so messages from that stage go to the earlier
        // sink.
        setLogSink(previous);
        RenderFixture::TearDown();
    }

    // Writes one line a node, two spaces deeper for each level, and then recurses in the order
    // getChildren gives. The result is compared as one string, so a change in name, tag, position,
    // z or sibling order shows up.
    static void dump(const Node& n, int depth, std::ostringstream& out) {
        out << std::string(size_t(depth) * 2, ' ') << n.getTypeName() << " '" << n.getName()
            << "' tag " << n.getTag() << " at " << n.getPositionX() << "," << n.getPositionY()
            << " z " << n.getLocalZOrder() << "\n";
        // A child with neither a name nor the Widget type is skipped together with its whole
        // subtree. Unnamed widgets stay in, which is how the inner containers appear as "Widget
        // ''".
        for (const auto& c : n.getChildren())
            if (!c->getName().empty() || dynamic_cast<const Widget*>(c.get()))
                dump(*c, depth + 1, out);
    }
    template <class T>
    static T& child(const std::shared_ptr<Node>& root, const std::string& name) {
        // The cast gives null both when no such child exists and when it has another type, so the
        // throw covers both and names the child that was wanted. The reference returned owns
        // nothing: the caller has to keep `root` alive while using it.
        auto n = std::dynamic_pointer_cast<T>(root->getChildByName(name));
        if (!n) throw std::runtime_error("no " + name);
        return *n;
    }
};

}  // namespace

// Pins the whole tree at once. 'bg' comes first because of its z of -1, and 'p2' stands at x 600
// because a page is 600 wide.
TEST_F(LayoutLoaderTest, ReproducesNamesTagsPositionsAndOrder) {
    auto root = LayoutLoader::load("ccs/Scene_demo.csb");
    ASSERT_NE(root, nullptr);
    std::ostringstream out;
    dump(*root, 0, out);
    // Drawing order: z, then file order; the scroll view's and page view's own containers
    // hold their content.
    EXPECT_EQ(out.str(),
              "Node 'Scene' tag -1 at 0,0 z 0\n"
              "  Panel 'bg' tag -1 at 0,0 z -1\n"
              "  Node 'button_enter' tag 3 at 360,300 z 0\n"
              "    Button 'Button_1' tag -1 at 0,0 z 2\n"
              "  Text 'Text_1' tag 11 at 600,1220 z 0\n"
              "  ImageView 'logo' tag -1 at 360,900 z 0\n"
              "  LoadingBar 'bar' tag -1 at 360,700 z 0\n"
              "  ScrollView 'list' tag -1 at 160,350 z 0\n"
              "    Widget '' tag -1 at 0,-600 z 0\n"
              "      ImageView 'item' tag -1 at 200,850 z 0\n"
              "  PageView 'PageView_book' tag -1 at 60,1000 z 0\n"
              "    Widget '' tag -1 at 0,0 z 0\n"
              "      Panel 'p1' tag 1 at 0,0 z 0\n"
              "      Panel 'p2' tag 2 at 600,0 z 0\n");
    // The streamed message is evaluated only if the expectation fails, so `front()` is not called
    // on an empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// Reads back through the widgets' getters what the demo layout sets, one widget after the other.
TEST_F(LayoutLoaderTest, AppliesLookSizesAndImages) {
    auto root = LayoutLoader::load("ccs/Scene_demo.csb");
    ASSERT_NE(root, nullptr);
    auto& logo = child<ImageView>(root, "logo");
    EXPECT_EQ(logo.getContentSize(), Size(40, 20));
    EXPECT_EQ(logo.getImageName(), "img/logo.png");
    EXPECT_EQ(logo.getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(logo.getScaleY(), 2);
    EXPECT_FALSE(logo.isVisible());
    EXPECT_EQ(logo.getOpacity(), 128);

    auto& button =
        static_cast<Button&>(*root->getChildByName("button_enter")->getChildByName("Button_1"));
    EXPECT_EQ(button.getContentSize(), Size(120, 60));
    EXPECT_TRUE(button.isTouchEnabled());
    EXPECT_EQ(button.getImageName(), "ok_on.png");
    EXPECT_EQ(button.getTitleText(), "OK");
    EXPECT_EQ(root->getChildByName("button_enter")->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto& text = child<Text>(root, "Text_1");
    EXPECT_EQ(text.getString(), "1000");
    EXPECT_EQ(text.getContentSize(), Size(200, 60));
    EXPECT_EQ(text.getColor(), Color3B(120, 80, 40));
    EXPECT_FLOAT_EQ(child<LoadingBar>(root, "bar").getPercent(), 40);

    auto& list = child<ScrollView>(root, "list");
    EXPECT_EQ(list.getInnerContainerSize(), Size(400, 900));
    EXPECT_FALSE(list.isBounceEnabled());
    EXPECT_TRUE(list.isClippingEnabled());
    // The item is looked up in the inner container, since that is where a scroll view's content
    // hangs, not directly under the view.
    EXPECT_NE(list.getInnerContainer()->getChildByName("item"), nullptr);

    auto& pages = child<PageView>(root, "PageView_book");
    // Asserted rather than expected, because the next lines dereference the second page.
    ASSERT_EQ(pages.getPageCount(), 2u);
    EXPECT_EQ(pages.getItem(1)->getTag(), 2);
    EXPECT_EQ(pages.getItem(1)->getContentSize(), Size(600, 200));
}

// Each text has one defect, and whatever it is the answer must be the same: null, and a single log
// line that names the layout.
TEST_F(LayoutLoaderTest, RefusesBrokenLayoutsWithOneLogLine) {
    struct Case {
        const char* what;
        const char* text;
    };
    // The cases run from text that does not parse, through missing or wrongly typed fields, to
    // numbers out of range. In "broken deep inside" the bad `fontSize` sits two levels down: the
    // whole layout is refused, yet the levels above must not log the error again.
    const Case cases[] = {
        {"not JSON", "{ \"type\": \"Node\", "},
        {"root not an object", "[1, 2]"},
        {"no type", R"({ "name": "x" })"},
        {"unknown type",
         R"({ "type": "Node", "children": [ { "type": "Slider", "name": "s" } ] })"},
        {"tag not an integer", R"({ "type": "Node", "tag": "7" })"},
        {"pos not a pair", R"({ "type": "Node", "pos": [1] })"},
        {"children not a list", R"({ "type": "Node", "children": {} })"},
        {"opacity out of range", R"({ "type": "Node", "opacity": 300 })"},
        {"both frame and file", R"({ "type": "Sprite", "frame": "a.png", "file": "b.png" })"},
        {"broken deep inside",
         R"({ "type": "Node", "children": [ { "type": "Node", "children": [ { "type": "Text", "fontSize": "big" } ] } ] })"},
        {"embedded file missing", R"({ "type": "Project", "file": "ccs/None.csb" })"},
        {"embedding itself", R"({ "type": "Project", "file": "ccs/Loop_a.csb" })"},
        {"slice of three", R"({ "type": "ImageView", "slice": [1, 2, 3] })"},
        {"negative slice", R"({ "type": "Button", "slice": [4, 4, -1, 4] })"},
        {"slice beyond any screen", R"({ "type": "ImageView", "slice": [1e300, 0, 0, 0] })"},
        {"a coordinate beyond a float", R"({ "type": "Node", "pos": [1e300, 0] })"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count below belongs to this text alone.
        lines.clear();
        EXPECT_EQ(LayoutLoader::loadFromString(c.text, "ccs/Case.csb"), nullptr) << c.what;
        // Has to stop the test on failure, because the next line reads `lines[0]`.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find("ccs/Case.csb"), std::string::npos) << lines[0];
    }
    lines.clear();
    // A file that cannot be found is answered in the same way as a broken one.
    EXPECT_EQ(LayoutLoader::load("ccs/Missing.csb"), nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

// A 30 × 30 frame: its top 10 rows red, its left 10 columns below them blue, the rest green.
TEST_F(LayoutLoaderTest, ASlicedImageKeepsItsBordersAtAnySize) {
    // Starts all green; the loop then paints the two borders. Image rows count downwards, so y
    // below 10 is the top edge.
    Image art(30, 30, {60, 160, 60, 255});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (y < 10 || x < 10)
                art.setPixel(x, y, y < 10 ? Color4B{200, 60, 60, 255} : Color4B{60, 60, 200, 255});
    ASSERT_TRUE(art.savePng(scratchFile("img/rim.png")));
    auto root = LayoutLoader::loadFromString(R"({ "type": "Node", "children": [
          { "type": "ImageView", "name": "big", "file": "img/rim.png", "anchor": [0, 0],
            "pos": [100, 100], "size": [200, 100], "slice": [10, 10, 10, 10] },
          { "type": "ImageView", "name": "small", "file": "img/rim.png", "anchor": [0, 0],
            "pos": [400, 100], "size": [12, 12], "slice": [10, 10, 10, 10] },
          { "type": "Button", "name": "ok", "normal": "ok_on.png", "slice": [8, 6, 8, 6] } ] })",
                                             "ccs/Case.csb");
    ASSERT_NE(root, nullptr);
    // The button's insets are only read back. The pixel checks below sample the two image views.
    EXPECT_EQ(child<Button>(root, "ok").getSliceInsets(), (SliceInsets{8, 6, 8, 6}));
    scene->addChild(root);
    const Image shot = frame();
    const Color4B red{200, 60, 60, 255}, blue{60, 60, 200, 255}, green{60, 160, 60, 255};
    // "big" covers x 100 to 300 and y 100 to 200, so its red border fills y 190 to 200 and its
    // blue one x 100 to 110. "small" is 12 points high with borders of 10 + 10 = 20, so each
    // shrinks to 10 × 12 / 20 = 6 and they meet at y 106. Its samples at x 409 lie right of the
    // left border, which ends at 406, so the lower one is green and not blue.
    const struct {
        int x, y;  // scene points
        Color4B want;
        const char* where;
    } table[] = {
        {200, 195, red, "the top border keeps its 10 points"},
        {200, 185, green, "and the middle begins under it"},
        {105, 140, blue, "the left border keeps its 10 points"},
        {120, 140, green, "and the middle begins beside it"},
        {409, 107, red, "borders wider than the image shrink until they meet: 6 of 12"},
        {409, 103, green, "the lower half then is the bottom border"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.where);
        // Scene points count up from the bottom and image rows down from the top: y 195 is row
        // 1280 - 195 = 1085.
        expectColor(shot, row.x, 1280 - row.y, row.want);
    }
}

// Building recurses once a level: a tree nested past the bound is refused with one line
// instead of running out of stack, and one at the bound still loads.
TEST_F(LayoutLoaderTest, NestingIsBounded) {
    // Wraps a leaf in `levels` nodes, so the tree is levels + 1 nodes deep.
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"type":"Node","children":[)";
        text += R"({"type":"Node","name":"leaf"})";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text;
    };
    // With maxNodeDepth wrappers the leaf is one level too deep, which checks the exact bound.
    // 30000 checks that a very deep text is refused as well instead of exhausting the stack.
    for (const int levels : {LayoutLoader::maxNodeDepth, 30000}) {
        SCOPED_TRACE(levels);
        lines.clear();
        EXPECT_EQ(LayoutLoader::loadFromString(nested(levels), "ccs/Deep.csb"), nullptr);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("ccs/Deep.csb"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("nested deeper than"), std::string::npos) << lines[0];
    }
    lines.clear();
    // One wrapper fewer puts the leaf exactly on the bound, and that must load without a message.
    EXPECT_TRUE(LayoutLoader::loadFromString(nested(LayoutLoader::maxNodeDepth - 1), "ccs/D.csb"));
    EXPECT_TRUE(lines.empty());
}

// Unlike a broken layout, an image that cannot be found does not fail the load: the node is there
// with size 0 × 0, and the one log line names the image.
TEST_F(LayoutLoaderTest, MissingImageBuildsTheNodeWithoutIt) {
    auto root = LayoutLoader::loadFromString(
        R"({ "type": "Node", "children": [ { "type": "ImageView", "name": "pic", "file": "img/none.png" } ] })",
        "ccs/Case.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildByName("pic")->getContentSize(), Size(0, 0));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("img/none.png"), std::string::npos);
}

TEST_F(LayoutLoaderTest, DemoLayoutDraws) {
    auto root = LayoutLoader::load("ccs/Scene_demo.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    Image shot = frame();
    // The picture is saved only when the environment variable is set, for looking at by eye; no
    // check depends on it.
    if (const char* dir = std::getenv("TINTMOOR_SHOT_DIR"))
        shot.savePng(std::string(dir) + "/layout-demo.png");
    expectColor(shot, 10, 10, {250, 240, 220, 255});         // the panel's backing
    expectColor(shot, 330, 1280 - 300, {60, 160, 60, 255});  // the button, normal frame
    // The loading bar shows 40 % of its 40 points from the left: x 340 to 356.
    expectColor(shot, 345, 1280 - 700, {200, 60, 60, 255});
    // x 370 is past the filled part but still within the bar's 340 to 380, so the panel's colour
    // shows through.
    expectColor(shot, 370, 1280 - 700, {250, 240, 220, 255});
    // Held down, the button shows its pressed frame.
    director.handleInput(InputEvent::touch(0, TouchPhase::Began, 330, 1280 - 300));
    // A new frame has to be drawn, as `shot` still holds the picture from before the touch. The
    // finger is not lifted, so the button is still held when this frame is taken.
    expectColor(frame(), 330, 1280 - 300, {30, 80, 30, 255});
}
