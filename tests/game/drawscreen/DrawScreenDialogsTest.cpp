/*
 * Drives the drawing screen's sale, sale-result, share and gallery-full dialogs. Each test opens
 * the screen, raises a dialog by a tap or a dispatched event, compares its text through
 * shownDialog() and presses a button with answer(), after which the recorder tells which events
 * went out. openScreen() empties that recorder, so a test sees just the posts it caused itself.
 */
#include <gtest/gtest.h>

#include "DrawScreenFixture.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(DrawScreenTest, TheSaleDialogClosesQuietlyOrAsksTheCanvasToSell) {
    openScreen();
    tap(*toolButton("button_sell"));
    EXPECT_EQ(shownDialog(), "出售后将获得金币\n画作将被保存到画廊中\n画册中将被清空");
    answer("Button_close");
    EXPECT_TRUE(events.posts.empty());
    EXPECT_EQ(shownDialog(), "");

    tap(*toolButton("button_sell"));
    auto sellButton = dialogButton(dialogs().front(), "Button_3");
    EXPECT_EQ(sellButton->getImageName(), "button_sell_save.png");
    answer("Button_3");
    ASSERT_EQ(events.names(), Names{"draw_sale"});
    // The ASSERT above has stopped the test if nothing was posted, so posts[0] exists here.
    EXPECT_EQ(engine::toNumber(events.posts[0].second), 3);
}

TEST_F(DrawScreenTest, TheSaleResultShowsTheCanvasTextAndItsButtonCallsBack) {
    openScreen();
    const std::string text = "评分：61\n售价：11\n\n出售成功！";
    dispatcherEvent(Event::SELL_OK, text);
    EXPECT_EQ(shownDialog(), text);
    auto shareButton = dialogButton(dialogs().front(), "Button_3");
    EXPECT_EQ(shareButton->getImageName(), "button_share.png");
    answer("Button_3");
    EXPECT_EQ(events.names(), Names{"sell_call_back"});
    EXPECT_EQ(shownDialog(), "");
}

TEST_F(DrawScreenTest, TheShareResultAndTheGalleryFullAlertAreShownOnTheScreen) {
    // The payload picks the text: 100 and "100" both announce 100 coins, while 0 and the
    // non-numeric "none" both give the daily-limit text.
    const struct {
        const char* event;
        engine::Value payload;
        const char* shown;
    } table[] = {
        {"share_ok", 100, "分享成功！\n\n获得奖励：100金币"},
        {"share_ok", "100", "分享成功！\n\n获得奖励：100金币"},
        {"share_ok", 0, "分享成功！\n\n今日分享奖励次数已达上限"},
        {"share_ok", "none", "分享成功！\n\n今日分享奖励次数已达上限"},
        {"storage_limit", engine::Value(), "画廊已满！\n\n请清理画廊后重试"},
    };
    openScreen();
    for (const auto& row : table) {
        SCOPED_TRACE(row.shown);
        dispatcherEvent(row.event, row.payload);
        EXPECT_EQ(shownDialog(), row.shown);
        pauseBetweenTaps();  // the last row's dialog had its button at the same place
        answer("Button_3");
        EXPECT_EQ(shownDialog(), "");
        EXPECT_TRUE(events.posts.empty());
    }
    close_win(WIN_DRAW);
    dispatcherEvent(Event::SHARE_OK, 100);  // the screen has left: nobody shows it
    EXPECT_FALSE(check_win(WIN_DRAW));
}

}  // namespace
