/*
 * Sends log records to standard error and to a per-run file under the data directory's logs
 * folder. Construction installs the standard-error sink first, then makes the folder, shifts the
 * older logs up by one number and opens a fresh file with its own sink. Both sinks stay registered
 * with the engine's log until destruction, which removes them before closing the file.
 */
#include "app/log_files.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/device/append_file.h"
#include "platform/device/file_io.h"
#include "platform/engine/log.h"

namespace app {
namespace fs = std::filesystem;

namespace {

fs::path numbered(const fs::path& dir, int n) {
    return dir / (n == 0 ? std::string("ironconvoy.log") : "ironconvoy." + std::to_string(n) + ".log");
}

std::string wall_clock_stamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

} // namespace

// Held by pointer, so its address stays fixed for the file sink's callback. A sink id of 0 means
// that sink was not installed.
struct LogOutputs::Sinks {
    int stderr_sink = 0;
    int file_sink = 0;
    device::AppendFile file;
    std::string line; // kept, so a line costs no allocation once it has grown
};

void LogOutputs::rotate(const fs::path& log_dir) {
    std::error_code ec;
    fs::remove(numbered(log_dir, kKeptRuns - 1), ec);
    // Runs from the oldest down so that each target name is already free: with five kept runs, 4
    // is removed, then 3 becomes 4, 2 becomes 3, 1 becomes 2 and the unnumbered log becomes 1.
    // Going upwards would overwrite logs not yet moved. Errors land in ec instead of throwing, so
    // a failed step does not stop the start-up.
    for (int n = kKeptRuns - 2; n >= 0; --n) {
        if (fs::exists(numbered(log_dir, n), ec)) fs::rename(numbered(log_dir, n), numbered(log_dir, n + 1), ec);
    }
    // The earlier runs' logs keep their new names through a power cut.
    device::sync_directory(log_dir);
}

LogOutputs::LogOutputs(const fs::path& data_dir, bool to_stderr) : sinks_(std::make_unique<Sinks>()) {
    if (to_stderr) {
        sinks_->stderr_sink = engine::add_log_sink([](const engine::LogRecord& r) {
            std::fprintf(stderr, "[%s] %s\n", engine::log_level_name(r.level), r.text.c_str());
        });
    } else {
        engine::set_default_stderr_output(false);
    }

    fs::path dir = data_dir / "logs";
    device::create_directories_durable(dir);
    // Must come before the open, which uses the name that rotation has just vacated.
    rotate(dir);
    file_ = numbered(dir, 0);
    if (device::FileResult opened = sinks_->file.open(file_); !sinks_->file.is_open()) {
        engine::log_warning("cannot write the log file \"" + file_.string() + "\" (" + opened.message +
                            "); logging to standard error only");
        // An empty path from file() tells callers that no log file is in use.
        file_.clear();
        return;
    }
    Sinks* sinks = sinks_.get();
    sinks_->file_sink = engine::add_log_sink([sinks](const engine::LogRecord& r) {
        // One line per record, handed to the system at once so a crash keeps everything
        // before it; synced when the run ends.
        std::string& line = sinks->line;
        line.assign(wall_clock_stamp()).append(" [").append(engine::log_level_name(r.level)).append("] ");
        line.append(r.text).append("\n");
        sinks->file.append(line);
    });
}

LogOutputs::~LogOutputs() {
    // The callback holds a raw pointer to the sinks, so it has to be unregistered before they are
    // destroyed.
    if (sinks_->file_sink) engine::remove_log_sink(sinks_->file_sink);
    if (sinks_->stderr_sink) engine::remove_log_sink(sinks_->stderr_sink);
    sinks_->file.close();
}

} // namespace app
