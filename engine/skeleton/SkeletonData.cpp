/*
 * Reads a skeleton and its atlas from JSON, checks them and samples their keyed timelines. parse
 * reads the atlas first, then bones, slots and animations, because later steps look names up in
 * earlier results: slots need regions and bones, animations need bones. The read helpers report a
 * bad value by throwing, and parse turns that into one log line and an empty result, so a
 * half-filled SkeletonData never gets out. sampleKeys relies on the time order that readKeys sets
 * up.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageHeader.h"
#include "engine/ui/JsonFields.h"

namespace engine::skeleton {
namespace {

using ui::FormatError;
using ui::JsonFields;

// Every number of a skeleton is held to a range no designer's file comes near, so the pose
// and timing arithmetic stays finite: positions and angles, scales, times in seconds, and
// atlas rectangles inside the largest image the game decodes.
constexpr float maxCoordinate = 1e5f;
constexpr float maxScale = 1e3f;
constexpr float maxTime = 3600;
constexpr float maxRegion = float(maxImageSide);

// Both limits are allowed values. fail throws, so a value out of range never reaches the caller.
float bounded(const JsonFields& f, const char* key, float fallback, float low, float high) {
    const float v = f.number(key, fallback);
    if (v < low || v > high) f.fail(std::string("has a '") + key + "' out of range");
    return v;
}
float coordinate(const JsonFields& f, const char* key, float fallback) {
    return bounded(f, key, fallback, -maxCoordinate, maxCoordinate);
}

Value parseJson(const std::string& text, const std::string& what) {
    // The two extra arguments turn off the library's callback and its exceptions, so bad text
    // comes back as a discarded value and is reported here under the name in what.
    Value v = Value::parse(text, nullptr, false);
    if (v.is_discarded()) throw FormatError(what + " is not JSON");
    return v;
}

Curve readCurve(const JsonFields& f) {
    std::string c = f.text("curve", "linear");
    if (c == "linear") return Curve::Linear;
    if (c == "stepped") return Curve::Stepped;
    if (c == "smooth") return Curve::Smooth;
    f.fail("has an unknown curve '" + c + "'");
}

// Keys may come in any order in the file. A single value goes into Key::a and leaves b at 0.
std::vector<Key> readKeys(const JsonFields& timelines, const char* kind, const std::string& where,
                          bool twoValues, float defaultValue) {
    std::vector<Key> keys;
    for (const Value& k : timelines.list(kind)) {
        JsonFields f(k, where + " " + kind + " key");
        Key key;
        key.time = bounded(f, "time", 0, 0, maxTime);
        // The neutral value tells the kinds apart: 1 means a scale, held to maxScale, and 0 means
        // an angle or offset, held to maxCoordinate.
        const float limit = defaultValue == 1 ? maxScale : maxCoordinate;
        if (twoValues) {
            key.a = bounded(f, "x", defaultValue, -limit, limit);
            key.b = bounded(f, "y", defaultValue, -limit, limit);
        } else {
            key.a = bounded(f, "value", defaultValue, -limit, limit);
        }
        key.curve = readCurve(f);
        keys.push_back(key);
    }
    // Stable, so keys of equal time keep their file order and can form a jump: after a linear key
    // at 0, values of 10 and then 50 at time 1 lead up to 10 and read 50 from time 1 on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& l, const Key& r) { return l.time < r.time; });
    return keys;
}

void readBones(SkeletonData& d, const JsonFields& root) {
    for (const Value& b : root.list("bones")) {
        JsonFields f(b, "bone " + std::to_string(d.bones.size() + 1));
        BoneData bone;
        bone.name = f.text("name");
        if (bone.name.empty()) f.fail("has no name");
        if (d.findBone(bone.name) >= 0) f.fail("'" + bone.name + "' comes twice");
        if (f.has("parent")) {
            // The bone itself is not in the list yet, so it cannot name itself as parent, and
            // cycles cannot arise. Each parent index is lower than the bone's own, which applyPose
            // needs to build the transforms in one pass.
            bone.parent = d.findBone(f.text("parent"));
            if (bone.parent < 0)
                f.fail("'" + bone.name + "' has a parent that does not come before it");
        }
        bone.x = coordinate(f, "x", 0);
        bone.y = coordinate(f, "y", 0);
        bone.rotation = coordinate(f, "rotation", 0);
        bone.scaleX = bounded(f, "scaleX", 1, -maxScale, maxScale);
        bone.scaleY = bounded(f, "scaleY", 1, -maxScale, maxScale);
        d.bones.push_back(bone);
    }
    if (d.bones.empty()) root.fail("has no bones");
}

void readSlots(SkeletonData& d, const JsonFields& root) {
    for (const Value& s : root.list("slots")) {
        JsonFields f(s, "slot " + std::to_string(d.slots.size() + 1));
        SlotData slot;
        slot.name = f.text("name");
        if (slot.name.empty()) f.fail("has no name");
        if (d.findSlot(slot.name) >= 0) f.fail("'" + slot.name + "' comes twice");
        slot.bone = d.findBone(f.text("bone"));
        if (slot.bone < 0) f.fail("'" + slot.name + "' names no bone of the skeleton");
        slot.region = f.text("region");
        // An empty region is accepted: such a slot draws nothing until it is given a replacement
        // image.
        if (!slot.region.empty() && !d.regions.count(slot.region))
            f.fail("'" + slot.name + "' shows region '" + slot.region + "' that the atlas lacks");
        slot.x = coordinate(f, "x", 0);
        slot.y = coordinate(f, "y", 0);
        slot.rotation = coordinate(f, "rotation", 0);
        d.slots.push_back(slot);
    }
}

void readAnimations(SkeletonData& d, const JsonFields& root) {
    const Value& all = root.object("animations");
    if (all.is_null()) return;
    for (auto& [name, a] : all.items()) {
        std::string where = "animation '" + name + "'";
        JsonFields f(a, where);
        AnimationData anim;
        float lastKey = 0;
        const Value& bones = f.object("bones");
        if (!bones.is_null()) {
            for (auto& [boneName, t] : bones.items()) {
                std::string boneWhere = where + " bone '" + boneName + "'";
                JsonFields tf(t, boneWhere);
                BoneTimeline tl;
                tl.bone = d.findBone(boneName);
                if (tl.bone < 0) tf.fail("names no bone of the skeleton");
                tl.rotate = readKeys(tf, "rotate", boneWhere, false, 0);
                tl.translate = readKeys(tf, "translate", boneWhere, true, 0);
                tl.scale = readKeys(tf, "scale", boneWhere, true, 1);
                // The keys are sorted, so the last one of each timeline is its latest. With
                // rotation ending at 0.5 and translation at 1.2, a missing duration becomes 1.2.
                for (auto* keys : {&tl.rotate, &tl.translate, &tl.scale})
                    if (!keys->empty()) lastKey = std::max(lastKey, keys->back().time);
                anim.bones.push_back(std::move(tl));
            }
        }
        // An explicit duration may differ from the last key: a longer one holds the final values,
        // a shorter one cuts the animation off.
        anim.duration = f.number("duration", lastKey);
        if (anim.duration < 0) f.fail("has a negative duration");
        if (anim.duration > maxTime) f.fail("has a 'duration' out of range");
        d.animations.emplace(name, std::move(anim));
    }
}

void readAtlas(SkeletonData& d, const std::string& atlasText, const std::string& atlasFile) {
    Value atlas = parseJson(atlasText, "the atlas");
    JsonFields f(atlas, "the atlas");
    std::string image = f.text("image");
    if (image.empty()) f.fail("names no image");
    size_t slash = atlasFile.find_last_of('/');
    // The image name is taken relative to the atlas file's folder: skeleton.png named in
    // act/book/skeleton.atlas becomes act/book/skeleton.png.
    d.atlasImage = (slash == std::string::npos ? "" : atlasFile.substr(0, slash + 1)) + image;
    const Value& regions = f.object("regions");
    if (regions.is_null()) return;
    for (auto& [name, r] : regions.items()) {
        JsonFields rf(r, "region '" + name + "'");
        Rect rect(rf.number("x", 0), rf.number("y", 0), rf.number("w", 0), rf.number("h", 0));
        // A missing width or height reads as 0 and is refused. The far edges are held to
        // maxRegion, as the image's real size is not known at this point.
        if (rect.origin.x < 0 || rect.origin.y < 0 || rect.size.width <= 0 ||
            rect.size.height <= 0 || rect.origin.x + rect.size.width > maxRegion ||
            rect.origin.y + rect.size.height > maxRegion)
            rf.fail("is not a rectangle of positive size inside the image");
        d.regions[name] = rect;
    }
}

}  // namespace

std::optional<SkeletonData> SkeletonData::load(const std::string& jsonFile,
                                               const std::string& atlasFile) {
    auto& files = FileUtils::instance();
    for (const std::string* f : {&jsonFile, &atlasFile}) {
        if (!files.isFileExist(*f)) {
            log("skeleton: cannot read " + *f);
            return std::nullopt;
        }
    }
    auto json = files.getContents(jsonFile);
    auto atlas = files.getContents(atlasFile);
    if (!json || !atlas) {
        // If both reads failed, the skeleton file is the one named.
        log("skeleton: cannot read " + (json ? atlasFile : jsonFile));
        return std::nullopt;
    }
    return parse(*json, *atlas, jsonFile, atlasFile);
}

std::optional<SkeletonData> SkeletonData::parse(const std::string& jsonText,
                                                const std::string& atlasText,
                                                const std::string& jsonFile,
                                                const std::string& atlasFile) {
    SkeletonData d;
    // Tracks the file being read, so the log line in the catch names the right one.
    const std::string* file = &atlasFile;
    try {
        readAtlas(d, atlasText, atlasFile);
        file = &jsonFile;
        Value json = parseJson(jsonText, "the skeleton");
        JsonFields root(json, "the skeleton");
        readBones(d, root);
        readSlots(d, root);
        readAnimations(d, root);
        return d;
    } catch (const std::exception& e) {
        log("skeleton: " + *file + ": " + e.what());
        return std::nullopt;
    }
}

// Gives -1 for an unknown name. readBones also calls it on the half-built list, where it finds
// just the bones read so far.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

Vec2 sampleKeys(const std::vector<Key>& keys, float time, Vec2 fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return {keys.front().a, keys.front().b};
    if (time >= keys.back().time) return {keys.back().a, keys.back().b};
    // The two tests above leave a time strictly inside the keys, so next is neither the first key
    // nor the end, and next - 1 exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& k1 = *next;
    const Key& k0 = *(next - 1);
    float span = k1.time - k0.time;
    float t = span > 0 ? (time - k0.time) / span : 1;
    // For keys of 0 at time 0 and 10 at time 2, time 0.5 gives t = 0.25: linear yields 2.5, smooth
    // turns t into 0.15625 and yields 1.5625, stepped stays at 0.
    switch (k0.curve) {
        case Curve::Stepped:
            t = 0;
            break;
        case Curve::Smooth:
            t = t * t * (3 - 2 * t);
            break;
        case Curve::Linear:
            break;
    }
    return {k0.a + (k1.a - k0.a) * t, k0.b + (k1.b - k0.b) * t};
}

}  // namespace engine::skeleton
