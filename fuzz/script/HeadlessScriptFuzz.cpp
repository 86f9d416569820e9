// Arbitrary bytes as a headless play script: every line parses to a command whose numbers
// are in range (at most a day of frames, finite screen points) or to a message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/driver/HeadlessScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(script, line);) {
        const auto parsed = engine::parseScriptLine(line);
        if (const auto* error = std::get_if<std::string>(&parsed)) {
            if (error->empty()) std::abort();
            continue;
        }
        const auto& c = std::get<engine::ScriptCommand>(parsed);
        if (c.frames < 0 || c.frames > engine::maxScriptFrames) std::abort();
        for (const auto& t : c.touches)
            if (!std::isfinite(t.x) || !std::isfinite(t.y)) std::abort();
    }
    return 0;
}
