#pragma once
// fitViewport: where a portrait game goes in a browser viewport, and how many pixels it
// renders. A portrait viewport (a phone) is filled whole; a wider-than-tall one (a desktop
// browser) gets a 9:16 box in its middle. The game renders at the device's own pixels, so
// it is sharp on every screen (a 390-point phone at 3× draws 1170 pixels across) while its
// points stay the design width across. Plain arithmetic, so it is tested without a browser.
namespace engine {

struct ViewportFit {
    int pixelWidth = 0;  // the game's screen in pixels
    int pixelHeight = 0;
    double cssLeft = 0;  // the box that shows it, in CSS pixels
    double cssTop = 0;
    double cssWidth = 0;
    double cssHeight = 0;
};

// The longest side of the game's screen in pixels (WebGL's smallest drawing-buffer limit).
inline constexpr double maxPixelSide = 4096;

// `cssWidth` × `cssHeight`: the viewport in CSS pixels; `devicePixelRatio`: device pixels
// per CSS pixel.
ViewportFit fitViewport(double cssWidth, double cssHeight, double devicePixelRatio);
// The box that shows a screen of pixelWidth × pixelHeight, fixed at start, in a viewport
// that changed since (a turned phone, a resized window): as large as fits, its shape kept,
// in the middle.
ViewportFit placeScreen(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);

}  // namespace engine
