#pragma once
// CanvasPicture: the picture a canvas opens, made away from the frame. The picture file is
// decoded, its line art labelled into a FillImage and the fill log replayed on it; a working
// artwork older than its log is written again from the replayed pixels. All of it runs on the
// opening worker while the loading mask covers the screen, so the frame that takes the
// picture only makes its texture. A picture with partly clear pixels needs the renderer for
// its line art: the worker hands it back decoded, and the frame finishes it (finishDrawn).
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "fill/FillImage.h"

struct CanvasPicture {
    // Where the pieces come from and go: full paths.
    struct Files {
        std::string picture;
        std::string fillLog;
        std::string artwork;
        // How the line art's regions are found (the picture row's, RegionSettings.h).
        fill::RegionSettings regions;
    };

    // The line art with the fill log replayed; null while it is still to be drawn, or when
    // the picture could not be read.
    std::unique_ptr<FillImage> image;
    // A picture whose line art must be drawn (partly clear pixels), as decoded.
    std::optional<engine::Image> toDraw;
    double replayMilliseconds = 0;
    // Whether the artwork was behind the log and is being written again.
    bool remadeArtwork = false;
    // Why there is no picture (read, decode or size), for the log.
    std::string error;

    // Does all of it on the calling thread.
    static CanvasPicture make(const Files& files);
    // The same on the opening worker.
    static std::future<CanvasPicture> start(Files files);
    // Builds the image of a picture handed back to be drawn, from its drawn `lineArt`.
    void finishDrawn(const engine::Image& lineArt, const Files& files);
};
