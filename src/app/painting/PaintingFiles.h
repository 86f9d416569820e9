#pragma once
// The files of the player's paintings in the writable directory, named in one place (full
// paths): a picture's fill log "<pic>_file.txt" and working artwork "<pic>_new.png", a sold
// painting's gallery image "storage_<runid>.png", the marker "<pic>_sold.txt" of a sale
// whose work files are still to go, the share image "tintmoor_share_pic.png",
// and the thumbnails kept beside them for the choosers and the gallery:
// "thumb_<side>_<source name>_<hash of the source path>.png", each with a stamp of its
// source ("<thumbnail>.stamp") that tells whether it is still the source's.
#include <string>

namespace PaintingFiles {

inline constexpr const char* SHARE_FILE_NAME = "tintmoor_share_pic.png";

std::string fillLog(const std::string& pic);
std::string artwork(const std::string& pic);
std::string storageImage(long long runId);
std::string soldMarker(const std::string& pic);
// The largest run id a gallery image on disk is named with (up to `limit`), 0 when none is.
long long highestStorageRunId(long long limit);
std::string shareImage();

// The thumbnail of the file at `sourcePath` (a full path) made `side` pixels at most.
std::string thumbnail(const std::string& sourcePath, int side);
std::string thumbnailStamp(const std::string& thumbnailPath);
// Deletes every thumbnail of `sourcePath` with its stamp (the source went for good).
void removeThumbnailsOf(const std::string& sourcePath);

// The text of the fill log at `path`, "" when there is none. A log that cannot be read (larger
// than fill::maxFillLogBytes, or a folder, a pipe or a link where the file should be) is a
// damaged painting: it is set aside, unread, and the picture opens unpainted.
std::string readFillLog(const std::string& path);
// Sets aside the working artwork at `path` when it cannot be used (it cannot be read or is
// not an image the game decodes), so that it is written again from the log; whether it did.
bool setAsideUnusableArtwork(const std::string& path);

}  // namespace PaintingFiles
