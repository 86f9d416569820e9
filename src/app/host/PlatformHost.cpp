/*
 * The null pointer means no channel, so callers must test it.
 */
#include "app/host/PlatformHost.h"

std::shared_ptr<HostChannel> createPlatformHost() {
    return nullptr;
}
