// Every layout the screens load parses against docs/layout-format.md, embeds only layouts
// that exist (without cycles), names only images that exist, and carries the node paths its
// screen looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ResourceFiles.h"

using namespace resources_test;

namespace {

// A type missing from this set makes the checker reject every node that uses it, so a new node
// type has to be added here.
const std::set<std::string> nodeTypes = {"Node",     "Sprite",     "ImageView", "Button", "Text",
                                         "LoadingBar", "ScrollView", "PageView",  "Panel",  "Project"};

// Whole and fractional numbers both pass; [1] fails on its size.
bool isPair(const Json& v) {
  return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}
bool isColor(const Json& v) {
  if (!v.is_array() || v.size() != 3) return false;
  // The integer test comes first, so get<int> runs only on integers; 255.0 is refused although its
  // value is in range.
  for (const Json& c : v)
    if (!c.is_number_integer() || c.get<int>() < 0 || c.get<int>() > 255) return false;
  return true;
}

// Checks one node and its subtree; problems are added as "file: node: problem" lines.
class LayoutChecker {
 public:
  // The atlas is read once and shared by all checks of this checker.
  LayoutChecker() : m_frames(atlasFrames()) {}

  // Starts with an empty stack, since checkFile pushes the file itself. The problems are returned
  // as a copy, so the checker can be used again.
  std::vector<std::string> check(const std::string& file) {
    m_problems.clear();
    m_stack.clear();
    checkFile(file);
    return m_problems;
  }

  // Checks a tree held in memory, as if it were the file `label`.
  std::vector<std::string> checkTree(const Json& root, const std::string& label) {
    m_problems.clear();
    // The label stands in for an open file, because problem() reads the top of the stack and
    // checkNode does not push one.
    m_stack = {label};
    checkNode(root);
    return m_problems;
  }

 private:
  // Needs a non-empty stack. The line is filed under the innermost open file, so a fault inside an
  // embedded layout names that layout and not the one embedding it.
  void problem(const std::string& where, const std::string& what) {
    m_problems.push_back(m_stack.back() + ": " + where + ": " + what);
  }

  // Works together with checkNode: a Project node there leads back here, and the walk goes depth
  // first through all embedded layouts.
  void checkFile(const std::string& file) {
    // Only files still open count as a cycle. If a embeds b and b embeds a, the second a is
    // reported and the recursion ends; a embedding b twice side by side is fine.
    if (std::find(m_stack.begin(), m_stack.end(), file) != m_stack.end()) {
      m_problems.push_back(file + " embeds itself");
      return;
    }
    Json root = readJson(file);
    m_stack.push_back(file);
    if (!root.is_object())
      problem("root", "not a JSON object");
    else
      checkNode(root);
    // Left on the stack, the file would look like a cycle when a sibling embeds it again, and
    // later problems would carry its name.
    m_stack.pop_back();
  }

  // With `frame` set the name is looked up among the atlas frames, otherwise as a file through the
  // search order.
  void checkImage(const std::string& where, const std::string& key, const Json& v, bool frame) {
    if (!v.is_string()) return problem(where, key + " is not a text");
    std::string name = v.get<std::string>();
    if (frame ? !m_frames.count(name) : !fileFound(name)) problem(where, "no image " + name);
  }

