#pragma once
// One line of a headless play script, parsed and checked before anything runs: the driver
// (HeadlessDriver) executes what comes out. Kept apart so that the parsing of outside text
// can be tested and fuzzed without a screen.
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/KeyEvent.h"
#include "engine/input/Touch.h"

namespace engine {

struct ScriptCommand {
    enum class Kind { Nothing, Frames, Settle, Touches, TapNode, Key, Shot, Tree, Quit, Game };
    struct TouchStep {
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        float x = 0, y = 0;
    };

    Kind kind = Kind::Nothing;
    int frames = 0;                  // Frames: `wait S` counts its frames of 1/60 s
    std::vector<TouchStep> touches;  // Touches: one frame each
    std::string text;                // TapNode: the path; Shot, Tree: the file; Game: its name
    std::string argument;            // Game: the rest of the line, spaces trimmed at its ends
    KeyEvent key;                    // Key, with its modifiers: down when `keyDown`, then up
    bool keyDown = false, keyUp = false;
};

// A day of frames: the most one `wait` or `frames` line runs.
inline constexpr int maxScriptSeconds = 24 * 60 * 60;
inline constexpr int maxScriptFrames = maxScriptSeconds * 60;

// A command the game adds to the scripts (the engine cannot know what it does): it runs with
// the rest of its line and answers an error message, or nothing when it went well.
using GameScriptCommand = std::function<std::optional<std::string>(const std::string& argument)>;
// Adds (or replaces) the command `name`; lines starting with it then parse as Kind::Game.
void registerScriptCommand(const std::string& name, GameScriptCommand run);
// The command registered as `name`, or null.
const GameScriptCommand* findScriptCommand(const std::string& name);

// The command of `line` ('#' starts a comment, a blank line is Nothing), or the message
// that says why it is none.
std::variant<ScriptCommand, std::string> parseScriptLine(const std::string& line);

}  // namespace engine
