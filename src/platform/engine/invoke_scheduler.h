#pragma once
// Internal: named delayed and repeating calls, on scaled time.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Time;
struct MethodInfo;

class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& time) : time_(time) {}

    // `method` must outlive the call (registered methods live for the process).
    void add(Component& owner, const MethodInfo& method, std::string_view name, float delay,
             float repeat);
    void cancel(Component& owner, std::string_view name);
    void cancel_all(Component& owner);
    bool has(const Component& owner, std::string_view name) const;
    bool has_any(const Component& owner) const;
    void clear();

    // Runs the calls that are due, each at most once per frame, in the order they were made.
    void tick();

private:
    struct Entry {
        Component* owner;
        const MethodInfo* method;
        std::string name;
        double due;
        float repeat; // > 0: period in seconds; otherwise a one-shot
        bool cancelled;
    };
    void drop(Entry& entry);
    void cancel_matching(Component& owner, const std::string_view* name);
    bool has_matching(const Component& owner, const std::string_view* name) const;

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<Entry> pending_; // made while the calls run
    bool ticking_ = false;
    bool dirty_ = false;
};

} // namespace engine
