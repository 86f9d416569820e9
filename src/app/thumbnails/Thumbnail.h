#pragma once
// Thumbnails: the pictures and paintings the choosers and the gallery show small, made once
// from the full-size file with an area-averaging downscale and kept in the writable directory
// (PaintingFiles names them). A kept thumbnail is used while its stamp matches its source's
// size and modification time; a changed source, or a missing, unreadable or unstamped
// thumbnail, is made again. Textures of thumbnails live in the director's texture cache under
// a key that carries the source's stamp, so a changed source never shows a stale copy.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Vec2.h"
#include "engine/render/Image.h"

namespace engine {
class Texture;
}

// The side in pixels of a thumbnail drawn `points` points wide on this screen.
int thumbnailSide(float points);

// The pixel size an image file's header gives (ImageHeader's one check and limit), or nothing
// when it is not a readable image of a size the game decodes.
std::optional<engine::Size> pngFileSize(const std::string& path);

// A stamp is one short line ("<bytes>:<modification time>"); a longer file is not one.
inline constexpr std::size_t maxThumbnailStampBytes = 4096;

// The first line of the stamp file at `path`, or "" when there is none. A stamp that cannot
// be read (over maxThumbnailStampBytes, or a folder, a pipe or a link there) is set aside,
// and its thumbnail is made again.
std::string readThumbnailStamp(const std::string& path);

// The source's size and modification time as text, or "" when it cannot be read.
std::string thumbnailStampOf(const std::string& sourcePath);

// The thumbnail pixels of the file at `sourcePath` (a full path), at most side × side with
// its aspect: the kept thumbnail when its stamp is `stamp`, else made from the source and
// kept. Nothing when the source cannot be read. Touches only files: safe on any thread.
std::optional<engine::Image> thumbnailPixels(const std::string& sourcePath,
                                             const std::string& stamp, int side);

// The thumbnail texture of `file` (found through the search order), loaded now; null when the
// file is missing or unreadable.
std::shared_ptr<engine::Texture> loadThumbnail(const std::string& file, int side);
// The same made on a worker for `owner` (the node that shows it): `done` runs on the engine
// thread in a later frame with the texture, or null. A thumbnail whose owner has gone by the
// time its turn comes is not made (the window closed). A callback that refers to a node must
// hold it weakly.
void loadThumbnailAsync(const std::string& file, int side, std::weak_ptr<const void> owner,
                        std::function<void(std::shared_ptr<engine::Texture>)> done);
