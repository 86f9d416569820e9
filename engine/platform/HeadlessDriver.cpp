/*
 * Runs a text script of commands against the director's running scene. runHeadlessScript loads the
 * script, runScript hands its lines to runLine, and the first error text ends the run with exit
 * status 1; an empty optional means the command worked. Touch and key commands push events into
 * the platform and run a frame after each one before the next line is read. The remaining commands
 * let frames pass, save a picture or write the node tree as text.
 */
#include "engine/platform/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Any run of white space separates words and there is no quoting, so a file name or node path with
// a space in it cannot be given.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole text must be used up: "1.5" passes and "1.5x" does not. from_chars ignores the locale
// but accepts "inf" and "nan", hence the test for finite values.
std::optional<double> number(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Reading "2.5" stops at the dot and is refused; a value too large for int comes back as an error
// code.
std::optional<int> wholeNumber(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Empty parts are dropped, so "/menu//start/" gives "menu" and "start".
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Compares from the last part upward, one parent per part: "menu/start" matches a node "start"
// whose direct parent is "menu", wherever that pair sits in the tree. Running out of parents
// before parts is a mismatch.
bool ancestryEndsWith(const Node& node, const std::vector<std::string>& parts) {
    const Node* n = &node;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it, n = n->getParent())
        if (!n || n->getName() != *it) return false;
    return true;
}

// Escaping line breaks keeps each dumped node on one line, and escaping quotes and backslashes
// keeps the end of a value recognisable.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

HeadlessDriver::HeadlessDriver(Director& director, HeadlessPlatform& platform)
    : m_director(director), m_platform(platform) {}

void HeadlessDriver::runFrames(int count) {
    for (int i = 0; i < count; ++i) m_director.runFrame();
}

// One frame runs after each event, so the two halves of a tap fall into different frames.
void HeadlessDriver::touch(int id, int phase, float x, float y) {
    m_platform.pushInput(InputEvent::touch(id, TouchPhase(phase), x, y));
    runFrames(1);
}

std::optional<std::string> HeadlessDriver::runLine(const std::string& rawLine) {
    // A '#' cuts the line wherever it stands, even inside a word. Without one, find gives npos and
    // the whole line is kept.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    auto w = words(line);
    if (w.empty()) return std::nullopt;
    const std::string& cmd = w[0];
    auto usage = [&](const char* form) {
        return std::optional<std::string>("usage: " + std::string(form));
    };
    // Indexes the words without checking, so callers test the word count first: "tap 10 20" has
    // three words and reads from 1, "touch 1 down 10 20" has five and reads from 3.
    auto point = [&](size_t at, float& x, float& y) {
        auto px = number(w[at]), py = number(w[at + 1]);
        if (!px || !py) return false;
        x = float(*px);
        y = float(*py);
        return true;
    };
    float x = 0, y = 0;
    if (cmd == "wait") {
        auto s = w.size() == 2 ? number(w[1]) : std::nullopt;
        if (!s || *s < 0) return usage("wait SECONDS");
        // Has to come before the conversion to int below, which is undefined for a value outside
        // int's range.
        if (*s > maxWaitSeconds)
            return "wait: at most " + std::to_string(maxWaitSeconds) + " seconds (a day)";
        // Rounds up so the wait is never cut short by a part of a frame, while the small
        // subtraction keeps rounding error from adding one. At 1/60 s a frame, 0.5 s is 30 frames
        // and 0.51 s (30.6) is 31.
        runFrames(int(std::ceil(*s / HeadlessPlatform::frameTime - 1e-6)));
    } else if (cmd == "frames") {
        auto n = w.size() == 2 ? wholeNumber(w[1]) : std::nullopt;
        if (!n || *n < 0) return usage("frames COUNT");
        if (*n > maxFrames)
            return "frames: at most " + std::to_string(maxFrames) + " frames (a day)";
        runFrames(*n);
    } else if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
        if (w.size() != 3 || !point(1, x, y)) return usage((cmd + " X Y").c_str());
        // A tap is a press and a release at the same point. These commands all use finger 0, so a
        // move or release continues an earlier press.
        if (cmd == "tap" || cmd == "press") touch(0, int(TouchPhase::Began), x, y);
        if (cmd == "move") touch(0, int(TouchPhase::Moved), x, y);
        if (cmd == "tap" || cmd == "release") touch(0, int(TouchPhase::Ended), x, y);
    } else if (cmd == "touch") {
        // A wrong word count leaves the id empty, and the test below then stops before point reads
        // words that are not there.
        auto id = w.size() == 5 ? wholeNumber(w[1]) : std::nullopt;
        if (!id || !point(3, x, y)) return usage("touch ID down|move|up X Y");
        if (w[2] == "down")
            touch(*id, int(TouchPhase::Began), x, y);
        else if (w[2] == "move")
            touch(*id, int(TouchPhase::Moved), x, y);
        else if (w[2] == "up")
            touch(*id, int(TouchPhase::Ended), x, y);
        else
            return usage("touch ID down|move|up X Y");
    } else if (cmd == "tapnode") {
        if (w.size() != 2) return usage("tapnode PATH");
        auto node = findNode(w[1]);
        if (!node) return "tapnode: no visible node matches " + w[1];
        // Touch events take pixels, while the box is in scene points, so its centre is converted.
        // The touch goes to that place and not to the node itself: a listener drawn above it can
        // claim the touch first.
        Rect box = node->getWorldBoundingBox();
        Vec2 p = m_director.convertPointToPixel({box.getMidX(), box.getMidY()});
        touch(0, int(TouchPhase::Began), p.x, p.y);
        touch(0, int(TouchPhase::Ended), p.x, p.y);
    } else if (cmd == "key") {
        auto key = w.size() == 3 ? keyEventFromName(w[2]) : std::nullopt;
        if (!key || (w[1] != "down" && w[1] != "up" && w[1] != "press"))
            return usage("key down|up|press NAME");
        // "press" passes both this test and the next, giving key down and key up with a frame
        // after each.
        if (w[1] != "up") {
            m_platform.pushInput(InputEvent::keyDown(key->key, key->modifiers));
            runFrames(1);
        }
        if (w[1] != "down") {
            m_platform.pushInput(InputEvent::keyUp(key->key, key->modifiers));
            runFrames(1);
        }
    } else if (cmd == "shot") {
        if (w.size() != 2) return usage("shot FILE");
        if (!writeShot(w[1])) return "shot: cannot write " + w[1];
    } else if (cmd == "tree") {
        if (w.size() != 2) return usage("tree FILE");
        std::ofstream out(w[1]);
        out << dumpTree();
        // Tested after writing, so it also catches a file that never opened.
        if (!out) return "tree: cannot write " + w[1];
    } else {
        return "unknown command '" + cmd + "'";
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::runScript(std::istream& script,
                                                     const std::string& name) {
    std::string line;
    // Blank and comment lines count too, so the number matches the script as an editor shows it,
    // as in "demo.txt:3: usage: tap X Y".
    for (int number = 1; std::getline(script, line); ++number)
        if (auto error = runLine(line)) return name + ":" + std::to_string(number) + ": " + *error;
    return std::nullopt;
}

std::shared_ptr<Node> HeadlessDriver::findNode(const std::string& path) const {
    auto parts = splitPath(path);
    auto scene = m_director.getRunningScene();
    // A path of nothing but slashes has no parts, and would otherwise match every node.
    if (parts.empty() || !scene) return nullptr;
    auto nodes = nodesInDrawingOrder(*scene, true);
    // Walks the drawing order backwards, so among several matches the topmost visible node is
    // answered.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (ancestryEndsWith(**it, parts)) return *it;
    return nullptr;
}

std::string HeadlessDriver::dumpTree() const {
    std::ostringstream out;
    // A lambda has no name for itself inside its own body, so it is passed to itself for the
    // recursion. Invisible nodes are listed as well, unlike in findNode.
    auto visit = [&](auto&& self, const Node& n, int depth) -> void {
        Rect box = n.getWorldBoundingBox();
        Vec2 topLeft = m_director.convertPointToPixel({box.getMinX(), box.getMaxY()});
        // The inverse turns sizes in points into pixels: at 0.5 points per pixel a width of 100
        // points is printed as 200.
        float scale = 1 / m_director.getPointsPerPixel();
        out << std::string(size_t(depth) * 2, ' ') << n.getTypeName()
            << " name=" << quoted(n.getName()) << " tag=" << n.getTag()
            << " visible=" << (n.isVisible() ? 1 : 0) << " rect=" << std::lround(topLeft.x) << ","
            << std::lround(topLeft.y) << "," << std::lround(box.size.width * scale) << ","
            << std::lround(box.size.height * scale);
        if (auto image = n.getImageName(); !image.empty()) out << " image=" << quoted(image);
        if (auto text = n.getDisplayedText(); !text.empty()) out << " text=" << quoted(text);
        out << "\n";
        for (auto& c : n.getChildren()) self(self, *c, depth + 1);
    };
    if (auto scene = m_director.getRunningScene()) visit(visit, *scene, 0);
    return out.str();
}

bool HeadlessDriver::writeShot(const std::string& file) {
    // Draws before the pixels are read, so the picture shows the scene as the last command left
    // it.
    m_director.drawScene();
    return m_platform.getRenderer().readPixels().savePng(file);
}

int runHeadlessScript(Director& director, HeadlessPlatform& platform,
                      const std::string& scriptPath) {
    // Read whole first: a folder or an unreadable file opens as a stream that reads nothing,
    // which would pass for an empty script.
    std::error_code ec;
    std::ifstream in(scriptPath, std::ios::binary);
    std::ostringstream text;
    if (std::filesystem::is_regular_file(scriptPath, ec) && in) text << in.rdbuf();
    // Asks the input stream and not `text`: inserting an empty file sets the fail bit on `text`,
    // yet an empty script is valid and ends with status 0.
    if (!std::filesystem::is_regular_file(scriptPath, ec) || !in || in.bad()) {
        log("headless: cannot read script " + scriptPath);
        return 1;
    }
    std::istringstream script(std::move(text).str());
    HeadlessDriver driver(director, platform);
    if (auto error = driver.runScript(script, scriptPath)) {
        log("headless: " + *error);
        return 1;
    }
    return 0;
}

}  // namespace engine
