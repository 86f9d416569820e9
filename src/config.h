#pragma once
// The display configuration and the build switches, fixed at build time. The display set-up
// receives the design size and fit policy; start-up computes the screen metrics from them.
#include <string_view>

// The name on the window, the folder of the player's files under the user's data home, and
// the prefix of the environment variables that override the folders and the font
// (TINTMOOR_WRITABLE, TINTMOOR_PACKAGE_ROOT, TINTMOOR_FONT).
inline constexpr std::string_view CONFIG_APP_TITLE = "Tintmoor";
inline constexpr std::string_view CONFIG_APP_FOLDER = "tintmoor";
inline constexpr std::string_view CONFIG_ENVIRONMENT_PREFIX = "TINTMOOR";

inline constexpr std::string_view CONFIG_SCREEN_ORIENTATION = "portrait";
inline constexpr int CONFIG_SCREEN_WIDTH = 720;
inline constexpr int CONFIG_SCREEN_HEIGHT = 1280;
// "FIXED_WIDTH": the design width fills the screen width; the other known value is
// "FIXED_HEIGHT".
inline constexpr std::string_view CONFIG_SCREEN_AUTOSCALE = "FIXED_WIDTH";

// Below 1 the title window hides and disables its about button; 1 or more shows it.
inline constexpr int SHOW_ABOUT = 0;
