/*
 * Opens the drawing screen on a prepared record and checks which pencils the list shows, which
 * take touches, where they lie and what buying a colour group changes. The tests share state
 * through USER_DATA: coins and groups are set there, usually before openScreen so that the list is
 * built from them, and read back after a purchase. A group is six colours in two rows of three,
 * and the first closed group is shown untouchable beneath a lock panel bearing its price. Buying
 * goes from a touch to a dialog to an answer, after which the helpers read the list again.
 */
#include <gtest/gtest.h>

#include <set>

#include "DrawScreenFixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

class PencilListTest : public DrawScreenTest {
protected:
    // Looked up on each call, so the helpers see the list as it stands after a rebuild; openScreen
    // must have run first.
    const PencilList& list() { return screen().getPencilList(); }
    // Rows are told apart by exact float equality: the three pencils of a row must share one Y to
    // collapse into a single entry, so 30 pencils give 10 heights.
    std::set<float> rowHeights() {
        std::set<float> ys;
        for (const auto& pencil : list().getPencils()) ys.insert(pencil->getPositionY());
        return ys;
    }
    std::vector<int> tags() {
        std::vector<int> out;
        for (const auto& pencil : list().getPencils()) out.push_back(pencil->getTag());
        return out;
    }
    std::vector<int> touchable() {
        std::vector<int> out;
        for (const auto& pencil : list().getPencils())
            if (pencil->isTouchEnabled()) out.push_back(pencil->getTag());
        return out;
    }
    // Image_1 has to be a Widget, because the callers dereference the result of the cast directly.
    std::shared_ptr<engine::ui::Widget> lockImage() {
        return std::dynamic_pointer_cast<engine::ui::Widget>(
            list().getLockPanel()->getChildByName("Image_1"));
    }
    std::string lockPrice() {
        return std::dynamic_pointer_cast<engine::ui::Text>(
                   list().getLockPanel()->getChildByName("Text_1"))
            ->getString();
    }
    // Both ends are included, so range(1, 18) holds 18 tags; from > to gives an empty list.
    static std::vector<int> range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }
};

TEST_F(PencilListTest, WithEveryGroupOpenThirtyPencilsInTenRowsWithFourSeparatorsAndNoLock) {
    for (int group = 3; group <= 5; ++group) USER_DATA.setColorUnlock(group);
    openScreen();
    EXPECT_EQ(tags(), range(1, 30));
    EXPECT_EQ(touchable(), range(1, 30));
    EXPECT_EQ(rowHeights().size(), 10u);
    ASSERT_EQ(list().getSeparators().size(), 4u);
    EXPECT_EQ(list().getUnlockGroup(), -1);
    EXPECT_FALSE(list().getLockPanel()->isVisible());
    EXPECT_FALSE(lockImage()->isTouchEnabled());

    EXPECT_EQ(PencilList::ITEM_HEIGHT(), 96) << "the height of pencil.png";
    const auto& scroll = *list().getScrollView();
    // A row takes the pencil's 96 plus a gap of 15, so ten rows need 1110, and the four separators
    // add GROUP_DEL apiece.
    const float total = 10 * (96 + 15) + 4 * GROUP_DEL;
    EXPECT_EQ(scroll.getInnerContainerSize(), engine::Size(448, total));
    EXPECT_TRUE(scroll.isBounceEnabled());
    // Colour 1 (row 0, column 0, first group) and colour 30 (row 9, column 2, fifth group).
    EXPECT_EQ(list().getPencils()[0]->getPosition(), engine::Vec2(100 + 48 + 15, total - 58));
    // Column 2 lies two widths (192), half a width (48) and three gaps (45) right of the 100
    // margin, at x = 385. Vertically, 9 * 111 + 58 = 1057 of the 1110 is used, which leaves the
    // pencil's centre 53 above the bottom.
    EXPECT_EQ(list().getPencils()[29]->getPosition(),
              engine::Vec2(100 + 192 + 48 + 45, total - (9 * 111 + 58 + 4 * GROUP_DEL)));
    EXPECT_EQ(list().getPencils()[0]->getScale(), 1) << "pencil.png is as wide as ITEM_HEIGHT";
    // Each separator lies between the last row of one group and the first of the next.
    for (const auto& line : list().getSeparators()) {
        SCOPED_TRACE(line.number);
        EXPECT_EQ(line.row, 2 * line.number);
        EXPECT_EQ(line.node->getLocalZOrder(), 5);
        EXPECT_EQ(line.node->getPositionX(), LOCK_WIDTH / 2 + 448 / 2);
        // Separator 1 is compared with pencils 5 and 6, the last of group 1 and the first of group
        // 2. Y grows upwards, and 48 is half a pencil, so the line must clear the edges of both,
        // not just their centres.
        const float above = list().getPencils()[size_t(6 * line.number - 1)]->getPositionY();
        const float below = list().getPencils()[size_t(6 * line.number)]->getPositionY();
        EXPECT_LT(line.node->getPositionY(), above - 48);
        EXPECT_GT(line.node->getPositionY(), below + 48);
    }
}

