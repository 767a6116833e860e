#pragma once
// The application as the platform sees it: its identifier, quitting, headless runs.

namespace device {

// The store identifier, also the tail of the store page link.
const char* application_identifier(); // "com.ironconvoy.mission"

// Asks the running engine to stop after the current frame. Does nothing without an engine.
void quit();

// Headless runs have no window and must not reach outside the process (no links opened,
// no haptics). Until set explicitly, a process is headless while SDL video is not running.
void set_headless(bool headless);
bool headless();

} // namespace device
