#pragma once
// The window manager: the registry of window ids with the class and layout file of each, the
// set of open windows (at most one per id), and the window root, the one container all
// windows live in. It owns the window root and the open windows for the life of the program;
// the root scene adds the window root to itself. Screens switch by opening the next window and
// closing their own.
#include <functional>
#include <memory>
#include <string>

#include "app/scenes/BaseWindow.h"
#include "engine/base/Value.h"

inline constexpr int WIN_LOGO = 1;
inline constexpr int WIN_BOOK = 2;
inline constexpr int WIN_PIC = 3;
inline constexpr int WIN_DRAW = 4;
inline constexpr int WIN_MASK = 5;
inline constexpr int WIN_MENU = 6;
inline constexpr int WIN_SET = 8;
inline constexpr int WIN_STORAGE = 9;
inline constexpr int WIN_PICVIEW = 10;
inline constexpr int WIN_IMPORT = 11;

// Makes a window of one class: id, layout file, open parameter, listener (BaseWindow::create).
using WindowClass = std::function<std::shared_ptr<BaseWindow>(
    int windowId, const std::string& layoutFile, const engine::Value& parameter,
    WindowListener listener)>;

// The WindowClass of T.
template <class T>
WindowClass windowClassOf() {
    return [](int id, const std::string& layout, const engine::Value& parameter,
              WindowListener listener) {
        return BaseWindow::create<T>(id, layout, parameter, std::move(listener));
    };
}

// Logs "WindowManager:init", registers every window, creates a new window root and starts
// with an empty open set.
void init_win();
// Makes or overwrites the registry entry of `winId` (to-number-or-0).
void registerWindow(const engine::Value& winId, WindowClass windowClass, std::string layoutFile);
// Opens `winId` with `parameter` (handed to the window's init): a window already open under
// the id is closed first. An id without an entry does nothing.
void open_win(const engine::Value& winId, const engine::Value& parameter = engine::Value(),
              WindowListener listener = {});
// Logs "close window:<id>" and removes the window, if open.
void close_win(const engine::Value& winId);
// Closes every open window, without log lines.
void close_win_all();
bool check_win(const engine::Value& winId);
std::shared_ptr<BaseWindow> get_win(const engine::Value& winId);
const std::shared_ptr<engine::Node>& win_root();
// Opens the loading mask at once (it closes itself), and `winId` 0.02 s later.
void open_win_withMask(const engine::Value& winId,
                       const engine::Value& parameter = engine::Value());