TEST_F(PencilListTest, WithGroupsOneAndTwoOpenGroupThreeIsShownClosedUnderTheLockPanel) {
    openScreen();  // a new record: group 2 is open from the start
    EXPECT_EQ(tags(), range(1, 18));
    EXPECT_EQ(touchable(), range(1, 12)) << "group 3's six cannot be chosen";
    EXPECT_EQ(list().getSeparators().size(), 2u);
    EXPECT_EQ(list().getUnlockGroup(), 3);
    ASSERT_TRUE(list().getLockPanel()->isVisible());
    EXPECT_TRUE(lockImage()->isTouchEnabled());
    EXPECT_EQ(lockPrice(), "3000");
    // Indexes 12 and 17 are colours 13 and 18, which stand in the first and second row of group 3;
    // the panel must sit midway between them.
    const float firstRow = list().getPencils()[12]->getPositionY();
    const float secondRow = list().getPencils()[17]->getPositionY();
    EXPECT_EQ(list().getLockPanel()->getPositionY(), (firstRow + secondRow) / 2);
    EXPECT_EQ(list().getLockPanel()->getPositionX(), 448 - lockImage()->getContentSize().width / 2);
    EXPECT_EQ(list().getScrollView()->getInnerContainerSize().height,
              list().getScrollView()->getContentSize().height)
        << "six rows are shorter than the view";

    openBox();
    // Emptied after the box is opened, so that the posts checked below can come from the tap
    // alone.
    events.clear();
    tap(*list().getPencils()[14]);  // a closed pencil: the touch goes to the lock panel
    EXPECT_TRUE(events.posts.empty());
    EXPECT_EQ(shownDialog(), "解锁画笔将花费\n3000金币");
}

TEST_F(PencilListTest, OpeningAGroupWithExactlyItsPriceLeavesNoCoinsAndRebuildsTheList) {
    // The boundary case: 1000 from the start plus 2000 equals the price, so a comparison that
    // demanded more than the price would fail here.
    USER_DATA.addCoin(2000);  // 3000 in all
    openScreen();
    openBox();
    tap(*lockImage());
    EXPECT_EQ(shownDialog(), "解锁画笔将花费\n3000金币");
    EXPECT_EQ(countAudio(effectBtn), 1);
    answer("Button_1");
    EXPECT_EQ(USER_DATA.getCoin(), 0);
    EXPECT_TRUE(USER_DATA.checkColorUnlock(3));
    EXPECT_EQ(shownDialog(), "");
    // The list moves on by one group: group 3 becomes touchable (18) and group 4 appears closed
    // (24 in all), with three separators between the four groups.
    EXPECT_EQ(tags(), range(1, 24));
    EXPECT_EQ(touchable(), range(1, 18));
    EXPECT_EQ(list().getUnlockGroup(), 4);
    EXPECT_EQ(lockPrice(), "5000");
    EXPECT_EQ(list().getSeparators().size(), 3u);
    EXPECT_EQ(list().getSelectionFrame()->getPosition(), list().getPencils()[4]->getPosition())
        << "the frame stays on the current pencil, colour 5";
    EXPECT_TRUE(screen().isShowList());
}

TEST_F(PencilListTest, ARefusedOrUnaffordableGroupStaysClosedAndNoCoinsAreTaken) {
    openScreen();  // 1000 coins
    screen().onTouchUnlockColor();
    // Button_2 declines the offer. The second round accepts it with Button_1, but 1000 coins do
    // not cover 3000, so a notice takes the offer's place and Button_3 dismisses it.
    answer("Button_2");
    EXPECT_EQ(shownDialog(), "");
    screen().onTouchUnlockColor();
    answer("Button_1");
    EXPECT_EQ(shownDialog(), "金币不足！\n\n解锁画笔需要3000金币");
    EXPECT_EQ(USER_DATA.getCoin(), 1000);
    EXPECT_FALSE(USER_DATA.checkColorUnlock(3));
    EXPECT_EQ(tags(), range(1, 18));
    answer("Button_3");
    EXPECT_EQ(shownDialog(), "");
}

TEST_F(PencilListTest, APurchaseTheDiskCannotTakeChargesNothingAndSaysSo) {
    // With the full price at hand, the failed write is the one thing that can stop this purchase.
    USER_DATA.addCoin(2000);  // 3000 in all
    openScreen();
    screen().onTouchUnlockColor();
    // Nothing can be written any more, as on a full disk.
    engine::FileUtils::instance().setFaultPlan(
        engine::FileUtils::FaultPlan{1, engine::FileUtils::Fault::Stop});
    answer("Button_1");
    // Lifted straight after the answer, so that the fault covers the purchase but not the reload
    // below.
    engine::FileUtils::instance().setFaultPlan(std::nullopt);
    EXPECT_EQ(shownDialog(), AlertItem::save_failed.txtStr);
    EXPECT_EQ(USER_DATA.getCoin(), 3000);
    EXPECT_FALSE(USER_DATA.checkColorUnlock(3));
    EXPECT_EQ(tags(), range(1, 18)) << "the group stays closed";
    // A fresh record read back from disk shows what was really stored; the checks above saw the
    // copy in memory.
    USER_DATA = UserData();
    USER_DATA.init();
    EXPECT_EQ(USER_DATA.getCoin(), 3000) << "and so on disk";
    EXPECT_FALSE(USER_DATA.checkColorUnlock(3));
}

TEST_F(PencilListTest, AGroupOpenedElsewhereHidesThePanelAndIsNotOfferedAgain) {
    openScreen();
    // Changed after the list was built, so the screen still offers group 3 and has to consult the
    // record again when touched.
    USER_DATA.setColorUnlock(3);
    screen().onTouchUnlockColor();
    EXPECT_EQ(shownDialog(), "") << "the shown group is no longer closed";
}

}  // namespace
