/*
 * Drives the main scene from launch to drawing and back, with and without a host, using scripted
 * waits, frames and keys. The splash covers the start while the update check decides when the
 * title opens. DRAW_START then closes the title and brings up the canvas and the drawing screen,
 * and DRAW_RETURN leads back to a browsing window. Desktop keys become PIC_SCALE, CHANGE_COLOR and
 * SCROLL_BACK events, which the tests record through listeners of their own. Time passes only
 * through wait and run, so the order of these calls is part of each test.
 */
#include <gtest/gtest.h>

#include "app/ColorValue.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/SessionFixture.h"
#include "app/scenes/UserData.h"

namespace {

using MainSceneTest = SessionTest;

TEST_F(MainSceneTest, WithoutAHostTheTitleOpensUnderTheSplashAfterItsFadeIn) {
    testsupport::LogRecorder log;
    launch();
    EXPECT_TRUE(log.contains("writablePath=" + dir.path()));
    EXPECT_TRUE(log.contains("WindowManager:init"));
    EXPECT_TRUE(splashShown());
    EXPECT_FALSE(check_win(WIN_LOGO));
    // The waits add up: no title at 0.95 s, title at 1.05 s, splash still up at 2.15 s and gone at
    // 2.25 s.
    wait(0.95);
    EXPECT_FALSE(check_win(WIN_LOGO));
    wait(0.1);
    EXPECT_TRUE(check_win(WIN_LOGO)) << "the update check ends at once off the host";
    EXPECT_TRUE(splashShown());
    wait(1.1);  // 2.15 s
    EXPECT_TRUE(splashShown());
    wait(0.1);
    EXPECT_FALSE(splashShown());
    EXPECT_EQ(scene().getChildByName("win_root")->getLocalZOrder(), MainScene::windowRootZ);
}

TEST_F(MainSceneTest, AHostMusicStateOfZeroSwitchesSoundOffBeforeTheTitlePlays) {
    auto host = std::make_shared<RecordingHost>();
    // The answer has to be in place before launch, as the scene asks for the music state while
    // starting.
    host->answers["getMusicState"] = 0;
    launch(host);
    wait(1.1);
    EXPECT_EQ(USER_DATA.getBgMusic(), 0);
    EXPECT_EQ(USER_DATA.getEffMusic(), 0);
    EXPECT_FALSE(check_win(WIN_LOGO)) << "the host has not ended its update check";
    ASSERT_EQ(host->callsOf("initWriteablePath").size(), 1u);
    // With a host, the title waits for this call however much time has passed.
    SDKData::callEntryPoint("checkUpdateOver");
    EXPECT_TRUE(check_win(WIN_LOGO));
    // The title is open by now, so the missing log line shows that the sound was switched off
    // before its music could start.
    EXPECT_EQ(count("music res/music/main.mp3 loop"), 0);
}

TEST_F(MainSceneTest, TheHostSoundSwitchPlaysTheMusicOfTheOpenScreen) {
    launch();
    wait(1.1);
    // Drops what the launch has already played, so that the log holds only what follows.
    audio->clearLog();
    SDKData::callEntryPoint("onSDKSetMusic", "0");
    SDKData::callEntryPoint("onSDKSetMusic", "1");
    // Opening the window directly logs no music; the draw track below comes from the switch call
    // after it, which picks the track by the open screen.
    open_win(WIN_DRAW);
    SDKData::callEntryPoint("onSDKSetMusic", "1");
    EXPECT_EQ(audio->getLog(),
              (std::vector<std::string>{"stop music", "music res/music/main.mp3 loop",
                                        "music res/music/draw.mp3 loop"}));
}

TEST_F(MainSceneTest, DrawStartMakesTheCanvasBeforeTheDrawingScreen) {
    launch();
    wait(2.5);
    bool canvasBeforeScreen = false;
    // The maker is shared by all main scenes and this one captures locals by reference, so the
    // previous one is put back at the end of the test.
    auto previous = MainScene::setCanvasMaker([&](const engine::Value& record) {
        EXPECT_EQ(record, engine::Value({{"pic", 5}}));
        // Noted at the moment the canvas is made; by the time of the checks below both exist and
        // their order could no longer be seen.
        canvasBeforeScreen = !check_win(WIN_DRAW);
        return engine::Layer::create();
    });
    dispatcherEvent(Event::DRAW_START, {{"pic", 5}});
    // The title closes and the mask opens within the event itself. Canvas and drawing screen
    // follow in the next frames, hence the two frames before they are checked.
    EXPECT_FALSE(check_win(WIN_LOGO));
    EXPECT_TRUE(check_win(WIN_MASK));
    EXPECT_TRUE(scene().isDrawing());
    run("frames 2");
    EXPECT_TRUE(canvasBeforeScreen);
    EXPECT_TRUE(scene().getCanvas());
    EXPECT_TRUE(check_win(WIN_DRAW));
    MainScene::setCanvasMaker(previous);
}

TEST_F(MainSceneTest, DrawReturnOpensTheViewerOnASoldPaintingElseThePictureChooser) {
    launch();
    wait(2.5);
    USER_DATA.setLastBook(4);
    // Only a positive run id such as 12 leads to the viewer. No payload, a text and a negative
    // number all fall back to the picture chooser.
    const struct {
        engine::Value payload;
        int window;
    } table[] = {{12, WIN_PICVIEW}, {engine::Value(), WIN_PIC}, {"x", WIN_PIC}, {-3, WIN_PIC}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.payload.dump());
        dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
        // Lets the canvas and the drawing screen come up, so that the return has something to
        // close.
        wait(0.5);
        audio->clearLog();
        dispatcherEvent(Event::DRAW_RETURN, row.payload);
        EXPECT_FALSE(scene().isDrawing());
        EXPECT_FALSE(check_win(WIN_DRAW));
        EXPECT_FALSE(scene().getCanvas());
        run("frames 1");
        EXPECT_TRUE(check_win(row.window));
        EXPECT_EQ(audio->getLog(), std::vector<std::string>{"music res/music/main.mp3 loop"});
        // Leaves no window open, so the next row cannot pass on the window of this one.
        close_win_all();
    }
}

