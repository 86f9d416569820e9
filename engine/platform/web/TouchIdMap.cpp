/*
 * Holds one pair per finger in a small vector, in press order: press adds it, find reads it, and
 * only lift or liftAll removes it and so frees the id.
 */
#include "engine/platform/web/TouchIdMap.h"

#include <algorithm>

namespace engine {

std::optional<int> TouchIdMap::press(long browserId) {
    if (auto known = find(browserId)) return known;
    if (int(m_down.size()) >= capacity) return std::nullopt;
    // Tries 0, 1, 2 and so on: with 0 and 2 held, the next finger gets 1. The capacity check keeps
    // the result below 10.
    int id = 0;
    while (
        std::any_of(m_down.begin(), m_down.end(), [id](const auto& d) { return d.second == id; }))
        ++id;
    m_down.emplace_back(browserId, id);
    return id;
}

std::optional<int> TouchIdMap::find(long browserId) const {
    for (const auto& [browser, id] : m_down)
        if (browser == browserId) return id;
    return std::nullopt;
}

std::optional<int> TouchIdMap::lift(long browserId) {
    auto it = std::find_if(m_down.begin(), m_down.end(),
                           [browserId](const auto& d) { return d.first == browserId; });
    if (it == m_down.end()) return std::nullopt;
    int id = it->second;
    m_down.erase(it);
    return id;
}

std::vector<int> TouchIdMap::liftAll() {
    std::vector<int> ids;
    for (const auto& d : m_down) ids.push_back(d.second);
    m_down.clear();
    return ids;
}

}  // namespace engine
