#pragma once
// Copies an SDL surface of any format into an RGBA8 Image (engine-internal helper for
// image files and rendered text). An empty image when SDL cannot convert it.
#include "engine/render/Image.h"

struct SDL_Surface;

namespace engine {

Image imageFromSurface(SDL_Surface* surface);

}  // namespace engine
