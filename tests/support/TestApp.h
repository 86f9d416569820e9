#pragma once
// The program the engine's tests describe to the engine: a portrait screen 720 points across,
// as the suites' sizes assume, under a name and folder of its own.
#include "engine/base/AppDescription.h"

namespace testsupport {

inline engine::AppDescription testApp() {
    return {"engine test", "engine-test", "ENGINE_TEST", 720, 1280};
}

}  // namespace testsupport
