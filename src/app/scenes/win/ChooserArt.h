#pragma once
// Small pieces of look shared by the book and picture choosers: white backings behind
// images, the full-screen white backdrop behind a window, the slide of a control back into
// its layout place and the fade-in from clear. Each adds to or acts on the node it is given;
// the node owns what is added.
#include <memory>

#include "engine/scene/Node.h"

// Puts "point_solid.png" (2 × 2 white pixels) behind `image` as its child at drawing order
// -1, centred on its content and scaled by (scaleX, scaleY). Any earlier backing is replaced.
void addWhiteBacking(engine::Node& image, float scaleX, float scaleY);
// A backing that covers `image`'s own content size.
void addWhiteBackingToSize(engine::Node& image);

// Puts a white backdrop over the whole screen behind `window`'s content (drawing order -1).
void addScreenBackdrop(engine::Node& window);

// Shows `node`, moves it `offsetY` points away from where it stands and lets it glide back
// in `seconds` with an exponential ease-out.
void slideIntoPlace(const std::shared_ptr<engine::Node>& node, float offsetY, float seconds);

// Makes `node` fully transparent and fades it in over `seconds` with an exponential ease-in.
void fadeInFromClear(const std::shared_ptr<engine::Node>& node, float seconds);

// The name of the backing child, for lookups.
inline constexpr const char* whiteBackingName = "white_backing";