TEST_F(MainSceneTest, DesktopKeysActOnlyWhileDrawing) {
    launch();
    wait(2.5);
    std::vector<engine::Value> scales, colors;
    int scrollBacks = 0;
    int me = 0;
    addEvent(&me, Event::PIC_SCALE, [&](const engine::Value& v) { scales.push_back(v); });
    addEvent(&me, Event::CHANGE_COLOR, [&](const engine::Value& v) { colors.push_back(v); });
    addEvent(&me, Event::SCROLL_BACK, [&](const engine::Value&) { ++scrollBacks; });
    // While browsing, zoom, pencil and scroll keys must all stay without effect.
    run("key down up");
    run("key press q");
    run("key press 1");
    EXPECT_TRUE(scales.empty() && colors.empty() && scrollBacks == 0);
    run("key up up");

    USER_DATA.setGuideValue(true);  // under the first-visit guide the keys do nothing
    dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
    run("key down up");  // one frame: PIC_SCALE 20
    run("frames 2");
    // The frame of the key press and the two after it each send one step of 20.
    EXPECT_EQ(scales, (std::vector<engine::Value>(3, 20)));
    scales.clear();
    run("key down down");
    // Down was pressed while up was still held, and the latest key leads. The two key lines and
    // the extra frame take one frame each, which gives the three steps of -20.
    run("key up up");  // up no longer leads: the direction stays -1
    run("frames 1");
    EXPECT_EQ(scales, (std::vector<engine::Value>(3, -20)));
    scales.clear();
    run("key up down");
    run("frames 3");
    EXPECT_TRUE(scales.empty());
    colors.clear();  // the drawing screen's five colours of its entry
    run("key press q");
    run("key press z");
    run("key press 1");
    // q picks Color[0] and z picks Color[19]; 1 picks no colour but sends the single SCROLL_BACK.
    EXPECT_EQ(colors,
              (std::vector<engine::Value>{colorToValue(Color[0]), colorToValue(Color[19])}));
    EXPECT_EQ(scrollBacks, 1);
    // The listeners hold references to locals of this test, so they must be gone before it
    // returns.
    removeEventByTarget(&me);
}

TEST_F(MainSceneTest, LettersWithCtrlAreShortcutsAndPickNoPencil) {
    launch();
    wait(2.5);
    std::vector<engine::Value> colors;
    int me = 0;
    addEvent(&me, Event::CHANGE_COLOR, [&](const engine::Value& v) { colors.push_back(v); });
    USER_DATA.setGuideValue(true);  // under the first-visit guide the keys do nothing
    dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
    wait(1.5);
    colors.clear();  // the drawing screen's five colours of its entry
    run("key press ctrl+z");
    run("key press ctrl+shift+z");
    // Press and release are sent apart here, so that the release of y arrives without Ctrl.
    run("key down ctrl+y");
    run("key up y");  // Ctrl let go first: still the shortcut's release
    EXPECT_TRUE(colors.empty());
    run("key press shift+z");
    run("key press z");
    // Shift does not make a shortcut: shift+z and z pick the same pencil, which gives two equal
    // entries.
    EXPECT_EQ(colors, (std::vector<engine::Value>(2, colorToValue(Color[19]))));
    removeEventByTarget(&me);
}

TEST_F(MainSceneTest, AZoomKeyHeldAsTheDrawingEndsDoesNotZoomTheNextDrawing) {
    launch();
    wait(2.5);
    std::vector<engine::Value> scales;
    int me = 0;
    addEvent(&me, Event::PIC_SCALE, [&](const engine::Value& v) { scales.push_back(v); });
    USER_DATA.setGuideValue(true);  // under the first-visit guide the keys do nothing
    dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
    run("key down up");
    dispatcherEvent(Event::DRAW_RETURN);
    // The release is never acted on, so the zoom direction has to be cleared by the change of
    // drawing and not by the key.
    run("key up up");  // released while browsing, where keys are ignored
    // Drops the steps of the first drawing; whatever is recorded from here on comes from the
    // second.
    scales.clear();
    dispatcherEvent(Event::DRAW_START, {{"pic", 1}});
    run("frames 3");
    EXPECT_TRUE(scales.empty()) << "the next picture zooms on its own";
    removeEventByTarget(&me);
}

}  // namespace
