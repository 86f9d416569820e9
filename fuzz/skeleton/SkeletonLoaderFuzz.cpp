// Arbitrary bytes as a skeleton and its atlas (split at the first NUL byte): the loader gives
// a skeleton whose every number is finite and in range, or refuses with one log line;
// sampling a loaded skeleton's timelines at any time stays finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int lines = 0;
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) { ++lines; });
        return true;
    }();
    (void)quiet;
    lines = 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string json = bytes.substr(0, split);
    const std::string atlas = split == std::string::npos
                                  ? std::string(R"({"image": "a.png", "regions": {}})")
                                  : bytes.substr(split + 1);
    const auto skeleton =
        engine::skeleton::SkeletonData::parse(json, atlas, "act/f/skeleton.json", "act/f/a");
    if (!skeleton) {
        if (lines != 1) std::abort();
        return 0;
    }
    for (const auto& [name, animation] : skeleton->animations) {
        if (!std::isfinite(animation.duration) || animation.duration < 0) std::abort();
        for (const float t : {0.0f, animation.duration / 2, animation.duration, 1e4f}) {
            for (const auto& timeline : animation.bones) {
                for (const auto* keys : {&timeline.rotate, &timeline.translate, &timeline.scale}) {
                    const engine::Vec2 v = engine::skeleton::sampleKeys(*keys, t, {0, 0});
                    if (!std::isfinite(v.x) || !std::isfinite(v.y)) std::abort();
                }
            }
        }
    }
    return 0;
}
