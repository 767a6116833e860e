#pragma once
// Internal: one per-frame callback list (every frame, physics step, after frame, gui, ik).
//
// A flat vector of raw pointers walked in attach order. Only components whose type overrides
// the callback are listed, and the walk reads one cached flag per entry, so an idle list
// costs almost nothing. Components attached while a walk is running wait in `pending_`
// and join before the next walk; removed ones are replaced by a stand-in that never ticks
// (so the walk reads one flag per entry and no null check) and compacted between walks.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

class CallbackList {
public:
    explicit CallbackList(int kind) : kind_(kind) {}

    void add(Component& c) {
        c.slots_[kind_] = -1;
        pending_.push_back(&c);
    }
    void remove(Component& c);

    // Calls `call(component)` for every ticking component. Nested walks of the same list
    // are allowed; they see the same entries.
    template <class F>
    void walk(F&& call) {
        prepare();
        ++walking_;
        Component* const* items = items_.data();
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = items[i];
            if (c->ticking_) call(*c);
        }
        --walking_;
    }

    // Merges pending additions and drops removed entries, unless a walk is running.
    void prepare();
    std::size_t size() const { return items_.size() + pending_.size(); }

private:
    int kind_;
    int walking_ = 0;
    bool dirty_ = false;
    std::vector<Component*> items_;
    std::vector<Component*> pending_;
};

} // namespace engine
