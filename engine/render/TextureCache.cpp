/*
 * Maps keys to shared textures and keeps their pixel bytes near a budget. A file name is first
 * resolved to a full path, which is its key; a hit goes through use(), a miss decodes an Image,
 * uploads it and goes through insert(), which may trim. Background requests only queue a record in
 * m_async, and their workers produce an Image at most. The upload, the insertion and the callback
 * all happen later in processAsyncLoads(), on the thread that calls it. The counter m_uses orders
 * entries for trimming, while m_tick dates the queued requests.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <chrono>

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

// Reads of files by name finish in their futures' destructors; the workers drop the loads
// not yet started and finish the running ones.
TextureCache::~TextureCache() = default;

// An empty result means the file was not found, and callers test for it before loading.
std::string TextureCache::keyFor(const std::string& name) const {
    return FileUtils::instance().fullPathForFilename(name);
}

// Stamps the entry from a counter, not a clock, so no two uses tie and a larger number is always
// more recent. Both fields are mutable, which lets the const lookup refresh an entry too.
std::shared_ptr<Texture> TextureCache::use(const Entry& entry) const {
    entry.lastUsed = ++m_uses;
    return entry.texture;
}

std::shared_ptr<Texture> TextureCache::insert(const std::string& key,
                                              std::shared_ptr<Texture> texture) {
    // The path repeats the map key; reloadTexture() compares the two to decide whether it may
    // refresh the texture in place.
    texture->setPath(key);
    m_textures[key] = {texture, ++m_uses};
    // The new texture is held here, so trimming never takes it.
    if (getCachedBytes() > m_budget) trim();
    return texture;
}

// Different names that resolve to one path share one texture. A failure leaves no entry behind, so
// the next call tries the file again.
std::shared_ptr<Texture> TextureCache::addImage(const std::string& name) {
    std::string key = keyFor(name);
    if (key.empty()) {
        log("TextureCache: cannot find " + name);
        return nullptr;
    }
    if (auto it = m_textures.find(key); it != m_textures.end()) return use(it->second);
    auto image = Image::load(key);
    if (!image) return nullptr;
    auto tex = Texture::createFromImage(m_renderer, *image);
    if (!tex) return nullptr;
    return insert(key, std::move(tex));
}

// The key is taken literally, without a file search, so it need not name a file.
std::shared_ptr<Texture> TextureCache::addImage(const Image& image, const std::string& key) {
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second.texture->initWithImage(image);
        return use(it->second);
    }
    auto tex = Texture::createFromImage(m_renderer, image);
    if (!tex) return nullptr;
    return insert(key, std::move(tex));
}

// Tries the name as a file first, then as a literal key, which is how textures made from memory
// are found. A hit counts as a use and delays the texture's trimming.
std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& name) const {
    auto it = m_textures.find(keyFor(name));
    if (it == m_textures.end()) it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : use(it->second);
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
    // Refreshing in place needs an entry filed under this very path. One found by its literal name
    // has another path, so it is dropped and a new texture is cached under the full path.
    if (old && old->getPath() == key && old->initWithImage(*image)) return old;
    if (old) removeTexture(old);
    return addImage(*image, key);
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (auto tex = getTextureForKey(name)) removeTexture(tex);
}

// Matches by object, not by key. Other holders keep the texture alive; the cache merely stops
// finding it.
void TextureCache::removeTexture(const std::shared_ptr<Texture>& texture) {
    std::erase_if(m_textures, [&](const auto& entry) { return entry.second.texture == texture; });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures,
                  [](const auto& entry) { return entry.second.texture.use_count() == 1; });
}

// Widening to size_t before multiplying keeps large images from overflowing int. A 2048 × 2048
// texture counts 16,777,216 bytes, so four of them fill the default budget exactly and a fifth
// exceeds it.
size_t TextureCache::getCachedBytes() const {
    size_t bytes = 0;
    for (const auto& [key, entry] : m_textures)
        bytes += size_t(entry.texture->getWidth()) * size_t(entry.texture->getHeight()) * 4;
    return bytes;
}

void TextureCache::setBudget(size_t bytes) {
    m_budget = bytes;
    trim();
}

void TextureCache::trim() {
    size_t bytes = getCachedBytes();
    if (bytes <= m_budget) return;
    // Erasing from a std::map invalidates only the erased iterator, so the rest of this list stays
    // usable during the loop below.
    std::vector<std::map<std::string, Entry>::iterator> unused;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
        if (it->second.texture.use_count() == 1) unused.push_back(it);
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    // With a budget of 100 bytes and textures of 60 (in use), 52 (unused, older) and 40 (unused,
    // newer), the total is 152; dropping the 52 leaves 100, which fits, so the 40 stays.
    for (auto it : unused) {
        if (bytes <= m_budget) break;
        bytes -=
            size_t(it->second.texture->getWidth()) * size_t(it->second.texture->getHeight()) * 4;
        m_textures.erase(it);
    }
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

// A key that is empty or already cached gets no future but is still queued, so `done` never runs
// inside this call.
void TextureCache::addImageAsync(const std::string& name,
                                 std::function<void(std::shared_ptr<Texture>)> done) {
    std::string key = keyFor(name);
    if (key.empty()) log("TextureCache: cannot find " + name);
    std::future<std::optional<Image>> image;
    if (!key.empty() && !m_textures.count(key)) {
        // The key is captured by copy because the worker may run after this function has returned.
        image = m_workers.submit([key] {
            std::string error;  // a failure is logged on the engine thread, not the worker's
            return Image::load(key, &error);
        });
    }
    m_async.push_back({key, std::move(image), std::move(done), m_tick, false});
}

void TextureCache::addImageAsync(const std::string& key, std::function<std::optional<Image>()> load,
                                 std::function<void(std::shared_ptr<Texture>)> done) {
    std::future<std::optional<Image>> image;
    if (!key.empty() && !m_textures.count(key) && load) image = m_workers.submit(std::move(load));
    m_async.push_back({key, std::move(image), std::move(done), m_tick, true});
}

void TextureCache::addImageAsyncAhead(const std::string& key,
                                      std::function<std::optional<Image>()> load,
                                      std::function<void(std::shared_ptr<Texture>)> done) {
    std::future<std::optional<Image>> image;
    if (!key.empty() && !m_textures.count(key) && load)
        image = m_aheadWorker.submit(std::move(load));
    m_async.push_back({key, std::move(image), std::move(done), m_tick, true});
}

// The cache is not consulted here; if the key is cached by completion time, that texture is
// delivered and the image is ignored.
void TextureCache::addImageAsync(const std::string& key, std::future<std::optional<Image>> image,
                                 std::function<void(std::shared_ptr<Texture>)> done) {
    m_async.push_back({key, std::move(image), std::move(done), m_tick, true});
}

// A request made at tick 5 is not due in the next call (5 + 1 < 6 is false) but can be in the one
// after (6 < 7).
void TextureCache::processAsyncLoads() {
    ++m_tick;
    // Due loads are moved out before any callback runs: a callback may request another load, and
    // growing m_async would invalidate an iterator into it.
    std::vector<AsyncLoad> ready;
    for (auto it = m_async.begin(); it != m_async.end();) {
        // Requested before the previous frame's pass: due now, whatever the disk did; a
        // worker's load only once it is done, so the frame never waits for the queue.
        const bool due = it->requestedAt + 1 < m_tick &&
                         (!it->whenReady || !it->image.valid() ||
                          it->image.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        if (due) {
            ready.push_back(std::move(*it));
            it = m_async.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : ready) {
        std::shared_ptr<Texture> tex;
        if (!load.key.empty()) {
            // Looked up again because the key may have been cached since the request, even by an
            // earlier load of this same batch.
            if (auto cached = m_textures.find(load.key); cached != m_textures.end()) {
                tex = use(cached->second);
            } else if (load.image.valid()) {
                std::optional<Image> image;
                bool cancelled = false;
                try {
                    // Rethrows what the worker threw. For a load by file name that is still
                    // running, this waits for it to finish.
                    image = load.image.get();
                } catch (const LoadCancelled&) {
                    cancelled = true;
                }
                if (image)
                    tex = addImage(*image, load.key);
                else if (!cancelled)
                    log("TextureCache: cannot load " + load.key);
            }
        }
        if (load.done)
            runGuarded("texture loaded callback for " + load.key, [&] { load.done(tex); });
    }
}

}  // namespace engine
