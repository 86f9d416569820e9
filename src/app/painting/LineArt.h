#pragma once
// The pixels a picture's line art paints from: the picture file drawn at 1:1 over clear
// black, as the canvas has always read it back from a render target. A picture whose pixels
// are all opaque or all clear gives those pixels straight from the decoded file (clear ones
// as clear black, as the blend leaves them), which skips the render target and its read-back;
// a picture with partly clear pixels is drawn and read back.
#include <optional>
#include <string>

#include "engine/render/Image.h"

// The line art of picture file `file` (found through the search order), or nothing (one log
// line) when it cannot be found or read, or there is no renderer for a picture that needs one.
std::optional<engine::Image> loadLineArt(const std::string& file);

// Makes the decoded `picture` its own line art where no renderer is needed, and says so: true
// when its pixels are all opaque or clear (the clear ones become clear black); false, with
// the picture left as it was, when some are partly clear and it must be drawn (renderLineArt).
// Callable from any thread.
bool makeLineArtInPlace(engine::Image& picture);

// The same picture drawn into a render target and read back, whatever its pixels.
std::optional<engine::Image> renderLineArt(const engine::Image& picture);
