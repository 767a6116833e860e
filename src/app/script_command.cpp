/*
 * Turns one line of script text into a command ready to run, or into an error that says what was
 * expected. The line is trimmed and its first word picks a helper, which splits the rest into
 * words or keeps it whole as a name, then converts the numbers. The helpers share no state: a
 * half-filled command is moved through them and comes back inside the result. Syntax, numbers and
 * key names are settled here, before a script starts; whether an object or scene exists is found
 * out only when the command runs.
 */
#include "app/script_command.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace app {
namespace {

// Returns a view into the caller's text, so the result must not outlive it. Text of blanks alone
// gives an empty view, which the callers take as "nothing there".
std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The first word and what follows it (trimmed).
std::pair<std::string_view, std::string_view> split_word(std::string_view s) {
    // Without this trim a leading blank would end the first word at once and give an empty one.
    // Blanks inside the rest are kept: "axis Mouse X 0.5" gives "axis" and "Mouse X 0.5".
    s = trim(s);
    size_t space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), trim(s.substr(space))};
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    // Each pass takes one word off the front, so runs of blanks never produce empty entries and
    // blank text gives an empty list.
    while (!(s = trim(s)).empty()) {
        auto [w, rest] = split_word(s);
        out.push_back(w);
        s = rest;
    }
    return out;
}

