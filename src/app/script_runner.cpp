/*
 * Plays a parsed script against the running engine, a few commands around each frame. Loading
 * parses the whole text first and refuses it at the first bad line. Before a frame, commands run
 * back to back until one fails or needs frames to pass, as a wait or a gesture does; after the
 * frame, the screenshots asked for are written. The script passes once the list is used up and no
 * wait, gesture or screenshot is left, and a failure stops it with a message naming the line. The
 * two frame methods have to be called in turn around each frame.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>

#include "bot/Bot.h"
#include "bot/BotGameLink.h"
#include "settings/Settings.h"
#include "platform/adsdk/simulation.h"
#include "platform/device/app_lifecycle.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/input/touch_control.h"
#include "platform/shooter/npc_registry.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace app {

// Every log line since the script was loaded. The sink runs under the log's lock, possibly
// on another thread, so the lines have their own lock.
struct ScriptRunner::LogWatch {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    int sink = -1;

    // The sink is added in the body, when the mutex and the list already exist, since records may
    // arrive at once. It captures `this`, so the object must keep its address; the runner holds it
    // through a pointer.
    LogWatch() {
        sink = engine::add_log_sink([this](const engine::LogRecord& r) {
            std::lock_guard lock(mutex);
            lines.push_back(r.text);
        });
    }
    // Taken off before the members go, so that no later record is written to a destroyed list.
    ~LogWatch() { engine::remove_log_sink(sink); }
};

ScriptRunner::ScriptRunner() : tapper_([](const engine::SceneObject& o) { return ui::tap(o); }) {}

// Axes, buttons, keys or fingers a script still holds would otherwise stay held after it. A runner
// that never loaded anything leaves scripted input alone.
ScriptRunner::~ScriptRunner() {
    if (status_ != Status::Idle) input::clear_scripted_input();
}

bool ScriptRunner::load(const std::filesystem::path& path) {
    // A script is a few hundred lines; a larger file is not one.
    constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;
    std::ifstream in(path);
    std::error_code size_error;
    // On an error file_size returns the largest possible value, which would look too large;
    // testing size_error after the call rules that out. The size is asked for before reading, so
    // an oversized file never gets into memory.
    const bool too_large = in && std::filesystem::file_size(path, size_error) > kMaxScriptBytes && !size_error;
    if (!in || too_large) {
        name_ = path.string();
        status_ = Status::Failed;
        message_ = "script " + name_ + (too_large ? ": larger than 16 MB" : ": cannot be read");
        engine::log_error(message_);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return load_text(text.str(), path.string());
}

bool ScriptRunner::load_text(std::string_view text, std::string name) {
    name_ = std::move(name);
    commands_.clear();
    next_ = 0;
    message_.clear();
    int number = 0;
    size_t start = 0;
    // The <= lets a last line without a line break be read, and makes empty text one blank line.
    // For "tap A\n" the passes start at 0 and 6, the second on an empty line, and 7 ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        ScriptLine parsed = parse_script_line(line, number);
        if (!parsed.error.empty()) {
            status_ = Status::Failed;
            std::string trimmed(line);
            while (!trimmed.empty() && (trimmed.back() == '\r' || trimmed.back() == ' ')) trimmed.pop_back();
            message_ = "script " + name_ + ":" + std::to_string(number) + ": " + trimmed + ": " + parsed.error;
            engine::log_error(message_);
            // No commands are kept from a script with a bad line, so it never runs in part.
            commands_.clear();
            return false;
        }
        if (parsed.command) commands_.push_back(std::move(*parsed.command));
        start = end + 1;
    }
    status_ = Status::Running;
    // Drops the watch of an earlier script first, so its lines cannot satisfy this one's "expect
    // log".
    log_.reset();
    // Only a script that looks for log lines keeps them: a long run (the soak) would
    // otherwise hold every line it ever logged.
    for (const ScriptCommand& command : commands_)
        if (command.kind == ScriptCommand::Kind::ExpectLog) {
            log_ = std::make_unique<LogWatch>();
            break;
        }
    return true;
}

std::string ScriptRunner::unfinished_step() const {
    // A wait has been taken off the list already while it still runs.
    const bool waiting = frames_to_wait_ > 0 || waiting_seconds_;
    // next_ moves on before a command runs, so a wait in progress is the one before it. With 5
    // commands and the third waiting, next_ is 3, `at` is 2 and 3 steps are reported.
    const std::size_t at = waiting && next_ > 0 ? next_ - 1 : next_;
    if (at >= commands_.size()) return "script " + name_ + ": at its end";
    const ScriptCommand& c = commands_[at];
    return "script " + name_ + ":" + std::to_string(c.line) + ": " + c.text + " (" +
           std::to_string(commands_.size() - at) + " step(s) never ran to the end)";
}

void ScriptRunner::fail(const ScriptCommand& command, const std::string& reason) {
    status_ = Status::Failed;
    message_ = "script " + name_ + ":" + std::to_string(command.line) + ": " + command.text + ": " + reason;
    engine::log_error(message_);
}

bool ScriptRunner::log_contains(std::string_view text) const {
    if (!log_) return false;
    // The lock ends with this method, before a failed expectation is logged. Logging calls the
    // sink, which takes the same mutex, so holding it longer would deadlock.
    std::lock_guard lock(log_->mutex);
    for (const std::string& line : log_->lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Moves the current wait or gesture on by one frame and tells whether it still blocks the next
// command. At most one is in progress, because starting one ends the command loop for that frame.
bool ScriptRunner::still_waiting(engine::Engine& engine) {
    if (gesture_) return advance_gesture(engine);
    // The count goes down at the start of each later frame, so exactly N frames run. "wait 2
    // frames" set before frame 10 lets 10 and 11 run, and the next command comes before frame 12.
    if (frames_to_wait_ > 0 && --frames_to_wait_ > 0) return true;
    if (waiting_seconds_) {
        if (engine.time().real_time() < wait_until_) return true;
        waiting_seconds_ = false;
    }
    return false;
}

// Called before and after each frame because the last thing outstanding can end in either place: a
// wait or gesture before a frame, a screenshot after one.
void ScriptRunner::finish_if_done() {
    bool waiting = frames_to_wait_ > 0 || waiting_seconds_ || gesture_;
    if (status_ == Status::Running && next_ >= commands_.size() && pending_screenshots_.empty() && !waiting) {
        status_ = Status::Passed;
        engine::log_info("script " + name_ + ": passed");
    }
}

void ScriptRunner::before_frame(engine::Engine& engine) {
    if (status_ == Status::Running && !still_waiting(engine)) {
        // Commands that return true share one frame; false means either a failure or that frames
        // must pass first. next_ is advanced before the call, which unfinished_step relies on.
        while (status_ == Status::Running && next_ < commands_.size()) {
            const ScriptCommand& command = commands_[next_++];
            if (!run(command, engine)) break;
        }
        finish_if_done();
    }
    // Outside the status check, so the bot plays on during waits and after the script has ended.
    // Coming after the commands, a bot switched on just above already acts in this frame.
    if (bot_) bot_->before_frame(engine);
}

void ScriptRunner::after_frame(engine::Engine&) {
    std::vector<const ScriptCommand*> shots;
    // Emptying the list first lets finish_if_done below see nothing outstanding. If the script
    // failed before the frame, its screenshots are dropped.
    shots.swap(pending_screenshots_);
    for (const ScriptCommand* command : shots) {
        if (status_ != Status::Running) return;
        if (!screenshot_writer_(command->name)) {
            fail(*command, "the screenshot could not be written");
            return;
        }
        engine::log_info("script " + name_ + ": screenshot " + command->name);
    }
    finish_if_done();
}

namespace {

// A point given as fractions of the screen, in pixels.
engine::Vec2 screen_point(float x, float y) {
    const device::Screen& s = device::screen();
    return {x * static_cast<float>(s.width), y * static_cast<float>(s.height)};
}

} // namespace

void ScriptRunner::start_finger_tap(engine::Vec2 pixels) {
    // A stroke of no length and no duration: the finger is down for this frame and the next, is
    // lifted in the third, and the script goes on in the fourth.
    gesture_ = Gesture{{Stroke{0, pixels, pixels}}, 0.0, 0.0, Gesture::Phase::Moving};
    input::set_scripted_finger(0, pixels, true);
}

// Puts the fingers down at their starting points; advance_gesture moves and lifts them in later
// frames. Gestures use fingers 0 and 1, so a finger the script holds down meanwhile needs another
// number.
void ScriptRunner::start_gesture(engine::Engine& engine, const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    const std::vector<float>& n = c.numbers;
    Gesture g;
    g.start = engine.time().real_time();
    if (c.kind == K::Drag) {
        g.strokes.push_back({0, screen_point(n[0], n[1]), screen_point(n[2], n[3])});
    } else { // pinch: two fingers level with the centre, moving apart or together
        // The distances are halved because each finger covers one side. "pinch 0.5 0.5 0.2 0.6 1"
        // moves finger 0 from x 0.4 to 0.2 and finger 1 from 0.6 to 0.8.
        const float from = n[2] / 2.0f, to = n[3] / 2.0f;
        g.strokes.push_back({0, screen_point(n[0] - from, n[1]), screen_point(n[0] - to, n[1])});
        g.strokes.push_back({1, screen_point(n[0] + from, n[1]), screen_point(n[0] + to, n[1])});
    }
    g.seconds = n[4];
    for (const Stroke& s : g.strokes) input::set_scripted_finger(s.finger, s.from, true);
    gesture_ = std::move(g);
}

// Goes from Moving to AtEnd to Lifted, one step a frame, so a frame runs with the fingers at their
// end points and another with them lifted before the next command.
bool ScriptRunner::advance_gesture(engine::Engine& engine) {
    Gesture& g = *gesture_;
    if (g.phase == Gesture::Phase::Lifted) {
        gesture_.reset();
        return false;
    }
    if (g.phase == Gesture::Phase::AtEnd) {
        for (const Stroke& s : g.strokes) input::set_scripted_finger(s.finger, s.to, false);
        g.phase = Gesture::Phase::Lifted;
        return true;
    }
    // Position follows the clock, not the frame count: 0.5 s into a 2 s drag t is 0.25 at any
    // frame rate. Zero seconds goes straight to the end, avoiding a division by zero.
    double t = g.seconds > 0.0 ? (engine.time().real_time() - g.start) / g.seconds : 1.0;
    t = std::clamp(t, 0.0, 1.0);
    for (const Stroke& s : g.strokes)
        input::set_scripted_finger(s.finger, s.from + (s.to - s.from) * static_cast<float>(t), true);
    if (t >= 1.0) g.phase = Gesture::Phase::AtEnd;
    return true;
}

// Returns true when the next command may run in the same frame, and false after a failure or when
// frames have to pass first.
bool ScriptRunner::run(const ScriptCommand& c, engine::Engine& engine) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
    case K::Tap: {
        // "tap A | B" taps the first of its names that is active: a script can go on from
        // whichever of two panels a run ends on (won or lost).
        engine::SceneObject* object = nullptr;
        std::string_view names = c.name;
        while (!object) {
            // For "Won | Lost" this looks up "Won", then skips the three characters of the
            // separator and looks up "Lost". At the last name `bar` is npos and substr takes all
            // that is left.
            const std::size_t bar = names.find(" | ");
            object = engine.find(std::string(names.substr(0, bar)));
            if (bar == std::string_view::npos) break;
            names.remove_prefix(bar + 3);
        }
        if (!object) {
            fail(c, "no active object named \"" + c.name + "\"");
            return false;
        }
        if (input::touch_only()) { // a finger, as a phone would have it
            // The UI is asked first; an on-screen control is considered only when the UI gives no
            // point. Checking which control would take a finger at the centre keeps the tap from
            // passing when another one would get it.
            std::optional<engine::Vec2> point = ui::tap_target(*object);
            // An on-screen control (FIRE, GET IN) is tapped on its centre if a finger there goes to it.
            auto* control = point ? nullptr : object->get_component<input::TouchControl>();
            if (control && control->active_and_enabled() &&
                input::control_taking(control->screen_area().center()) == control)
                point = control->screen_area().center();
            if (!point) {
                fail(c, "nothing took the tap");
                return false;
            }
            start_finger_tap(*point);
            return false;
        }
        if (!tapper_ || !tapper_(*object)) {
            fail(c, "nothing took the tap");
            return false;
        }
        return true;
    }
    case K::HoldAxis: input::set_scripted_axis(c.name, c.value); return true;
    case K::ReleaseAxis: input::release_scripted_axis(c.name); return true;
    case K::HoldButton: input::set_scripted_button(c.name, true); return true;
    case K::ReleaseButton: input::set_scripted_button(c.name, false); return true;
    case K::HoldKey: input::set_scripted_key(c.key, true); return true;
    case K::ReleaseKey: input::set_scripted_key(c.key, false); return true;
    case K::WaitFrames:
        frames_to_wait_ = c.count;
        // Zero frames sets up no wait, so the script goes straight on.
        return c.count == 0;
    case K::WaitSeconds:
        waiting_seconds_ = true;
        wait_until_ = engine.time().real_time() + c.value;
        // Always ends this frame's commands, so even "wait 0 seconds" lets one frame run.
        return false;
    case K::Screenshot:
        if (!screenshot_writer_) {
            engine::log_info("script " + name_ + ":" + std::to_string(c.line) + ": no window, screenshot " +
                             c.name + " skipped");
            return true;
        }
        // The pointer stays good because commands_ does not change while the script runs. Commands
        // after this one still run before the frame is drawn, so the picture shows their effects
        // too, up to the next wait or gesture.
        pending_screenshots_.push_back(&c);
        return true;
    case K::ExpectScene: {
        const std::string& active = engine.active_scene().name();
        if (active != c.name) {
            fail(c, "active scene is " + active);
            return false;
        }
        return true;
    }
    case K::ExpectLog:
        if (!log_contains(c.name)) {
            fail(c, "no log line contains \"" + c.name + "\"");
            return false;
        }
        return true;
    case K::ExpectPref: {
        int value = device::preferences().get_int(c.name, c.pref_default);
        if (value != c.count) {
            fail(c, c.name + " is " + std::to_string(value));
            return false;
        }
        return true;
    }
    case K::ExpectActive:
        if (!engine.find(c.name)) {
            fail(c, "no active object named \"" + c.name + "\"");
            return false;
        }
        return true;
    case K::ExpectInactive:
        if (engine.find(c.name)) {
            fail(c, "an active object is named \"" + c.name + "\"");
            return false;
        }
        return true;
    case K::ExpectText: {
        engine::SceneObject* object = engine.find(c.name);
        if (!object) {
            fail(c, "no active object named \"" + c.name + "\"");
            return false;
        }
        ui::Text* text = object->get_component_in_children<ui::Text>(true);
        if (!text) {
            fail(c, "\"" + c.name + "\" shows no text");
            return false;
        }
        if (text->text != c.argument) {
            fail(c, "the text is \"" + text->text + "\"");
            return false;
        }
        return true;
    }
    case K::ExpectAd: {
        const std::optional<adsdk::OverlayInfo> up = adsdk::overlay();
        // A landing page matches none of the words the parser accepts, so while one is up every
        // "expect ad" fails, "none" included.
        const std::string shown = !up ? "none" : up->landing_page ? "a landing page" : adsdk::kind_name(up->kind);
        if (shown != c.name) {
            fail(c, "the ad up is " + shown);
            return false;
        }
        return true;
    }
    case K::SetPref:
        // A player's setting goes the settings screen's way: a preset writes its four parts
        // too, and the value takes effect at once.
        if (settings::find_setting(c.name) && c.name.starts_with("Settings.")) {
            settings::set(c.name, c.count);
            return true;
        }
        device::preferences().set_int(c.name, c.count);
        // Keys of our own the screen shows no row for (key bindings, touch places).
        if (c.name.starts_with("Settings.")) settings::apply_all();
        return true;
    case K::TapAt: start_finger_tap(screen_point(c.numbers[0], c.numbers[1])); return false;
    case K::Drag:
    case K::Pinch: start_gesture(engine, c); return false;
    // Down and move make the same call, a pressed finger at a point. Nothing is put in progress,
    // so several fingers can be placed within one frame.
    case K::FingerDown:
    case K::FingerMove:
        input::set_scripted_finger(c.count, screen_point(c.numbers[0], c.numbers[1]), true);
        return true;
    case K::FingerUp: input::set_scripted_finger(c.count, {}, false); return true;
    case K::Bot:
        // Done for "bot on" as well, so the old bot is gone before its successor is built and the
        // two never hold controls together.
        bot_.reset(); // lets go of its controls
        if (c.count >= 0) {
            bot::BotSettings settings;
            settings.seed = static_cast<std::uint64_t>(c.count);
            bot::link_bot_to_the_game();
            bot_ = std::make_unique<bot::Bot>(settings);
        }
        return true;
    case K::ExpectNear: {
        engine::SceneObject* a = engine.find(c.name);
        engine::SceneObject* b = engine.find(c.argument);
        if (!a || !b) {
            // Names the object that is missing, or the first one when both are.
            fail(c, "no active object named \"" + (a ? c.argument : c.name) + "\"");
            return false;
        }
        const engine::Vec3 d = a->transform().position() - b->transform().position();
        // Height is left out: objects 3 m apart in x, 4 m in z and 10 m in y count as 5 m apart.
        // Exactly the given distance still passes.
        const float flat = engine::Vec2{d.x, d.z}.length();
        if (flat > c.value) {
            fail(c, "they are " + std::to_string(flat) + " m apart");
            return false;
        }
        return true;
    }
    case K::Perception: shooter::NpcRegistry::set_perception_overlay(c.count != 0); return true;
    case K::Background: device::simulate_background(); return true;
    case K::Foreground: device::simulate_foreground(); return true;
    }
    // Each kind returns inside the switch. Without a default label a compiler can warn about a new
    // kind that has no case; at run time such a kind would do nothing and let the script go on.
    return true;
}

} // namespace app
