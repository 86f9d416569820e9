#pragma once
// The replay of a gallery painting, made from its kept fill log (GalleryFillLogFile.h) and its
// picture's line art. Making one decodes and labels the full picture, so the viewer starts it
// on a worker (start) and takes it when ready (finish). No replay comes of a painting without
// a log, a log that is refused (damaged, another size, fills off the picture's regions), or a
// picture that cannot be read; each says why in one log line.
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/WorkerPool.h"
#include "engine/render/Image.h"
#include "replay/GalleryFillLog.h"
#include "replay/Replay.h"

namespace GalleryReplay {

// What the worker hands back: the replay, or a picture whose line art must be drawn by the
// renderer first (partly clear pixels), or neither.
struct Made {
    std::unique_ptr<replay::Replay> replay;
    std::optional<engine::Image> toDraw;
    std::optional<replay::GalleryFillLog> log;
};

// The full path of the picture file named `picName` in the picture table, or "".
std::string pictureFile(const std::string& picName);

// Reads and checks the log of gallery painting `runId` and makes its replay, here.
Made make(long long runId);
// The same on one of `workers` (the content tables, read there, are built once at start).
std::future<Made> start(engine::WorkerPool& workers, long long runId);
// The replay of what make() handed back; draws the line art first where it must (on the
// frame's thread). Null when there is none.
std::unique_ptr<replay::Replay> finish(Made made);

}  // namespace GalleryReplay
