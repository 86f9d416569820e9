/*
 * Carries the program from splash to title to drawing and back by events. onEnter registers its
 * three handlers before it shows the splash, whose action sequence starts the update check;
 * UPDATE_OVER then leads to the title. startDraw and quitDraw flip m_drawing, which gates the
 * keys, and leave their later steps to short timers. The arrow keys only set m_zoomDirection, and
 * update turns it into one zoom event per frame.
 */
#include "app/scenes/MainScene.h"

#include "app/ColorValue.h"
#include "app/ScreenMetrics.h"
#include "app/mine/ImportFlow.h"
#include "app/mine/MyPictures.h"
#include "app/scenes/DrawLayer.h"
#include "app/scenes/EventManager.h"
#include "app/scenes/GameConfig.h"
#include "app/scenes/GameData.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/SDKData.h"
#include "app/scenes/UserData.h"
#include "app/scenes/WindowManager.h"
#include "app/scenes/win/GameScene.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/schedule/Action.h"

namespace {

// The maker lives in a function-local static, so it exists from its first use and setCanvasMaker
// can swap it through the reference.
MainScene::CanvasMaker& canvasMaker() {
    static MainScene::CanvasMaker maker = [](const engine::Value& record) {
        return std::shared_ptr<engine::Node>(DrawLayer::create(record));
    };
    return maker;
}

void releaseUnusedFrames() {
    if (auto* director = engine::Director::getInstance()) {
        director->getSpriteFrameCache().removeUnusedSpriteFrames();
        director->requestTrim();
    }
}

// The desktop letter key of a Color entry, or -1.
int colorEntryOf(engine::KeyCode key) {
    // The arithmetic relies on A to Z being consecutive in KeyCode. W, for example, is 22 after A
    // and stands at position 1 of ColorKeys, so it gives entry 1; X is not in ColorKeys and gives
    // -1.
    if (key < engine::KeyCode::A || key > engine::KeyCode::Z) return -1;
    const char letter = char('A' + (int(key) - int(engine::KeyCode::A)));
    const auto at = ColorKeys.find(letter);
    return at == std::string_view::npos ? -1 : int(at);
}

}  // namespace

// An empty maker is accepted: startDraw then runs without a canvas.
MainScene::CanvasMaker MainScene::setCanvasMaker(CanvasMaker maker) {
    CanvasMaker previous = std::move(canvasMaker());
    canvasMaker() = std::move(maker);
    return previous;
}

std::shared_ptr<MainScene> MainScene::create() {
    auto scene = std::make_shared<MainScene>();
    scene->setName("MainScene");
    return scene;
}

void MainScene::onEnter() {
    engine::Scene::onEnter();
    addChild(win_root(), windowRootZ);
    m_zoomDirection = 0;
    m_drawing = false;
    addEvent(this, Event::DRAW_START, [this](const engine::Value& p) { startDraw(p); });
    addEvent(this, Event::DRAW_RETURN, [this](const engine::Value& p) { quitDraw(p); });
    addEvent(this, Event::UPDATE_OVER, [this](const engine::Value&) { onUpdateOver(); });
    showSplash();
}

void MainScene::onExit() {
    // The handlers capture this, so they must be gone before the scene is.
    removeEventByTarget(this);
    engine::Scene::onExit();
}

void MainScene::showSplash() {
    auto white = engine::LayerColor::create({255, 255, 255, 255}, float(MY_SCREEN_WIDTH),
                                            float(MY_SCREEN_HEIGHT));
    white->setName("splash");
    // While the splash covers the screen, a touch meant for it reaches nothing beneath (the
    // title opens under it before it fades).
    auto swallow = engine::TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](const engine::Touch&) { return true; };
    white->addTouchListener(swallow);
    addChild(white, splashZ);
    auto logo = engine::Sprite::create("companylogo.png");
    if (!logo) logo = engine::Sprite::create();  // the steps still run without the image
    logo->setName("companylogo");
    logo->setScale(1.5f);
    logo->setPosition(float(MY_SCREEN_WIDTH / 2), float(MY_SCREEN_HEIGHT / 2 + 50));
    logo->setOpacity(0);
    white->addChild(logo);
    // The logo's action holds the layer weakly: a strong pointer would close a circle from the
    // layer through its child logo and the action back to the layer.
    std::weak_ptr<engine::Node> weakWhite = white;
    // The sound setting is applied before the update check because off Android updateGame raises
    // UPDATE_OVER inside the call, which opens the title at once. The splash then covers the title
    // for another 1.2 s (0.5 s delay and 0.7 s fade).
    logo->runAction(
        engine::sequence(engine::fadeIn(1.0f), engine::call([this] { applyHostSoundSetting(); }),
                         engine::call([] { SDKData::updateGame(USER_DATA.getVersion()); }),
                         engine::delay(0.5f), engine::fadeOut(0.7f), engine::call([weakWhite] {
                             if (auto layer = weakWhite.lock()) layer->removeFromParent(true);
                         })));
}

void MainScene::applyHostSoundSetting() {
    const int state = SDKData::getMusicState();
    // A negative state means the host has no setting, so the player's own switches stay as they
    // are.
    if (state < 0) return;
    USER_DATA.setBgMusic(state);
    USER_DATA.setEffMusic(state);
}

