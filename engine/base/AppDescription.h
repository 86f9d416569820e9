#pragma once
// AppDescription: what the engine is told about the program it runs, so that it spells none
// of it itself — the name on the window, the folder of the program's files under the user's
// data home, the prefix of the environment variables that override its folders and its font,
// and the design size its layouts are drawn for. The design width fills the screen's width
// (so one point is pixelWidth / designWidth pixels); the design size is also the screen of a
// headless run, and the window's fallback, when no size is given. The program hands it to
// createPlatform (the platform's renderer, and through it the director, take the design width)
// and to FileUtils::describeApp before anything asks for a folder.
#include <string>

namespace engine {

struct AppDescription {
    std::string title;
    std::string folderName;
    std::string environmentPrefix;
    int designWidth = 0;
    int designHeight = 0;
};

}  // namespace engine
