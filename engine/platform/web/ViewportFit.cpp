/*
 * Two pure calculations that raise their sizes to at least 1 before dividing by them. fitViewport
 * picks the CSS box first and derives the pixels; placeScreen starts from fixed pixels and derives
 * the box.
 */
#include "engine/platform/web/ViewportFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewportFit fitViewport(double cssWidth, double cssHeight, double devicePixelRatio) {
    ViewportFit fit;
    cssWidth = std::max(1.0, cssWidth);
    cssHeight = std::max(1.0, cssHeight);
    fit.cssWidth = cssWidth;
    fit.cssHeight = cssHeight;
    if (cssWidth > cssHeight) {
        // A 1600 × 900 viewport gives a box 506 wide, 547 from the left.
        fit.cssWidth = std::round(cssHeight * 9 / 16);
        fit.cssLeft = std::floor((cssWidth - fit.cssWidth) / 2);
    }
    // The device's own pixels (a broken density counts as 1), but no side past what every
    // WebGL gives a drawing buffer.
    const double density =
        std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // One scale for both sides keeps the shape: 390 × 844 at density 6 is held to about 4.85,
    // giving 1893 × 4096.
    const double scale = std::min(density, maxPixelSide / std::max(fit.cssWidth, fit.cssHeight));
    fit.pixelWidth = std::max(1, int(std::lround(fit.cssWidth * scale)));
    fit.pixelHeight = std::max(1, int(std::lround(fit.cssHeight * scale)));
    return fit;
}

ViewportFit placeScreen(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    ViewportFit fit;
    fit.pixelWidth = std::max(1, pixelWidth);
    fit.pixelHeight = std::max(1, pixelHeight);
    cssWidth = std::max(1.0, cssWidth);
    cssHeight = std::max(1.0, cssHeight);
    // The tighter side decides: 1170 × 2532 in 844 × 390 becomes 180 × 390.
    const double scale = std::min(cssWidth / fit.pixelWidth, cssHeight / fit.pixelHeight);
    fit.cssWidth = std::round(fit.pixelWidth * scale);
    fit.cssHeight = std::round(fit.pixelHeight * scale);
    fit.cssLeft = std::floor((cssWidth - fit.cssWidth) / 2);
    fit.cssTop = std::floor((cssHeight - fit.cssHeight) / 2);
    return fit;
}

}  // namespace engine
