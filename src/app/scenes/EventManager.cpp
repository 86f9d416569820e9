/*
 * Keeps one map from event name to registrations and calls the matching listeners synchronously.
 * Adding purges dead entries under that name, then refuses a live duplicate of the same address.
 * Posting walks a copied list whose entries are shared with the map, so removal both drops an
 * entry and flags it, and a running post sees the flag. The map has no lock, so calls must not
 * overlap across threads.
 */
#include "app/scenes/EventManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "app/ErrorTrace.h"
#include "engine/base/Log.h"

namespace {

struct Registration {
    const void* address;
    std::weak_ptr<const void> lifeline;
    bool tracked;
    EventListener listener;
    bool removed = false;

    // An untracked target's lifeline is empty and would read as expired, so expiry counts only
    // when tracked is set.
    bool isLive() const { return !removed && !(tracked && lifeline.expired()); }
};

using RegistrationList = std::vector<std::shared_ptr<Registration>>;

// Name -> registrations in the order they were made. Posts iterate over a copy of the list,
// so changes made by listeners never invalidate a running post; `removed` tells it to skip.
std::map<std::string, RegistrationList, std::less<>>& registry() {
    static std::map<std::string, RegistrationList, std::less<>> map;
    return map;
}

void markRemoved(RegistrationList& list) {
    for (auto& registration : list) registration->removed = true;
}

// A registration whose target died without removing it; its address may be taken again.
void dropDead(RegistrationList& list) {
    std::erase_if(list, [](const auto& registration) {
        if (registration->isLive()) return false;
        registration->removed = true;
        return true;
    });
}

}  // namespace

std::string demangledTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : type.name();
    // The demangler allocates with malloc, so the buffer is freed once copied; after a failure it
    // is null, which free accepts.
    std::free(name);
    return text;
}

void addEvent(const EventTarget& target, std::string_view eventName, EventListener listener) {
    auto& list = registry().try_emplace(std::string(eventName)).first->second;
    dropDead(list);
    if (hasEvent(target, eventName)) {
        engine::logf("对象 %s，事件 %s 重复定义！！", target.className.c_str(),
                     std::string(eventName).c_str());
        return;
    }
    list.push_back(std::make_shared<Registration>(
        Registration{target.address, target.lifeline, target.tracked, std::move(listener)}));
}

bool hasEvent(const EventTarget& target, std::string_view eventName) {
    const auto found = registry().find(eventName);
    if (found == registry().end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](const auto& registration) {
        return registration->isLive() && registration->address == target.address;
    });
}

void dispatcherEvent(std::string_view eventName, engine::Value payload) {
    const auto found = registry().find(eventName);
    if (found == registry().end()) return;
    // The iterator is not used after this copy, since a listener may erase its map node.
    const RegistrationList snapshot = found->second;
    for (const auto& registration : snapshot) {
        if (registration->removed) continue;
        std::shared_ptr<const void> keepAlive;
        // Locked at each entry's turn, because an earlier listener may have released the target's
        // last owner.
        if (registration->tracked && !(keepAlive = registration->lifeline.lock())) continue;
        // If the second of three listeners throws, the third misses this post but stays
        // registered.
        if (!runGuarded([&] { registration->listener(payload); })) return;
    }
}

void removeEventByTarget(const EventTarget& target) {
    // A list emptied here keeps its map entry; posting to it calls nothing.
    for (auto& [name, list] : registry()) {
        std::erase_if(list, [&](const auto& registration) {
            if (registration->address != target.address) return false;
            registration->removed = true;
            return true;
        });
    }
}

void removeEventByName(std::string_view eventName) {
    const auto found = registry().find(eventName);
    if (found == registry().end()) return;
    // Flags are set first, while the list still exists to reach its entries.
    markRemoved(found->second);
    registry().erase(found);
}

void removeAllEvent() {
    for (auto& [name, list] : registry()) markRemoved(list);
    registry().clear();
}
