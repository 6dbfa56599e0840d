#pragma once
// The status bar's looks: dark text on light content (Default) or light text (LightContent), and how a
// change of its visibility is animated.

namespace platform {

enum class StatusBarStyle { Default, LightContent };
enum class StatusBarAnimation { None, Fade, Slide };

// Height of the status bar in points while it is shown.
constexpr double kStatusBarHeight = 20;

}  // namespace platform
