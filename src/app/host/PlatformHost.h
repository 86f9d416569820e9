#pragma once
// createPlatformHost: the host channel this build offers the host bridge. The desktop
// build has none (every host call gives its fixed answer); the browser build's channel
// takes the share to the page's share sheet (src/app/host/web/WebHost.cpp).
#include <memory>

#include "app/host/HostChannel.h"

std::shared_ptr<HostChannel> createPlatformHost();
