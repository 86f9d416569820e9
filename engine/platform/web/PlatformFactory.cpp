/*
 * Builds the browser's platform from the options' app description, and throws std::runtime_error
 * when a headless one is asked for.
 */
#include "engine/platform/PlatformFactory.h"

#include <stdexcept>

#include "engine/platform/web/WebPlatform.h"

namespace engine {

std::unique_ptr<Platform> createPlatform(const PlatformOptions& options) {
    if (options.headless)
        throw std::runtime_error("the browser build has no headless mode: use the desktop build");
    return std::make_unique<WebPlatform>(options.app);
}

}  // namespace engine
