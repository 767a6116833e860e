/*
 * Turns each message into a printable record and passes it to the registered sinks, or to standard
 * error when there are none and that output is on. A single registry under one mutex holds the
 * sinks, and the lock is kept while they run. LogCapture uses the same path: its constructor adds
 * a sink that copies records into a store of its own, and its destructor removes that sink before
 * freeing the store. During delivery the registry lock is taken first and the store lock second.
 */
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

namespace {

// Length of the valid UTF-8 sequence starting at `i` (overlong forms, surrogates and
// values beyond U+10FFFF are not valid), or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t n = 0;
    unsigned min = 0;
    unsigned value = 0;
    // Lead bytes C0 and C1 could only start overlong forms, so two-byte sequences begin at C2.
    // `min` is the smallest value that needs n bytes. For E2 82 AC, n is 3 and value goes 2, 130,
    // 8364 (U+20AC), which is above 0x800 and so accepted.
    if (lead >= 0xC2 && lead <= 0xDF) n = 2, min = 0x80, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) n = 3, min = 0x800, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) n = 4, min = 0x10000, value = lead & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return n;
}

} // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (std::size_t n = c >= 0x80 ? utf8_length(text, i) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Only this one byte is escaped and the scan resumes at the next, so a broken sequence
            // cannot swallow valid text behind it. A newline comes out as \x0a.
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            ++i;
        }
    }
    return out;
}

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
    LogRecord record{level, printable(text)};
    // The mutex is not recursive: a sink that logs, or adds or removes sinks, would lock it twice
    // on one thread.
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
    // log() holds this lock while sinks run, so once this returns the removed sink is not running
    // and is not called again. An unknown id removes nothing.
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
    // Returns a copy, so the caller can read it without the lock while logging goes on.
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
