/*
 * Chooses one font file when the cache is built, then opens it through SDL_ttf once for each pixel
 * size asked for. The file search runs only in the constructor, so a font installed later goes
 * unnoticed by an existing cache. Opened fonts belong to the cache, and a pointer from getFont is
 * dead once the cache is destroyed.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* fontRoot = "/usr/share/fonts";
constexpr const char* preferredFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::string lower(std::string s) {
    // tolower is undefined for negative values, so each byte goes through unsigned char first.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool isFontFile(const fs::path& p) {
    std::string ext = lower(p.extension().string());
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

}  // namespace

std::string FontCache::findFontFile() {
    if (const std::string env = FileUtils::instance().getAppEnvironment("FONT");
        !env.empty() && fs::exists(env))
        return env;
    std::error_code ec;
    if (fs::exists(preferredFont, ec)) return preferredFont;
    std::string cjk, any;
    // A missing font directory sets ec, so the loop never starts and the result is an empty path.
    for (auto it = fs::recursive_directory_iterator(fontRoot, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || !isFontFile(it->path())) continue;
        std::string name = lower(it->path().filename().string());
        bool looksCjk = name.find("wqy") != std::string::npos ||
                        name.find("cjk") != std::string::npos ||
                        name.find("droidsansfallback") != std::string::npos ||
                        name.find("uming") != std::string::npos;
        // Directory order is unspecified; keeping the smallest path gives the same choice on every
        // run.
        if (looksCjk && (cjk.empty() || it->path().string() < cjk)) cjk = it->path().string();
        if (any.empty() || it->path().string() < any) any = it->path().string();
    }
    return cjk.empty() ? any : cjk;
}

FontCache::FontCache() : m_path(findFontFile()) {
    if (!TTF_WasInit()) {
        // Only a successful start made here is paired with TTF_Quit in the destructor.
        m_ownsTtf = TTF_Init() == 0;
        if (!m_ownsTtf) log(std::string("FontCache: TTF_Init failed: ") + TTF_GetError());
    }
}

FontCache::~FontCache() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
    if (m_ownsTtf) TTF_Quit();
}

TTF_Font* FontCache::getFont(int pixelSize) {
    // Sizes 0 and -5 both share the entry for 1.
    pixelSize = std::max(1, pixelSize);
    if (auto it = m_fonts.find(pixelSize); it != m_fonts.end()) return it->second;
    TTF_Font* font =
        m_path.empty() || !TTF_WasInit() ? nullptr : TTF_OpenFont(m_path.c_str(), pixelSize);
    if (!font) {
        // Failures are not stored in m_fonts, so later calls try again but stay silent.
        if (!m_reported)
            log("FontCache: no usable font (" + (m_path.empty() ? "none found" : m_path) + ")");
        m_reported = true;
        return nullptr;
    }
    m_fonts[pixelSize] = font;
    return font;
}

}  // namespace engine
