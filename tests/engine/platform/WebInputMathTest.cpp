// The browser build's arithmetic, tested without a browser: where the portrait game goes in
// a viewport and how many pixels it renders, and the small finger ids given to the
// browser's touch identifiers.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/web/TouchIdMap.h"
#include "engine/platform/web/ViewportFit.h"

namespace engine {
namespace {

// Checks the browser's layout and touch bookkeeping as plain arithmetic. fitViewport turns a
// viewport and its pixel density into a box on the page and a render size; placeScreen takes a
// render size as fixed and places it in a viewport that may have changed. TouchIdMap stands apart
// from both: it hands out small ids on press and frees them on lift, so its tests are sequences in
// which later results depend on earlier calls.
TEST(ViewportFitTest, PhonesFillTheViewportAtTheDevicesOwnPixels) {
    struct Case {
        const char* what;
        double cssW, cssH, dpr;
        int pw, ph;
        double left, width;
    };
    // Portrait rows fill the width, even the 3:4 tablet, while landscape rows get a 9:16 box. At
    // 1920 × 1080, 1080 × 9 / 16 = 607.5 becomes 608, the left edge is (1920 − 608) / 2 = 656, and
    // density 2 gives 1216 × 2160 pixels. At 1024 × 2048 and density 3, 3072 × 6144 shrinks on
    // both sides to 2048 × 4096, which keeps the shape.
    const Case cases[] = {
        {"3x phone: 1170 across", 390, 844, 3, 1170, 2532, 0, 390},
        {"360-wide phone at 3x", 360, 800, 3, 1080, 2400, 0, 360},
        {"2x phone", 360, 640, 2, 720, 1280, 0, 360},
        {"low-density phone", 360, 640, 1.5, 540, 960, 0, 360},
        {"2x tablet", 768, 1024, 2, 1536, 2048, 0, 768},
        {"a side past the drawing-buffer limit is held to it", 1024, 2048, 3, 2048, 4096, 0, 1024},
        {"desktop: a 9:16 box in the middle", 1280, 720, 1, 405, 720, 437, 405},
        {"desktop at 2x", 1920, 1080, 2, 1216, 2160, 656, 608},
        {"a broken density counts as 1", 400, 800, 0, 400, 800, 0, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ViewportFit fit = fitViewport(c.cssW, c.cssH, c.dpr);
        EXPECT_EQ(fit.pixelWidth, c.pw);
        EXPECT_EQ(fit.pixelHeight, c.ph);
        EXPECT_DOUBLE_EQ(fit.cssLeft, c.left);
        EXPECT_DOUBLE_EQ(fit.cssWidth, c.width);
        EXPECT_DOUBLE_EQ(fit.cssTop, 0);
        EXPECT_DOUBLE_EQ(fit.cssHeight, c.cssH);
    }
}

TEST(ViewportFitTest, AScreenFixedAtStartIsShownWholeAndCentredInANewViewport) {
    struct Case {
        const char* what;
        double cssW, cssH;
        double left, top, width, height;
    };
    const Case cases[] = {
        {"the viewport it was made for", 390, 844, 0, 0, 390, 844},
        {"the address bar hidden: taller", 390, 900, 0, 28, 390, 844},
        {"the phone turned: pillar-boxed", 844, 390, 332, 0, 180, 390},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tighter side sets the scale: in 844 × 390 the width is 720 × 390 / 1558, about 180,
        // and the left edge is (844 − 180) / 2 = 332.
        const ViewportFit fit = placeScreen(c.cssW, c.cssH, 720, 1558);
        EXPECT_EQ(fit.pixelWidth, 720);
        EXPECT_EQ(fit.pixelHeight, 1558);
        EXPECT_DOUBLE_EQ(fit.cssLeft, c.left);
        EXPECT_DOUBLE_EQ(fit.cssTop, c.top);
        EXPECT_DOUBLE_EQ(fit.cssWidth, c.width);
        EXPECT_DOUBLE_EQ(fit.cssHeight, c.height);
    }
}

TEST(TouchIdMapTest, FingersGetTheSmallestFreeIdWhateverTheBrowserNumbersThem) {
    TouchIdMap map;
    EXPECT_EQ(map.press(0), 0);  // some phone browsers number the first touch 0
    EXPECT_EQ(map.press(7340032), 1);
    EXPECT_EQ(map.press(0), 0);  // a finger already down keeps its id
    EXPECT_EQ(map.find(7340032), 1);
    EXPECT_EQ(map.lift(0), 0);
    EXPECT_EQ(map.find(0), std::nullopt);
    EXPECT_EQ(map.lift(0), std::nullopt);  // an unknown finger lifts nothing
    EXPECT_EQ(map.press(-5), 0);           // the freed id is taken again
    // Not sorted by id: the finger holding 1 has been down longer than the one holding 0.
    EXPECT_EQ(map.liftAll(), (std::vector<int>{1, 0}));
    EXPECT_EQ(map.find(7340032), std::nullopt);
}

TEST(TouchIdMapTest, FingersPastTheCapacityAreIgnoredUntilOneLifts) {
    TouchIdMap map;
    for (int i = 0; i < TouchIdMap::capacity; ++i) EXPECT_EQ(map.press(100 + i), i);
    // A refused press leaves no entry, so lifting 999 finds nothing, and that finger must press
    // again to get the id 3 that finger 103 frees.
    EXPECT_EQ(map.press(999), std::nullopt);
    EXPECT_EQ(map.lift(999), std::nullopt);
    EXPECT_EQ(map.lift(103), 3);
    EXPECT_EQ(map.press(999), 3);
}

}  // namespace
}  // namespace engine
