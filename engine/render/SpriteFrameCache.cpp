/*
 * Finds atlas frames by name and loads their sheets when needed. m_frameSheet maps a known name to
 * its index file and m_frames holds the frames made so far, so a name can be known before its
 * frame exists or after it was dropped. loadSheets loads the first sheets at once and reads just
 * the names of the others, whose images decode in the background. Both ways lead to
 * addSpriteFramesWithFile, which makes the frames, and so does a request for a known frame that is
 * not there.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/AtlasIndex.h"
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
    // The last argument turns parser exceptions off, so bad JSON comes back as a discarded value
    // instead.
    Value v = Value::parse(*text, nullptr, false);
    if (v.is_discarded()) {
        log(std::string(who) + ": " + file + " is not JSON");
        return std::nullopt;
    }
    return v;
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
        // The load stands before `&& ok` so that it runs even after an earlier sheet has failed.
        // Entries that are not text do not count towards loadNow.
        ok = (sheets++ < loadNow ? addSpriteFramesWithFile(indexFile)
                                 : addSheetInBackground(indexFile)) &&
             ok;
    }
    return ok;
}

bool SpriteFrameCache::addSheetInBackground(const std::string& indexFile) {
    auto index = readJson(indexFile, "SpriteFrameCache");
    if (!index) return false;
    // The object test comes first because indexing a list or a number by name throws; a missing
    // key reads as null and fails its type test.
    if (!index->is_object() || !(*index)["image"].is_string() || !(*index)["frames"].is_object()) {
        log("SpriteFrameCache: " + indexFile + " needs \"image\" (text) and \"frames\" (object)");
        return false;
    }
    // From here hasSpriteFrame knows these names, and a request for one can load the sheet without
    // waiting for the background. A name found in two sheets goes to the one read last.
    for (const auto& [name, rect] : (*index)["frames"].items()) m_frameSheet[name] = indexFile;
    // The decoded sheet lands in the texture cache; its frames are then made from it at once.
    m_textures.addImageAsync((*index)["image"].get<std::string>(),
                             [this, indexFile](std::shared_ptr<Texture> sheet) {
                                 // The callback uses `this`, so this cache must still exist when
                                 // the load is delivered. The texture cache holds the sheet by
                                 // then, so it is not decoded twice. After a failed decode the
                                 // names stay known, and a later request tries the sheet again.
                                 if (sheet) addSpriteFramesWithFile(indexFile);
                             });
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& indexFile) {
    auto text = FileUtils::instance().getContents(indexFile);
    if (!text) {
        log("SpriteFrameCache: cannot read " + indexFile);
        return false;
    }
    std::string why;
    const auto image = readAtlasImageName(*text, &why);
    if (!image) {
        log("SpriteFrameCache: " + indexFile + " " + why);
        return false;
    }
    auto texture = m_textures.addImage(*image);
    if (!texture) {
        log("SpriteFrameCache: " + indexFile + ": sheet image missing");
        return false;
    }
    // This extra reference keeps the use count above one, so the texture cache never sees the
    // sheet as unused.
    m_sheets[indexFile] = texture;
    const auto frames = readAtlasFrames(*text, texture->getWidth(), texture->getHeight(), &why);
    if (!frames) {
        log("SpriteFrameCache: " + indexFile + ": " + why);
        return false;
    }
    for (const auto& r : *frames) {
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = r.name;
        frame->texture = texture;
        frame->rect = Rect(float(r.x), float(r.y), float(r.w), float(r.h));
        // Loading a sheet again makes new frame objects; whoever holds an old one keeps it.
        m_frames[r.name] = frame;
        m_frameSheet[r.name] = indexFile;
    }
    return true;
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (auto it = m_frames.find(name); it != m_frames.end()) return it->second;
    if (auto sheet = m_frameSheet.find(name); sheet != m_frameSheet.end()) {
        // A copy, because the load assigns to entries of m_frameSheet while it still uses the file
        // name.
        std::string indexFile = sheet->second;
        addSpriteFramesWithFile(indexFile);
        if (auto it = m_frames.find(name); it != m_frames.end()) return it->second;
    }
    log("SpriteFrameCache: no frame " + name);
    return nullptr;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the map's own reference.
    std::erase_if(m_frames, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
