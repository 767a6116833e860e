#pragma once
// One line of an automation script, parsed. The language, one command a line:
//
//   tap NAME                        tap the UI element on the active object named NAME
//   hold axis NAME VALUE            hold an axis at VALUE (exactly, no smoothing)
//   hold button NAME                hold a button ("Jump", "Fire1", ...)
//   hold key NAME                   hold a key by name ("C", "Escape", "Space", ...)
//   release axis|button|key NAME    let it go
//   wait N frames                   let N frames run before the next command
//   wait S seconds                  let frames run until S seconds have passed on the
//                                   run's clock (real time, not scaled by the time scale;
//                                   the virtual clock of a --dt run)
//   screenshot FILE.png             write the frame drawn next (skipped, logged, headless)
//   expect scene NAME               the active scene is NAME
//   expect log TEXT                 a log line containing TEXT appeared since the start
//   expect pref KEY VALUE [DEFAULT] the preference KEY (read with DEFAULT, else 0) is VALUE
//   expect active NAME              an active object named NAME exists
//   expect inactive NAME            no active object is named NAME
//   expect text NAME TEXT           the text on the active object NAME (or on its first
//                                   descendant with one) is exactly TEXT; NAME is one word
//   expect ad KIND                  the full-screen ad up is KIND (interstitial, rewarded),
//                                   or none is up (none)
//   set pref KEY VALUE              write the int preference KEY (set up a player's state)
//   bot on [SEED]                   the bot plays from the next frame (src/bot; SEED, else 1,
//                                   varies its play); its "bot: ..." lines are in the log
//   bot off                         it lets go of the controls and stops
//
// Fingers, at points given as fractions of the screen (0 0 top-left, 1 1 bottom-right):
//   tap at X Y                      one finger down and up again at X Y
//   drag X1 Y1 X2 Y2 S              one finger from X1 Y1 to X2 Y2 over S seconds, then up
//   pinch X Y FROM TO S             two fingers either side of X Y, their distance going
//                                   from FROM to TO (fractions of the width) over S seconds
//   finger N down X Y               finger N (0, 1, ...) touches at X Y and stays down
//   finger N move X Y               moves it
//   finger N up                     lifts it
// In touch-only mode (--touch) `tap NAME` too is a finger on the element's centre.
//
//   background                      the system sends the app to the background (SDL's events,
//                                   as a phone's home button would); no frames run until
//   foreground                      it brings the app back. In between, waits count turns of
//                                   the main loop: use wait N frames.
//
// Names run to the end of the line and may hold spaces ("Mouse X"); for hold axis the
// value is the last word. Lines starting with '#' and blank lines are skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"

namespace app {

struct ScriptCommand {
    enum class Kind {
        Tap, HoldAxis, HoldButton, HoldKey, ReleaseAxis, ReleaseButton, ReleaseKey,
        WaitFrames, WaitSeconds, Screenshot, ExpectScene, ExpectLog, ExpectPref,
        ExpectActive, ExpectInactive, ExpectText, ExpectAd, SetPref,
        TapAt, Drag, Pinch, FingerDown, FingerMove, FingerUp, Background, Foreground, Bot,
        ExpectNear, Perception,
    };
    Kind kind = Kind::Tap;
    int line = 0;          // 1-based
    std::string text;      // the line as written, trimmed
    std::string name;      // object, axis, button, key name, file, scene, text or pref key
    std::string argument;  // expect text: the text; expect near: the second object
    input::Key key = input::Key::None;
    float value = 0.0f;    // hold axis value, wait seconds, expect near metres
    int count = 0;         // wait frames, expect pref value, set pref value, bot seed (bot off: -1)
    int pref_default = 0;  // expect pref
    std::vector<float> numbers; // finger commands: the points (fractions), distances, seconds
};

struct ScriptLine {
    std::optional<ScriptCommand> command; // empty for blank lines and comments
    std::string error;                    // set when the line is not a command
};

ScriptLine parse_script_line(std::string_view line, int number);

} // namespace app
