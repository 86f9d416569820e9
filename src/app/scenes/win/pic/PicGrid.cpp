/*
 * Derives the chooser's column and row steps, first cell centre and item scale from the screen
 * size, and places items by them.
 */
#include "app/scenes/win/pic/PicGrid.h"

#include <algorithm>

PicGrid PicGrid::forScreen(float width, float height) {
    PicGrid grid;
    grid.dx = (width - 20) / columns;
    grid.dy = (height - 460) / 3;
    grid.x0 = width / 2 - grid.dx;
    grid.y0 = height - 180 - grid.dy / 2;
    grid.scale = std::min({grid.dx / itemSide, grid.dy / itemSide, 1.0f});
    return grid;
}

engine::Vec2 PicGrid::cellCentre(size_t index) const {
    const size_t i = index - 1;
    // Index 5 gives i = 4, the middle column of the second row: (x0 + dx, y0 - dy).
    return {x0 + float(i % columns) * dx, y0 - float(i / columns) * dy};
}
