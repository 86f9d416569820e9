/*
 * Picks the platform at run time from the options: headless when asked, else an SDL window.
 */
#include "engine/platform/PlatformFactory.h"

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

std::unique_ptr<Platform> createPlatform(const PlatformOptions& options) {
    if (options.headless) {
        // Both sides must be positive; 720 by 0 falls back to the design size.
        if (options.screenWidth > 0 && options.screenHeight > 0)
            return std::make_unique<HeadlessPlatform>(options.app, options.screenWidth,
                                                      options.screenHeight);
        return std::make_unique<HeadlessPlatform>(options.app);
    }
    return std::make_unique<SdlPlatform>(options.app);
}

}  // namespace engine
