#pragma once
// HeadlessDriver: runs a play script against whatever scene the director runs, one
// command a line ('#' starts a comment; coordinates are screen pixels, origin top-left):
//   wait S | frames N | settle | tap X Y | press X Y | move X Y | release X Y
//   touch ID down|move|up X Y | tapnode PATH | key down|up|press NAME
//   shot FILE | tree FILE | quit
// and the commands the game registers (registerScriptCommand, HeadlessScript.h), such as
// `import FILE`.
// Frames run as fast as the machine goes, so images loaded in the background (thumbnails)
// or files the game writes on its workers may still be on their way after a `wait` that a
// player would have spent watching them: `settle` runs frames until no background load, and
// none of the work the game registered (registerBackgroundWork), has been pending for half a
// second of frames, giving the workers the processor meanwhile, and fails after 30 s of real
// time.
// A key NAME may carry the modifiers held with it: "ctrl+z", "ctrl+shift+z".
// A bad line (HeadlessScript.h parses them), or a tapnode that finds no visible node, stops
// the script with a message; so does a wait or frames beyond a day of frames. Once the game
// quits (`quit` closes it as a window's close button does, or a quit signal came) the rest
// of the script is not run. `shot` and `tree` make the folder they write into.
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Director;
class HeadlessPlatform;
class Node;

class HeadlessDriver {
public:
    HeadlessDriver(Director& director, HeadlessPlatform& platform);

    // Runs one line; the error message when it fails.
    std::optional<std::string> runLine(const std::string& line);
    // Runs a whole script; the first error as "<name>:<line>: <message>".
    std::optional<std::string> runScript(std::istream& script, const std::string& name);

    void runFrames(int count);
    // Frames until the background loads and the registered work have settled; false when
    // they have not in 30 s.
    bool settle();
    // The topmost visible node whose names along its ancestry end with `path`
    // ("button_enter/Button_1"), or null.
    std::shared_ptr<Node> findNode(const std::string& path) const;
    // One node a line, indented two spaces a level: type, name, tag, visible, the screen
    // rectangle in pixels (x, y of its top-left corner, width, height), image and text.
    std::string dumpTree() const;
    // Draws the scene and writes it as a PNG, making the file's folder when missing.
    bool writeShot(const std::string& file);

private:
    void touch(int id, int phase, float x, float y);

    Director& m_director;
    HeadlessPlatform& m_platform;
};

// Adds (or replaces) the work `name` of the game's own that `settle` waits for: `busy`
// answers whether any is still going (called on the engine thread, between frames).
void registerBackgroundWork(const std::string& name, std::function<bool()> busy);

// Runs the script file; 0 when it ran to its end, else 1 with the error on the log.
int runHeadlessScript(Director& director, HeadlessPlatform& platform,
                      const std::string& scriptPath);

}  // namespace engine