// The whole text must be the number: "12x" stops at the x and is refused, as are empty text, a
// leading plus and a value too large for an int. `out` may already have changed when this returns
// false ("12x" leaves 12), so callers drop the command.
bool parse_int(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parse_float(std::string_view s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan"; the finite check keeps them out of positions, times
    // and axis values.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// The text must not be empty, because the loader tells a bad line from a blank one by the error
// alone.
ScriptLine fail(std::string error) { return ScriptLine{std::nullopt, std::move(error)}; }

ScriptLine parse_hold_or_release(ScriptCommand c, bool hold, std::string_view rest) {
    using K = ScriptCommand::Kind;
    auto [what, name] = split_word(rest);
    if (what == "axis") {
        c.kind = hold ? K::HoldAxis : K::ReleaseAxis;
        if (hold) {
            // The value is what follows the last blank, since an axis name may hold blanks itself:
            // "Mouse X 0.5" splits into "Mouse X" and "0.5". The name is trimmed already, so a
            // word always follows that blank.
            size_t space = name.find_last_of(" \t");
            if (space == std::string_view::npos) return fail("expected an axis name and a value");
            if (!parse_float(name.substr(space + 1), c.value))
                return fail("\"" + std::string(name.substr(space + 1)) + "\" is not a number");
            name = trim(name.substr(0, space));
        }
    } else if (what == "button") {
        c.kind = hold ? K::HoldButton : K::ReleaseButton;
    } else if (what == "key") {
        c.kind = hold ? K::HoldKey : K::ReleaseKey;
        // The name is resolved while parsing, so a misspelt key stops the script at load instead
        // of halfway through a run.
        std::optional<input::Key> key = input::key_from_name(name);
        if (!key) return fail("unknown key \"" + std::string(name) + "\"");
        c.key = *key;
    } else {
        return fail("expected axis, button or key");
    }
    // Catches lines such as "hold button" or "release axis" with nothing after them.
    if (name.empty()) return fail("a name is missing");
    c.name = std::string(name);
    return ScriptLine{std::move(c), {}};
}

ScriptLine parse_wait(ScriptCommand c, std::string_view rest) {
    std::vector<std::string_view> w = words(rest);
    if (w.size() != 2) return fail("expected wait N frames or wait S seconds");
    if (w[1] == "frames" || w[1] == "frame") {
        c.kind = ScriptCommand::Kind::WaitFrames;
        // Zero is allowed and lets the next command run in the same frame.
        if (!parse_int(w[0], c.count) || c.count < 0)
            return fail("\"" + std::string(w[0]) + "\" is not a frame count");
    } else if (w[1] == "seconds" || w[1] == "second") {
        c.kind = ScriptCommand::Kind::WaitSeconds;
        if (!parse_float(w[0], c.value) || c.value < 0.0f)
            return fail("\"" + std::string(w[0]) + "\" is not a number of seconds");
    } else {
        return fail("expected frames or seconds");
    }
    return ScriptLine{std::move(c), {}};
}

ScriptLine parse_expect(ScriptCommand c, std::string_view rest) {
    using K = ScriptCommand::Kind;
    auto [what, arg] = split_word(rest);
    if (what == "scene" || what == "log") {
        c.kind = what == "scene" ? K::ExpectScene : K::ExpectLog;
        // The argument stays one piece, inner blanks included, so scene names and log texts can be
        // several words long.
        if (arg.empty()) return fail(what == "scene" ? "a scene name is missing" : "the text is missing");
        c.name = std::string(arg);
        return ScriptLine{std::move(c), {}};
    }
    if (what == "pref") {
        c.kind = K::ExpectPref;
        std::vector<std::string_view> w = words(arg);
        // The key has to be a single word. In "expect pref My Key 3" the key would be "My" and the
        // value "Key", which is refused as not an integer.
        if (w.size() != 2 && w.size() != 3) return fail("expected expect pref KEY VALUE [DEFAULT]");
        c.name = std::string(w[0]);
        if (!parse_int(w[1], c.count)) return fail("\"" + std::string(w[1]) + "\" is not an integer");
        if (w.size() == 3 && !parse_int(w[2], c.pref_default))
            return fail("\"" + std::string(w[2]) + "\" is not an integer");
        return ScriptLine{std::move(c), {}};
    }
    if (what == "active" || what == "inactive") {
        c.kind = what == "active" ? K::ExpectActive : K::ExpectInactive;
        if (arg.empty()) return fail("an object name is missing");
        c.name = std::string(arg);
        return ScriptLine{std::move(c), {}};
    }
    if (what == "text") {
        c.kind = K::ExpectText;
        // Only the name is required. "expect text Score" leaves the argument empty and so expects
        // an empty text. Blanks around the text are trimmed and cannot be expected.
        auto [name, text] = split_word(arg);
        if (name.empty()) return fail("expected expect text NAME TEXT");
        c.name = std::string(name);
        c.argument = std::string(text);
        return ScriptLine{std::move(c), {}};
    }
    if (what == "ad") {
        c.kind = K::ExpectAd;
        // The run compares this word with the kind of ad on screen, so a misspelt kind is refused
        // here rather than failing later as a mismatch.
        if (arg != "interstitial" && arg != "rewarded" && arg != "none")
            return fail("expected expect ad interstitial, rewarded or none");
        c.name = std::string(arg);
        return ScriptLine{std::move(c), {}};
    }
    if (what == "near") {
        c.kind = K::ExpectNear;
        std::vector<std::string_view> w = words(arg);
        // The count is checked first because w[2] exists only with three words; both object names
        // are therefore single words.
        if (w.size() != 3 || !parse_float(w[2], c.value)) return fail("expected expect near OBJECT OBJECT METRES");
        c.name = std::string(w[0]);
        c.argument = std::string(w[1]);
        return ScriptLine{std::move(c), {}};
    }
    return fail("expected scene, log, pref, active, inactive, text, ad or near");
}

ScriptLine parse_set(ScriptCommand c, std::string_view rest) {
    auto [what, arg] = split_word(rest);
    if (what != "pref") return fail("expected set pref KEY VALUE");
    std::vector<std::string_view> w = words(arg);
    if (w.size() != 2) return fail("expected set pref KEY VALUE");
    c.kind = ScriptCommand::Kind::SetPref;
    c.name = std::string(w[0]);
    if (!parse_int(w[1], c.count)) return fail("\"" + std::string(w[1]) + "\" is not an integer");
    return ScriptLine{std::move(c), {}};
}

// `count` numbers after the verb, each a finite number; the seconds (if any) not negative.
bool parse_numbers(std::string_view rest, std::size_t count, std::vector<float>& out) {
    std::vector<std::string_view> w = words(rest);
    if (w.size() != count) return false;
    // On failure `out` can be partly filled; the callers then give up the whole command.
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!parse_float(w[i], out[i])) return false;
    return true;
}

// Called for "tap at", "drag" and "pinch" only, which is why the last branch can take the verb to
// be a pinch without checking.
ScriptLine parse_gesture(ScriptCommand c, std::string_view verb, std::string_view rest) {
    using K = ScriptCommand::Kind;
    if (verb == "tap") { // "tap at X Y"
        c.kind = K::TapAt;
        // Dropping the word "at" leaves just the coordinates: "at 0.5 0.25" becomes "0.5 0.25".
        if (!parse_numbers(split_word(rest).second, 2, c.numbers)) return fail("expected tap at X Y");
    } else if (verb == "drag") {
        c.kind = K::Drag;
        if (!parse_numbers(rest, 5, c.numbers)) return fail("expected drag X1 Y1 X2 Y2 SECONDS");
    } else {
        c.kind = K::Pinch;
        if (!parse_numbers(rest, 5, c.numbers)) return fail("expected pinch X Y FROM TO SECONDS");
    }
    // Five numbers mean a drag or a pinch, with the seconds last; a tap has two. Points are not
    // limited to 0..1, so a gesture may start or end off the screen.
    if (c.numbers.size() == 5 && c.numbers[4] < 0.0f) return fail("the seconds must not be negative");
    return ScriptLine{std::move(c), {}};
}

ScriptLine parse_finger(ScriptCommand c, std::string_view rest) {
    using K = ScriptCommand::Kind;
    std::vector<std::string_view> w = words(rest);
    if (w.size() < 2 || !parse_int(w[0], c.count) || c.count < 0 || c.count > 9)
        return fail("expected finger N down|move X Y or finger N up (N from 0 to 9)");
    // "up" takes no point. With extra words after it the line falls through to the check below and
    // is refused.
    if (w[1] == "up" && w.size() == 2) {
        c.kind = K::FingerUp;
        return ScriptLine{std::move(c), {}};
    }
    if (w[1] != "down" && w[1] != "move") return fail("expected down, move or up");
    c.kind = w[1] == "down" ? K::FingerDown : K::FingerMove;
    // Two splits drop the finger number and the verb: "1 move 0.2 0.3" becomes "move 0.2 0.3" and
    // then "0.2 0.3".
    std::string_view points = split_word(split_word(rest).second).second;
    if (!parse_numbers(points, 2, c.numbers)) return fail("expected X Y after " + std::string(w[1]));
    return ScriptLine{std::move(c), {}};
}

} // namespace

