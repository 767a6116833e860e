#pragma once
// Device vibration: a rumble of the first haptic device, where there is one.

namespace device {

// Starts a rumble of `milliseconds` and returns at once. Without a haptic device (and
// always when headless) it only logs "vibrate N ms (no haptic device)" at information level.
void vibrate(int milliseconds);

// The player's vibration switch: while off, vibrate() does nothing (counted and logged as
// "vibrate N ms (switched off)"). On at start.
void set_vibration_enabled(bool on);
bool vibration_enabled();

// Calls to vibrate() so far in this process, and the length asked for by the last one (0
// before any), whether or not a device rumbled. For tests.
int vibration_count();
int last_vibration_ms();

// Closes the haptic device; the next vibrate() opens it again. Call before SDL shuts down.
void close_haptics();

} // namespace device
