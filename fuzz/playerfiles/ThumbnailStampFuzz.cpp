// Arbitrary bytes as a thumbnail stamp file: the reader answers at most its first line, and a
// file over the stamp limit is set aside (and answers nothing) rather than read.
#include <cstdlib>
#include <filesystem>

#include "PlayerFileFuzz.h"
#include "app/thumbnails/Thumbnail.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Inputs past the limit are grown to it from the input's own bytes, so both sides are met.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && bytes[0] == '\x01')
        while (bytes.size() <= maxThumbnailStampBytes) bytes += bytes;
    const std::string path = fuzzsupport::writeInput(
        "thumb.png.stamp", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const std::string stamp = readThumbnailStamp(path);
    if (bytes.size() > maxThumbnailStampBytes) {
        if (!stamp.empty() || std::filesystem::exists(path)) std::abort();  // kept, or read
        for (const auto& entry : std::filesystem::directory_iterator(fuzzsupport::writableDir()))
            std::filesystem::remove(entry.path());
        return 0;
    }
    if (stamp != bytes.substr(0, bytes.find('\n'))) std::abort();
    return 0;
}
