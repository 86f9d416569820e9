#pragma once
// What the player-file fuzz targets share: a writable directory of their own for the run,
// and one file in it that holds the input bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"

namespace fuzzsupport {

// The writable directory of this run (made on first use, under the system's temporary one).
inline const std::string& writableDir() {
    static const std::string dir = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("tintmoor_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        engine::FileUtils::instance().setWritablePath(path.string());
        return engine::FileUtils::instance().getWritablePath();
    }();
    return dir;
}

// Writes `size` bytes at `data` as the file `name` of the writable directory; its path.
inline std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = writableDir() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

}  // namespace fuzzsupport
