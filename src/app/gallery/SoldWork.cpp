#include "app/gallery/SoldWork.h"

#include <filesystem>
#include <set>

#include "app/painting/PaintingFiles.h"
#include "app/scenes/UserData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fill/FillLog.h"

using engine::Value;

namespace {

// The work digest of the earlier versions' entries (FNV-1a, 64 bits, and the length).
std::string digestOf(std::string_view text) {
    return fill::digestOfLog(text) + ":" + std::to_string(text.size());
}

// A picture name as the content table spells them: no folders, nothing hidden.
bool isPlainName(const Value& pic) {
    if (!pic.is_string()) return false;
    const auto& name = pic.get_ref<const std::string&>();
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

// The run id a marker names, or 0 when it names none.
long long markedRunId(const std::string& picName) {
    const auto text = engine::FileUtils::instance().getContents(PaintingFiles::soldMarker(picName));
    if (!text || text->empty() || text->size() > 20) return 0;
    const long long runId = engine::toInteger(Value(*text));
    return runId > 0 ? runId : 0;
}

bool holdsSale(const Value& entries, const std::string& picName, long long runId) {
    for (const Value& entry : entries)
        if (entry.is_object() && engine::toInteger(entry.value("runid", Value())) == runId &&
            entry.value("pic", Value()) == picName)
            return true;
    return false;
}

// An earlier version's sale of `entry` that ended before its work went: the log is the one it
// sold and was last written no later than the gallery image, which the sale wrote after it.
// A painting made since is newer than the image, however like the sold one.
bool isUnclearedEarlierSale(const Value& entry, const std::string& picName) {
    const Value work = entry.value("work", Value());
    if (!work.is_string()) return false;
    const std::string log = PaintingFiles::fillLog(picName);
    // Read as the canvas reads it: a log over the fill log's bound is a damaged painting.
    const std::string text = PaintingFiles::readFillLog(log);
    if (text.empty() || digestOf(text) != work.get_ref<const std::string&>()) return false;
    std::error_code error;
    const auto logTime = std::filesystem::last_write_time(log, error);
    if (error) return false;
    const auto imageTime = std::filesystem::last_write_time(
        PaintingFiles::storageImage(engine::toInteger(entry.value("runid", Value()))), error);
    return !error && logTime <= imageTime;
}

}  // namespace

Value soldWorkFields(const std::string& picName) {
    return {{"pic", picName}};
}

long long recordSale(const std::string& picName, long long runId, const Value& score) {
    auto& files = engine::FileUtils::instance();
    const std::string marker = PaintingFiles::soldMarker(picName);
    if (!files.writeFileAtomically(marker, std::to_string(runId))) return 0;
    const long long stored = USER_DATA.storeSale(runId, score, soldWorkFields(picName));
    if (stored <= 0) files.removeFile(marker);
    return stored;
}

bool removeWorkOfSale(const std::string& picName) {
    auto& files = engine::FileUtils::instance();
    // The log goes after the artwork and the marker last: while the marker is there, the next
    // start still finishes the removal.
    for (const std::string& file :
         {PaintingFiles::artwork(picName), PaintingFiles::fillLog(picName),
          PaintingFiles::soldMarker(picName)})
        if (!files.removeFile(file) && files.isFileExist(file)) return false;
    PaintingFiles::removeThumbnailsOf(PaintingFiles::artwork(picName));
    return true;
}

int removeSoldWork(const Value& galleryEntries) {
    if (!galleryEntries.is_array()) return 0;
    auto& files = engine::FileUtils::instance();
    std::set<std::string> checked;
    int cleared = 0;
    for (const Value& entry : galleryEntries) {
        if (!entry.is_object() || engine::toInteger(entry.value("runid", Value())) <= 0) continue;
        const Value pic = entry.value("pic", Value());
        if (!isPlainName(pic)) continue;
        const std::string name = pic.get<std::string>();
        bool sold = isUnclearedEarlierSale(entry, name);
        if (!sold && checked.insert(name).second &&
            files.isFileExist(PaintingFiles::soldMarker(name))) {
            sold = holdsSale(galleryEntries, name, markedRunId(name));
            // A sale that never reached the record leaves the work unsold.
            if (!sold) files.removeFile(PaintingFiles::soldMarker(name));
        }
        if (!sold) continue;
        const bool hadWork = files.isFileExist(PaintingFiles::fillLog(name)) ||
                             files.isFileExist(PaintingFiles::artwork(name));
        if (!removeWorkOfSale(name) || !hadWork) continue;
        engine::log("removed the work of " + name + ", sold to the gallery");
        ++cleared;
    }
    return cleared;
}
