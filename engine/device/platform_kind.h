#pragma once

namespace engine {

// What the game runs on. Code that talks to a host (the Java bridge, vibration) asks this first,
// so the desktop build never tries to reach an Android activity.
enum class PlatformKind { Desktop, Android, Web };

}  // namespace engine
