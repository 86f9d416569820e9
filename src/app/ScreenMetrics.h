#pragma once
// The screen metrics every window, dialog and the canvas place themselves with: the design
// size, the visible size in points and the offsets of the window layouts. Set once at
// start-up (setupScreenMetrics) and only read afterwards. Origin bottom-left, y upward.
#include <string_view>

// Design size used by all layout arithmetic.
extern double CFG_WIDTH;
extern double CFG_HEIGHT;
// Visible size in points (whole numbers once computed); start values are the design size.
extern double MY_SCREEN_WIDTH;
extern double MY_SCREEN_HEIGHT;
// Where window layouts and the canvas are placed; X may end in a half point, Y is always 0.
extern double MY_OFF_SET_X;
extern double MY_OFF_SET_Y;

struct ScreenMetrics {
    double width = 0;
    double height = 0;
    double offsetX = 0;
    double offsetY = 0;
};

// The metrics for a screen of pixelWidth x pixelHeight under the fit policy ("FIXED_WIDTH"
// or "FIXED_HEIGHT"); any other policy keeps `start`, except that the Y offset is always 0.
ScreenMetrics computeScreenMetrics(std::string_view policy, double pixelWidth, double pixelHeight,
                                   ScreenMetrics start);

// The start-up step: logs the policy, computes the metrics from the globals' current values,
// stores them in the globals and logs "MY_SCREEN_WIDTH=<w>,MY_SCREEN_HEIGHT=<h>" and
// "CFG_WIDTH=<w>,CFG_HEIGHT=<h>".
void setupScreenMetrics(std::string_view policy, double pixelWidth, double pixelHeight);
