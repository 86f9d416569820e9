#pragma once
// The share image "tintmoor_share_pic.png" in the writable directory: a painting drawn at
// its own size, one pixel a point, on opaque black, with the overlay image "code_2.png" in
// its lower-right corner. Made by whoever shares a painting and handed to the host.
#include <string>

namespace engine {
class Node;
}

inline constexpr const char* SHARE_PIC_FILE = "tintmoor_share_pic.png";

// The full path of the share image.
std::string sharePicPath();

// Deletes the share image, if it is there.
void removeSharePic();

// Draws `painting` (a node whose content size is its image size) into a target of that size
// and saves it as the share image. The painting is moved to the target's centre at scale 1
// and given its scale and position back before this returns, so the screen never shows the
// change. False, with one log line, when nothing could be written.
bool writeSharePic(engine::Node& painting);
