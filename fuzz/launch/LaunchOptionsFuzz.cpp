// Arbitrary bytes as the program's arguments (NUL-separated, as the system hands them over):
// the parse answers options that hold together or a message, never both, never neither.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    std::string error;
    const auto options = parseLaunchOptions(args, error);
    if (!options) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    if (options->screenWidth <= 0 || options->screenHeight <= 0 || options->screenWidth > 8192 ||
        options->screenHeight > 8192)
        std::abort();
    if (!options->headless && !options->script.empty()) std::abort();
    return 0;
}
