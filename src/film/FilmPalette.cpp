/*
 * Reduces a picture's colours to at most 255 and finds the nearest of them for a given colour. The
 * constructor places the exact colours first, counts the remaining pixel colours, then adds those
 * directly if they fit or by median cut if they don't. indexOf tries the last colour, then a
 * hashed cache, and only then lets nearestIndexOf scan the palette. Lookups write to those caches,
 * so threads calling indexOf at the same time each need their own copy.
 */
#include "film/FilmPalette.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace film {

namespace {

// c is 0 for red, 1 for green, 2 for blue: 0x123456 with c = 1 is shifted by 8 and gives 0x34.
int channel(std::uint32_t rgb, int c) {
    return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF);
}

struct Weighted {
    std::uint32_t rgb;
    std::uint32_t count;
};

// One box of the median cut: a range of `colours`.
struct Box {
    std::size_t begin;
    std::size_t end;
    int axis = 0;
    int range = 0;
    std::uint64_t weight = 0;
};

// Sets the box's pixel weight, its widest channel and that channel's range; medianCut relies on
// all three being current.
void measure(Box& box, const std::vector<Weighted>& colours) {
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
    box.weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        box.weight += colours[i].count;
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], channel(colours[i].rgb, c));
            hi[c] = std::max(hi[c], channel(colours[i].rgb, c));
        }
    }
    // Starting at -1 lets a box of one colour still record axis 0 and range 0; on a tie the
    // earlier channel wins.
    box.range = -1;
    for (int c = 0; c < 3; ++c)
        if (hi[c] - lo[c] > box.range) box.range = hi[c] - lo[c], box.axis = c;
}

// The count-weighted mean colour of a box.
std::uint32_t meanOf(const Box& box, const std::vector<Weighted>& colours) {
    std::array<std::uint64_t, 3> sum{};
    for (std::size_t i = box.begin; i < box.end; ++i)
        for (int c = 0; c < 3; ++c)
            sum[c] += std::uint64_t(channel(colours[i].rgb, c)) * colours[i].count;
    // Adding half the weight rounds to nearest: value 10 once and 13 three times sum to 49, and
    // (49 + 2) / 4 gives 12.
    std::uint32_t rgb = 0;
    for (int c = 0; c < 3; ++c)
        rgb = (rgb << 8) |
              std::uint32_t((sum[c] + box.weight / 2) / std::max<std::uint64_t>(box.weight, 1));
    return rgb;
}

// The boxes stay adjacent, non-empty ranges of `colours`, so sorting inside one leaves the others
// intact. Returns fewer than `wanted` colours when no box can be split further.
std::vector<std::uint32_t> medianCut(std::vector<Weighted> colours, std::size_t wanted) {
    if (colours.empty() || wanted == 0) return {};
    std::vector<Box> boxes{{0, colours.size()}};
    measure(boxes[0], colours);
    while (boxes.size() < wanted) {
        // The box to split: the widest range, weighed by how many pixels it holds.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return double(a.range) * double(a.weight) < double(b.range) * double(b.weight);
        });
        // Range 0 here means every box holds a single colour. Past this check the box has at least
        // two, which the clamp below needs.
        if (widest->range <= 0) break;
        Box box = *widest;
        const int axis = box.axis;
        std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
                  [axis](const Weighted& a, const Weighted& b) {
                      return channel(a.rgb, axis) < channel(b.rgb, axis);
                  });
        std::uint64_t half = 0;
        std::size_t cut = box.begin;
        while (cut + 1 < box.end && (half += colours[cut].count) < box.weight / 2) ++cut;
        // The clamp leaves a colour on each side. With counts 1, 1, 1, 5 the scan stops at the
        // last colour, offset 3; adding one would empty the right box, so the cut goes back to 3.
        cut = std::clamp(cut + 1, box.begin + 1, box.end - 1);
        Box left{box.begin, cut}, right{cut, box.end};
        measure(left, colours);
        measure(right, colours);
        *widest = left;
        // Comes after the write through `widest`, because growing the vector may invalidate that
        // iterator.
        boxes.push_back(right);
    }
    std::vector<std::uint32_t> result;
    for (const Box& box : boxes) result.push_back(meanOf(box, colours));
    return result;
}

}  // namespace

FilmPalette::FilmPalette(const std::vector<std::uint32_t>& exact, const std::uint8_t* pixels,
                         std::size_t pixelCount) {
    // Repeated exact colours take one slot, and the first occurrence sets the order.
    std::unordered_set<std::uint32_t> kept;
    for (const std::uint32_t rgb : exact)
        if (m_colours.size() < maxColours && kept.insert(rgb & 0xFFFFFF).second)
            m_colours.push_back(rgb & 0xFFFFFF);
    std::unordered_map<std::uint32_t, std::uint32_t> counts;
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const std::uint8_t* p = pixels + i * 4;
        const std::uint32_t rgb = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        if (!kept.count(rgb)) ++counts[rgb];
    }
    std::vector<Weighted> rest;
    rest.reserve(counts.size());
    for (const auto& [rgb, count] : counts) rest.push_back({rgb, count});
    // Sorted first, so the cut does not depend on the hash map's order.
    std::sort(rest.begin(), rest.end(),
              [](const Weighted& a, const Weighted& b) { return a.rgb < b.rgb; });
    // Zero when the exact colours fill the palette; medianCut then returns nothing.
    const std::size_t room = maxColours - m_colours.size();
    if (rest.size() <= room) {
        for (const Weighted& w : rest) m_colours.push_back(w.rgb);
    } else {
        for (const std::uint32_t rgb : medianCut(std::move(rest), room)) m_colours.push_back(rgb);
    }
    // With neither exact colours nor pixels the palette is plain white, so index 0 is a valid
    // entry.
    if (m_colours.empty()) m_colours.push_back(0xFFFFFF);
}

// `rgb` must have a clear top byte, since 0xFFFFFFFF marks an empty cache.
std::uint8_t FilmPalette::indexOf(std::uint32_t rgb) {
    // Neighbouring pixels mostly share a colour: the last answer is tried first.
    if (rgb == m_lastColour) return m_lastIndex;
    m_lastColour = rgb;
    // Allocated on the first cache lookup, so copying a palette that has not been used yet stays
    // cheap.
    if (m_cachedColour.empty()) {
        m_cachedColour.assign(cacheSize, 0xFFFFFFFF);
        m_cachedIndex.assign(cacheSize, 0);
    }
    const std::size_t slot = ((rgb * 0x9E3779B1u) >> 16) & (cacheSize - 1);
    // The full colour is compared, so a hash collision costs a new scan but can't give another
    // colour's index.
    if (m_cachedColour[slot] != rgb) {
        m_cachedColour[slot] = rgb;
        m_cachedIndex[slot] = nearestIndexOf(rgb);
    }
    m_lastIndex = m_cachedIndex[slot];
    return m_lastIndex;
}

// Compares squared RGB distances; a tie keeps the lowest index and an exact match ends the scan.
// With at most 255 colours the result stays below transparentIndex.
std::uint8_t FilmPalette::nearestIndexOf(std::uint32_t rgb) const {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < m_colours.size() && bestDistance > 0; ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c) {
            const int delta = channel(rgb, c) - channel(m_colours[i], c);
            d += delta * delta;
        }
        if (d < bestDistance) bestDistance = d, best = int(i);
    }
    return std::uint8_t(best);
}

}  // namespace film
