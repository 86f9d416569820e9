#pragma once
// ArtworkSaves: the working artworks (and the book covers) being written off the frame. A
// save hands over its own copy of the canvas pixels; a worker lays them over black (as the
// canvas's render over black did), encodes the PNG and puts it in place through a temporary
// file renamed over the old one, so the file on disk is always whole: the previous artwork
// until the new one is complete, and the previous one still after a failed or interrupted
// write. Writes of one file reach the disk in the order they were started. Whoever reads,
// moves or deletes an artwork waits for its writes first; the program waits for all of them
// before it ends.
// Callable from any thread.
#include <future>
#include <string>

#include "engine/render/Image.h"

class FillImage;

namespace ArtworkSaves {

// Starts writing a copy of the canvas's pixels (RGBA, straight alpha) to `path` (a full path);
// the result tells whether it reached the disk. Only the copy is made on the calling thread.
std::shared_future<bool> start(const std::string& path, const FillImage& canvas);
// The same for an image written as it is, clear pixels and all (a book's cover).
std::shared_future<bool> startAsIs(const std::string& path, engine::Image pixels);
// Whether a write of `path` has not finished yet.
bool isPending(const std::string& path);
// Waits for the writes of `path`; true when the last one reached the disk (or there was none).
bool waitFor(const std::string& path);
// Waits for every write; true when all that were waited for reached the disk.
bool waitAll();

}  // namespace ArtworkSaves