void MainScene::onUpdateOver() {
    // The tables come first: initTable replaces the indexes whole, so a book put in before it
    // would be lost, and until it has run the lookups find nothing.
    GameData::initTable();
    MyPictures::load();
    installDesktopKeys();
    scheduleUpdate();
    open_win(WIN_LOGO);
    ImportFlow::startWaiting();
}

void MainScene::update(float) {
    if (m_zoomDirection == 0) return;
    // A dialog or the guide over the drawing holds the picture under it still.
    if (drawingCovered()) return;
    dispatcherEvent(Event::PIC_SCALE, 20 * m_zoomDirection);
}

bool MainScene::drawingCovered() const {
    const auto screen = std::dynamic_pointer_cast<GameScene>(get_win(WIN_DRAW));
    return screen && screen->isCovered();
}

void MainScene::installDesktopKeys() {
    // A second UPDATE_OVER must not add a second listener, or each key would act twice.
    if (m_keys) return;
    m_keys = engine::KeyListener::create();
    m_keys->onKeyPressed = [this](const engine::KeyEvent& key) { onKeyPressed(key); };
    m_keys->onKeyReleased = [this](const engine::KeyEvent& key) { onKeyReleased(key); };
    addKeyListener(m_keys);
}

void MainScene::onKeyPressed(const engine::KeyEvent& key) {
    // Recorded even outside a drawing, since the release may come after one has started.
    if (key.modifiers.ctrl) m_shortcutKeys.insert(key.key);
    if (!m_drawing || drawingCovered()) return;
    if (key == engine::KeyCode::Up) m_zoomDirection = 1;
    if (key == engine::KeyCode::Down) m_zoomDirection = -1;
}

void MainScene::onKeyReleased(const engine::KeyEvent& key) {
    // The erase stands first so that it runs on each release, whatever the modifiers. With Ctrl+Z
    // where Ctrl is let go first, the stored Z still marks the release as a shortcut; otherwise it
    // would pick entry 19 of Color.
    const bool shortcut = m_shortcutKeys.erase(key.key) > 0 || key.modifiers.ctrl;
    if (!m_drawing) return;
    // Under the guide or a dialog only an arrow's zoom, which began before it, ends.
    const bool covered = drawingCovered();
    if (key == engine::KeyCode::Digit1) {
        if (covered) return;
        dispatcherEvent(Event::SCROLL_BACK);
    } else if (key == engine::KeyCode::Up || key == engine::KeyCode::Down) {
        // Only the arrow that set the current direction ends the zoom. If Up is held and Down is
        // pressed, the direction is -1, so releasing Up changes nothing and releasing Down stops
        // it.
        if (m_zoomDirection != (key == engine::KeyCode::Up ? 1 : -1)) return;
        m_zoomDirection = 0;
        // The zoom ends as a pinch does: back within the limits, then inside the edges.
        if (auto* canvas = dynamic_cast<DrawLayer*>(m_canvas.get())) canvas->checkScale();
    } else if (const int entry = colorEntryOf(key); entry >= 0 && !shortcut && !covered) {
        dispatcherEvent(Event::CHANGE_COLOR, colorToValue(Color[size_t(entry)]));
    }
}

void MainScene::startDraw(const engine::Value& payload) {
    // Windows close before releaseUnusedFrames so that the frames they were using can go as well.
    // The record is copied into the timer's lambda because the payload reference may not outlive
    // this call.
    close_win_all();
    const engine::Value record = payload.is_object() ? payload : engine::Value::object();
    releaseUnusedFrames();
    m_drawing = true;
    open_win_withMask(WIN_DRAW);
    // The canvas must listen before the drawing screen enters (0.02 s) and posts its colours.
    scheduleOnce(
        [this, record] {
            // Clears a canvas left from an earlier start that was not followed by quitDraw.
            if (m_canvas) m_canvas->removeFromParent(true);
            m_canvas = canvasMaker() ? canvasMaker()(record) : nullptr;
            if (m_canvas) addChild(m_canvas, canvasZ);
        },
        0.01f, "create_canvas");
}

void MainScene::quitDraw(const engine::Value& payload) {
    m_drawing = false;
    // An arrow still held now is released while keys are ignored; its zoom must not carry
    // over into the next drawing.
    m_zoomDirection = 0;
    close_win(WIN_DRAW);
    // A quit within 0.01 s of the start would otherwise still get its canvas, after the drawing
    // had ended.
    unschedule("create_canvas");
    if (m_canvas) {
        // m_canvas is emptied before the removal, so code run by the removal already sees no
        // canvas. The local keeps the node alive until the block ends, and the frames are released
        // only after that.
        auto canvas = std::move(m_canvas);
        m_canvas.reset();
        canvas->removeFromParent(true);
    }
    releaseUnusedFrames();
    // A payload above 0 opens that id in WIN_PICVIEW with sharing; anything else, such as null,
    // converts to 0 and returns to the last book's pictures.
    const long long runId = engine::toInteger(payload);
    const double soldId = engine::toNumber(payload);
    scheduleOnce(
        [runId, soldId] {
            play_music(AllMusic::main);
            if (soldId > 0)
                open_win(WIN_PICVIEW, {{"id", runId}, {"withShare", 1}});
            else
                open_win(WIN_PIC, {{"bookId", USER_DATA.getLastBook()}});
        },
        0.01f);
}
