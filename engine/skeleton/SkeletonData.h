#pragma once
// SkeletonData: a skeleton as read from skeleton.json and skeleton.atlas
// (docs/skeleton-format.md): bones parents first, slots in drawing order, the region
// rectangles of the atlas image and the named animations. Read-only once loaded; a
// SkeletonAnimation node plays it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine::skeleton {

enum class Curve { Linear, Stepped, Smooth };

struct BoneData {
    std::string name;
    int parent = -1;  // index into the bones, always lower than the bone's own
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string region;  // "" for an empty slot
    float x = 0, y = 0, rotation = 0;
};

// One key: its time, up to two values (rotate uses a only), and the curve to the next.
struct Key {
    float time = 0;
    float a = 0, b = 0;
    Curve curve = Curve::Linear;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<Key> rotate, translate, scale;  // each sorted by time
};

struct AnimationData {
    float duration = 0;
    std::vector<BoneTimeline> bones;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::map<std::string, Rect> regions;  // atlas pixels, top-left origin
    std::string atlasImage;               // the atlas image file, found like the atlas
    std::map<std::string, AnimationData> animations;

    // Reads both files through the search order; nothing, and one log line naming the
    // file and the problem, when either is missing or malformed.
    static std::optional<SkeletonData> load(const std::string& jsonFile,
                                            const std::string& atlasFile);
    // The same from texts already read; the file names place the atlas image and name
    // the file in the log line.
    static std::optional<SkeletonData> parse(const std::string& jsonText,
                                             const std::string& atlasText,
                                             const std::string& jsonFile,
                                             const std::string& atlasFile);

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
};

// The value of a timeline at `time`: before the first key the first key's value, after
// the last the last's, between two keys interpolated by the earlier key's curve.
// `fallback` when there are no keys.
Vec2 sampleKeys(const std::vector<Key>& keys, float time, Vec2 fallback);

}  // namespace engine::skeleton
