/*
 * Keeps a packed copy of the line art and recolours whole regions of it. A call turns its point
 * into a pixel with pixelAt and the pixel into a region id with m_regions. After construction,
 * paintRegion alone writes pixels, region colours and the white count. m_log and m_steps grow and
 * shrink together, because undo and compactedLog pair them by position. fillColor empties the redo
 * list before applyFill, while redo leaves the remaining undone fills in place.
 */
#include "fill/FillImage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t maxPixels = std::uint64_t{1} << 30;

// The signs are tested before the casts, since a negative int would become a huge unsigned number;
// the 64-bit product cannot overflow.
bool isUsableSize(const std::uint8_t* rgba, int width, int height) {
    return rgba != nullptr && width > 0 && height > 0 &&
           std::uint64_t(width) * std::uint64_t(height) <= maxPixels;
}

fill::PageBuffer<std::uint32_t> copyPixels(const std::uint8_t* rgba, int width, int height,
                                           std::size_t stride) {
    if (!isUsableSize(rgba, width, height)) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (stride == 0) stride = rowBytes;
    fill::PageBuffer<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    auto* out = reinterpret_cast<std::uint8_t*>(pixels.data());
    // One block copy is right only when the rows touch. Padded rows are copied one by one, so the
    // result is packed, as stride() promises.
    if (stride == rowBytes) {
        std::memcpy(out, rgba, rowBytes * height);
    } else {
        for (int y = 0; y < height; ++y) {
            std::memcpy(out + y * rowBytes, rgba + y * stride, rowBytes);
        }
    }
    return pixels;
}

// a × b / 255, rounded, for a and b in 0..255.
std::uint8_t multiply(std::uint32_t a, std::uint32_t b) {
    // Rounds without a division: 200 × 128 gives t = 25728, t >> 8 = 100 and 25828 >> 8 = 100, for
    // an exact 100.39.
    const std::uint32_t t = a * b + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

}  // namespace

// The initialisers run in the order the members are declared, and later ones need earlier ones:
// regions are analysed from the copied pixels, and the colour list takes its length from the
// regions. Every region starts white, so the white count starts at the full colourable total.
FillImage::FillImage(const std::uint8_t* rgba, int width, int height, std::size_t stride,
                     const fill::RegionSettings& regions)
    : m_width(isUsableSize(rgba, width, height) ? width : 0),
      m_height(isUsableSize(rgba, width, height) ? height : 0),
      m_pixels(copyPixels(rgba, width, height, stride)),
      m_regions(fill::analyseRegions(reinterpret_cast<const std::uint8_t*>(m_pixels.data()),
                                     m_width, m_height, regions)),
      m_regionColor(static_cast<std::size_t>(m_regions.regionCount()), white),
      m_whitePixels(m_regions.colourablePixels()) {}

const std::uint8_t* FillImage::data() const {
    return reinterpret_cast<const std::uint8_t*>(m_pixels.data());
}

FillImage::Pos FillImage::pixelAt(int x, int y) const {
    // With a width of 720, x = 720 becomes 719, while 721 names no pixel.
    if (x < 0 || y < 0 || x > m_width || y > m_height || m_pixels.empty()) return {-1, -1};
    return {std::min(x, m_width - 1), std::min(y, m_height - 1)};
}

engine::Color4B FillImage::getPixel(int x, int y) const {
    const Pos p = pixelAt(x, y);
    if (p.x < 0) return {0, 0, 0, 0};
    const std::uint8_t* px = data() + (static_cast<std::size_t>(p.y) * m_width + p.x) * 4;
    return {px[0], px[1], px[2], px[3]};
}

FillImage::Pos FillImage::getClosePos(int x, int y, int radius) const {
    const auto found = m_regions.closestRegionPixel(x, y, radius);
    return found ? *found : Pos{-1, -1};
}

bool FillImage::regionHasColor(int x, int y, engine::Color4B color) const {
    const Pos p = pixelAt(x, y);
    if (p.x < 0) return false;
    const int region = m_regions.regionAt(p.x, p.y);
    return region != fill::RegionMap::noRegion &&
           m_regionColor[static_cast<std::size_t>(region)].hasRgbOf(color);
}

FillImage::Rect FillImage::fillColor(int x, int y, engine::Color4B color) {
    const Pos p = pixelAt(x, y);
    if (p.x < 0) return {};
    const int region = m_regions.regionAt(p.x, p.y);
    if (region == fill::RegionMap::noRegion) return {};
    // Cleared only once the point is known to lie on a region, so a tap on a line keeps the undone
    // fills.
    m_redo.clear();
    return applyFill({p.x, p.y, {color.r, color.g, color.b}}, region);
}

FillImage::Rect FillImage::applyFill(const fill::FillRecord& fill, int region) {
    m_log.push_back(fill);
    // The old colour must be saved before paintRegion overwrites it. A refill in the same colour
    // is logged too, and undoing it changes no pixel.
    m_steps.push_back({region, m_regionColor[static_cast<std::size_t>(region)]});
    return paintRegion(region, fill.color);
}

