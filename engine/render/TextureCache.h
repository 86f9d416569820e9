#pragma once
// TextureCache: textures loaded by file name through FileUtils' search order, keyed by
// the full path found. It holds one reference to each; a texture that nobody else holds
// is "unused" and can be dropped. The cache has a byte budget: trim() releases unused
// textures, the least recently used first, until the cache fits it again (the Director
// trims after a window closes, and every new texture that overflows the budget trims);
// a texture in use is never released. Background loads read the file (or run a loader)
// on a worker thread and complete on the engine thread in a later frame (the Director
// calls processAsyncLoads).
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/WorkerPool.h"
#include "engine/render/Image.h"

struct SDL_Renderer;

namespace engine {

class Texture;

class TextureCache {
public:
    // Room for the atlas sheets in use and a few screens of thumbnails.
    static constexpr size_t defaultBudget = size_t(64) << 20;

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

    // Releases unused textures, least recently used first, until the cache holds at most
    // its budget of pixel bytes (or nothing unused is left).
    void trim();
    void setBudget(size_t bytes);
    size_t getBudget() const { return m_budget; }
    // Bytes of pixels (4 a pixel) of every cached texture.
    size_t getCachedBytes() const;

    // Loads `name` in the background; `done` runs on the engine thread in a later frame
    // with the texture, or null when it could not be loaded. A callback that refers to a
    // node must hold it weakly: it may run after the node has gone.
    void addImageAsync(const std::string& name, std::function<void(std::shared_ptr<Texture>)> done);
    // The same for pixels that `load` makes on one of the cache's two workers, in the order
    // asked (it must not touch the engine); the texture is cached under `key`. A key already
    // cached skips the load.
    void addImageAsync(const std::string& key, std::function<std::optional<Image>()> load,
                       std::function<void(std::shared_ptr<Texture>)> done);
    // The same on a worker of its own, ahead of the workers' queue: for an image that a screen
    // waits for before it goes on.
    void addImageAsyncAhead(const std::string& key, std::function<std::optional<Image>()> load,
                            std::function<void(std::shared_ptr<Texture>)> done);
    // What a background `load` throws when its image is not wanted any more (the screen that
    // asked for it has closed): no texture, and no "cannot load" line, as nothing failed.
    struct LoadCancelled {};
    // The same for pixels being made elsewhere (a reader that waits its turn behind a write
    // of its file): taken in the first frame after `image` is ready.
    void addImageAsync(const std::string& key, std::future<std::optional<Image>> image,
                       std::function<void(std::shared_ptr<Texture>)> done);
    // Completes the background loads requested before the previous call (once a frame).
    void processAsyncLoads();
    size_t getPendingAsyncCount() const { return m_async.size(); }

private:
    struct AsyncLoad {
        std::string key;
        std::future<std::optional<Image>> image;
        std::function<void(std::shared_ptr<Texture>)> done;
        uint64_t requestedAt;
        bool whenReady;  // completes once its worker is done, not when due
    };
    struct Entry {
        std::shared_ptr<Texture> texture;
        mutable uint64_t lastUsed = 0;
    };
    std::string keyFor(const std::string& name) const;
    std::shared_ptr<Texture> use(const Entry& entry) const;
    std::shared_ptr<Texture> insert(const std::string& key, std::shared_ptr<Texture> texture);

    SDL_Renderer* m_renderer;
    std::map<std::string, Entry> m_textures;
    size_t m_budget = defaultBudget;
    mutable uint64_t m_uses = 0;
    std::vector<AsyncLoad> m_async;
    WorkerPool m_workers{2};
    WorkerPool m_aheadWorker{1};
    uint64_t m_tick = 0;
};

}  // namespace engine
