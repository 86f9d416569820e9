/*
 * Wires the menu's buttons and hides the elements that will slide, then on entry fills in the
 * coins, adds the looping flower and starts the slide. A delayed step at the end of the slide
 * makes the return button and the back key work. The service button is handled apart from the
 * others, because its visibility comes from the host and is asked for again at several points.
 */
#include "app/scenes/win/MenuScene.h"

#include <vector>

#include "app/ScreenMetrics.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/ButtonHelpers.h"
#include "app/scenes/win/InfoPanel.h"
#include "engine/schedule/Action.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"

namespace {

// Each target opens first; then the menu closes.
ButtonListener goTo(int winId, engine::Value parameter = engine::Value()) {
    // Both values are captured by copy, since the listener runs long after goTo has returned.
    return [winId, parameter](auto*, auto) {
        open_win(winId, parameter);
        close_win(WIN_MENU);
    };
}

void hideNode(const std::shared_ptr<engine::Node>& node) {
    if (node) node->setVisible(false);
}

}  // namespace

void MenuScene::init(const engine::Value& parameter) {
    BaseWindow::init(parameter);
    // Written out instead of using goTo: the last book is read at the tap, whereas an argument to
    // goTo would be fixed while init runs.
    registerNodeButton(root, "button_creat", [](auto*, auto) {
        open_win(WIN_BOOK, USER_DATA.getLastBook());
        close_win(WIN_MENU);
    });
    registerNodeButton(root, "button_museum", goTo(WIN_STORAGE));
    registerNodeButton(root, "button_set", goTo(WIN_SET));
    m_returnButton = registerNodeButton(root, "button_return", goTo(WIN_LOGO));
    m_serviceButton = registerNodeButton(root, "button_msg", [this](auto*, auto) {
        auto panel = showInfoPanel(*this, "ccs/Node_service.csb");
        // A browser has no app store to leave a message in: the page's own site is named.
        if (SDKData::isWebHost()) setPanelText(*panel, "Text_2", webServiceText);
    });

    m_lineDown = root->getChildByName("line_down");
    m_lineUp = root->getChildByName("line_up");
    m_titleBar = root->getChildByName("Node_coin");
    // These stay out of sight until runEntryAnimation, so they do not flash at their final places
    // first.
    setButtonShown(m_returnButton, false);
    setButtonShown(m_serviceButton, false);
    hideNode(m_lineDown);
    hideNode(m_lineUp);
    hideNode(m_titleBar);
}

void MenuScene::onEnter() {
    BaseWindow::onEnter();
    USER_DATA.setFirstState("main");
    applyServiceStatus();
    if (m_titleBar)
        m_coinText =
            std::dynamic_pointer_cast<engine::ui::Text>(m_titleBar->getChildByName("Text_1"));
    if (m_coinText) m_coinText->setString(std::to_string(USER_DATA.getCoin()));

    m_flower = engine::skeleton::SkeletonAnimation::createWithFile("act/flower/skeleton.json",
                                                                   "act/flower/skeleton.atlas", 1);
    if (m_flower) {
        m_flower->setName("flower");
        root->addChild(m_flower, 0);
        // The flower's origin sits at half of the height the screen has beyond CFG_HEIGHT: 1400
        // against 1280 gives 60, and equal heights give 0.
        m_flower->setPosition(float(MY_SCREEN_WIDTH / 2),
                              float((MY_SCREEN_HEIGHT - CFG_HEIGHT) / 2));
        m_flower->setAnimation("animation", true);
    }
    hideNode(root->getChildByName("figure1"));
    hideNode(root->getChildByName("figure2"));
    runEntryAnimation();
}

void MenuScene::onExit() {
    disableBackKey();
    BaseWindow::onExit();
}

void MenuScene::applyServiceStatus() {
    setButtonShown(m_serviceButton, SDKData::getServiceShowStatus() >= 1);
}

void MenuScene::runEntryAnimation() {
    // The service button is left out of this list, since showing it here would override a host
    // status below 1.
    for (const auto& node : std::vector<std::shared_ptr<engine::Node>>{m_returnButton, m_lineDown,
                                                                       m_lineUp, m_titleBar})
        if (node) node->setVisible(true);
    applyServiceStatus();

    struct Slide {
        std::shared_ptr<engine::Node> node;
        float fromY;  // start offset from the layout position
    };
    // The sign gives the side an element comes from: with -200, a line laid out at y 60 starts at
    // -140 and moves back to 60.
    const std::vector<Slide> slides{{m_returnButton, -slideDistance},
                                    {m_lineDown, -slideDistance},
                                    {m_serviceButton, -slideDistance},
                                    {m_titleBar, slideDistance},
                                    {m_lineUp, slideDistance}};
    for (const auto& slide : slides) {
        if (!slide.node) continue;
        // The layout position must be read before the node is shifted, or the slide would end at
        // the offset position.
        const engine::Vec2 target = slide.node->getPosition();
        slide.node->setPosition(target.x, target.y + slide.fromY);
        slide.node->runAction(engine::easeExponentialOut(engine::moveTo(slideTime, target)));
    }
    // Keyed on this window: a menu closed before then is left alone.
    scheduleOnce(
        [this] {
            // At 0.55 s the 0.5 s slide has ended. Until now the return button was made visible
            // but not enabled; the service status is asked again in case the host changed it
            // during the slide.
            if (m_returnButton) m_returnButton->setEnabled(true);
            applyServiceStatus();
            enableBackKey([this] { returnToTitle(); });
        },
        slideTime + 0.05f, "entry_done");
}

// The back key's route to the title; the return button gets the same two steps through
// goTo(WIN_LOGO).
void MenuScene::returnToTitle() {
    open_win(WIN_LOGO);
    close_win(WIN_MENU);
}
