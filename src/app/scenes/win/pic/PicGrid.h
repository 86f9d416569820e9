#pragma once
// The fixed three-column grid of the picture chooser on a screen of W × H points: three
// rows fill the band from 280 to H − 180 with 10 points to spare at either side. Items are
// scaled uniformly, never above 1.
#include <cstddef>

#include "engine/base/Vec2.h"

struct PicGrid {
    static constexpr int columns = 3;
    static constexpr float itemSide = 220;  // the item's design size on each side

    float dx = 0;  // column step
    float dy = 0;  // row step
    float x0 = 0;  // centre of the first cell
    float y0 = 0;
    float scale = 1;  // item scale

    static PicGrid forScreen(float width, float height);
    // The centre of the item with 1-based index `index`.
    engine::Vec2 cellCentre(size_t index) const;
};
