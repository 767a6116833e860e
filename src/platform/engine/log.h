#pragma once
// Logging at three levels with pluggable sinks. Tests add a LogCapture to assert the
// game's exact log texts; the executable adds the standard-error and log-file sinks.
// Safe to call from any thread (the ad network worker logs too).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
    LogLevel level;
    std::string text;
};

const char* log_level_name(LogLevel level);

// `text` fit for one log line: control bytes, DEL and bytes that are not valid UTF-8 come
// out as \xNN, so the bytes of a broken file quoted in a message can
// neither split the line nor garble a terminal. Every record goes through it.
std::string printable(std::string_view text);

void log(LogLevel level, std::string_view text);
inline void log_info(std::string_view text) { log(LogLevel::Info, text); }
inline void log_warning(std::string_view text) { log(LogLevel::Warning, text); }
inline void log_error(std::string_view text) { log(LogLevel::Error, text); }

using LogSink = std::function<void(const LogRecord&)>;

// Returns an id for remove_log_sink. Sinks are called under the log's lock, in the order
// they were added; a sink must not log itself.
int add_log_sink(LogSink sink);
void remove_log_sink(int id);

// With no sink at all, records go to standard error so nothing is ever lost silently.
// The executable installs its own sinks; tests usually want quiet output.
void set_default_stderr_output(bool on);

// Collects every record while it lives. Thread-safe to read after the logging stops.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records() const;
    // Number of records whose text equals `text` exactly (at `level`, if given).
    int count(std::string_view text) const;
    int count(LogLevel level, std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    // Number of records whose text contains `fragment`.
    int count_containing(std::string_view fragment) const;
    void clear();

private:
    int sink_id_;
    struct Store;
    Store* store_;
};

} // namespace engine
