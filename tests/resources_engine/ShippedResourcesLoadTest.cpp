// The shipped layouts, atlas sheets and skeletons load through the engine's own loaders,
// with every image they name found: the resource files and the loaders agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class ShippedResources : public test::RenderFixture {
protected:
    // The sink is installed before the sheets are loaded, and a failed load here ends the test
    // before its body runs.
    void SetUp() override {
        RenderFixture::SetUp();
        // The game's own search order: "res/" and "res/ccs/" after the package root.
        auto& files = FileUtils::instance();
        files.setPackageRoot(TINTMOOR_SOURCE_DIR);
        files.addSearchPath("res/");
        files.addSearchPath("res/ccs/");
        files.addSearchPath("res/ccs/res");
        previousSink = setLogSink([this](std::string_view line) { lines.emplace_back(line); });
        ASSERT_TRUE(director.getSpriteFrameCache().loadSheets("atlas/sheets.json"));
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's pointer, so the previous sink must be back in
        // place before the fixture is destroyed.
        setLogSink(previousSink);
        RenderFixture::TearDown();
    }

    // Log lines caught since the last clear; the tests count any line at all as a failed load.
    std::vector<std::string> lines;
    LogSink previousSink;
};

TEST_F(ShippedResources, EveryLayoutLoadsWithAllItsImages) {
    const auto dir = std::filesystem::path(TINTMOOR_SOURCE_DIR) / "res/ccs";
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".csb") continue;
        ++layouts;
        const std::string name = "ccs/" + entry.path().filename().string();
        // Cleared for each layout, so that a logged line is blamed on the layout that caused it.
        lines.clear();
        auto root = ui::LayoutLoader::load(name);
        EXPECT_TRUE(root) << name;
        EXPECT_TRUE(lines.empty()) << name << ": " << (lines.empty() ? "" : lines.front());
    }
    // Without this, a folder holding no layouts would pass, as the loop would check nothing.
    EXPECT_GT(layouts, 0);
}

TEST_F(ShippedResources, EverySkeletonLoadsAndPlaysItsAnimation) {
    for (const std::string name : {"torse", "flower", "book"}) {
        lines.clear();
        auto skeleton = skeleton::SkeletonAnimation::createWithFile(
            "act/" + name + "/skeleton.json", "act/" + name + "/skeleton.atlas", 1);
        // Fatal, unlike the checks around it, because the next line dereferences the skeleton.
        ASSERT_TRUE(skeleton) << name;
        // Loading alone does not prove that the skeleton has an animation of this name, so it is
        // started as well.
        EXPECT_TRUE(skeleton->setAnimation("animation", true)) << name;
        EXPECT_TRUE(lines.empty()) << name << ": " << (lines.empty() ? "" : lines.front());
    }
}

}  // namespace
