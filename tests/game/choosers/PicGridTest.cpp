/*
 * Checks the cell arithmetic of the picture grid for a given screen size, with no window or scene
 * running.
 */
#include <gtest/gtest.h>

#include "app/scenes/win/pic/PicGrid.h"

namespace {

TEST(PicGridTest, TheDesignScreenHasFullSizeItemsInThreeRowsOfThree) {
    const PicGrid grid = PicGrid::forScreen(720, 1280);
    // The 720-point width less 10 at either side gives 700 / 3; the 820-point band gives 820 / 3.
    EXPECT_NEAR(grid.dx, 233.33, 0.01);
    EXPECT_NEAR(grid.dy, 273.33, 0.01);
    EXPECT_FLOAT_EQ(grid.scale, 1) << "capped at 1";
    const struct {
        size_t index;
        float column, row;
    } cells[] = {{1, 0, 0}, {3, 2, 0}, {4, 0, 1}, {5, 1, 1}, {9, 2, 2}};
    // Indexes start at 1, so 5 means column 4 % 3 = 1 and row 4 / 3 = 1.
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.index);
        const engine::Vec2 centre = grid.cellCentre(cell.index);
        EXPECT_NEAR(centre.x, 360 - grid.dx + cell.column * grid.dx, 0.01);
        EXPECT_NEAR(centre.y, 1280 - 180 - grid.dy / 2 - cell.row * grid.dy, 0.01);
    }
    // Three rows fill the band from 280 to H − 180 with 10 points to spare at either side.
    EXPECT_NEAR(grid.cellCentre(1).y + grid.dy / 2, 1100, 0.01);
    EXPECT_NEAR(grid.cellCentre(9).y - grid.dy / 2, 280, 0.01);
    EXPECT_NEAR(grid.cellCentre(1).x - grid.dx / 2, 10, 0.01);
}

TEST(PicGridTest, AShortScreenShrinksTheItemsByTheRowStep) {
    const PicGrid grid = PicGrid::forScreen(720, 960);
    EXPECT_NEAR(grid.dy, 166.67, 0.01);
    // 166.67 / 220 is about 0.76, below the cap.
    EXPECT_FLOAT_EQ(grid.scale, grid.dy / 220);
}

}  // namespace
