/*
 * Turns a line of script text into a checked command, or into the message that says what is wrong
 * with it. The text is cut at '#' and split into words; the first word picks a branch, which
 * checks the word count and the values before it fills in the command. Names that are not built in
 * are looked up in a map of game commands, so a game must register its own before a line using
 * them is parsed. Nothing is executed here.
 */
#include "engine/driver/HeadlessScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace engine {
namespace {

// The headless platform's fixed step (HeadlessPlatform::frameTime).
constexpr double frameTime = 1.0 / 60;

// Splits at any white space, a trailing carriage return included, so files with Windows line ends
// parse the same. A path or file name given to a built-in command therefore cannot contain spaces.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A plain decimal number. strtod rather than from_chars: the browser build's standard
// library has no from_chars for floating point. Signs, hex and spaces are refused.
std::optional<double> number(const std::string& text) {
    // The first character rules out a leading plus or space, which strtod would accept, and words
    // such as "nan". A leading minus passes, so callers check the range.
    if (text.empty() ||
        !(std::isdigit((unsigned char)text[0]) || text[0] == '-' || text[0] == '.') ||
        text.find_first_of("xXpP") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // All the text must be used up, which refuses "5s"; the finite test refuses "-inf" and
    // "1e400", which overflows to infinity.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The whole text must be a number that fits an int: "12x" and "99999999999" both give nothing.
// Negative values pass and are left to the caller.
std::optional<int> wholeNumber(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// A screen point; coordinates far off any screen are refused so they stay exact as floats.
bool point(const std::vector<std::string>& w, size_t at, float& x, float& y) {
    // Reads two words, so the caller must have checked that w holds at least at + 2 of them. The
    // outputs stay untouched on failure.
    auto px = number(w[at]), py = number(w[at + 1]);
    if (!px || !py || std::fabs(*px) > 1e7 || std::fabs(*py) > 1e7) return false;
    x = float(*px);
    y = float(*py);
    return true;
}

// Built on first use, so a command can be registered during static initialisation.
std::map<std::string, GameScriptCommand>& gameCommands() {
    static std::map<std::string, GameScriptCommand> commands;
    return commands;
}

// Cuts only the ends: spaces inside an argument, as in "my file.png", are kept.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

void registerScriptCommand(const std::string& name, GameScriptCommand run) {
    gameCommands()[name] = std::move(run);
}

// The pointer goes into the map, whose entries keep their place when others are added; replacing
// the command changes what it points to.
const GameScriptCommand* findScriptCommand(const std::string& name) {
    const auto found = gameCommands().find(name);
    return found == gameCommands().end() ? nullptr : &found->second;
}

std::variant<ScriptCommand, std::string> parseScriptLine(const std::string& rawLine) {
    // With no '#' the search gives npos and the whole line is taken. The cut comes before any
    // splitting, so an argument cannot contain '#'.
    const auto w = words(rawLine.substr(0, rawLine.find('#')));
    ScriptCommand c;
    if (w.empty()) return c;
    const std::string& cmd = w[0];
    auto usage = [](const std::string& form) { return std::string("usage: ") + form; };
    float x = 0, y = 0;
    if (cmd == "wait") {
        // A wrong word count and a bad number both end up as no value, so one usage message serves
        // for both, and w[1] is read only when it exists.
        auto s = w.size() == 2 ? number(w[1]) : std::nullopt;
        if (!s || *s < 0) return usage("wait SECONDS");
        if (*s > maxScriptSeconds)
            return "wait: at most " + std::to_string(maxScriptSeconds) + " seconds (a day)";
        c.kind = ScriptCommand::Kind::Frames;
        // Rounds up to whole frames: 0.11 s is 6.6 frames and runs 7. The small subtraction keeps
        // a division that lands a hair above a whole number from adding a frame, so 0.1 s stays at
        // 6.
        c.frames = int(std::ceil(*s / frameTime - 1e-6));
    } else if (cmd == "frames") {
        auto n = w.size() == 2 ? wholeNumber(w[1]) : std::nullopt;
        if (!n || *n < 0) return usage("frames COUNT");
        if (*n > maxScriptFrames)
            return "frames: at most " + std::to_string(maxScriptFrames) + " frames (a day)";
        c.kind = ScriptCommand::Kind::Frames;
        c.frames = *n;
    } else if (cmd == "settle") {
        if (w.size() != 1) return usage("settle");
        c.kind = ScriptCommand::Kind::Settle;
    } else if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
        if (w.size() != 3 || !point(w, 1, x, y)) return usage(cmd + " X Y");
        c.kind = ScriptCommand::Kind::Touches;
        // A tap is a press and a release at one point. All four commands use finger 0, so press,
        // move and release on separate lines make one drag.
        if (cmd == "tap" || cmd == "press") c.touches.push_back({0, TouchPhase::Began, x, y});
        if (cmd == "move") c.touches.push_back({0, TouchPhase::Moved, x, y});
        if (cmd == "tap" || cmd == "release") c.touches.push_back({0, TouchPhase::Ended, x, y});
    } else if (cmd == "touch") {
        auto id = w.size() == 5 ? wholeNumber(w[1]) : std::nullopt;
        // A missing id stops the test before point reads w[3] and w[4], which exist only with five
        // words.
        if (!id || !point(w, 3, x, y)) return usage("touch ID down|move|up X Y");
        TouchPhase phase;
        if (w[2] == "down")
            phase = TouchPhase::Began;
        else if (w[2] == "move")
            phase = TouchPhase::Moved;
        else if (w[2] == "up")
            phase = TouchPhase::Ended;
        else
            return usage("touch ID down|move|up X Y");
        c.kind = ScriptCommand::Kind::Touches;
        c.touches.push_back({*id, phase, x, y});
    } else if (cmd == "tapnode") {
        if (w.size() != 2) return usage("tapnode PATH");
        c.kind = ScriptCommand::Kind::TapNode;
        c.text = w[1];
    } else if (cmd == "key") {
        auto key = w.size() == 3 ? keyEventFromName(w[2]) : std::nullopt;
        if (!key || (w[1] != "down" && w[1] != "up" && w[1] != "press"))
            return usage("key down|up|press NAME");
        c.kind = ScriptCommand::Kind::Key;
        c.key = *key;
        // "press" is neither "up" nor "down", so it sets both flags.
        c.keyDown = w[1] != "up";
        c.keyUp = w[1] != "down";
    } else if (cmd == "shot" || cmd == "tree") {
        if (w.size() != 2) return usage(cmd + " FILE");
        c.kind = cmd == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Tree;
        c.text = w[1];
    } else if (cmd == "quit") {
        if (w.size() != 1) return usage("quit");
        c.kind = ScriptCommand::Kind::Quit;
    } else if (findScriptCommand(cmd)) {
        // Taken from the raw line, not the words, to keep the spacing inside the argument. Only
        // white space can precede the command, so the first match is the command itself: "import
        // my file.png # new" gives "my file.png". Built-in names are tested earlier and win over a
        // game command of the same name.
        const std::string line = rawLine.substr(0, rawLine.find('#'));
        c.kind = ScriptCommand::Kind::Game;
        c.text = cmd;
        c.argument = trimmed(line.substr(line.find(cmd) + cmd.size()));
    } else {
        return "unknown command '" + cmd + "'";
    }
    return c;
}

}  // namespace engine
