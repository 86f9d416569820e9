/*
 * Keeps the registered window factories and the open windows in two maps keyed by window id, and
 * attaches open windows to a single root node. init_win has to run before the first open_win,
 * because it fills the registry that open_win looks in. Opening goes from the registry entry to
 * its factory, then into the open map, then onto the root; closing leaves the map first and the
 * root second. That order lets code running in a window's entry or exit ask about the window and
 * get a current answer.
 */
#include "app/scenes/WindowManager.h"

#include <map>

#include "app/scenes/win/BookScene.h"
#include "app/scenes/win/GameScene.h"
#include "app/scenes/win/ImportScene.h"
#include "app/scenes/win/LoadingScene.h"
#include "app/scenes/win/LogoScene.h"
#include "app/scenes/win/MenuScene.h"
#include "app/scenes/win/PicScene.h"
#include "app/scenes/win/SetScene.h"
#include "app/scenes/win/StorageScene.h"
#include "app/scenes/win/StorageViewScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

struct WindowEntry {
    WindowClass windowClass;
    std::string layoutFile;
};

struct WindowManager {
    std::map<int, WindowEntry> registry;
    std::map<int, std::shared_ptr<BaseWindow>> open;
    // Made together with the manager, so win_root() has a node to return even before init_win
    // runs.
    std::shared_ptr<engine::Node> root = engine::Node::create();
};

WindowManager& manager() {
    static WindowManager instance;
    return instance;
}

int idOf(const engine::Value& winId) {
    return int(engine::toInteger(winId));
}

}  // namespace

void init_win() {
    engine::log("WindowManager:init");
    registerWindow(WIN_LOGO, windowClassOf<LogoScene>(), "ccs/Scene_logo.csb");
    registerWindow(WIN_BOOK, windowClassOf<BookScene>(), "ccs/Scene_selectcanvas.csb");
    registerWindow(WIN_PIC, windowClassOf<PicScene>(), "ccs/Scene_selectpic.csb");
    registerWindow(WIN_DRAW, windowClassOf<GameScene>(), "ccs/Scene_acting.csb");
    registerWindow(WIN_MASK, windowClassOf<LoadingScene>(), "");
    registerWindow(WIN_MENU, windowClassOf<MenuScene>(), "ccs/Scene_menu.csb");
    registerWindow(WIN_SET, windowClassOf<SetScene>(), "ccs/Scene_set.csb");
    registerWindow(WIN_STORAGE, windowClassOf<StorageScene>(), "ccs/Scene_gallery.csb");
    registerWindow(WIN_PICVIEW, windowClassOf<StorageViewScene>(), "ccs/Scene_gallery_view.csb");
    registerWindow(WIN_IMPORT, windowClassOf<ImportScene>(), "ccs/Scene_import.csb");
    auto& m = manager();
    // The old root leaves its parent before the open set is dropped. The new root has no parent
    // yet, so it must be added to a scene again after each init_win. The registry is not cleared;
    // registering an id again overwrites its entry.
    if (m.root->getParent()) m.root->removeFromParent(true);
    m.open.clear();
    m.root = engine::Node::create();
    m.root->setName("win_root");
}

void registerWindow(const engine::Value& winId, WindowClass windowClass, std::string layoutFile) {
    manager().registry[idOf(winId)] = {std::move(windowClass), std::move(layoutFile)};
}

void open_win(const engine::Value& winId, const engine::Value& parameter, WindowListener listener) {
    const int id = idOf(winId);
    auto& m = manager();
    const auto entry = m.registry.find(id);
    // An entry can hold an empty factory, and calling an empty std::function would throw.
    if (entry == m.registry.end() || !entry->second.windowClass) return;
    close_win(id);  // the old window's exit completes before the new one is made
    auto window =
        entry->second.windowClass(id, entry->second.layoutFile, parameter, std::move(listener));
    // When the factory yields nothing the id stays closed; the window it was to replace is already
    // gone.
    if (!window) return;
    // Record first: the window's entry may already ask for itself (check_win, get_win).
    m.open[id] = window;
    // The mask's order of 100 draws it above the other windows, which all sit at 1.
    m.root->addChild(window, id == WIN_MASK ? 100 : 1);
}

void close_win(const engine::Value& winId) {
    const int id = idOf(winId);
    auto& m = manager();
    const auto found = m.open.find(id);
    if (found == m.open.end()) return;
    engine::log("close window:" + std::to_string(id));
    // This copy keeps the window alive once the map entry is erased. Erasing before the removal
    // means a close_win for the same id, called from the window's exit, finds nothing and returns.
    std::shared_ptr<BaseWindow> window = found->second;
    m.open.erase(found);
    window->removeFromParent(true);
    if (auto* director = engine::Director::getInstance()) director->requestTrim();
}

void close_win_all() {
    auto& m = manager();
    // The loop walks a set of its own, so an exit that opens or closes windows changes m.open
    // without disturbing the iteration. The clear is needed because a moved-from map has no
    // guaranteed content.
    auto windows = std::move(m.open);
    m.open.clear();
    for (auto& [id, window] : windows) window->removeFromParent(true);
    if (auto* director = engine::Director::getInstance()) director->requestTrim();
}

bool check_win(const engine::Value& winId) {
    return manager().open.count(idOf(winId)) > 0;
}

std::shared_ptr<BaseWindow> get_win(const engine::Value& winId) {
    const auto& open = manager().open;
    const auto found = open.find(idOf(winId));
    return found == open.end() ? nullptr : found->second;
}

const std::shared_ptr<engine::Node>& win_root() {
    return manager().root;
}

void open_win_withMask(const engine::Value& winId, const engine::Value& parameter) {
    open_win(WIN_MASK);
    const int id = idOf(winId);
    // Scheduled on the root, not on a window, so the calling window may close before the delay
    // ends. The id and parameter are captured by value for the same reason.
    win_root()->scheduleOnce([id, parameter] { open_win(id, parameter); }, 0.02f);
}
