#pragma once
// The small line art of known regions that the painting and canvas tests paint on, 400 × 300
// pixels: white paper inside a 4-px black frame, split by a black bar at x 198..201 into a
// left and a right region; in the right one a solid black block (x 300..339, y 100..139) far
// from any paper at its centre; in the left one a transparent patch (x 20..29, y 20..29).
// With a shaded edge, the column at x 197 is a dark grey that the left region takes as its
// anti-aliased edge.
#include "engine/render/Image.h"

struct TestArt {
    static constexpr int artWidth = 400;
    static constexpr int artHeight = 300;
    struct Pixel {
        int x, y;
    };
    static constexpr Pixel inLeft{100, 150};
    static constexpr Pixel inRight{250, 60};
    static constexpr Pixel onBar{199, 150};
    static constexpr Pixel onEdge{197, 150};
    static constexpr Pixel blockCentre{320, 120};
    static constexpr Pixel inPatch{25, 25};

    static engine::Image makeArt(bool shadedEdge = false) {
        engine::Image art(artWidth, artHeight, {255, 255, 255, 255});
        for (int y = 0; y < artHeight; ++y)
            for (int x = 0; x < artWidth; ++x) {
                const bool frame = x < 4 || x >= artWidth - 4 || y < 4 || y >= artHeight - 4;
                const bool bar = x >= 198 && x <= 201;
                const bool block = x >= 300 && x <= 339 && y >= 100 && y <= 139;
                if (frame || bar || block)
                    art.setPixel(x, y, {0, 0, 0, 255});
                else if (shadedEdge && x == 197)
                    art.setPixel(x, y, {100, 100, 100, 255});
                if (x >= 20 && x <= 29 && y >= 20 && y <= 29)
                    art.setPixel(x, y, {255, 255, 255, 0});
            }
        return art;
    }
};
