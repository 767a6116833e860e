#pragma once
// Runs the real executable as a player or a script would, for the tests that check what
// the command line does.

#include <string>

namespace testsupport {

struct GameRun {
    int status = -1;    // exit status, -1 when it did not exit normally
    std::string output; // standard output and standard error together
};

// `args` are appended to the executable's path as they stand (a shell parses them).
GameRun run_game(const std::string& args);

} // namespace testsupport
