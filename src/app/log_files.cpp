/*
 * Sends engine log records to standard error and to a new file for each run. The constructor
 * installs the standard-error sink first, so that a file that cannot be opened can still be
 * reported there. Sinks keeps what the destructor has to undo, with 0 or null for a part that was
 * not installed.
 */
#include "app/log_files.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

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

struct LogOutputs::Sinks {
    int stderr_sink = 0;
    int file_sink = 0;
    std::FILE* file = nullptr;
};

void LogOutputs::rotate(const fs::path& log_dir) {
    std::error_code ec;
    // With kKeptRuns at 5 this removes ironconvoy.4.log; the loop then moves 3 to 4, 2 to 3, 1 to
    // 2 and the unnumbered file to 1. Working down from the oldest means no rename lands on a file
    // that has yet to move.
    fs::remove(numbered(log_dir, kKeptRuns - 1), ec);
    for (int n = kKeptRuns - 2; n >= 0; --n) {
        if (fs::exists(numbered(log_dir, n), ec)) fs::rename(numbered(log_dir, n), numbered(log_dir, n + 1), ec);
    }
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
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Has to come before the open below, whose "w" mode would empty the previous run's log.
    rotate(dir);
    file_ = numbered(dir, 0);
    sinks_->file = std::fopen(file_.c_str(), "w");
    if (!sinks_->file) {
        engine::log_warning("cannot write the log file \"" + file_.string() + "\"; logging to standard error only");
        file_.clear();
        return;
    }
    std::FILE* f = sinks_->file;
    sinks_->file_sink = engine::add_log_sink([f](const engine::LogRecord& r) {
        // One line per record, flushed at once so a crash keeps everything before it.
        std::fprintf(f, "%s [%s] %s\n", wall_clock_stamp().c_str(), engine::log_level_name(r.level),
                     r.text.c_str());
        std::fflush(f);
    });
}

LogOutputs::~LogOutputs() {
    // The file sink writes through the raw FILE pointer, so it is removed before the file is
    // closed.
    if (sinks_->file_sink) engine::remove_log_sink(sinks_->file_sink);
    if (sinks_->stderr_sink) engine::remove_log_sink(sinks_->stderr_sink);
    if (sinks_->file) std::fclose(sinks_->file);
}

} // namespace app
