#include "platform/engine/log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int next_id = 1;
    bool stderr_default = true;
};

Registry& registry() {
    static Registry* r = new Registry(); // never destroyed: logging may happen during exit
    return *r;
}

} // namespace

const char* log_level_name(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void log(LogLevel level, std::string_view text) {
    Registry& r = registry();
    LogRecord record{level, std::string(text)};
    std::lock_guard lock(r.mutex);
    if (r.sinks.empty()) {
        if (r.stderr_default)
            std::fprintf(stderr, "[%s] %s\n", log_level_name(level), record.text.c_str());
        return;
    }
    for (auto& [id, sink] : r.sinks) sink(record);
}

int add_log_sink(LogSink sink) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    int id = r.next_id++;
    r.sinks.emplace_back(id, std::move(sink));
    return id;
}

void remove_log_sink(int id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [id](const auto& s) { return s.first == id; });
}

void set_default_stderr_output(bool on) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.stderr_default = on;
}

struct LogCapture::Store {
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
};

LogCapture::LogCapture() : store_(new Store()) {
    Store* store = store_;
    sink_id_ = add_log_sink([store](const LogRecord& r) {
        std::lock_guard lock(store->mutex);
        store->records.push_back(r);
    });
}

LogCapture::~LogCapture() {
    remove_log_sink(sink_id_);
    delete store_;
}

std::vector<LogRecord> LogCapture::records() const {
    std::lock_guard lock(store_->mutex);
    return store_->records;
}

int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(store_->mutex);
    int n = 0;
    for (const auto& r : store_->records) n += r.text == text;
    return n;
}

int LogCapture::count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(store_->mutex);
    int n = 0;
    for (const auto& r : store_->records) n += (r.level == level && r.text == text);
    return n;
}

int LogCapture::count_containing(std::string_view fragment) const {
    std::lock_guard lock(store_->mutex);
    int n = 0;
    for (const auto& r : store_->records) n += r.text.find(fragment) != std::string::npos;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(store_->mutex);
    store_->records.clear();
}

} // namespace engine
