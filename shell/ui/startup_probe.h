#pragma once
// A measuring aid for the start-up comparison (bench/startup-compare): when the
// environment variable TAVRO_STARTUP_PROBE is set, the first time the watched
// window has been painted the program prints "shown <ns>" (the monotonic clock
// in nanoseconds) on its standard output and ends at once. Without the variable
// nothing is watched and nothing changes.

class QWidget;

namespace shell {

inline constexpr char kStartupProbeEnvVar[] = "TAVRO_STARTUP_PROBE";

// Watches window's first paint when the probe is asked for.
void WatchFirstPaintForStartupProbe(QWidget* window);

}  // namespace shell
