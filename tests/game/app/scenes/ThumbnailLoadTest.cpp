// Thumbnails loaded in the background: one whose screen has closed before its worker reached
// it is cancelled and says nothing; only a source that cannot be read logs "cannot load".
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/scenes/WindowFixture.h"
#include "app/thumbnails/Thumbnail.h"

namespace {

class ThumbnailLoadTest : public WindowTest {
protected:
    // Loads a thumbnail of `file` for an owner that lives on when `ownerStays`.
    // The owner goes before the call when it does not stay, so that the worker always finds
    // it gone (a screen that closed before the worker reached its thumbnail).
    void load(const std::string& file, bool ownerStays) {
        auto owner = std::make_shared<int>(0);
        const std::weak_ptr<const void> weakOwner = owner;
        if (ownerStays) kept = owner;
        owner.reset();
        loadThumbnailAsync(file, 50, weakOwner, [this](std::shared_ptr<engine::Texture> t) {
            ++calls;
            loaded = t != nullptr;
        });
        awaitImages();
    }

    std::shared_ptr<int> kept;
    int calls = 0;
    bool loaded = false;
};

TEST_F(ThumbnailLoadTest, OnlyARealFailureSaysCannotLoad) {
    for (const char* file : {"storage_3.png", "storage_5.png"})
        ASSERT_TRUE(engine::Image(100, 80, {9, 9, 9, 255}).savePng(dir.file(file)));
    std::ofstream(dir.file("storage_4.png")) << "not a picture";
    const struct {
        const char* file;
        bool ownerStays;
        bool loads;
        bool saysCannotLoad;
    } cases[] = {
        {"storage_3.png", true, true, false},
        {"storage_5.png", false, false, false},  // its screen closed: cancelled
        {"storage_4.png", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.ownerStays ? "" : ", owner gone"));
        testsupport::LogRecorder log;
        calls = 0;
        load(dir.file(c.file), c.ownerStays);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(log.contains("TextureCache: cannot load"), c.saysCannotLoad);
    }
}

}  // namespace
