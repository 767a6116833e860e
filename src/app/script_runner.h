#pragma once
// Runs an automation script (script_command.h) against the running engine: the executable's
// --script FILE, scene tests and demos.
//
// Wiring, once a frame:
//     runner.before_frame(engine);  // before Engine::run_frame: runs commands until one waits
//     engine.run_frame();
//     runner.after_frame(engine);   // after the frame is drawn, before the window swaps
//     if (runner.finished()) ...    // passed: exit 0; failed: message logged, exit 1
//
// A failed check ends the script with a message naming the file, line and command:
//     script smoke.txt:12: expect scene MainMenu: active scene is SplashScreen
// Held axes, buttons and keys are let go when the runner is destroyed.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_command.h"
#include "platform/engine/engine.h"

namespace bot {
class Bot;
}

namespace app {

class ScriptRunner {
public:
    enum class Status { Idle, Running, Passed, Failed };
    using ScreenshotWriter = std::function<bool(const std::filesystem::path&)>;
    using Tapper = std::function<bool(const engine::SceneObject&)>;

    ScriptRunner();
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Reads and checks every line. False (status Failed, message logged) when the file
    // cannot be read or a line is not a command. Log lines are watched from here on.
    bool load(const std::filesystem::path& path);
    // The same from text; `name` stands for the file in messages.
    bool load_text(std::string_view text, std::string name);

    void before_frame(engine::Engine& engine);
    void after_frame(engine::Engine& engine);

    Status status() const { return status_; }
    bool finished() const { return status_ == Status::Passed || status_ == Status::Failed; }
    // Why it failed (empty otherwise).
    const std::string& message() const { return message_; }
    // For a run that ended before the script did: "script FILE:LINE: COMMAND" of the step
    // it was on, or of its start when none ran.
    std::string unfinished_step() const;

    // How screenshots are written (render::save_screenshot in a windowed run). Without
    // one the command is logged and skipped.
    void set_screenshot_writer(ScreenshotWriter writer) { screenshot_writer_ = std::move(writer); }
    // How taps reach the UI; ui::tap unless replaced.
    void set_tapper(Tapper tapper) { tapper_ = std::move(tapper); }

private:
    // Runs one command; false when it waits (or failed).
    bool run(const ScriptCommand& command, engine::Engine& engine);
    bool still_waiting(engine::Engine& engine);
    void fail(const ScriptCommand& command, const std::string& reason);
    void finish_if_done();
    bool log_contains(std::string_view text) const;
    // Fingers on the move: starts one, or moves it on a frame; false once they are lifted.
    void start_gesture(engine::Engine& engine, const ScriptCommand& command);
    void start_finger_tap(engine::Vec2 pixels);
    bool advance_gesture(engine::Engine& engine);

    std::string name_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    Status status_ = Status::Idle;
    std::string message_;

    int frames_to_wait_ = 0;
    bool waiting_seconds_ = false;
    double wait_until_ = 0.0;
    struct Stroke {
        int finger = 0;
        engine::Vec2 from, to; // pixels
    };
    struct Gesture {
        std::vector<Stroke> strokes;
        double start = 0.0, seconds = 0.0; // on the run's clock
        enum class Phase { Moving, AtEnd, Lifted } phase = Phase::Moving;
        // AtEnd: held at the end point for a frame; Lifted: the frame that sees the fingers
        // go up runs before the script goes on, so a tap has clicked by then.
    };
    std::optional<Gesture> gesture_;
    // Asked for this frame; written once it is drawn.
    std::vector<const ScriptCommand*> pending_screenshots_;

    ScreenshotWriter screenshot_writer_;
    Tapper tapper_;

    struct LogWatch;
    std::unique_ptr<LogWatch> log_;
    std::unique_ptr<bot::Bot> bot_; // playing after "bot on", before each frame
};

} // namespace app
