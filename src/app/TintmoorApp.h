#pragma once
// tintmoorApp: the game as the engine is told about it at start-up (the platform, the
// director through the platform's renderer, and FileUtils): its name, its folder, its
// environment prefix and its design size, all from the build's configuration (config.h).
#include <string>

#include "config.h"
#include "engine/base/AppDescription.h"

inline engine::AppDescription tintmoorApp() {
    return {std::string(CONFIG_APP_TITLE), std::string(CONFIG_APP_FOLDER),
            std::string(CONFIG_ENVIRONMENT_PREFIX), CONFIG_SCREEN_WIDTH, CONFIG_SCREEN_HEIGHT};
}
