#pragma once
// The fill log: the text form of a painting's fills, one line per fill, "x,y,r,g,b" in
// decimal. Reading is strict and never fails as a whole: a line that is not five whole
// numbers in range (coordinates 0..2^31-1, colour channels 0..255) is dropped, every other
// line is kept in order. Whether a kept line names a position inside a given picture is
// for the picture to decide.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace fill {

// The largest fill log read at all: a line is at most 34 bytes and about 20 in practice, so
// this holds well over a million fills, far more than a player taps into one picture.
inline constexpr std::size_t maxFillLogBytes = 32u << 20;

// One fill: the pixel that was tapped and the colour its region took (always opaque: the log
// keeps no alpha).
struct FillRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    engine::Color4B color{0, 0, 0};

    friend bool operator==(const FillRecord&, const FillRecord&) = default;
};

// The records of every well-formed line of `text`. Fields beyond the fifth are ignored;
// spaces around a field and a "\r" before the line break are tolerated.
std::vector<FillRecord> parseFillLog(std::string_view text);

// The record of one line, or nothing when the line is not a well-formed fill.
std::optional<FillRecord> parseFillLine(std::string_view line);

// The log text of `records`: one "x,y,r,g,b" line each, every line ending in '\n'.
std::string formatFillLog(const std::vector<FillRecord>& records);

// The digest of a log's text that the files naming a log carry: FNV-1a over its bytes, 64
// bits as 16 lower-case hex digits.
std::string digestOfLog(std::string_view text);

}  // namespace fill
