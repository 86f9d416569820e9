/*
 * Plays a script against a running director, one line at a time. Each line is parsed into a
 * command, then turned into input events pushed to the platform, frames run on the director, or a
 * file written. Input only takes effect through frames, so every input command runs at least one
 * frame after its event. Errors travel up as optional strings: the line runner gives the message,
 * the script runner adds name and line number, and the outermost function logs it and returns 1.
 * Registered busy checks sit in one map shared by all drivers.
 */
#include "engine/driver/HeadlessDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/driver/HeadlessScript.h"
#include "engine/input/InputEvent.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Empty pieces are dropped, so "/a//b/" gives the same parts as "a/b", and "/" gives none.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Compares from the last part upwards, one parent per part with no gaps: "button_enter/Button_1"
// fits a node named Button_1 whose direct parent is button_enter. Ancestors above the first part
// are not looked at, and running out of parents early is a mismatch.
bool ancestryEndsWith(const Node& node, const std::vector<std::string>& parts) {
    const Node* n = &node;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it, n = n->getParent())
        if (!n || n->getName() != *it) return false;
    return true;
}

// A script names where its shots go; the folder is made on the first shot into it.
void makeParentFolder(const std::string& file) {
    const auto parent = std::filesystem::path(file).parent_path();
    // The error code overload keeps a failure from throwing; the caller finds out when it cannot
    // write the file.
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
}

