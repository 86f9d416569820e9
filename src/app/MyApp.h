#pragma once
// MyApp: the application object. Built on the director (the platform's application base),
// which supplies enterScene; MyApp adds only run, the start sequence. It owns nothing: the
// director, the platform and the audio engine belong to the caller and outlive it.
#include <string>

namespace engine {
class Director;
}

class MyApp {
public:
    explicit MyApp(engine::Director& director) : m_director(director) {}

    // Sets the program's modules to their start state, as a new process has them: the event
    // bus empty, the window registry and the host bridge reset, a fresh USER_DATA, the
    // metrics at their start values.
    static void setUpModules();

    // The start sequence: seed the random generator; log "writablePath=" and put the writable
    // directory first in the search order, then "res/", "res/ccs/", "res/ccs/res"; log the
    // fit policy and compute the screen metrics; initialise the player record and the window
    // manager; enter "MainScene". Returns once the scene has been handed to the director.
    void run();

    // Makes a new instance of the named scene and lets it replace the running one; false for
    // a name it does not know.
    bool enterScene(const std::string& name);

private:
    engine::Director& m_director;
};
