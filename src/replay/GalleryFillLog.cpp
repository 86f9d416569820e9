/*
 * Turns a gallery painting's fills into text and back, and checks a parsed log against a picture.
 * Formatting writes one header line and then the fill lines; parsing accepts the header first,
 * then the digest, then each fill line, and gives up at the first mismatch with a reason. A log
 * that parses is only consistent with itself, so belongsTo must still compare it with the line art
 * before its fills are used there.
 */
#include "replay/GalleryFillLog.h"

#include <charconv>

#include "fill/FillImage.h"
#include "fill/FillLog.h"

namespace replay {

namespace {

constexpr std::string_view magic = "tintmoor-fills";
constexpr int version = 1;

// Needed beyond wordsOf, which splits at spaces alone: a tab or carriage return could sit inside a
// picture name, and two spaces in a row yield an empty one.
bool isWord(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') return false;
    return true;
}

// Splits `line` at single spaces.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const auto space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return words;
}

template <class Number>
bool readNumber(std::string_view text, Number& out) {
    // The whole word must be consumed, so "12x" is refused although from_chars reads 12 from it;
    // empty and out-of-range text fail through the error code.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The returned nullopt converts to the caller's empty optional, so noting the reason and leaving
// is one statement.
std::nullopt_t refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace

std::string formatGalleryFillLog(const GalleryFillLog& log) {
    // Formatted before the header, which carries the digest of exactly these bytes.
    const std::string body = fill::formatFillLog(log.fills);
    std::string text(magic);
    text += ' ' + std::to_string(version) + ' ' + log.picture + ' ' + std::to_string(log.width) +
            ' ' + std::to_string(log.height) + ' ' + std::to_string(log.fills.size()) + ' ' +
            fill::digestOfLog(body) + '\n';
    return text + body;
}

std::optional<GalleryFillLog> parseGalleryFillLog(std::string_view text, std::string* why) {
    const auto headerEnd = text.find('\n');
    if (headerEnd == std::string_view::npos) return refuse(why, "no header line");
    const auto words = wordsOf(text.substr(0, headerEnd));
    const std::string_view body = text.substr(headerEnd + 1);
    GalleryFillLog log;
    int fileVersion = 0;
    std::size_t count = 0;
    // The word count is tested first because the later tests index into words. The digest word is
    // left for its own check, which gives a clearer reason.
    if (words.size() != 7 || words[0] != magic || !readNumber(words[1], fileVersion) ||
        !isWord(words[2]) || !readNumber(words[3], log.width) ||
        !readNumber(words[4], log.height) || !readNumber(words[5], count))
        return refuse(why, "not a gallery fill log header");
    if (fileVersion != version) return refuse(why, "unknown version " + std::string(words[1]));
    // Compared over the raw bytes after the header's line break, so even a changed line ending in
    // the fills is refused before they are parsed.
    if (words[6] != fill::digestOfLog(body)) return refuse(why, "the fills do not match their digest");
    log.picture = std::string(words[2]);
    std::string_view rest = body;
    while (!rest.empty()) {
        // Every fill line needs its closing line break, the last one included; an empty body skips
        // the loop and fits a count of 0.
        const auto end = rest.find('\n');
        if (end == std::string_view::npos) return refuse(why, "the last fill line is cut short");
        const auto record = fill::parseFillLine(rest.substr(0, end));
        if (!record) return refuse(why, "a fill line does not read");
        log.fills.push_back(*record);
        rest.remove_prefix(end + 1);
    }
    // The digest covers only the body, so this is what catches an altered count in the header.
    if (log.fills.size() != count) return refuse(why, "the fill count does not match");
    return log;
}

// Judges by size and tap points alone; log.picture is not consulted.
bool belongsTo(const GalleryFillLog& log, const FillImage& lineArt, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (log.width != lineArt.width() || log.height != lineArt.height())
        return fail("made for a picture of " + std::to_string(log.width) + " x " +
                    std::to_string(log.height) + ", not " + std::to_string(lineArt.width()) +
                    " x " + std::to_string(lineArt.height()));
    for (std::size_t i = 0; i < log.fills.size(); ++i) {
        const auto& f = log.fills[i];
        // A fill passes only when getClosePos hands back its own point unchanged. Failures are
        // numbered from 1, so i = 0 is reported as fill 1.
        const auto at = lineArt.getClosePos(f.x, f.y, 0);
        if (f.x >= log.width || f.y >= log.height || at.x != f.x || at.y != f.y)
            return fail("fill " + std::to_string(i + 1) + " is on no region of the picture");
    }
    return true;
}

}  // namespace replay
