/*
 * Gives a derived test a running scene that is drawn off screen and read back as pixels. SetUp
 * points the shared FileUtils instance at an emptied folder and starts the scene; a test then
 * saves its files through scratchFile(), adds nodes, calls frame() and checks the result with
 * expectColor(). TearDown restores the saved FileUtils state, so a derived SetUp has to call this
 * one before it uses scratch or scene.
 */
#pragma once
// A headless screen with a director, a scratch folder first in the search order and as
// the writable directory, and helpers to draw a frame and read its pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestApp.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(int w = 720, int h = 1280)
        : platform(testsupport::testApp(), w, h), director(platform) {}

    void SetUp() override {
        // The process id keeps test programs running side by side apart; a leftover folder of the
        // same name is deleted before use.
        scratch = std::filesystem::temp_directory_path() /
                  ("tintmoor-render-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        auto& files = FileUtils::instance();
        // Read before the setters below change them, since TearDown restores these values.
        savedSearch = files.getSearchPaths();
        savedWritable = files.getWritablePath();
        files.setWritablePath(scratch.string());
        files.addSearchPath(scratch.string() + "/", true);
        scene = Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        FileUtils::instance().setSearchPaths(savedSearch);
        FileUtils::instance().setWritablePath(savedWritable);
        std::filesystem::remove_all(scratch);
    }

    Image frame() {
        director.drawScene();
        return platform.getRenderer().readPixels();
    }
    std::string scratchFile(const std::string& name) const { return (scratch / name).string(); }

    // Each channel may differ by up to tolerance: with 3, a wanted 255 accepts 252 but not 251.
    static void expectColor(const Image& img, int x, int y, Color4B want, int tolerance = 3) {
        Color4B got = img.getPixel(x, y);
        auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
        EXPECT_TRUE(near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) &&
                    near(got.a, want.a))
            << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
            << int(got.b) << "," << int(got.a) << " not " << int(want.r) << "," << int(want.g)
            << "," << int(want.b) << "," << int(want.a);
    }

    HeadlessPlatform platform{testsupport::testApp()};
    // Constructed from platform, so it has to stay declared after it.
    Director director;
    std::shared_ptr<Scene> scene;
    std::filesystem::path scratch;
    std::vector<std::string> savedSearch;
    std::string savedWritable;
};

}  // namespace engine::test