FillImage::Rect FillImage::undo() {
    if (m_log.empty()) return {};
    const Step step = m_steps.back();
    m_redo.push_back(m_log.back());
    m_log.pop_back();
    m_steps.pop_back();
    return paintRegion(step.region, step.previous);
}

FillImage::Rect FillImage::redo() {
    if (m_redo.empty()) return {};
    const fill::FillRecord fill = m_redo.back();
    m_redo.pop_back();
    // Logged positions are always pixels of a region of this picture.
    return applyFill(fill, m_regions.regionAt(fill.x, fill.y));
}

FillImage::Rect FillImage::paintRegion(int region, engine::Color4B color) {
    engine::Color4B& current = m_regionColor[static_cast<std::size_t>(region)];
    if (current == color) return {};
    const std::uint8_t r = color.r, g = color.g, b = color.b;
    const std::uint8_t bytes[4] = {r, g, b, 255};
    std::uint32_t solid;
    std::memcpy(&solid, bytes, 4);

    const auto& originals = m_regions.originals();
    for (const auto& span : m_regions.spansOf(region)) {
        std::uint32_t* out = m_pixels.data() + span.start;
        if (span.shade == fill::RegionMap::plainSpan) {
            std::fill_n(out, span.length, solid);
            continue;
        }
        // Shading starts from the kept originals, not the present pixels, so repeated fills do not
        // darken the edge further. span.shade is the index of the span's first original.
        for (std::uint32_t i = 0; i < span.length; ++i) {
            std::uint8_t o[4];
            std::memcpy(o, &originals[span.shade + i], 4);
            const std::uint8_t shaded[4] = {multiply(r, o[0]), multiply(g, o[1]), multiply(b, o[2]),
                                            o[3]};
            std::memcpy(out + i, shaded, 4);
        }
    }
    // The two colours differ here, so at most one adjustment applies: a 500-pixel region going
    // from white to red takes 500 off, red to white puts 500 back, red to blue changes nothing.
    const std::uint64_t count = m_regions.region(region).pixelCount;
    if (current == white) m_whitePixels -= count;
    if (color == white) m_whitePixels += count;
    current = color;
    return m_regions.region(region).bounds;
}

double FillImage::getWhitePercent() const {
    const std::uint64_t total = m_regions.colourablePixels();
    if (total == 0) return 100.0;
    return 100.0 * static_cast<double>(m_whitePixels) / static_cast<double>(total);
}

FillImage::Rect FillImage::resetFromLog(std::string_view text) {
    Rect changed = reset();
    // Only the last fill of each region shows, so each region is painted once; on the way
    // each fill notes the colour its region had before it, for undo.
    std::vector<engine::Color4B> finalColor(m_regionColor.size(), white);
    for (const fill::FillRecord& f : fill::parseFillLog(text)) {
        const Pos p = pixelAt(f.x, f.y);
        if (p.x < 0) continue;
        const int region = m_regions.regionAt(p.x, p.y);
        if (region == fill::RegionMap::noRegion) continue;
        engine::Color4B& colour = finalColor[static_cast<std::size_t>(region)];
        // For a region filled red and then blue, the steps record white and red, yet only blue is
        // painted below; undo then paints red.
        m_steps.push_back({region, colour});
        colour = f.color;
        // The resolved pixel is logged, not the position in the text, because redo passes it
        // straight to regionAt without pixelAt's clamping.
        m_log.push_back({p.x, p.y, f.color});
    }
    for (std::size_t id = 0; id < finalColor.size(); ++id) {
        changed = changed.united(paintRegion(static_cast<int>(id), finalColor[id]));
    }
    return changed;
}

FillImage::Rect FillImage::reset() {
    Rect changed;
    for (int id = 0; id < m_regions.regionCount(); ++id) {
        changed = changed.united(paintRegion(id, white));
    }
    m_log.clear();
    m_steps.clear();
    m_redo.clear();
    return changed;
}

std::vector<fill::FillRecord> FillImage::compactedLog() const {
    std::vector<bool> overridden(m_regionColor.size(), false);
    std::vector<bool> keep(m_log.size(), false);
    // Walking back from the newest fill, the first one met for a region is the one that shows.
    // Fills on regions 2, 5, 2 keep the last two, and the second loop restores log order.
    for (std::size_t i = m_log.size(); i-- > 0;) {
        const auto region = static_cast<std::size_t>(m_steps[i].region);
        keep[i] = !overridden[region];
        overridden[region] = true;
    }
    std::vector<fill::FillRecord> kept;
    for (std::size_t i = 0; i < m_log.size(); ++i)
        if (keep[i]) kept.push_back(m_log[i]);
    return kept;
}

std::size_t FillImage::extraMemoryBytes() const {
    return m_regions.memoryBytes() + m_regionColor.capacity() * sizeof(engine::Color4B) +
           (m_log.capacity() + m_redo.capacity()) * sizeof(fill::FillRecord) +
           m_steps.capacity() * sizeof(Step);
}
