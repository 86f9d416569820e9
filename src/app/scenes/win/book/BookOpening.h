#pragma once
// The picture chooser's book-opening animation, entered from the book chooser: copies of the
// book chooser's return button, line and title leave the screen while the book skeleton
// "act/book" opens the book's cover image. The pieces are added to the window, which owns
// them; the chooser removes them at the moments it decides.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine::skeleton {
class SkeletonAnimation;
}

namespace BookOpening {

inline constexpr float leaveTime = 0.5f;
inline constexpr float leaveDistance = 200;
inline constexpr float lineStretch = 2.8f;
inline constexpr int skeletonZ = 10000;
inline constexpr float skeletonTimeScale = 1.5f;
inline constexpr float skeletonScale = 632.0f / 700.0f;  // the cover's 700 pixels at 632 points
// The skeleton's slot that shows the cover, and where the book chooser showed the book.
inline constexpr const char* COVER_SLOT = "fanye2";
inline constexpr const char* CHOOSER_LAYOUT = "ccs/Scene_selectcanvas.csb";
inline constexpr const char* CHOOSER_BOOK_VIEW = "PageView_book";

// Adds the leaving copies to `window` above its layout `root`, at the places of the layout's
// "button_return", "line_down" and "ProjectNode_title", and sets them moving away. Answers
// the copies that could be made.
std::vector<std::shared_ptr<engine::Node>> addLeavingCopies(engine::Node& window,
                                                            const engine::Node& root);

// The images the opening shows, loaded ahead by the book chooser so that the frame that opens
// the picture chooser only finds them in the texture cache: the skeleton's atlas ("" when the
// skeleton cannot be read) and a book's cover file.
std::string skeletonImage();
// Adds the book skeleton showing the cover of `bookId` and plays it once, its cover placed
// on the book chooser's book; null (the animation goes on without it) when the skeleton
// cannot be made. The cover comes from the texture cache when it is there, else its file.
std::shared_ptr<engine::skeleton::SkeletonAnimation> addOpeningSkeleton(engine::Node& window,
                                                                        long long bookId);

}  // namespace BookOpening
