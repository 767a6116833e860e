// The automation script parser: every line of a --script file, as ScriptRunner::load_text
// splits and parses them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        app::ScriptLine line = app::parse_script_line(text.substr(start, end - start), ++number);
        if (line.command && !line.error.empty()) __builtin_trap(); // one or the other
        start = end + 1;
    }
    return 0;
}
