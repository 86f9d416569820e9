/*
 * Converts fills to and from text and hashes that text. parseFillLog cuts the text at line breaks,
 * parseFillLine cuts a line at commas, and parseField checks one number; a failure comes back as
 * an empty optional and costs only that line. formatFillLog writes the form the parser reads.
 * digestOfLog works on the raw bytes, so two texts with equal fills but different spacing are
 * hashed as different input.
 */
#include "fill/FillLog.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace fill {
namespace {

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// A field that is a whole decimal number from 0 to `max`, digits only.
std::optional<std::int64_t> parseField(std::string_view field, std::int64_t max) {
    field = trimSpaces(field);
    if (field.empty()) return std::nullopt;
    // from_chars accepts a minus sign and only the upper limit is tested below, so without this
    // check "-1" would pass as a coordinate.
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<FillRecord> parseFillLine(std::string_view line) {
    constexpr std::int64_t maxCoordinate = std::numeric_limits<std::int32_t>::max();
    constexpr std::array<std::int64_t, 5> limits = {maxCoordinate, maxCoordinate, 255, 255, 255};
    std::array<std::int64_t, 5> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t comma = line.find(',');
        // The first four fields must end at a comma, so "10,20,255,0" fails at its fourth. The
        // fifth may end at a comma or at the end of the line.
        if (comma == std::string_view::npos && i + 1 < values.size()) return std::nullopt;
        const auto value = parseField(line.substr(0, comma), limits[i]);
        if (!value) return std::nullopt;
        values[i] = *value;
        line.remove_prefix(comma == std::string_view::npos ? line.size() : comma + 1);
    }
    return FillRecord{static_cast<std::int32_t>(values[0]),
                      static_cast<std::int32_t>(values[1]),
                      {static_cast<std::uint8_t>(values[2]), static_cast<std::uint8_t>(values[3]),
                       static_cast<std::uint8_t>(values[4])}};
}

std::vector<FillRecord> parseFillLog(std::string_view text) {
    std::vector<FillRecord> records;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (auto record = parseFillLine(text.substr(0, end))) records.push_back(*record);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return records;
}

std::string formatFillLog(const std::vector<FillRecord>& records) {
    std::string text;
    text.reserve(records.size() * 20);
    // Even two negative 11-character coordinates, three 3-digit channels, four commas and the line
    // break need only 36 bytes, so to_chars cannot run out of room.
    std::array<char, 64> line{};
    for (const FillRecord& f : records) {
        char* p = line.data();
        char* const end = line.data() + line.size();
        for (std::int64_t value : {std::int64_t{f.x}, std::int64_t{f.y}, std::int64_t{f.color.r},
                                   std::int64_t{f.color.g}, std::int64_t{f.color.b}}) {
            if (p != line.data()) *p++ = ',';
            p = std::to_chars(p, end, value).ptr;
        }
        *p++ = '\n';
        text.append(line.data(), p);
    }
    return text;
}

std::string digestOfLog(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast matters where char is signed: a byte above 127 would otherwise extend its sign
        // and flip the upper bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(hex, 16);
}

}  // namespace fill
