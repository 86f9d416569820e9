#pragma once
// The fill log each gallery painting keeps beside its image, "storage_<runid>_file.txt" in
// the writable directory (format in replay/GalleryFillLog.h), so the viewer can replay it.
// The sale writes it after the gallery image and before the record names the entry, and the
// entry's removal deletes it after the image: a process ending anywhere leaves at most a log
// that no entry names, which start-up removes. Paintings sold before logs were kept have
// none, and show no replay.
#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "replay/GalleryFillLog.h"

class FillImage;

// Full path of the log of gallery painting `runId`.
std::string galleryFillLogPath(long long runId);

// Writes the fills of `image`, painted on picture `picName`, as the log of `runId`, through
// the atomic writer; false (one log line) when it did not reach the disk.
bool writeGalleryFillLog(long long runId, const std::string& picName, const FillImage& image);

// Deletes the log of `runId` if there is one.
void removeGalleryFillLog(long long runId);

// Deletes the gallery image and the log of `runId`: a sale that could not be recorded.
void removeGalleryFiles(long long runId);

// Deletes every gallery log whose run id no live entry of `galleryEntries` holds; answers how
// many went.
int removeUnlistedGalleryFillLogs(const engine::Value& galleryEntries);

// The log of `runId` read and checked as a whole, or nothing: no file (a painting sold before
// logs were kept), or a damaged one (one log line saying why).
std::optional<replay::GalleryFillLog> readGalleryFillLog(long long runId);