  // Most problems are collected and the walk goes on, so one run lists many. It returns early only
  // where the rest cannot be judged: an unknown type, a Project without a file, or children that
  // are no list.
  void checkNode(const Json& n) {
    std::string where = n.value("name", std::string("(unnamed)"));
    // The order matters: indexing a const tree needs the key to be present, so contains() guards
    // each lookup.
    if (!n.contains("type") || !n["type"].is_string() || !nodeTypes.count(n["type"].get<std::string>()))
      return problem(where, "missing or unknown type");
    std::string type = n["type"];
    // These keys are optional, so absence passes and only a wrong shape is reported.
    for (const char* k : {"pos", "anchor", "size"})
      if (n.contains(k) && !isPair(n[k])) problem(where, std::string(k) + " is not [x, y]");
    // Unlike the pairs above, scale may also be a single number.
    if (n.contains("scale") && !n["scale"].is_number() && !isPair(n["scale"])) problem(where, "bad scale");
    for (const char* k : {"name", "text", "align", "valign", "title", "direction"})
      if (n.contains(k) && !n[k].is_string()) problem(where, std::string(k) + " is not a text");
    for (const char* k : {"visible", "touch", "bounce", "clip"})
      if (n.contains(k) && !n[k].is_boolean()) problem(where, std::string(k) + " is not a boolean");
    for (const char* k : {"tag", "z", "opacity", "bgOpacity"})
      if (n.contains(k) && !n[k].is_number_integer()) problem(where, std::string(k) + " is not an integer");
    for (const char* k : {"color", "titleColor", "bgColor"})
      if (n.contains(k) && !isColor(n[k])) problem(where, std::string(k) + " is not [r, g, b]");
    // Project is exempt because its file names a layout, not a second image.
    if (n.contains("frame") && n.contains("file") && type != "Project")
      problem(where, "has both frame and file");
    if (n.contains("frame")) checkImage(where, "frame", n["frame"], true);
    // Only the normal image is compulsory. All three are atlas frames, so a button naming just an
    // existing pressed frame gives one problem, the missing normal image.
    if (type == "Button") {
      if (!n.contains("normal")) problem(where, "button without normal image");
      for (const char* k : {"normal", "pressed", "disabled"})
        if (n.contains(k)) checkImage(where, k, n[k], true);
    }
    if (type == "Project") {
      if (!n.contains("file") || !n["file"].is_string()) return problem(where, "project without file");
      // The embedded layout is checked in full at each place that embeds it, so its problems can
      // appear more than once.
      checkFile(n["file"].get<std::string>());
    } else if (n.contains("file")) {
      checkImage(where, "file", n["file"], false);
    }
    if (n.contains("children")) {
      if (!n["children"].is_array()) return problem(where, "children is not a list");
      for (const Json& c : n["children"]) checkNode(c);
    }
  }

