#pragma once
// SkeletonAnimation: a node that plays a skeleton (bones, slots with region images,
// keyed animations) from skeleton.json and skeleton.atlas. It owns its data, its pose
// and the textures it shows. The skeleton's origin is the node's (0, 0); the creation
// scale multiplies all of its lengths.
//
//   auto s = SkeletonAnimation::createWithFile("act/book/skeleton.json",
//                                              "act/book/skeleton.atlas");
//   if (s) { s->setTimeScale(1.5f); s->setAnimation("animation", false); parent->addChild(s); }
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
class Texture;
}

namespace engine::skeleton {

// A bone's pose relative to its parent: the set-up pose with the animation applied.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

class SkeletonAnimation : public Node {
public:
    // Null, with one log line, when a file is missing or malformed.
    static std::shared_ptr<SkeletonAnimation> createWithFile(const std::string& jsonFile,
                                                             const std::string& atlasFile,
                                                             float scale = 1);
    static std::shared_ptr<SkeletonAnimation> create(SkeletonData data, float scale = 1);
    SkeletonAnimation(SkeletonData data, float scale);
    ~SkeletonAnimation() override;

    // Plays `name` from its start, once or looping; false (one log line, the pose kept)
    // when the skeleton has no such animation.
    bool setAnimation(const std::string& name, bool loop);
    // Stops playing and returns to the set-up pose.
    void clearAnimation();
    const std::string& getAnimationName() const { return m_animationName; }
    bool isLooping() const { return m_loop; }
    // Seconds into the animation (within its duration).
    float getAnimationTime() const { return m_time; }
    // A once-played animation that has reached its end.
    bool isComplete() const;
    // Multiplies the frame time (1 = normal speed).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // The pose at the current time of `bone`, or null for a bone it does not have.
    const BonePose* getBonePose(const std::string& bone) const;
    // The bone's transform into the node's space (with the creation scale).
    Affine getBoneTransform(const std::string& bone) const;

    // Shows the image file (through the search order) in the named slot, centred where
    // the slot's region was, at the image's own size; false with one log line when the
    // slot or the file is missing (the slot keeps its image).
    bool replaceSlotImage(const std::string& slot, const std::string& file);
    void replaceSlotTexture(const std::string& slot, std::shared_ptr<Texture> texture);

    const SkeletonData& getData() const { return m_data; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform, const Color4B& color) override;
    const char* getTypeName() const override { return "SkeletonAnimation"; }

private:
    struct PendingImages;
    void applyPose();

    SkeletonData m_data;
    float m_scale;
    const AnimationData* m_animation = nullptr;
    std::string m_animationName;
    bool m_loop = false;
    float m_time = 0;
    float m_timeScale = 1;
    std::vector<BonePose> m_poses;
    std::vector<Affine> m_world;                           // bone → node space
    std::vector<std::shared_ptr<Texture>> m_slotTextures;  // replacements, null if none
    std::shared_ptr<Texture> m_atlas;
    std::unique_ptr<PendingImages> m_pending;
};

}  // namespace engine::skeleton
