#pragma once
// The drawing screen (WIN_DRAW, "ccs/Scene_acting.csb"), laid over the canvas while a picture
// is open. It shows the five recent pencils, the pencil box that slides out with every pencil
// sorted by colour group, and the cancel, share, sell and back buttons. It talks to the
// canvas only through events: it posts the colour choices (CHANGE_COLOR), cancel
// (SCROLL_BACK), reset (PIC_RESET, after the cancel button is held RESET_TOUCH_TIME),
// share (SHARE_PIC, at most once per SHARE_TICK_LIMIT), leaving (DRAW_QUIT; PIC_SAVE from
// the keys) and the sale (DRAW_SALE, SELL_CALL_BACK); it answers SELL_OK, SHARE_OK and
// STORAGE_LIMIT with their dialogs. Touches that hit none of its controls and neither of
// its two bars reach the canvas. Its undo and redo buttons post PIC_UNDO and PIC_REDO and
// follow the canvas's PIC_HISTORY. While the cancel button is held a bar on it fills; a
// press released too soon shows a hint that asks for a long press.
//
// Keys: the back, menu and home keys post PIC_SAVE; the back key then posts DRAW_QUIT, so
// back saves and leaves, and menu and home only save. With a dialog or the pencil box open,
// back only closes it. Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo.
#include <array>
#include <memory>

#include "app/scenes/BaseWindow.h"
#include "app/scenes/win/game/HistoryButtons.h"
#include "app/scenes/win/game/PencilList.h"
#include "app/scenes/win/game/RecentPencils.h"
#include "app/scenes/win/game/ResetHold.h"
#include "engine/ui/Widget.h"

namespace engine {
struct KeyEvent;
}
namespace engine::ui {
class Button;
}

class GameScene : public BaseWindow {
public:
    // The box pencils standing in the case ("ProjectNode_pencilbox"/"pencil<i>").
    static constexpr int BOX_PENCILS = 4;
    // Seconds the box takes to slide.
    static constexpr float BOX_SLIDE_TIME = 0.1f;

    void init(const engine::Value& parameter) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override { return "GameScene"; }

    // Chooses the pencil of `colorId`: posts its colour and makes it the most recent.
    void onTouchItem(long long colorId);
    // Chooses the colour of recent slot `slot` (1 to 5) without reordering the row.
    void onTouchPreColor(int slot);
    // Opens the pencil box when closed, closes it when open.
    void onTouchPencilShow();
    // Offers to open the closed group shown in the list for its price.
    void onTouchUnlockColor();
    void onShare();
    void onShareOk(const engine::Value& reward);
    void onBack();
    void onSale();
    void onSellOk(const engine::Value& text);
    // Shows the guide overlay on the first drawing screen ever.
    void showGuide();
    // Undo and redo, from the buttons and the keys: the button sound and PIC_UNDO or PIC_REDO
    // when there is something to undo or redo and no dialog or pencil box is open.
    void onUndo();
    void onRedo();

    // Whether a layer that takes the screen's touches stands over it (the first-visit guide
    // or a dialog): the desktop keys then do nothing, but for back, which closes it.
    bool isCovered() const;

    bool isShowList() const { return m_isShowList; }
    const PencilList& getPencilList() const { return m_pencils; }
    const RecentPencils& getRecentPencils() const { return m_recent; }
    const ResetHold& getResetHold() const { return m_resetHold; }

private:
    void layOutPencilBox();
    void wireCancelButton();
    void onCancelTouch(engine::ui::TouchEventType phase);
    void onAlertBuyCallBack(int button, int group);
    void installKeys();
    // Closes the topmost open dialog, or else the open pencil box; false when neither is open.
    bool closeOpenLayer();
    void onShortcutKey(const engine::KeyEvent& key);
    // Binds the undo and redo buttons and follows the canvas's history from entry on.
    void bindHistory();
    void followHistory();
    // A dialog or the pencil box is open: presses beneath it and shortcuts do nothing.
    bool isBusy() const;

    double m_resetTick = -1;
    bool m_showReset = false;
    double m_touchShareTick = 0;
    bool m_isShowList = false;
    float m_moveDis = 0;

    std::shared_ptr<engine::Node> m_pencilBox;
    std::shared_ptr<engine::Node> m_listBackground;
    std::shared_ptr<engine::ui::Button> m_boxButton;
    std::array<std::shared_ptr<engine::Node>, BOX_PENCILS> m_boxPencils;
    std::array<float, BOX_PENCILS> m_boxPencilX{};
    engine::Vec2 m_listClosedPos;
    engine::Vec2 m_buttonClosedPos;
    std::shared_ptr<engine::ui::Widget> m_boxMask;

    PencilList m_pencils;
    RecentPencils m_recent;
    ResetHold m_resetHold;
    HistoryButtons m_history;
    std::shared_ptr<engine::KeyListener> m_keys;
};
