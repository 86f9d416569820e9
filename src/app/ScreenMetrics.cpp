/*
 * Fits the design size to the real screen. computeScreenMetrics works from a start value and the
 * design size; setupScreenMetrics feeds it the current globals, stores the result back in them and
 * logs it.
 */
#include "app/ScreenMetrics.h"

#include <cmath>
#include <string>

#include "config.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

double CFG_WIDTH = 720;
double CFG_HEIGHT = 1280;
double MY_SCREEN_WIDTH = CONFIG_SCREEN_WIDTH;
double MY_SCREEN_HEIGHT = CONFIG_SCREEN_HEIGHT;
double MY_OFF_SET_X = 0;
double MY_OFF_SET_Y = 0;

ScreenMetrics computeScreenMetrics(std::string_view policy, double pixelWidth, double pixelHeight,
                                   ScreenMetrics start) {
    ScreenMetrics metrics = start;
    if (policy == "FIXED_WIDTH") {
        // A 1080 x 2400 screen gives scale 1.5 and height 1600; rounding up keeps the height whole
        // without falling short of the screen.
        const double scale = pixelWidth / CFG_WIDTH;
        metrics.width = CFG_WIDTH;
        metrics.height = std::ceil(pixelHeight / scale);
        metrics.offsetX = 0;
    } else if (policy == "FIXED_HEIGHT") {
        // A 1600 x 2560 screen gives scale 2, width 800 and offset (720 - 800) / 2 = -40, which
        // centres the design width. A width of 801 would give -40.5.
        const double scale = pixelHeight / CFG_HEIGHT;
        metrics.height = CFG_HEIGHT;
        metrics.width = std::ceil(pixelWidth / scale);
        metrics.offsetX = (CFG_WIDTH - metrics.width) / 2;
    }
    // Stands outside the branches, so it also holds for an unknown policy.
    metrics.offsetY = 0;
    return metrics;
}

void setupScreenMetrics(std::string_view policy, double pixelWidth, double pixelHeight) {
    engine::log(policy);
    const ScreenMetrics metrics =
        computeScreenMetrics(policy, pixelWidth, pixelHeight,
                             {MY_SCREEN_WIDTH, MY_SCREEN_HEIGHT, MY_OFF_SET_X, MY_OFF_SET_Y});
    MY_SCREEN_WIDTH = metrics.width;
    MY_SCREEN_HEIGHT = metrics.height;
    MY_OFF_SET_X = metrics.offsetX;
    MY_OFF_SET_Y = metrics.offsetY;
    const auto text = [](double number) { return engine::toText(engine::Value(number)); };
    engine::log("MY_SCREEN_WIDTH=" + text(MY_SCREEN_WIDTH) +
                ",MY_SCREEN_HEIGHT=" + text(MY_SCREEN_HEIGHT));
    engine::log("CFG_WIDTH=" + text(CFG_WIDTH) + ",CFG_HEIGHT=" + text(CFG_HEIGHT));
}
