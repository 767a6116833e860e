#pragma once
// The run's log: standard error, and a file in the data directory so a player's problem can
// be read afterwards. The last few runs are kept: logs/ironconvoy.log is the newest,
// ironconvoy.1.log the one before, up to kKeptRuns files.

#include <filesystem>
#include <memory>

namespace app {

class LogOutputs {
public:
    static constexpr int kKeptRuns = 5;

    // Installs the standard-error sink, and the file sink when the file can be opened
    // (a failure is logged and the run goes on with standard error only).
    LogOutputs(const std::filesystem::path& data_dir, bool to_stderr);
    ~LogOutputs();
    LogOutputs(const LogOutputs&) = delete;
    LogOutputs& operator=(const LogOutputs&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // Shifts ironconvoy.log -> ironconvoy.1.log -> ... and drops the oldest.
    static void rotate(const std::filesystem::path& log_dir);

private:
    struct Sinks;
    std::unique_ptr<Sinks> sinks_;
    std::filesystem::path file_;
};

} // namespace app
