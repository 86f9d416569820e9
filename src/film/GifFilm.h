#pragma once
// The film of a replay as an animated GIF (giflib): side × side pixels (FilmPicture), 20 frames
// a second, one 256-entry palette for the whole film (FilmPalette), looping. Each frame
// after the first holds only the rectangle that changed since the one before, its unchanged
// pixels transparent, so a film is mostly the first frame and thin rings of new colour; a
// frame that changes nothing lengthens the one before. The last frame is the finished
// painting, reduced into the film, in the palette's colours, and is held for the replay's
// last second. Made on any thread; the replay is used by nothing else meanwhile.
// The frames are composed in stripes of rows on a few threads while giflib writes the frame
// before on a thread of its own: the frames are the same whatever the number of threads.
#include <atomic>
#include <optional>
#include <string>

#include "film/FilmPicture.h"
#include "replay/Replay.h"

namespace film {

struct FilmOptions {
    int side = 720;
    int replayFramesPerFilmFrame = 3;  // 60 / 3 = 20 film frames a second
    int threads = 4;                   // composing the frames; giflib writes on one more
    Mark mark;
};

struct Film {
    std::string bytes;
    int frames = 0;        // images in the file
    int centiseconds = 0;  // the whole film's length
};

// The film of `replay` (rewound first, or started from paper when released; left at its end), or nothing when `cancel` was set
// (then `why` says "cancelled") or giflib failed. `progress` goes from 0 to 1 as frames are made.
std::optional<Film> makeGifFilm(replay::Replay& replay, const FilmOptions& options,
                                std::atomic<float>* progress = nullptr,
                                const std::atomic<bool>* cancel = nullptr,
                                std::string* why = nullptr);

}  // namespace film
