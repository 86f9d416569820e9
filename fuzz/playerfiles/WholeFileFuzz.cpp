// The whole-file readers' size handling: the first byte picks a limit (and a head length) near
// the size of the rest, which is written as a file. Every reader answers all of the file or
// nothing, by the limit, and the head reader exactly its first bytes.
#include <cstdlib>

#include "PlayerFileFuzz.h"
#include "engine/platform/WholeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t rest = size - 1;
    // A limit from rest - 8 to rest + 7, and 0.
    const int offset = int(data[0] & 0x0F) - 8;
    const std::size_t limit = (data[0] & 0x80) ? 0 : std::size_t(std::max(0, int(rest) + offset));
    const std::string path = fuzzsupport::writeInput("data.dat", data + 1, rest);
    const std::string expected(reinterpret_cast<const char*>(data + 1), rest);
    auto& files = engine::FileUtils::instance();
    std::string why;
    for (const auto& read :
         {engine::readWholeFile(path, limit, &why),
          engine::readRegularFile(path, limit, &why, false), files.readFile(path, limit, &why),
          files.getContents(path, limit, &why)}) {
        if (read.has_value() != (rest <= limit)) std::abort();
        if (read && *read != expected) std::abort();
        if (!read && why.empty()) std::abort();
    }
    const auto head = files.readFileHead(path, limit, &why);
    if (!head || *head != expected.substr(0, limit)) std::abort();
    return 0;
}
