#pragma once
// One picture of the picture chooser: a node loaded from "ccs/Node_pic.csb" and tagged with
// the picture id. Its "pic" shows the thumbnail (the player's working artwork if there is one,
// else the line art) fitted into 200 × 200 on a white backing; "download" marks a picture
// whose images are both missing; "LoadingBarbg" with its "LoadingBar" shows a download under
// way; "selectframe" marks the selected item; "frame_pic" takes the item's touches.
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Widget;
}

inline constexpr float picThumbnailFit = 200;

// The working artwork of the picture row: <pic>_new.png in the writable directory (full path).
std::string workingArtworkPath(const engine::Value& row);
// The line art of the picture row: <path><pic>.png, found through the search order.
std::string pictureImagePath(const engine::Value& row);

// Loads "ccs/Node_pic.csb"; an empty node when it cannot be loaded.
std::shared_ptr<engine::Node> loadPicItem();

// Fills `item` from picture row `row`: tag, thumbnail, download mark, bars and selection
// hidden. The thumbnail (of the working artwork as its file now is, else of the line art;
// the line art's too when the artwork cannot be read) arrives in a later frame; a white card
// stands in until then. Answers whether the picture is available (one of its files is there).
bool fillPicItem(engine::Node& item, const engine::Value& row);

// The tag of the "+" card that opens an import in the player's own book.
inline constexpr int addCardTag = 0;
inline constexpr const char* addCardLabel = "add_label";
// Fills `item` as the "+" card: a white card with a large "+", tagged addCardTag.
void fillAddCard(engine::Node& item);

void showSelectFrame(engine::Node& item, bool shown);
// Shows the progress bar at `percent`, or hides it.
void showDownloadBar(engine::Node& item, bool shown, float percent = 0);
// The item's touch area, or null.
std::shared_ptr<engine::ui::Widget> touchAreaOf(engine::Node& item);
