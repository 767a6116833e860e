// ironconvoy: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/options.h"

// Parse errors are checked before help, so a bad option next to --help still exits with 2.
// Otherwise the exit status is the one run_game returns.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parse_options(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "ironconvoy: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::usage_text().c_str(), stdout);
        return 0;
    }
    return app::run_game(parsed.options);
}
