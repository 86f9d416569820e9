/*
 * Reads an atlas index from JSON text and turns bad input into an empty result plus a reason, not
 * an exception. Both public readers go through parseIndex, which settles the outer shape, so they
 * can take "image" and "frames" without testing their types again. readAtlasFrames then passes the
 * four numbers of a frame through wholeNumber before it compares them with the sheet.
 */
#include "engine/render/AtlasIndex.h"

#include <limits>

#include "engine/base/Value.h"

namespace engine {
namespace {

std::optional<Value> parseIndex(std::string_view text, std::string* why) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    Value index = Value::parse(text, nullptr, false);
    if (index.is_discarded()) {
        *why = "is not JSON";
        return std::nullopt;
    }
    // is_object must come first, since indexing an array by key throws. On an object, [] adds a
    // missing key as null, which then fails its type test.
    if (!index.is_object() || !index["image"].is_string() || !index["frames"].is_object()) {
        *why = "needs \"image\" (text) and \"frames\" (object)";
        return std::nullopt;
    }
    return index;
}

// A whole number that fits an int; fractions, text and anything larger are refused.
std::optional<long long> wholeNumber(const Value& v) {
    long long n = 0;
    // Unsigned values are tested first because is_number_integer is true for them too. The limit
    // is checked before the cast: a number above the long long range would otherwise turn
    // negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return std::nullopt;
        n = static_cast<long long>(u);
    } else if (v.is_number_integer()) {
        n = v.get<long long>();
    } else {
        return std::nullopt;
    }
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return n;
}

}  // namespace

std::optional<std::string> readAtlasImageName(std::string_view indexText, std::string* why) {
    std::string reason;
    auto index = parseIndex(indexText, why ? why : &reason);
    if (!index) return std::nullopt;
    return (*index)["image"].get<std::string>();
}

std::optional<std::vector<AtlasFrameRect>> readAtlasFrames(std::string_view indexText,
                                                           int sheetWidth, int sheetHeight,
                                                           std::string* why) {
    std::string reason;
    // From here `why` can be written without a null test.
    if (!why) why = &reason;
    auto index = parseIndex(indexText, why);
    if (!index) return std::nullopt;
    std::vector<AtlasFrameRect> frames;
    for (const auto& [name, r] : (*index)["frames"].items()) {
        if (!r.is_object()) {
            *why = "frame " + name + " needs whole x, y, w, h";
            return std::nullopt;
        }
        // A missing key becomes a null Value, which wholeNumber refuses like text or a fraction.
        const auto x = wholeNumber(r.value("x", Value())), y = wholeNumber(r.value("y", Value()));
        const auto w = wholeNumber(r.value("w", Value())), h = wholeNumber(r.value("h", Value()));
        if (!x || !y || !w || !h) {
            *why = "frame " + name + " needs whole x, y, w, h";
            return std::nullopt;
        }
        // In 64 bits: each term fits an int, so no sum overflows.
        if (*x < 0 || *y < 0 || *w <= 0 || *h <= 0 || *x + *w > sheetWidth ||
            *y + *h > sheetHeight) {
            *why = "frame " + name + " lies outside its sheet";
            // One bad frame refuses the whole index. On a sheet 256 wide, x = 250 with w = 10 ends
            // at 260 and is refused; w = 6 ends at 256 and passes.
            return std::nullopt;
        }
        frames.push_back({name, int(*x), int(*y), int(*w), int(*h)});
    }
    return frames;
}

}  // namespace engine