// A name or text in double quotes on one line: newlines, returns, quotes and backslashes
// escaped. (Not called quoted: std::quoted would win the lookup for a non-const string.)
std::string escapedForTree(const std::string& text) {
    std::string out = "\"";
    // The escapes keep each node of the tree on one line: a, newline, b comes out as "a\nb", the
    // newline now a backslash and an n.
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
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

// Stops early once runFrame answers false, so a long wait does not outlive the game.
void HeadlessDriver::runFrames(int count) {
    for (int i = 0; i < count && m_director.runFrame(); ++i) {
    }
}

namespace {

// Built on first use, so work may be registered from another file's static initialiser whatever
// order those run in.
std::map<std::string, std::function<bool()>>& backgroundWork() {
    static std::map<std::string, std::function<bool()>> work;
    return work;
}

}  // namespace

void registerBackgroundWork(const std::string& name, std::function<bool()> busy) {
    backgroundWork()[name] = std::move(busy);
}

// Counts frames in a row with no busy work and no pending texture; a busy frame sets the count
// back to zero. Also answers true when the game ends meanwhile, since nothing is left to wait for.
bool HeadlessDriver::settle() {
    // A chooser asks for its next item a frame after the last arrived, so "nothing pending"
    // must hold for a while, not for one frame.
    constexpr int quietFrames = 30;
    // Real time, not frame time: frames here run faster than they would for a player, so a count
    // of them says nothing about how long the workers have had.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int quiet = 0; quiet < quietFrames && !m_director.hasEnded();) {
        if (!m_director.runFrame()) break;
        const auto& work = backgroundWork();
        // Asked anew after every frame, because the frame just run may have started more work.
        const bool busy =
            std::any_of(work.begin(), work.end(), [](const auto& w) { return w.second(); });
        if (!busy && m_director.getTextureCache().getPendingAsyncCount() == 0) {
            ++quiet;
            continue;
        }
        quiet = 0;
        // Looked at only on a busy frame, so a quiet stretch begun just before the limit may still
        // run to its end and succeed.
        if (std::chrono::steady_clock::now() > giveUpAt) return false;
        // Without the pause this loop would spin through frames and compete with the loading
        // threads for the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// One frame for each event, so the down and the up of a tap fall in different frames. The phase
// comes as an int because the header declares this method without including TouchPhase.
void HeadlessDriver::touch(int id, int phase, float x, float y) {
    m_platform.pushInput(InputEvent::touch(id, TouchPhase(phase), x, y));
    runFrames(1);
}

std::optional<std::string> HeadlessDriver::runLine(const std::string& line) {
    auto parsed = parseScriptLine(line);
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    const ScriptCommand& c = std::get<ScriptCommand>(parsed);
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Nothing:
            break;
        case Kind::Frames:
            runFrames(c.frames);
            break;
        case Kind::Settle:
            if (!settle()) return "settle: images still loading in the background after 30 s";
            break;
        case Kind::Touches:
            // Steps run in the order the parser stored them, one frame apart.
            for (const auto& t : c.touches) touch(t.id, int(t.phase), t.x, t.y);
            break;
        case Kind::TapNode: {
            auto node = findNode(c.text);
            if (!node) return "tapnode: no visible node matches " + c.text;
            Rect box = node->getWorldBoundingBox();
            // The box is in scene points while input events carry screen pixels, hence the
            // conversion. The point is worked out once, so the finger lifts where it went down
            // even if the node moves in between.
            Vec2 p = m_director.convertPointToPixel({box.getMidX(), box.getMidY()});
            touch(0, int(TouchPhase::Began), p.x, p.y);
            touch(0, int(TouchPhase::Ended), p.x, p.y);
            break;
        }
        case Kind::Key:
            // A "press" has both flags set and takes two frames, down in the first and up in the
            // second.
            if (c.keyDown) {
                m_platform.pushInput(InputEvent::keyDown(c.key.key, c.key.modifiers));
                runFrames(1);
            }
            if (c.keyUp) {
                m_platform.pushInput(InputEvent::keyUp(c.key.key, c.key.modifiers));
                runFrames(1);
            }
            break;
        case Kind::Shot:
            if (!writeShot(c.text)) return "shot: cannot write " + c.text;
            break;
        case Kind::Tree: {
            makeParentFolder(c.text);
            std::ofstream out(c.text);
            out << dumpTree();
            // A failed open leaves the stream in a failed state and the output above does nothing,
            // so this one check covers opening too.
            if (!out) return "tree: cannot write " + c.text;
            break;
        }
        case Kind::Quit:
            m_platform.pushInput(InputEvent::quit());
            runFrames(1);
            break;
        case Kind::Game: {
            // Looked up again by name, as the parsed command carries only the name and the
            // argument.
            const GameScriptCommand* run = findScriptCommand(c.text);
            if (!run) return "unknown command '" + c.text + "'";
            if (auto error = (*run)(c.argument)) return c.text + ": " + *error;
            runFrames(1);
            break;
        }
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::runScript(std::istream& script,
                                                     const std::string& name) {
    std::string line;
    // The end of the game is tested before the next line is read, so unread lines stay in the
    // stream, where runHeadlessScript looks for them. A failure reads like "play.txt:3: usage: tap
    // X Y".
    for (int number = 1; !m_director.hasEnded() && std::getline(script, line); ++number)
        if (auto error = runLine(line)) return name + ":" + std::to_string(number) + ": " + *error;
    return std::nullopt;
}

std::shared_ptr<Node> HeadlessDriver::findNode(const std::string& path) const {
    auto parts = splitPath(path);
    auto scene = m_director.getRunningScene();
    if (parts.empty() || !scene) return nullptr;
    // The list holds visible nodes from back to front, so walking it backwards meets the topmost
    // match first.
    auto nodes = nodesInDrawingOrder(*scene, true);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (ancestryEndsWith(**it, parts)) return *it;
    return nullptr;
}

std::string HeadlessDriver::dumpTree() const {
    std::ostringstream out;
    // The lambda receives itself as an argument to recurse, which needs the return type spelled
    // out. Hidden nodes are listed as well, with visible=0, unlike in findNode.
    auto visit = [&](auto&& self, const Node& n, int depth) -> void {
        Rect box = n.getWorldBoundingBox();
        // Points count upwards from the bottom and pixels downwards from the top, so the top-left
        // corner is the smallest x with the largest y.
        Vec2 topLeft = m_director.convertPointToPixel({box.getMinX(), box.getMaxY()});
        // Pixels per point: at 0.5 points per pixel the scale is 2, and a box 100 points wide
        // prints as 200.
        float scale = 1 / m_director.getPointsPerPixel();
        out << std::string(size_t(depth) * 2, ' ') << n.getTypeName()
            << " name=" << escapedForTree(n.getName()) << " tag=" << n.getTag()
            << " visible=" << (n.isVisible() ? 1 : 0) << " rect=" << std::lround(topLeft.x) << ","
            << std::lround(topLeft.y) << "," << std::lround(box.size.width * scale) << ","
            << std::lround(box.size.height * scale);
        if (auto image = n.getImageName(); !image.empty())
            out << " image=" << escapedForTree(image);
        if (auto text = n.getDisplayedText(); !text.empty())
            out << " text=" << escapedForTree(text);
        out << "\n";
        for (auto& c : n.getChildren()) self(self, *c, depth + 1);
    };
    if (auto scene = m_director.getRunningScene()) visit(visit, *scene, 0);
    return out.str();
}

bool HeadlessDriver::writeShot(const std::string& file) {
    makeParentFolder(file);
    // Drawn afresh so the pixels read back show the scene as the last command left it; no frame is
    // run for it.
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
    // An empty regular file passes this test, since copying nothing marks only the output stream
    // as failed, and it runs as a script without lines.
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
    // Leaving early is reported but still returns 0. A script whose last line is the quit has
    // nothing left to read and logs nothing.
    if (director.hasEnded() && script.peek() != std::char_traits<char>::eof())
        log("headless: the game quit before the end of " + scriptPath);
    return 0;
}

}  // namespace engine
