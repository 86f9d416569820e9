/*
 * Drives the title, menu and settings windows through taps and key presses, then checks which
 * window is open, what was played and what was saved. A test opens a window by its id, looks up
 * nodes by name and lets time pass with wait or frames before it checks, because the menu slides
 * in and some of its steps are delayed. Window ids, user data and the audio log are shared state,
 * so tests clear the log or close windows where an earlier step would blur the result. Platform
 * behaviour is read from a recording host installed under a platform name.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/ScreenMetrics.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/RecordingHost.h"
#include "app/scenes/WindowFixture.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/InfoPanel.h"
#include "app/scenes/win/MenuScene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"

namespace {

// Installing the recorder is left to each test, because some of them check what happens with no
// host at all.
class ScreensTest : public WindowTest {
protected:
    // Finds a button that sits inside a named node, while button() below expects the named child
    // of the root to be the button itself. Both give null for a closed window.
    std::shared_ptr<engine::ui::Button> nodeButton(int winId, const std::string& name) {
        auto window = get_win(winId);
        return window ? findNodeButton(window->getRoot(), name) : nullptr;
    }
    std::shared_ptr<engine::ui::Button> button(int winId, const std::string& name) {
        auto window = get_win(winId);
        if (!window) return nullptr;
        return std::dynamic_pointer_cast<engine::ui::Button>(
            window->getRoot()->getChildByName(name));
    }
    // Null counts as not usable, so a missing button and a hidden or disabled one read the same
    // here.
    bool usable(const std::shared_ptr<engine::ui::Button>& b) {
        return b && b->isVisible() && b->isEnabled();
    }
    // The answer is stored before the host is installed, so a status query made from then on
    // already finds it.
    void androidHost(int serviceStatus) {
        host->answers["getServiceShowStatus"] = serviceStatus;
        SDKData::installHost(host, "android");
    }
    // GoogleTest builds a new fixture for each test, so recorded calls start from none every time.
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(ScreensTest, TheTitlePlaysTheMainMusicShowsItsFigureAndHidesTheAbout) {
    open_win(WIN_LOGO);
    auto title = get_win(WIN_LOGO);
    EXPECT_FALSE(title->getRoot()->getChildByName("logo")->isVisible());
    EXPECT_FALSE(usable(nodeButton(WIN_LOGO, "button_msg")));
    EXPECT_EQ(audio.getLog(), std::vector<std::string>{musicMain});
    EXPECT_NE(engine::toInteger(USER_DATA.record().value("first_logo", engine::Value())), 0);
    auto figure = std::dynamic_pointer_cast<engine::skeleton::SkeletonAnimation>(
        title->getRoot()->getChildByName("torse"));
    // Stops the test here if the cast failed, since the lines below dereference the figure.
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->getLocalZOrder(), 100);
    // Integer arithmetic gives a height of 1280 / 4 + 50 = 370.
    EXPECT_EQ(figure->getPosition(), engine::Vec2(360, 1280 / 4 + 50));
    EXPECT_EQ(figure->getAnimationName(), "animation");
    EXPECT_TRUE(figure->isLooping());

    run("tapnode button_enter/Button_1");
    EXPECT_TRUE(check_win(WIN_MENU));
    EXPECT_FALSE(check_win(WIN_LOGO));
}

TEST_F(ScreensTest, TheTitlesBackKeyAsksTheHostToEndTheProgram) {
    androidHost(1);
    open_win(WIN_LOGO);
    run("key press back");
    EXPECT_EQ(host->callsOf("exitGame").size(), 1u);
    EXPECT_TRUE(check_win(WIN_LOGO));
    // The same recorder is installed again under another platform, so its calls add up: one from
    // the first press, two after the next.
    SDKData::installHost(host, "web");
    run("key press back");  // a browser's page leaves the game too
    EXPECT_EQ(host->callsOf("exitGame").size(), 2u);
    SDKData::installHost(nullptr, "linux");
    run("key press back");  // off the phone host nothing happens
    EXPECT_TRUE(check_win(WIN_LOGO));
}

TEST_F(ScreensTest, TheMenuShowsTheCoinsWrittenOnEntry) {
    // Taking 1000 coins leaves 0. It has to happen before the window opens, because the label is
    // written on entry.
    ASSERT_TRUE(USER_DATA.subCoin(1000));
    open_win(WIN_MENU);
    auto coins = std::dynamic_pointer_cast<engine::ui::Text>(
        get_win(WIN_MENU)->getRoot()->getChildByName("Node_coin")->getChildByName("Text_1"));
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->getString(), "0");
}

TEST_F(ScreensTest, TheMenusReturnAndBackKeyWorkFromTheEndOfTheSlide) {
    open_win(WIN_MENU);
    auto back = nodeButton(WIN_MENU, "button_return");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(back->isEnabled());
    // The button starts one slide distance below its resting height of 0 and stays disabled until
    // it gets there.
    EXPECT_FLOAT_EQ(back->getPositionY(), -MenuScene::slideDistance);
    wait(0.5);
    run("key press back");
    EXPECT_TRUE(check_win(WIN_MENU)) << "back does nothing in the first 0.55 s";
    // The two waits add up to the 0.55 s after which the return button and the back key work;
    // changing one of them means adjusting the other.
    wait(0.05);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FLOAT_EQ(back->getPositionY(), 0);
    run("key press back");
    EXPECT_TRUE(check_win(WIN_LOGO));
    EXPECT_FALSE(check_win(WIN_MENU));
}

TEST_F(ScreensTest, TheServiceButtonFollowsTheHostsStatus) {
    androidHost(0);
    open_win(WIN_MENU);
    // Longer than the 0.55 s slide, so a button that is still unusable cannot be explained by the
    // menu being on its way in.
    wait(0.7);
    EXPECT_FALSE(usable(nodeButton(WIN_MENU, "button_msg")));

    SDKData::installHost(nullptr, "linux");  // off the host: status 1
    open_win(WIN_MENU);
    auto service = nodeButton(WIN_MENU, "button_msg");
    // Unlike the return button, this one is enabled while it is still sliding.
    EXPECT_TRUE(usable(service));
    EXPECT_FLOAT_EQ(service->getPositionY(), -MenuScene::slideDistance);
    wait(0.7);
    tap(*service);
    auto panel = get_win(WIN_MENU)->getChildByName("info_panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getLocalZOrder(), 200);
    run("tapnode ProjectNode_1/Button_1");
    EXPECT_FALSE(get_win(WIN_MENU)->getChildByName("info_panel"));
}

TEST_F(ScreensTest, TheServicePanelSpeaksOfAnAppStoreOnlyWhereThereIsOne) {
    // Both rounds install the same host object, so the platform name alone decides which text is
    // expected.
    const struct {
        const char* platform;
        std::string line;
    } cases[] = {{"linux", "欢迎在应用商店留言告诉我们"}, {"web", webServiceText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        SDKData::installHost(host, c.platform);
        open_win(WIN_MENU);
        wait(0.7);
        tap(*nodeButton(WIN_MENU, "button_msg"));
        auto panel = get_win(WIN_MENU)->getChildByName("info_panel");
        ASSERT_TRUE(panel);
        // The text lies one level below the panel's own children, so each child is asked for it by
        // name.
        std::shared_ptr<engine::ui::Text> line;
        for (const auto& child : panel->getChildren())
            if (auto text =
                    std::dynamic_pointer_cast<engine::ui::Text>(child->getChildByName("Text_2")))
                line = text;
        ASSERT_TRUE(line);
        EXPECT_EQ(line->getString(), c.line);
        // Gives the next platform a menu and a panel of its own.
        close_win(WIN_MENU);
    }
}

TEST_F(ScreensTest, TheMenuButtonsOpenTheirWindowsFromTheStart) {
    // Collects the parameter of each opening of the book window. The creator below captures it by
    // reference, so it has to outlive those openings.
    std::vector<engine::Value> bookParameters;
    struct Book : BaseWindow {};
    // Puts a bare window in place of the book, which lets the test see the parameter it was opened
    // with without running the book itself.
    registerWindow(
        WIN_BOOK,
        [&](int id, const std::string& layout, const engine::Value& p, WindowListener l) {
            bookParameters.push_back(p);
            return BaseWindow::create<Book>(id, layout, p, std::move(l));
        },
        "");
    const struct {
        const char* button;
        int window;
    } table[] = {
        {"button_creat", WIN_BOOK}, {"button_museum", WIN_STORAGE}, {"button_set", WIN_SET}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.button);
        close_win_all();
        open_win(WIN_MENU);
        // One frame is far short of the slide's end, so the tap shows that these buttons work from
        // the start.
        frames(1);  // still sliding
        tap(*nodeButton(WIN_MENU, row.button));
        EXPECT_TRUE(check_win(row.window));
        EXPECT_FALSE(check_win(WIN_MENU));
    }
    USER_DATA.setLastBook(0);
    close_win_all();
    open_win(WIN_MENU);
    tap(*nodeButton(WIN_MENU, "button_creat"));
    // The first 1 comes from the table's first row, opened with the default last book; the 0 comes
    // from the opening after setLastBook(0).
    EXPECT_EQ(bookParameters, (std::vector<engine::Value>{1, 0}));
    EXPECT_TRUE(check_win(WIN_BOOK));
}

TEST_F(ScreensTest, AMenuClosedDuringItsSlideIsLeftAloneByItsDelayedStep) {
    open_win(WIN_MENU);
    // This pointer keeps the closed window alive, so it can still be inspected once the delayed
    // step's time has passed.
    auto menu = get_win(WIN_MENU);
    close_win(WIN_MENU);
    wait(1);
    EXPECT_FALSE(check_win(WIN_MENU));
    EXPECT_EQ(menu->getChildrenCount(), 0u);
}

TEST_F(ScreensTest, TheEffectSwitchClicksOnceOnTheWayOffAndIsSilentOnTheWayOn) {
    open_win(WIN_SET);
    auto effects = button(WIN_SET, "Button_4");
    ASSERT_TRUE(effects);
    EXPECT_EQ(effects->getImageName(), "button_sound_on.png");
    audio.clearLog();
    // The click follows the setting as it was before the press: on to off plays it (count 1), off
    // to on does not (still 1), and the next press off makes it 2.
    tap(*effects);
    EXPECT_EQ(USER_DATA.getEffMusic(), 0);
    EXPECT_EQ(effects->getImageName(), "button_sound_off.png");
    EXPECT_EQ(countAudio(effectBtn), 1) << "the last click";
    tap(*effects);
    EXPECT_EQ(USER_DATA.getEffMusic(), 1);
    EXPECT_EQ(countAudio(effectBtn), 1) << "silent on the press that turns it on";
    tap(*effects);
    EXPECT_EQ(countAudio(effectBtn), 2);
}

TEST_F(ScreensTest, ASwitchTheDiskCannotTakeStaysAsItWasAndSaysSoOnce) {
    open_win(WIN_SET);
    auto music = button(WIN_SET, "Button_3");
    ASSERT_TRUE(music);
    auto& files = engine::FileUtils::instance();
    // Set after the window has opened, so it is the save made by the tap that fails.
    files.setFaultPlan(engine::FileUtils::FaultPlan{1, engine::FileUtils::Fault::Stop});
    tap(*music);
    EXPECT_EQ(USER_DATA.getBgMusic(), 1);
    EXPECT_EQ(music->getImageName(), "button_music_on.png");
    // A std::function, because the lambda has to call itself by name to search the whole subtree.
    std::function<bool(const engine::Node&)> says = [&](const engine::Node& n) {
        if (n.getDisplayedText() == AlertItem::save_failed.txtStr) return true;
        for (const auto& child : n.getChildren())
            if (says(*child)) return true;
        return false;
    };
    int dialogs = 0;
    // Each true condition adds 1, so this counts the alerts that carry the message and would
    // expose a second dialog.
    for (const auto& child : get_win(WIN_SET)->getChildren())
        dialogs += child->getName() == "alert" && says(*child);
    EXPECT_EQ(dialogs, 1);
    tap(*music);  // on the dialog's veil, which takes every touch
    EXPECT_EQ(USER_DATA.getBgMusic(), 1);
    // The fault is lifted first, then a new UserData is loaded, so the value checked below comes
    // from the disk and not from memory.
    files.setFaultPlan(std::nullopt);
    USER_DATA = UserData();
    USER_DATA.init();
    EXPECT_EQ(USER_DATA.getBgMusic(), 1) << "the record on disk is as it was";
}

TEST_F(ScreensTest, TheMusicSwitchStopsAndStartsTheMainMusic) {
    open_win(WIN_SET);
    auto music = button(WIN_SET, "Button_3");
    ASSERT_TRUE(music);
    audio.clearLog();
    tap(*music);
    EXPECT_EQ(USER_DATA.getBgMusic(), 0);
    EXPECT_EQ(music->getImageName(), "button_music_off.png");
    tap(*music);
    // Two presses, two entries each: a click and the stop, then a click and the music. Unlike the
    // effect switch, this one clicks both ways.
    EXPECT_EQ(audio.getLog(),
              (std::vector<std::string>{effectBtn, "stop music", effectBtn, musicMain}));
}

TEST_F(ScreensTest, ASwitchValueOfTwoShowsOffAndOnePressMakesItOne) {
    // A stored 2 is neither of the two values the switch writes. It is shown as off, and the press
    // leads to 1, not to 0.
    USER_DATA.setBgMusic(2);
    open_win(WIN_SET);
    auto music = button(WIN_SET, "Button_3");
    EXPECT_EQ(music->getImageName(), "button_music_off.png");
    tap(*music);
    EXPECT_EQ(USER_DATA.getBgMusic(), 1);
    EXPECT_EQ(music->getImageName(), "button_music_on.png");
}

TEST_F(ScreensTest, TheSettingsLeadBackToTheMenuByButtonAndBackKey) {
    for (const char* how : {"button", "key"}) {
        SCOPED_TRACE(how);
        open_win(WIN_SET);
        if (std::string(how) == "button")
            tap(*nodeButton(WIN_SET, "button_return"));
        else
            run("key press back");
        EXPECT_TRUE(check_win(WIN_MENU));
        EXPECT_FALSE(check_win(WIN_SET));
        // Removes the menu that was just reached, so the second round has to open it anew.
        close_win_all();
    }
}

}  // namespace
