#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

std::optional<Value> readJson(const std::string& file, const char* who) {
    auto text = FileUtils::instance().getContents(file);
    if (!text) {
        log(std::string(who) + ": cannot read " + file);
        return std::nullopt;
    }
    Value v = Value::parse(*text, nullptr, false);
    if (v.is_discarded()) {
        log(std::string(who) + ": " + file + " is not JSON");
        return std::nullopt;
    }
    return v;
}

bool isWholeNumber(const Value& v) {
    return v.is_number_integer() || v.is_number_unsigned();
}

}  // namespace

bool SpriteFrameCache::loadSheets(const std::string& listFile, size_t loadNow) {
    auto list = readJson(listFile, "SpriteFrameCache");
    if (!list) return false;
    if (!list->is_array()) {
        log("SpriteFrameCache: " + listFile + " is not a list of sheets");
        return false;
    }
    bool ok = true;
    size_t sheets = 0;
    for (const auto& entry : *list) {
        if (!entry.is_string()) {
            log("SpriteFrameCache: " + listFile + " holds an entry that is not a file name");
            ok = false;
            continue;
        }
        const std::string indexFile = entry.get<std::string>();
        ok = (sheets++ < loadNow ? addSpriteFramesWithFile(indexFile)
                                 : addSheetInBackground(indexFile)) &&
             ok;
    }
    return ok;
}

bool SpriteFrameCache::addSheetInBackground(const std::string& indexFile) {
    auto index = readJson(indexFile, "SpriteFrameCache");
    if (!index) return false;
    if (!index->is_object() || !(*index)["image"].is_string() || !(*index)["frames"].is_object()) {
        log("SpriteFrameCache: " + indexFile + " needs \"image\" (text) and \"frames\" (object)");
        return false;
    }
    for (const auto& [name, rect] : (*index)["frames"].items()) m_frameSheet[name] = indexFile;
    // The decoded sheet lands in the texture cache; its frames are then made from it at once.
    m_textures.addImageAsync((*index)["image"].get<std::string>(),
                             [this, indexFile](std::shared_ptr<Texture> sheet) {
                                 if (sheet) addSpriteFramesWithFile(indexFile);
                             });
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& indexFile) {
    auto index = readJson(indexFile, "SpriteFrameCache");
    if (!index) return false;
    if (!index->is_object() || !(*index)["image"].is_string() || !(*index)["frames"].is_object()) {
        log("SpriteFrameCache: " + indexFile + " needs \"image\" (text) and \"frames\" (object)");
        return false;
    }
    auto texture = m_textures.addImage((*index)["image"].get<std::string>());
    if (!texture) {
        log("SpriteFrameCache: " + indexFile + ": sheet image missing");
        return false;
    }
    for (const auto& [name, r] : (*index)["frames"].items()) {
        if (!r.is_object() || !isWholeNumber(r.value("x", Value())) ||
            !isWholeNumber(r.value("y", Value())) || !isWholeNumber(r.value("w", Value())) ||
            !isWholeNumber(r.value("h", Value()))) {
            log("SpriteFrameCache: " + indexFile + ": frame " + name + " needs whole x, y, w, h");
            return false;
        }
        int x = r["x"], y = r["y"], w = r["w"], h = r["h"];
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture->getWidth() ||
            y + h > texture->getHeight()) {
            log("SpriteFrameCache: " + indexFile + ": frame " + name + " lies outside its sheet");
            return false;
        }
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = name;
        frame->texture = texture;
        frame->rect = Rect(float(x), float(y), float(w), float(h));
        m_frames[name] = frame;
        m_frameSheet[name] = indexFile;
    }
    return true;
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (auto it = m_frames.find(name); it != m_frames.end()) return it->second;
    if (auto sheet = m_frameSheet.find(name); sheet != m_frameSheet.end()) {
        std::string indexFile = sheet->second;
        addSpriteFramesWithFile(indexFile);
        if (auto it = m_frames.find(name); it != m_frames.end()) return it->second;
    }
    log("SpriteFrameCache: no frame " + name);
    return nullptr;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(m_frames, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
