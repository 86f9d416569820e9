#pragma once
// ArtworkSaves: the working artworks (and the book covers) being written off the frame. A
// save hands over its own copy of the canvas pixels; a painting worker lays them over black
// (as the canvas shows them), encodes the PNG and puts it in place through the atomic writer,
// so the file on disk is always whole: the previous artwork until the new one is complete,
// and the previous one still after a failed or interrupted write. Writes of one file reach
// the disk in the order they were started: they queue behind each other and one job writes
// them in turn, so no worker ever waits for another's job. Whoever reads, moves or deletes an
// artwork waits for its writes first; the program waits for all of them before it ends.
// Callable from any thread.
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "engine/render/Image.h"

class FillImage;

namespace ArtworkSaves {

// Starts writing a copy of the canvas's pixels (RGBA, straight alpha) to `path` (a full path);
// the result tells whether it reached the disk. Only the copy is made on the calling thread.
std::shared_future<bool> start(const std::string& path, const FillImage& canvas);
// The same for an image written as it is, clear pixels and all (a book's cover).
std::shared_future<bool> startAsIs(const std::string& path, engine::Image pixels);
// Runs `read` on a painting worker once the writes of `path` started so far are over (at
// once when there are none), in the queue of `path`: a reader of a file being written waits
// its turn there instead of holding a worker. Its result (nothing if it throws) comes through
// the future.
std::future<std::optional<engine::Image>> readAfterWrites(
    const std::string& path, std::function<std::optional<engine::Image>()> read);
// Whether a write of `path` has not finished yet.
bool isPending(const std::string& path);
// Waits for the writes of `path`; true when the last one reached the disk (or there was none).
// Never called on a painting worker.
bool waitFor(const std::string& path);
// Waits for every write; true when all that were waited for reached the disk.
bool waitAll();
// Whether any write or queued reader has not finished yet.
bool anyPending();

}  // namespace ArtworkSaves
