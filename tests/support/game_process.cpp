/*
 * Runs the game through a shell and collects its merged output and exit status.
 */
#include "support/game_process.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

GameRun run_game(const std::string& args) {
    const std::string cmd = std::string(IRONCONVOY_BINARY) + " " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    // The pipe is drained before this wait, so a full pipe cannot stall the game.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace testsupport
