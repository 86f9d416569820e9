/*
 * Plays keyed bone animations and draws the slot images attached to the bones. update moves
 * m_time, and applyPose rebuilds m_poses and m_world from it, which draw and the bone queries then
 * read. Image files are read when the node is created or a slot is replaced, but their pixels wait
 * in m_pending until draw, where the SDL renderer is available to make textures. A slot shows its
 * replacement texture if it has one, otherwise its atlas region.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine::skeleton {
namespace {

Affine rotationCounterClockwise(float degrees) {
    return Affine::rotationClockwise(-degrees);
}

std::optional<Image> loadImage(const std::string& file) {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) return std::nullopt;
    return Image::load(path);
}

}  // namespace

// Images read at creation or replacement, uploaded at the first draw (when the
// renderer is at hand).
struct SkeletonAnimation::PendingImages {
    std::optional<Image> atlas;
    std::vector<std::optional<Image>> slots;
};

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& jsonFile,
                                                                     const std::string& atlasFile,
                                                                     float scale) {
    auto data = SkeletonData::load(jsonFile, atlasFile);
    if (!data) return nullptr;
    // An atlas loaded ahead into the texture cache (off the frame) is taken from there; else
    // the skeleton reads its own, dropped with it.
    auto* director = Director::getInstance();
    // The cache is asked with the same file name that loadImage would use. With a hit,
    // m_pending->atlas stays empty, so draw does not replace the cached texture.
    if (auto atlas = director ? director->getTextureCache().getTextureForKey(data->atlasImage)
                              : nullptr) {
        auto s = create(std::move(*data), scale);
        s->m_atlas = std::move(atlas);
        return s;
    }
    auto image = loadImage(data->atlasImage);
    if (!image) {
        log("skeleton: cannot read the atlas image " + data->atlasImage + " of " + atlasFile);
        return nullptr;
    }
    auto s = create(std::move(*data), scale);
    s->m_pending->atlas = std::move(image);
    return s;
}

std::shared_ptr<SkeletonAnimation> SkeletonAnimation::create(SkeletonData data, float scale) {
    return std::make_shared<SkeletonAnimation>(std::move(data), scale);
}

// The vectors get one element per bone or slot, and the set-up pose is computed here, so bone
// queries work before the first update.
SkeletonAnimation::SkeletonAnimation(SkeletonData data, float scale)
    : m_data(std::move(data)),
      m_scale(scale),
      m_poses(m_data.bones.size()),
      m_world(m_data.bones.size()),
      m_slotTextures(m_data.slots.size()),
      m_pending(std::make_unique<PendingImages>()) {
    m_pending->slots.resize(m_data.slots.size());
    applyPose();
}

// Defined here because unique_ptr needs the complete PendingImages to delete it, and the header
// just declares that type.
SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::setAnimation(const std::string& name, bool loop) {
    auto it = m_data.animations.find(name);
    if (it == m_data.animations.end()) {
        log("skeleton: no animation '" + name + "'");
        return false;
    }
    // Points into m_data.animations, which is not changed after construction, so the pointer stays
    // valid.
    m_animation = &it->second;
    m_animationName = name;
    m_loop = loop;
    m_time = 0;
    applyPose();
    return true;
}

void SkeletonAnimation::clearAnimation() {
    m_animation = nullptr;
    m_animationName.clear();
    m_time = 0;
    applyPose();
}

bool SkeletonAnimation::isComplete() const {
    // update clamps a one-shot animation to exactly its duration, so the comparison is met; a
    // duration of 0 is complete at once.
    return m_animation && !m_loop && m_time >= m_animation->duration;
}

const BonePose* SkeletonAnimation::getBonePose(const std::string& bone) const {
    int i = m_data.findBone(bone);
    return i < 0 ? nullptr : &m_poses[size_t(i)];
}

Affine SkeletonAnimation::getBoneTransform(const std::string& bone) const {
    int i = m_data.findBone(bone);
    return i < 0 ? Affine::identity() : m_world[size_t(i)];
}

bool SkeletonAnimation::replaceSlotImage(const std::string& slot, const std::string& file) {
    int i = m_data.findSlot(slot);
    if (i < 0) {
        log("skeleton: no slot '" + slot + "' to show " + file);
        return false;
    }
    auto image = loadImage(file);
    if (!image) {
        log("skeleton: cannot read " + file + " for slot '" + slot + "'");
        return false;
    }
    m_pending->slots[size_t(i)] = std::move(image);
    m_slotTextures[size_t(i)].reset();
    return true;
}

void SkeletonAnimation::replaceSlotTexture(const std::string& slot,
                                           std::shared_ptr<Texture> texture) {
    int i = m_data.findSlot(slot);
    if (i < 0) return;
    // A waiting image would otherwise overwrite this texture at the next draw. Passing a null
    // texture brings the atlas region back.
    m_pending->slots[size_t(i)].reset();
    m_slotTextures[size_t(i)] = std::move(texture);
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    if (!m_animation) return;
    m_time += dt * m_timeScale;
    float d = m_animation->duration;
    // With a duration of 2, a time of 2.1 wraps to 0.1 when looping and stops at 2 otherwise. The
    // d > 0 test keeps fmod from a zero divisor, which would give NaN.
    if (m_loop && d > 0)
        m_time = std::fmod(m_time, d);
    else if (m_time > d)
        m_time = d;
    applyPose();
}

void SkeletonAnimation::applyPose() {
    // Restart from the set-up pose each time, because the keys are relative to it and would pile
    // up from frame to frame.
    for (size_t i = 0; i < m_data.bones.size(); ++i) {
        const BoneData& b = m_data.bones[i];
        m_poses[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    if (m_animation) {
        for (const BoneTimeline& tl : m_animation->bones) {
            BonePose& p = m_poses[size_t(tl.bone)];
            // Rotation and position are added, scale is multiplied: a set-up rotation of 30 with a
            // key of 15 gives 45, a set-up scale of 2 with a key of 0.5 gives 1. The fallbacks are
            // neutral for timelines without keys.
            p.rotation += sampleKeys(tl.rotate, m_time, {0, 0}).x;
            Vec2 move = sampleKeys(tl.translate, m_time, {0, 0});
            p.x += move.x;
            p.y += move.y;
            Vec2 scale = sampleKeys(tl.scale, m_time, {1, 1});
            p.scaleX *= scale.x;
            p.scaleY *= scale.y;
        }
    }
    for (size_t i = 0; i < m_data.bones.size(); ++i) {
        const BonePose& p = m_poses[i];
        Affine local = Affine::translation(p.x, p.y) * rotationCounterClockwise(p.rotation) *
                       Affine::scaling(p.scaleX, p.scaleY);
        // Parents come before their children, so m_world[parent] is already up to date. The
        // creation scale enters at the root bones alone and reaches the others through them.
        int parent = m_data.bones[i].parent;
        m_world[i] =
            (parent < 0 ? Affine::scaling(m_scale, m_scale) : m_world[size_t(parent)]) * local;
    }
}

void SkeletonAnimation::draw(Renderer& renderer, const Affine& transform, const Color4B& color) {
    SDL_Renderer* sdl = renderer.getSdlRenderer();
    if (m_pending->atlas) {
        m_atlas = Texture::createFromImage(sdl, *m_pending->atlas);
        m_pending->atlas.reset();
    }
    for (size_t i = 0; i < m_data.slots.size(); ++i) {
        if (m_pending->slots[i]) {
            m_slotTextures[i] = Texture::createFromImage(sdl, *m_pending->slots[i]);
            m_pending->slots[i].reset();
        }
        const SlotData& slot = m_data.slots[i];
        const Texture* texture = m_slotTextures[i].get();
        Rect rect;
        if (texture) {
            rect = Rect({0, 0}, texture->getContentSize());
        } else if (!slot.region.empty() && m_atlas) {
            texture = m_atlas.get();
            // at throws for an unknown region; SkeletonData::parse rejects such slots, and data
            // passed to create directly has to meet the same rule.
            rect = m_data.regions.at(slot.region);
        } else {
            continue;
        }
        // The last factor acts first and moves the rectangle's centre to the slot's origin, so a
        // 100 by 40 image is shifted by (-50, -20) before it is rotated and placed.
        Affine place = transform * m_world[size_t(slot.bone)] *
                       Affine::translation(slot.x, slot.y) *
                       rotationCounterClockwise(slot.rotation) *
                       Affine::translation(-rect.size.width / 2, -rect.size.height / 2);
        renderer.drawTexture(*texture, rect, place, rect.size, color);
    }
}

}  // namespace engine::skeleton