  std::map<std::string, Frame> m_frames;
  // The open layouts, outermost first: the top one names the problems, and the whole list serves
  // to detect cycles.
  std::vector<std::string> m_stack;
  std::vector<std::string> m_problems;
};

// The node tree as the loader builds it: a Project node's children are those of the
// layout it embeds.
const Json* child(const Json& n, const std::string& name, Json& holder) {
  // The result points into `n` or into `holder`, so the caller must keep both alive and unchanged
  // while using it. The first child with the name wins.
  const Json* self = &n;
  if (n.value("type", "") == "Project") {
    holder = readJson(n.value("file", ""));
    self = &holder;
  }
  // Also ends the search when the embedded layout could not be read as an object, since contains()
  // is then false.
  if (!self->contains("children")) return nullptr;
  for (const Json& c : (*self)["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

// Finds "a/b/c" below the root; gives the node's type or "" when a step is missing.
std::string typeAt(const std::string& file, const std::string& path) {
  Json root = readJson(file);
  // These own the embedded layouts that `at` may point into. Each step takes the next slot, and
  // slots are reused after 16 steps.
  std::vector<Json> holders(16);
  const Json* at = &root;
  size_t start = 0, step = 0;
  // For "button_enter/Button_1" the first slash is at 12, so the first step looks up button_enter
  // and the second starts at 13; finding no further slash, it ends the loop with the button.
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = child(*at, name, holders[step++ % holders.size()]);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // A node without a type gives "" as well, so callers treat both as not found. A path ending on a
  // Project node gives "Project", not the type of the embedded root.
  if (!at) return "";
  return at->value("type", "");
}

struct Required {
  const char* layout;
  std::vector<std::pair<std::string, std::string>> nodes;  // path, type ("" = any)
};

// What the first test looks up. An empty node list demands only that the layout exists and is an
// object. A path goes straight through Project nodes into the layouts they embed.
const std::vector<Required> requiredNodes = {
    {"ccs/Scene_logo.csb", {{"button_enter/Button_1", "Button"}, {"button_msg/Button_1", "Button"}, {"logo", ""}}},
    {"ccs/Scene_menu.csb",
     {{"button_creat/Button_1", "Button"}, {"button_museum/Button_1", "Button"}, {"button_set/Button_1", "Button"},
      {"button_return/Button_1", "Button"}, {"button_msg/Button_1", "Button"}, {"Node_coin/Text_1", "Text"},
      {"line_down", ""}, {"line_up", ""}, {"figure1", ""}, {"figure2", ""}}},
    {"ccs/Scene_selectcanvas.csb",
     {{"button_return/Button_1", "Button"}, {"button_ok/Button_1", "Button"}, {"PageView_book", "PageView"},
      {"line_down", ""}, {"title", ""}}},
    {"ccs/Node_huace.csb",
     {{"frame", ""}, {"tag", ""}, {"totems1", "Sprite"}, {"book", ""}, {"star1", ""}, {"star2", ""},
      {"star3", ""}, {"star4", ""}, {"star5", ""}}},
    {"ccs/Scene_selectpic.csb",
     {{"button_return/Button_1", "Button"}, {"button_ok/Button_1", "Button"}, {"line_down", ""},
      {"ProjectNode_title", ""}}},
    {"ccs/Node_pic.csb",
     {{"selectframe", ""}, {"pic", ""}, {"frame_pic", ""}, {"download", ""}, {"LoadingBarbg", ""},
      {"LoadingBarbg/LoadingBar", "LoadingBar"}}},
    {"ccs/button_return.csb", {{"Button_1", "Button"}}},
    {"ccs/Node_selectbook.csb", {}},
    {"ccs/Scene_acting.csb",
     {{"ProjectNode_pencilbox", ""}, {"ProjectNode_pencilbox/ProjectNode_pbox", ""},
      {"ProjectNode_pencilbox/ProjectNode_pbox/frame", ""}, {"ProjectNode_pencilbox/ProjectNode_pbox/bg", ""},
      {"ProjectNode_pencilbox/pencil1", ""}, {"ProjectNode_pencilbox/pencil2", ""},
      {"ProjectNode_pencilbox/pencil3", ""}, {"ProjectNode_pencilbox/pencil4", ""},
      {"ProjectNode_pencilbox/button", "Button"}, {"ProjectNode_pencel", ""},
      {"ProjectNode_pencel/pencilframe", ""}, {"ProjectNode_pencel/pencil1", ""},
      {"ProjectNode_pencel/pencil2", ""}, {"ProjectNode_pencel/pencil3", ""}, {"ProjectNode_pencel/pencil4", ""},
      {"ProjectNode_pencel/pencil5", ""}, {"ProjectNode_pencel/circle1", ""}, {"ProjectNode_pencel/circle2", ""},
      {"ProjectNode_pencel/circle3", ""}, {"ProjectNode_pencel/circle4", ""}, {"ProjectNode_pencel/circle5", ""},
      {"ProjectNode_button/button_undo/Button_1", "Button"},
      {"ProjectNode_button/button_redo/Button_1", "Button"},
      {"ProjectNode_button/button_canel/Button_1", "Button"},
      {"ProjectNode_button/button_share/Button_1", "Button"},
      {"ProjectNode_button/button_sell/Button_1", "Button"},
      {"ProjectNode_button/button_return/Button_1", "Button"}}},
    {"ccs/Node_pencillock.csb", {{"Image_1", ""}, {"Text_1", "Text"}}},
    {"ccs/Scene_set.csb", {{"button_return/Button_1", "Button"}, {"Button_3", "Button"}, {"Button_4", "Button"}}},
    {"ccs/Scene_gallery.csb",
     {{"button_return/Button_1", "Button"}, {"Button_view", "Button"}, {"Button_delete", "Button"}}},
    {"ccs/Node_gallery_pic.csb", {{"select_frame", ""}, {"pic", ""}, {"frame_pic", ""}}},
    {"ccs/Scene_gallery_view.csb",
     {{"button_return/Button_1", "Button"}, {"button_share/Button_1", "Button"}, {"Text_1", "Text"},
      {"word_price", ""}, {"tip_gallery", ""}}},
    {"ccs/Node_Reset.csb",
     {{"Button_1", "Button"}, {"Button_2", "Button"}, {"Button_3", "Button"}, {"Button_close", "Button"}}},
    {"ccs/Node_service.csb", {{"ProjectNode_1/Button_1", "Button"}}},
    {"ccs/Scene_import.csb",
     {{"button_return/Button_1", "Button"}, {"button_ok/Button_1", "Button"}, {"photo_box", "Node"},
      {"preview_box", "Node"}, {"strength_track/strength_bar", "LoadingBar"}}},
    {"ccs/Node_information.csb", {{"ProjectNode_1/Button_1", "Button"}}},
};

}  // namespace

TEST(LayoutFiles, EveryScreenLayoutCarriesTheNodesItsScreenLooksUp) {
  for (const Required& r : requiredNodes) {
    // This stops the whole test at the first unreadable layout, whereas a missing node below is
    // noted and the rest still checked.
    ASSERT_TRUE(readJson(r.layout).is_object()) << r.layout << " is missing or not JSON";
    for (const auto& [path, type] : r.nodes) {
      std::string found = typeAt(r.layout, path);
      EXPECT_FALSE(found.empty()) << r.layout << " lacks " << path;
      // A missing node was already reported above, so its type is not compared as well.
      if (!type.empty() && !found.empty()) {
        EXPECT_EQ(found, type) << r.layout << ": " << path;
      }
    }
  }
}

TEST(LayoutFiles, EveryLayoutFollowsTheFormatAndNamesOnlyExistingImages) {
  LayoutChecker checker;
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(resDir() / "ccs")) {
    if (e.path().extension() != ".csb") continue;
    ++count;
    // The path is rebuilt in the form layouts use to name each other, because cycles are found by
    // comparing these strings.
    for (const std::string& p : checker.check("ccs/" + e.path().filename().string())) ADD_FAILURE() << p;
  }
  // An empty or wrong folder would otherwise pass, as the loop would find nothing to complain
  // about.
  EXPECT_GE(count, int(requiredNodes.size()));
}

TEST(LayoutFiles, TheCheckerRejectsBrokenLayouts) {
  LayoutChecker checker;
  EXPECT_FALSE(checker.check("ccs/no_such_layout.csb").empty());
  const Json good = Json::parse(R"({"type":"Node","children":[{"type":"Sprite","frame":"ok_on.png"}]})");
  // A correct tree has to pass first; otherwise a checker that refuses everything would satisfy
  // the cases below.
  EXPECT_TRUE(checker.checkTree(good, "good").empty());
  const char* broken[] = {
      R"({"type":"Widget"})",
      R"({"type":"Sprite","frame":"ok_on.png","file":"point_solid.png"})",
      R"({"type":"Sprite","frame":"no_such_frame.png"})",
      R"({"type":"Sprite","file":"no_such_file.png"})",
      R"({"type":"Project","file":"ccs/no_such_layout.csb"})",
      R"({"type":"Node","pos":[1]})",
      R"({"type":"Node","visible":"yes"})",
      R"({"type":"Button","pressed":"ok_down.png"})",
      R"({"type":"Text","color":[300,0,0]})",
  };
  for (const char* b : broken) EXPECT_FALSE(checker.checkTree(Json::parse(b), "broken").empty()) << b;
}

TEST(LayoutFiles, DrawingScreenGeometryFitsTheListArithmetic) {
  // the list frame hangs from the list background's origin and is as wide as three pencils
  // with their gaps, so the pencil columns and the lock panel land inside it
  Json pbox = readJson("ccs/Node_pbox.csb");
  Json frame;
  for (const Json& c : pbox["children"])
    if (c.value("name", "") == "frame") frame = c;
  // `frame` stays null if no child has that name, and the lookups below need an object.
  ASSERT_TRUE(frame.is_object());
  auto frames = atlasFrames();
  // Indexing the map with an unknown name would add an empty entry, so presence is asserted before
  // the sizes are read.
  ASSERT_TRUE(frames.count("pencil.png"));
  const int item = frames["pencil.png"].h;
  EXPECT_EQ(frames["pencil.png"].w, item) << "list pencils are scaled by their height / width";
  const double width = frame["size"][0].get<double>();
  // Three pencils with a gap of 15 before, between and after them: with 100 pixel pencils that
  // would be 3 * 100 + 4 * 15 = 360.
  EXPECT_GE(width, 3 * item + 4 * 15);
  EXPECT_EQ(frame["size"][1].get<double>(), 1280.0);
  EXPECT_EQ(frame["anchor"], Json::array({0, 1}));
  Json lock = readJson("ccs/Node_pencillock.csb");
  // A missing frame would read as an empty entry and could pass the width comparison below, hence
  // the assertion first.
  ASSERT_TRUE(frames.count(lock["children"][0]["frame"].get<std::string>()));
  EXPECT_LE(frames[lock["children"][0]["frame"].get<std::string>()].w, width);
}
