#include "engine/render/TextureCache.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

TextureCache::~TextureCache() {
    for (auto& a : m_async)
        if (a.image.valid()) a.image.wait();
}

std::string TextureCache::keyFor(const std::string& name) const {
    return FileUtils::instance().fullPathForFilename(name);
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
    std::string key = keyFor(name);
    if (key.empty()) {
        log("TextureCache: cannot find " + name);
        return nullptr;
    }
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    auto image = Image::load(key);
    if (!image) return nullptr;
    auto tex = Texture::createFromImage(m_renderer, *image);
    if (!tex) return nullptr;
    tex->setPath(key);
    m_textures[key] = tex;
    return tex;
}

std::shared_ptr<Texture> TextureCache::addImage(const Image& image, const std::string& key) {
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second->initWithImage(image);
        return it->second;
    }
    auto tex = Texture::createFromImage(m_renderer, image);
    if (!tex) return nullptr;
    tex->setPath(key);
    m_textures[key] = tex;
    return tex;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& name) const {
    auto it = m_textures.find(keyFor(name));
    if (it == m_textures.end()) it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> TextureCache::reloadTexture(const std::string& name) {
    std::string key = keyFor(name);
    auto old = getTextureForKey(name);
    if (key.empty()) {
        log("TextureCache: cannot find " + name);
        if (old) removeTexture(old);
        return nullptr;
    }
    auto image = Image::load(key);
    if (!image) {
        if (old) removeTexture(old);
        return nullptr;
    }
    if (old && old->getPath() == key && old->initWithImage(*image)) return old;
    if (old) removeTexture(old);
    return addImage(*image, key);
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (auto tex = getTextureForKey(name)) removeTexture(tex);
}

void TextureCache::removeTexture(const std::shared_ptr<Texture>& texture) {
    std::erase_if(m_textures, [&](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::addImageAsync(const std::string& name,
                                 std::function<void(std::shared_ptr<Texture>)> done) {
    std::string key = keyFor(name);
    if (key.empty()) log("TextureCache: cannot find " + name);
    std::future<std::optional<Image>> image;
    if (!key.empty() && !m_textures.count(key)) {
        image = std::async(std::launch::async, [key] {
            std::string error;  // a failure is logged on the engine thread, not the worker's
            return Image::load(key, &error);
        });
    }
    m_async.push_back({key, std::move(image), std::move(done), m_tick});
}

void TextureCache::processAsyncLoads() {
    ++m_tick;
    std::vector<AsyncLoad> ready;
    for (auto it = m_async.begin(); it != m_async.end();) {
        // Requested before the previous frame's pass: due now, whatever the disk did.
        if (it->requestedAt + 1 < m_tick) {
            ready.push_back(std::move(*it));
            it = m_async.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : ready) {
        std::shared_ptr<Texture> tex;
        if (!load.key.empty()) {
            if (auto cached = m_textures.find(load.key); cached != m_textures.end()) {
                tex = cached->second;
            } else if (load.image.valid()) {
                auto image = load.image.get();
                if (image)
                    tex = addImage(*image, load.key);
                else
                    log("TextureCache: cannot load " + load.key);
            }
        }
        if (load.done)
            runGuarded("texture loaded callback for " + load.key, [&] { load.done(tex); });
    }
}

}  // namespace engine
