/*
 * Loads small skeletons from JSON and atlas files written to a scratch directory and checks the
 * resulting poses, transforms and playback time without drawing anything. The fixture writes a
 * valid set of files before each test, and tests that need other contents overwrite them before
 * loading. A log sink collects the engine's messages, so failures can be checked for their exact
 * number of lines as well as for a null result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace engine;
using namespace engine::skeleton;
namespace fs = std::filesystem;

namespace {

// The skeleton of the format's own example: a root and an arm with three timelines.
const char* exampleJson = R"({
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 40, "y": 120 }
  ],
  "slots": [
    { "name": "body", "bone": "root", "region": "body", "x": 0, "y": 120 },
    { "name": "hand", "bone": "arm", "region": "hand", "x": 30, "y": 0 }
  ],
  "animations": {
    "idle": {
      "duration": 2.0,
      "bones": {
        "arm": {
          "rotate":    [ { "time": 0, "value": 0 }, { "time": 1, "value": 30 }, { "time": 2, "value": 0 } ],
          "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "stepped" }, { "time": 1, "x": 0, "y": 10 } ],
          "scale":     [ { "time": 0, "x": 1, "y": 1 }, { "time": 2, "x": 1.2, "y": 1.2 } ]
        }
      }
    },
    "wave": { "bones": { "arm": { "rotate": [
      { "time": 0, "value": 0, "curve": "smooth" }, { "time": 1, "value": 100 } ] } } }
  }
})";
// The regions match the 30 × 40 sheet that SetUp paints: body in the left 20 columns, hand in the
// top right corner.
const char* exampleAtlas = R"({ "image": "skeleton.png",
  "regions": { "body": { "x": 0, "y": 0, "w": 20, "h": 40 }, "hand": { "x": 20, "y": 0, "w": 10, "h": 10 } } })";

struct SkeletonTest : ::testing::Test {
    // The process id and test name keep tests that run side by side out of each other's files.
    fs::path dir = fs::temp_directory_path() /
                   ("tintmoor-skeleton-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> lines;
    LogSink previous;

    void SetUp() override {
        fs::create_directories(dir);
        // The sink captures the fixture, so TearDown must put the previous one back before the
        // fixture goes. Each view is copied into a string because its text may not last beyond the
        // call.
        previous = setLogSink([this](std::string_view l) { lines.emplace_back(l); });
        write("skeleton.json", exampleJson);
        write("skeleton.atlas", exampleAtlas);
        // body green, hand blue.
        Image sheet(30, 40, {0, 255, 0, 255});
        // Columns 20 to 29 of rows 0 to 9 are the hand region; the rest stays green.
        for (int y = 0; y < 10; ++y)
            for (int x = 20; x < 30; ++x) sheet.setPixel(x, y, {0, 0, 255, 255});
        ASSERT_TRUE(sheet.savePng(path("skeleton.png")));
    }
    void TearDown() override {
        setLogSink(previous);
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }
    // Reads whatever the two files hold at the time of the call and gives null when either is
    // unusable.
    std::shared_ptr<SkeletonAnimation> load() {
        return SkeletonAnimation::createWithFile(path("skeleton.json"), path("skeleton.atlas"));
    }
};

}  // namespace

TEST_F(SkeletonTest, BonePoseFollowsTheKeys) {
    auto s = load();
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* animation;
        float time;
        float rotation, y, scale;
    };
    // Expected values follow from the keys. For idle at 0.5, rotation is halfway from 0 to 30, the
    // stepped translation still holds 0, and scale is a quarter of the way from 1 to 1.2, so 1.05.
    // At 1.5 the translation is past its last key and keeps 10, giving y = 120 + 10. For wave at
    // 0.25 the smooth curve gives 3t² − 2t³ = 0.15625, times 100 is 15.625.
    const Case cases[] = {
        {"idle", 0.0f, 0, 120, 1.0f},  {"idle", 0.5f, 15, 120, 1.05f},
        {"idle", 1.0f, 30, 130, 1.1f}, {"idle", 1.5f, 15, 130, 1.15f},
        {"idle", 2.0f, 0, 130, 1.2f},  {"wave", 0.25f, 15.625f, 120, 1.0f},
        {"wave", 0.5f, 50, 120, 1.0f},
    };
    for (const Case& c : cases) {
        // Setting the animation starts it again from time 0, so each update lands exactly on the
        // case's time. The wave rows also show that idle's offset and scale do not linger.
        ASSERT_TRUE(s->setAnimation(c.animation, false));
        s->update(c.time);
        const BonePose* arm = s->getBonePose("arm");
        ASSERT_NE(arm, nullptr);
        EXPECT_NEAR(arm->rotation, c.rotation, 1e-3) << c.animation << " at " << c.time;
        // No translate key moves x, so it stays at the bone's own 40.
        EXPECT_NEAR(arm->x, 40, 1e-4);
        EXPECT_NEAR(arm->y, c.y, 1e-4) << c.animation << " at " << c.time;
        EXPECT_NEAR(arm->scaleX, c.scale, 1e-4) << c.animation << " at " << c.time;
    }
    EXPECT_EQ(s->getBonePose("leg"), nullptr);
}

TEST_F(SkeletonTest, BoneTransformComposesParentsCounterClockwise) {
    write("skeleton.json", R"({ "bones": [ { "name": "root", "rotation": 90 },
        { "name": "arm", "parent": "root", "x": 40, "y": 0, "scaleX": 2 } ], "slots": [] })");
    // The last argument scales the whole skeleton, after the bones have been combined.
    auto s = SkeletonAnimation::createWithFile(path("skeleton.json"), path("skeleton.atlas"), 0.5f);
    ASSERT_NE(s, nullptr);
    Vec2 p = s->getBoneTransform("arm").apply({10, 0});
    // (10, 0) scaled by 2 → (20, 0), moved to (60, 0), turned a quarter to (0, 60), halved.
    EXPECT_NEAR(p.x, 0, 1e-4);
    // A clockwise turn would give -30 here.
    EXPECT_NEAR(p.y, 30, 1e-4);
}

TEST_F(SkeletonTest, LoopingWrapsOnceStopsAndTimeScaleSpeedsUp) {
    auto s = load();
    ASSERT_NE(s, nullptr);
    s->setAnimation("idle", true);
    // 2.5 s into a 2 s loop wraps to 0.5, and a loop does not count as complete.
    s->update(2.5f);
    EXPECT_NEAR(s->getAnimationTime(), 0.5f, 1e-5);
    EXPECT_FALSE(s->isComplete());

    // Setting the same animation again also rewinds it; keeping the 0.5 would make the next check
    // read 2.0 and not 1.5.
    s->setAnimation("idle", false);
    s->setTimeScale(1.5f);
    s->update(1.0f);
    EXPECT_NEAR(s->getAnimationTime(), 1.5f, 1e-5);
    // 1.5 + 1.0 × 1.5 would be 3.0, but a run without looping stops at the duration, 2.0, where
    // the last rotate key is 0.
    s->update(1.0f);
    EXPECT_FLOAT_EQ(s->getAnimationTime(), 2.0f);
    EXPECT_TRUE(s->isComplete());
    EXPECT_NEAR(s->getBonePose("arm")->rotation, 0, 1e-4);

    lines.clear();
    // An unknown name is refused with one log line and leaves the current animation in place.
    EXPECT_FALSE(s->setAnimation("dance", true));
    EXPECT_EQ(s->getAnimationName(), "idle");
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SkeletonTest, BrokenFilesFailCreationWithOneLogLine) {
    // A null json or atlas stands for the valid example, so a row can break one file while the
    // other stays good.
    struct Case {
        const char* what;
        const char* json;
        const char* atlas;
    };
    // The numeric rows test limits on values and not just parsing: 3e38 still fits a float and is
    // refused all the same, while 1e300 does not fit. The huge leg region is refused although no
    // slot uses it.
    const Case cases[] = {
        {"not JSON", "{ bones", nullptr},
        {"unknown parent", R"({ "bones": [ { "name": "a", "parent": "b" } ] })", nullptr},
        {"no bones", R"({ "bones": [] })", nullptr},
        {"slot on no bone",
         R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "x" } ] })", nullptr},
        {"region not in atlas",
         R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "a", "region": "leg" } ] })",
         nullptr},
        {"unknown curve",
         R"({ "bones": [ { "name": "a" } ], "animations": { "x": { "bones": { "a": { "rotate": [ { "time": 0, "value": 1, "curve": "bouncy" } ] } } } } })",
         nullptr},
        {"key of wrong type",
         R"({ "bones": [ { "name": "a" } ], "animations": { "x": { "bones": { "a": { "rotate": [ { "time": "0" } ] } } } } })",
         nullptr},
        {"a bone beyond any screen", R"({ "bones": [ { "name": "a", "x": 3e38 } ] })", nullptr},
        {"a scale past a float", R"({ "bones": [ { "name": "a", "scaleX": 1e300 } ] })", nullptr},
        {"a key a day away",
         R"({ "bones": [ { "name": "a" } ], "animations": { "x": { "bones": { "a": { "rotate": [ { "time": 86400, "value": 1 } ] } } } } })",
         nullptr},
        {"a duration past an hour",
         R"({ "bones": [ { "name": "a" } ], "animations": { "x": { "duration": 1e9 } } })",
         nullptr},
        {"a region past any image", nullptr,
         R"({ "image": "skeleton.png", "regions": { "body": { "x": 0, "y": 0, "w": 20, "h": 40 },
              "hand": { "x": 20, "y": 0, "w": 10, "h": 10 },
              "leg": { "x": 2147483000, "y": 0, "w": 8, "h": 8 } } })"},
        {"atlas not JSON", nullptr, "image: skeleton.png"},
        {"atlas image missing", nullptr, R"({ "image": "nothing.png", "regions": {} })"},
    };
    for (const Case& c : cases) {
        // Both files are written anew for each row, so damage from the row before cannot carry
        // over.
        write("skeleton.json", c.json ? c.json : exampleJson);
        write("skeleton.atlas", c.atlas ? c.atlas : exampleAtlas);
        lines.clear();
        EXPECT_EQ(load(), nullptr) << c.what;
        // Exactly one line means that a failure is neither silent nor logged again further up.
        EXPECT_EQ(lines.size(), 1u) << c.what;
    }
    lines.clear();
    EXPECT_EQ(SkeletonAnimation::createWithFile(path("none.json"), path("skeleton.atlas")),
              nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // The message has to name the file that could not be read.
    EXPECT_NE(lines[0].find("none.json"), std::string::npos);
}
