/*
 * Chooses the desktop platform at run time: an off-screen one with the given screen size, or a
 * window that ignores that size.
 */
#include "engine/platform/PlatformFactory.h"

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace engine {

std::unique_ptr<Platform> createPlatform(const PlatformOptions& options) {
    if (options.headless)
        return std::make_unique<HeadlessPlatform>(options.screenWidth, options.screenHeight);
    return std::make_unique<SdlPlatform>("Tintmoor");
}

}  // namespace engine
