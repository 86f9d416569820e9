#pragma once
// HeadlessDriver: runs a play script against whatever scene the director runs, one
// command a line ('#' starts a comment; coordinates are screen pixels, origin top-left):
//   wait S | frames N | tap X Y | press X Y | move X Y | release X Y
//   touch ID down|move|up X Y | tapnode PATH | key down|up|press NAME
//   shot FILE | tree FILE
// A key NAME may carry the modifiers held with it: "ctrl+z", "ctrl+shift+z".
// A bad line (HeadlessScript.h parses them), or a tapnode that finds no visible node, stops
// the script with a message; so does a wait or frames beyond a day of frames.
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
    // The topmost visible node whose names along its ancestry end with `path`
    // ("button_enter/Button_1"), or null.
    std::shared_ptr<Node> findNode(const std::string& path) const;
    // One node a line, indented two spaces a level: type, name, tag, visible, the screen
    // rectangle in pixels (x, y of its top-left corner, width, height), image and text.
    std::string dumpTree() const;
    bool writeShot(const std::string& file);

private:
    void touch(int id, int phase, float x, float y);

    Director& m_director;
    HeadlessPlatform& m_platform;
};

// Runs the script file; 0 when it ran to its end, else 1 with the error on the log.
int runHeadlessScript(Director& director, HeadlessPlatform& platform,
                      const std::string& scriptPath);

}  // namespace engine
