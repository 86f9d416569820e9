#pragma once
// SpriteFrameCache: the frames of the image atlas by name. A sheet is a PNG with a JSON
// index of frame name → rectangle (docs/layout-format.md, Atlas); "atlas/sheets.json"
// lists the sheets. Frames hold their sheet's texture, and so does the cache itself: every
// screen draws from the sheets, and decoding a 2048² sheet again would stall the frame that
// opens the next screen for a tenth of a second, so a trim of the texture cache never takes
// one. Dropping unused frames frees the frames; a frame asked for again is made anew from its
// sheet.
#include <map>
#include <memory>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {

class Texture;
class TextureCache;

// A rectangle of a sheet texture (pixels, top-left origin), shown at its own size.
struct SpriteFrame {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
};

class SpriteFrameCache {
public:
    explicit SpriteFrameCache(TextureCache& textures) : m_textures(textures) {}

    // Loads every sheet listed in `listFile` (a JSON list of index files); false when the
    // list or any sheet fails (each failure logged, the good sheets kept). Only the first
    // `loadNow` sheets are decoded before it returns; the images of the others are decoded
    // in the background and their frames added in a later frame. A frame of such a sheet
    // asked for before then loads its sheet at once.
    bool loadSheets(const std::string& listFile = "atlas/sheets.json", size_t loadNow = size_t(-1));
    // Loads one sheet's index and its image; false with one log line on any problem.
    bool addSpriteFramesWithFile(const std::string& indexFile);

    // The frame, or null (one log line) when no sheet has it.
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return m_frameSheet.count(name) > 0; }
    // Drops the frames nothing else holds (their sheets stay known for a later reload).
    void removeUnusedSpriteFrames();
    size_t getLoadedFrameCount() const { return m_frames.size(); }

private:
    // Reads the index of a sheet to be loaded later: its frames are known by name, not loaded.
    bool addSheetInBackground(const std::string& indexFile);

    TextureCache& m_textures;
    std::map<std::string, std::shared_ptr<SpriteFrame>> m_frames;
    std::map<std::string, std::string> m_frameSheet;           // frame name → index file
    std::map<std::string, std::shared_ptr<Texture>> m_sheets;  // index file → its sheet, kept
};

}  // namespace engine
