#pragma once
// The event bus: one global registry through which the root scene, the windows, the canvas,
// the player record and the host bridge talk without holding references to one another.
//
// A registration is a target (the object on whose behalf it is made) and a listener; a target
// holds at most one registration per event name. A post calls every listener registered under
// the name at once, on the posting thread, and may nest. Listeners may add and remove
// registrations while a post runs: a registration removed during a post is not called after
// its removal, one added during a post is called from the next post on. An exception that
// escapes a listener is reported (ErrorTrace.h) and abandons that post.
//
// Targets are compared by address (the most-derived object's address for polymorphic
// types, so a window registered through any of its bases is one target). A polymorphic
// target is looked into to find that address, so name it only while it is fully alive
// (register in onEnter, remove in onExit, not in constructors or destructors). Given as a
// shared_ptr, a target is held weakly and kept alive for the length of each of its calls;
// a target that has died is skipped and forgotten. Given as a plain pointer, its owner
// removes the registrations (removeEventByTarget) before it dies.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Value.h"

// The event names; code posts and registers through these, never through the bare strings.
namespace Event {
inline constexpr std::string_view SCROLL_BACK = "scroll_back";
inline constexpr std::string_view CHANGE_COLOR = "change_color";
inline constexpr std::string_view PIC_SCALE = "pic_scale";
inline constexpr std::string_view PIC_SAVE = "pic_save";
inline constexpr std::string_view PIC_RESET = "pic_reset";
inline constexpr std::string_view DRAW_RETURN = "draw_return";
inline constexpr std::string_view DRAW_START = "draw_start";
inline constexpr std::string_view DRAW_QUIT = "draw_quit";
inline constexpr std::string_view DRAW_SALE = "draw_sale";
inline constexpr std::string_view SELL_OK = "sell_ok";
inline constexpr std::string_view SELL_CALL_BACK = "sell_call_back";
inline constexpr std::string_view SHARE_PIC = "share_pic";
inline constexpr std::string_view UPDATE_OVER = "update_over";
inline constexpr std::string_view SHARE_OK = "share_ok";
inline constexpr std::string_view STORAGE_LIMIT = "storage_limit";
inline constexpr std::string_view RESUME = "resume";
// Undo and redo: the drawing screen asks (PIC_UNDO, PIC_REDO, PIC_HISTORY_ASK), the canvas
// answers with what can be undone and redone (PIC_HISTORY, {"undo": bool, "redo": bool}).
inline constexpr std::string_view PIC_UNDO = "pic_undo";
inline constexpr std::string_view PIC_REDO = "pic_redo";
inline constexpr std::string_view PIC_HISTORY_ASK = "pic_history_ask";
inline constexpr std::string_view PIC_HISTORY = "pic_history";
}  // namespace Event

// A listener takes the post's one payload; an absent payload is null.
using EventListener = std::function<void(const engine::Value& payload)>;

// The demangled name of a type, as the duplicate message shows it.
std::string demangledTypeName(const std::type_info& type);

// How a target is named to the bus; built implicitly from `this`, any object pointer or a
// shared_ptr.
struct EventTarget {
    template <class T>
    EventTarget(const T* object) : address(addressOf(object)), className(nameOf(object)) {}
    template <class T>
    EventTarget(const std::shared_ptr<T>& object)
        : address(addressOf(object.get())),
          className(nameOf(object.get())),
          lifeline(std::shared_ptr<const void>(object)),
          tracked(true) {}

    const void* address;
    std::string className;
    std::weak_ptr<const void> lifeline;
    bool tracked = false;

private:
    template <class T>
    static const void* addressOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            return object ? dynamic_cast<const void*>(object) : nullptr;
        else
            return object;
    }
    template <class T>
    static std::string nameOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            return demangledTypeName(object ? typeid(*object) : typeid(T));
        else
            return demangledTypeName(typeid(T));
    }
};

// Registers `listener` for `eventName` on behalf of `target`. A second registration of the
// same target under the same name logs "对象 <class>，事件 <name> 重复定义！！" and is dropped.
void addEvent(const EventTarget& target, std::string_view eventName, EventListener listener);
bool hasEvent(const EventTarget& target, std::string_view eventName);
// Posts `eventName`; a name nobody registered does nothing.
void dispatcherEvent(std::string_view eventName, engine::Value payload = engine::Value());
void removeEventByTarget(const EventTarget& target);
void removeEventByName(std::string_view eventName);
void removeAllEvent();
