#pragma once
// One slot item of the gallery, built from "ccs/Node_gallery_pic.csb": "select_frame" marks
// the selected item, "pic" shows the painting (or the white square "point_solid.png" for an
// empty slot) fitted into 200 × 200 points, and "frame_pic" takes the touches. The item node
// belongs to the gallery page it is added to; the slot keeps its parts to change them.
#include <memory>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Widget;
}

// The full path of the gallery image of `runId`: "storage_<runid>.png" in the writable
// directory.
std::string storageImagePath(long long runId);

// Where item `position` (1 … 9, row by row from the top left) stands in a page of `page`
// points: columns at w/6, w/2, 5w/6 and rows at 5h/6, h/2, h/6.
engine::Vec2 storageSlotPosition(int position, engine::Size page);

// The scale of every item: min((W − 20) / 3 / 220, (H − 460) / 3 / 220), at most 1, for a
// screen of W × H points.
float storageItemScale(float screenWidth, float screenHeight);

class StorageSlot {
public:
    // The square the picture is fitted into.
    static constexpr float pictureBox = 200;

    // Loads the item layout for slot `slot` (its tag); an unreadable layout gives an empty
    // item that shows nothing and takes no touches. The picture starts as the white square.
    explicit StorageSlot(int slot);

    // Shows the image file at `path` (a full path) fitted into the box: its thumbnail, made
    // or read on a worker, replaces the white square in a later frame (a file that cannot be
    // read leaves the square). Answers whether the file is there.
    bool showPainting(const std::string& path);
    // Shows the white square again, fitted into the box.
    void showEmpty();
    void setSelected(bool selected);

    int getSlot() const { return m_slot; }
    const std::shared_ptr<engine::Node>& getNode() const { return m_node; }
    const std::shared_ptr<engine::Sprite>& getPicture() const { return m_pic; }
    const std::shared_ptr<engine::Node>& getSelectFrame() const { return m_selectFrame; }
    const std::shared_ptr<engine::ui::Widget>& getTouchArea() const { return m_touchArea; }

private:
    static void fitPicture(engine::Sprite& pic);

    int m_slot;
    std::shared_ptr<engine::Node> m_node;
    std::shared_ptr<engine::Sprite> m_pic;
    std::shared_ptr<engine::Node> m_selectFrame;
    std::shared_ptr<engine::ui::Widget> m_touchArea;
    std::shared_ptr<int> m_request;  // the latest painting asked for; replaced to drop it
};
