#pragma once
// FontCache: the CJK-capable TrueType font, opened once per pixel size. The font file is
// <prefix>_FONT (FileUtils::getAppEnvironment) when set, else WenQuanYi Micro Hei at its Debian
// path, else the first CJK-looking font found under /usr/share/fonts, else any TrueType font there.
#include <map>
#include <string>

struct _TTF_Font;

namespace engine {

class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at `pixelSize`, or null (logged once) when no font file can be opened.
    _TTF_Font* getFont(int pixelSize);
    const std::string& getFontPath() const { return m_path; }

    static std::string findFontFile();

private:
    std::string m_path;
    std::map<int, _TTF_Font*> m_fonts;
    bool m_ownsTtf = false;
    bool m_reported = false;
};

}  // namespace engine
