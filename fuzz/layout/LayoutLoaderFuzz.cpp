// Arbitrary bytes as a layout file: the loader either builds a tree or refuses the file with
// one log line; it never crashes, overflows its stack or loops.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A director without a screen: images are not found, nodes are still built.
    static engine::Director director(720, 1280, 720);
    // Refusals counted; other lines (an image that is not found) are not.
    static int refusals = 0;
    static const bool quiet = [] {
        engine::setLogSink(
            [](std::string_view line) { refusals += line.rfind("layout: cannot load", 0) == 0; });
        return true;
    }();
    (void)quiet;
    refusals = 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto root = engine::ui::LayoutLoader::loadFromString(text, "ccs/Fuzz.csb");
    if ((root ? 0 : 1) != refusals) std::abort();  // a refusal says why, once
    return 0;
}
