#include "app/scenes/SoldWork.h"

#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using engine::Value;

namespace {

// FNV-1a, 64 bits: enough to tell one painting's log from the next of the same picture.
std::string digestOf(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(hex, 16) + ":" + std::to_string(text.size());
}

// A picture name as the content table spells them: no folders, nothing hidden.
bool isPlainName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

}  // namespace

Value soldWorkFields(const std::string& picName, std::string_view fillLogText) {
    return {{"pic", picName}, {"work", digestOf(fillLogText)}};
}

int removeSoldWork(const Value& galleryEntries) {
    if (!galleryEntries.is_array()) return 0;
    auto& files = engine::FileUtils::instance();
    const std::string dir = files.getWritablePath();
    int cleared = 0;
    for (const Value& entry : galleryEntries) {
        if (!entry.is_object()) continue;
        const Value pic = entry.value("pic", Value());
        const Value work = entry.value("work", Value());
        if (!pic.is_string() || !work.is_string() || !isPlainName(pic.get<std::string>())) continue;
        const std::string name = pic.get<std::string>();
        const std::string log = dir + name + "_file.txt";
        const auto text = files.getContents(log);
        if (!text || digestOf(*text) != work.get<std::string>()) continue;
        // The log goes last: while it is there, the next start can still tell the work sold.
        const std::string artwork = dir + name + "_new.png";
        if (!files.removeFile(artwork) && files.isFileExist(artwork)) continue;
        if (!files.removeFile(log)) continue;
        engine::log("removed the work of " + name + ", sold to the gallery");
        ++cleared;
    }
    return cleared;
}
