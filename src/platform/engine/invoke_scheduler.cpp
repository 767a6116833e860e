/*
 * Keeps named calls with a due time and runs them from tick(). While tick() walks entries_, new
 * calls wait in pending_ and cancelled ones are only flagged, so the list neither grows nor
 * shrinks under the loop; both are settled at the end. Each owner's invoke_count_ holds the number
 * of its entries not yet cancelled.
 */
#include "platform/engine/invoke_scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"

namespace engine {

void InvokeScheduler::add(Component& owner, const MethodInfo& method, std::string_view name,
                          float delay, float repeat) {
    // A negative delay counts as zero: at time 10, a delay of -2 gives a due time of 10.
    Entry e{&owner, &method, std::string(name), time_.time() + (delay > 0.0f ? delay : 0.0f),
            repeat, false};
    (ticking_ ? pending_ : entries_).push_back(std::move(e));
    ++owner.invoke_count_;
}

void InvokeScheduler::drop(Entry& e) {
    // Keeps invoke_count_ from being lowered twice for one entry.
    if (e.cancelled) return;
    e.cancelled = true;
    --e.owner->invoke_count_;
    dirty_ = true;
}

void InvokeScheduler::cancel_matching(Component& owner, const std::string_view* name) {
    // Spares owners without calls a search through both lists.
    if (owner.invoke_count_ == 0) return;
    for (auto* list : {&entries_, &pending_})
        for (Entry& e : *list)
            if (e.owner == &owner && !e.cancelled && (!name || e.name == *name)) drop(e);
}

bool InvokeScheduler::has_matching(const Component& owner, const std::string_view* name) const {
    if (owner.invoke_count_ == 0) return false;
    for (auto* list : {&entries_, &pending_})
        for (const Entry& e : *list)
            if (e.owner == &owner && !e.cancelled && (!name || e.name == *name)) return true;
    return false;
}

void InvokeScheduler::cancel(Component& owner, std::string_view name) { cancel_matching(owner, &name); }
void InvokeScheduler::cancel_all(Component& owner) { cancel_matching(owner, nullptr); }
bool InvokeScheduler::has(const Component& owner, std::string_view name) const {
    return has_matching(owner, &name);
}
bool InvokeScheduler::has_any(const Component& owner) const { return has_matching(owner, nullptr); }

void InvokeScheduler::clear() {
    for (auto* list : {&entries_, &pending_})
        for (Entry& e : *list) drop(e);
    entries_.clear();
    pending_.clear();
}

void InvokeScheduler::tick() {
    // A method that calls back into tick() must not start a second walk over the entries.
    if (ticking_) return;
    ticking_ = true;
    const double now = time_.time();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i]; // stable: new calls go to pending_ meanwhile
        if (e.cancelled || now < e.due) continue;
        Component& owner = *e.owner;
        const MethodInfo& method = *e.method;
        // A one-shot is dropped before its method runs, so the method sees it as gone and can
        // schedule the same name again. A repeat due at 1.0 with period 0.5, first ticked at 2.2,
        // runs once in each of three ticks (due 1.0, 1.5, 2.0) and is then due at 2.5.
        if (e.repeat > 0.0f) e.due += e.repeat; // keeps the period exact; late ticks catch up
        else drop(e);
        method.call(owner);
    }
    ticking_ = false;
    if (dirty_) {
        std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
        dirty_ = false;
    }
    // Calls made during the walk join at the back, so even one with no delay waits for the next
    // tick.
    for (Entry& e : pending_)
        if (!e.cancelled) entries_.push_back(std::move(e));
    pending_.clear();
}

} // namespace engine
