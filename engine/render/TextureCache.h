#pragma once
// TextureCache: textures loaded by file name through FileUtils' search order, keyed by
// the full path found. It holds one reference to each; a texture that nobody else holds
// is "unused" and can be dropped. Background loads read the file on a worker thread and
// complete on the engine thread in a later frame (the Director calls processAsyncLoads).
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

struct SDL_Renderer;

namespace engine {

class Texture;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture of `name`, loading it on first use; null (one log line) when the
    // file cannot be found or read.
    std::shared_ptr<Texture> addImage(const std::string& name);
    // Caches a texture made from `image` under `key` (replacing the pixels of an entry
    // already there, so its sprites show the new image).
    std::shared_ptr<Texture> addImage(const Image& image, const std::string& key);
    std::shared_ptr<Texture> getTextureForKey(const std::string& name) const;
    // Reads the file again: an entry already cached is re-initialised in place, so every
    // sprite showing it shows the new file; a new entry is loaded. Null when unreadable
    // (the old entry is then dropped).
    std::shared_ptr<Texture> reloadTexture(const std::string& name);
    void removeTextureForKey(const std::string& name);
    void removeTexture(const std::shared_ptr<Texture>& texture);
    // Drops every texture that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

    // Loads `name` in the background; `done` runs on the engine thread in a later frame
    // with the texture, or null when it could not be loaded. A callback that refers to a
    // node must hold it weakly: it may run after the node has gone.
    void addImageAsync(const std::string& name, std::function<void(std::shared_ptr<Texture>)> done);
    // Completes the background loads requested before the previous call (once a frame).
    void processAsyncLoads();
    size_t getPendingAsyncCount() const { return m_async.size(); }

private:
    struct AsyncLoad {
        std::string key;
        std::future<std::optional<Image>> image;
        std::function<void(std::shared_ptr<Texture>)> done;
        uint64_t requestedAt;
    };
    std::string keyFor(const std::string& name) const;

    SDL_Renderer* m_renderer;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
    std::vector<AsyncLoad> m_async;
    uint64_t m_tick = 0;
};

}  // namespace engine
