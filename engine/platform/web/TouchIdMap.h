#pragma once
// TouchIdMap: gives each finger a browser reports its own small engine id for as long as it
// is down. Browsers number touches as they like (0 on some phones, large ever-growing
// numbers on others); the engine wants small ids that are never the same for two fingers
// at once. A finger takes the smallest free id; up to `capacity` fingers at a time.
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class TouchIdMap {
public:
    static constexpr int capacity = 10;

    // The id for a finger that went down; nothing when `capacity` fingers are already down
    // (the finger is then ignored until it lifts). A finger already down keeps its id.
    std::optional<int> press(long browserId);
    // The id of a finger that is down, or nothing.
    std::optional<int> find(long browserId) const;
    // The id of a finger that lifted (or was cancelled), now free again.
    std::optional<int> lift(long browserId);
    // Lifts every finger; answers their ids.
    std::vector<int> liftAll();

private:
    std::vector<std::pair<long, int>> m_down;  // browser id, engine id
};

}  // namespace engine
