/*
 * Turns the command line into an Options value, or into an error message for the first argument
 * that cannot be used. One pass walks the arguments: flags set a bool, while the other options
 * take the following argument through a shared helper, and numeric ones are range-checked before
 * they are stored. A repeated option keeps its last value. Rules that join two options are applied
 * after the pass, so the order in which they were typed does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Accepts the text only if the whole of it is a number that fits T. Since std::from_chars stops at
// the first character it cannot use, the test against end is what rejects "12x", or "59.9" for an
// int. Leading spaces and a plus sign are refused, a minus sign is refused for unsigned types, and
// an out-of-range number comes back as an error code. The conversion does not depend on the
// locale.
template <class T>
bool parse_number(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

// The limits quoted here are written out by hand and repeat the checks in parse_options, such as
// 1..240 for --frame-cap, so change both together.
std::string usage_text() {
    return "usage: ironconvoy [options]\n"
           "  --headless          run without a window or GL; sound goes to a silent device\n"
           "  --scene NAME        start in scene NAME instead of the first scene of the build\n"
           "  --frames N          stop after N frames\n"
           "  --dt SECONDS        step a virtual clock by SECONDS per frame (0 < SECONDS <= 1)\n"
           "  --seed K            seed of the random generator (unsigned integer)\n"
           "  --data-dir DIR      keep saves, preferences and logs in DIR\n"
           "                      (default: $IRONCONVOY_DATA_DIR, else the user's data directory)\n"
           "  --window WxH        window size in pixels (default 1280x720)\n"
           "  --fullscreen        fill the screen\n"
           "  --gles              render on OpenGL ES 3.0, as on a phone (default: desktop OpenGL 3.3)\n"
           "  --touch             touch only, as on a phone: the mouse is one finger, no cursor, no\n"
           "                      keys but Escape (the back key), no controllers\n"
           "  --safe-area L,T,R,B stand in for a phone whose notch or corners cover those edges\n"
           "                      (pixels): the HUD and menus keep inside, the covered parts show black\n"
           "  --frame-cap FPS     at most FPS frames a second (1..240), as a battery-friendly phone runs\n"
           "  --screenshot FILE   write the last frame to FILE (PNG); use with --frames\n"
           "  --script FILE       play an automation script; a failed check exits with 1\n"
           "  --bot               the bot plays as a player would, logging \"bot: ...\" lines; the run\n"
           "                      ends with its result (exit 0 won, 1 lost); --seed varies its play\n"
           "  --level N           straight into level N of \"GamePlay\" (1..100) with the shop's first\n"
           "                      gun, as the level selection and the shop would start it\n"
           "  --ads FILE          ad network simulation: fill, latency, failures (JSON)\n"
           "  --ads-trace FILE    write every ad call and event to FILE as JSON lines\n"
           "  --help              show this text\n";
}

// On a bad argument it returns at once with error set, and options then holds only what was read
// before it. --help does not end the pass, so a later bad argument is still reported.
ParseResult parse_options(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the current option's value and moves i past it, so the loop
        // does not read it as an option. A next argument starting with "--" counts as a missing
        // value: "--frames --bot" reports that --frames needs one. A single dash is let through,
        // so "-5" reaches the number check and gets the more exact message.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = "option " + a + " needs a value (see --help)";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (a == "--level") {
            if (!value(v)) return r;
            int n = 0;
            if (!parse_number(v, n) || n < 1 || n > 100) {
                r.error = "bad value for --level: \"" + v + "\" (expected a level number, 1 to 100)";
                return r;
            }
            o.level = n;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            long long n = 0;
            // Zero is allowed: run_game then loads the scene but runs no frame.
            if (!parse_number(v, n) || n < 0) {
                r.error = "bad value for --frames: \"" + v + "\" (expected a whole number >= 0)";
                return r;
            }
            o.frames = n;
        } else if (a == "--dt") {
            if (!value(v)) return r;
            double d = 0;
            // std::from_chars also reads "inf" and "nan" as doubles. A NaN would pass both range
            // comparisons, since each is false for it, so the isfinite test is needed.
            if (!parse_number(v, d) || !std::isfinite(d) || d <= 0.0 || d > 1.0) {
                r.error = "bad value for --dt: \"" + v + "\" (expected seconds, 0 < dt <= 1)";
                return r;
            }
            o.dt = d;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // Read as an unsigned 64-bit value, so the full range is usable, including 0, and a
            // negative seed is refused.
            std::uint64_t k = 0;
            if (!parse_number(v, k)) {
                r.error = "bad value for --seed: \"" + v + "\" (expected an unsigned integer)";
                return r;
            }
            o.seed = k;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            o.data_dir = v;
        } else if (a == "--window") {
            if (!value(v)) return r;
            auto x = v.find('x');
            int w = 0, h = 0;
            // "1280x720" splits at the first x into 1280 and 720. A second x stays in the height
            // text and makes it fail to parse. The npos test has to come first, because the substr
            // calls rely on a found position.
            if (x == std::string::npos || !parse_number(v.substr(0, x), w) ||
                !parse_number(v.substr(x + 1), h) || w < 160 || h < 120 || w > 16384 || h > 16384) {
                r.error = "bad value for --window: \"" + v + "\" (expected WIDTHxHEIGHT, e.g. 1280x720)";
                return r;
            }
            o.window_width = w;
            o.window_height = h;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--touch") {
            o.touch = true;
        } else if (a == "--safe-area") {
            if (!value(v)) return r;
            std::array<int, 4> insets{};
            std::size_t start = 0;
            bool good = true;
            for (int k = 0; k < 4 && good; ++k) {
                std::size_t comma = v.find(',', start);
                // The first three numbers must be followed by a comma and the fourth must not.
                // "1,2,3" fails at k = 2 for want of a comma, and "1,2,3,4,5" fails at k = 3
                // because one is left over.
                if ((k < 3) != (comma != std::string::npos)) good = false;
                std::string part = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                good = good && parse_number(part, insets[k]) && insets[k] >= 0 && insets[k] <= 4096;
                // For "120,0,0,0" start goes 0, 4, 6, 8. When no comma was found the sum wraps to
                // 0, but the loop ends there, either because k was 3 or because good is false.
                start = comma + 1;
            }
            if (!good) {
                r.error = "bad value for --safe-area: \"" + v + "\" (expected LEFT,TOP,RIGHT,BOTTOM in pixels, e.g. 120,0,0,0)";
                return r;
            }
            o.safe_area = insets;
        } else if (a == "--frame-cap") {
            if (!value(v)) return r;
            int fps = 0;
            if (!parse_number(v, fps) || fps < 1 || fps > 240) {
                r.error = "bad value for --frame-cap: \"" + v + "\" (expected frames per second, 1 to 240)";
                return r;
            }
            o.frame_cap = fps;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--script") {
            if (!value(v)) return r;
            o.script = v;
        } else if (a == "--ads") {
            if (!value(v)) return r;
            o.ads = v;
        } else if (a == "--ads-trace") {
            if (!value(v)) return r;
            o.ads_trace = v;
        } else {
            r.error = "unknown option \"" + a + "\" (see --help)";
            return r;
        }
    }
    // Filled in only after all arguments are read, so "--level 5 --scene GamePlay" and the reverse
    // order give the same result. An empty scene name counts as none given.
    if (o.level && o.scene.empty()) o.scene = "GamePlay";
    // The comparison is exact, including letter case. The error is set on an otherwise complete
    // result, which the return below hands back like any other.
    if (o.level && o.scene != "GamePlay") r.error = "--level plays \"GamePlay\"; it cannot start in \"" + o.scene + "\"";
    return r;
}

} // namespace app
