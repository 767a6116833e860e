#include "platform/engine/callback_list.h"

#include <algorithm>

namespace engine {
namespace {

// Takes a removed entry's place until the list is next compacted: never ticking, never
// freed (a walk may still be reading the list when the engine goes).
Component* stand_in() {
    static Component* const instance = new Component();
    return instance;
}

} // namespace

void CallbackList::remove(Component& c) {
    std::int32_t slot = c.slots_[kind_];
    if (slot >= 0 && static_cast<std::size_t>(slot) < items_.size() && items_[slot] == &c) {
        items_[slot] = stand_in();
        dirty_ = true;
    } else {
        auto it = std::find(pending_.begin(), pending_.end(), &c);
        if (it != pending_.end()) pending_.erase(it);
    }
    c.slots_[kind_] = -1;
}

void CallbackList::prepare() {
    if (walking_ > 0) return;
    if (dirty_) {
        std::size_t out = 0;
        for (Component* c : items_) {
            if (c == stand_in()) continue;
            c->slots_[kind_] = static_cast<std::int32_t>(out);
            items_[out++] = c;
        }
        items_.resize(out);
        dirty_ = false;
    }
    for (Component* c : pending_) {
        c->slots_[kind_] = static_cast<std::int32_t>(items_.size());
        items_.push_back(c);
    }
    pending_.clear();
}

} // namespace engine