ScriptLine parse_script_line(std::string_view line, int number) {
    std::string_view text = trim(line);
    // Neither a command nor an error is set, which tells the loader to skip the line.
    if (text.empty() || text.front() == '#') return {};
    ScriptCommand c;
    // The line number and text travel with the command so that a failure during the run can quote
    // the script line.
    c.line = number;
    c.text = std::string(text);
    auto [verb, rest] = split_word(text);
    // Tested before the plain "tap NAME" below, so an object whose name begins with the word "at"
    // cannot be tapped by name.
    if ((verb == "tap" && split_word(rest).first == "at") || verb == "drag" || verb == "pinch")
        return parse_gesture(std::move(c), verb, rest);
    if (verb == "finger") return parse_finger(std::move(c), rest);
    if (verb == "background" || verb == "foreground") {
        if (!rest.empty()) return fail("expected " + std::string(verb) + " alone");
        c.kind = verb == "background" ? ScriptCommand::Kind::Background : ScriptCommand::Kind::Foreground;
        return ScriptLine{std::move(c), {}};
    }
    if (verb == "bot") {
        auto [what, seed] = split_word(rest);
        c.kind = ScriptCommand::Kind::Bot;
        if (what == "off" && seed.empty()) {
            // -1 stands for off because 0 is a valid seed: "bot on 0" starts the bot with seed 0,
            // and "bot on" alone uses 1.
            c.count = -1;
        } else if (what == "on") {
            c.count = 1;
            if (!seed.empty() && (!parse_int(seed, c.count) || c.count < 0))
                return fail("\"" + std::string(seed) + "\" is not a seed (a whole number >= 0)");
        } else {
            return fail("expected bot on [SEED] or bot off");
        }
        return ScriptLine{std::move(c), {}};
    }
    if (verb == "tap" || verb == "screenshot") {
        c.kind = verb == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::Screenshot;
        if (rest.empty()) return fail(verb == "tap" ? "an object name is missing" : "a file name is missing");
        c.name = std::string(rest);
        return ScriptLine{std::move(c), {}};
    }
    if (verb == "hold" || verb == "release") return parse_hold_or_release(std::move(c), verb == "hold", rest);
    if (verb == "wait") return parse_wait(std::move(c), rest);
    if (verb == "expect") return parse_expect(std::move(c), rest);
    if (verb == "set") return parse_set(std::move(c), rest);
    if (verb == "perception") {
        if (rest != "on" && rest != "off") return fail("expected perception on or perception off");
        c.kind = ScriptCommand::Kind::Perception;
        c.count = rest == "on" ? 1 : 0;
        return ScriptLine{std::move(c), {}};
    }
    return fail("unknown command \"" + std::string(verb) + "\"");
}

} // namespace app
