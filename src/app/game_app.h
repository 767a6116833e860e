#pragma once
// Sets the platform up, runs the frame loop and shuts everything down in order.

#include "app/options.h"

namespace app {

// Returns the process exit status: 0 after a normal run, 2 for an unknown start scene.
int run_game(const Options& options);

} // namespace app
