/*
 * Groups live components into one bucket per concrete type and remembers, for each query type,
 * which buckets answer it. Each component stores its bucket and slot, so removal needs no search,
 * but it shuffles the bucket; callers that need scene order compare with before().
 */
#include "platform/engine/component_index.h"

#include <atomic>
#include <mutex>

#include "platform/engine/component_cast.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace engine {

namespace detail {
int next_query_type_id() {
    static std::atomic<int> next{0};
    return next.fetch_add(1);
}

// size() is read before the insertion, so new types get 0, 1, 2 and so on, while a known type
// keeps its number. The lock covers both lookup and insertion.
std::int32_t concrete_type_number(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::int32_t> numbers;
    std::lock_guard lock(mutex);
    return numbers.try_emplace(std::type_index(type), static_cast<std::int32_t>(numbers.size())).first->second;
}
} // namespace detail

void ComponentIndex::add(Component& c) {
    // typeid must see the finished object, so a call from a base constructor would file it under
    // the wrong type. Buckets are only ever appended, which keeps the indexes cached in queries
    // valid.
    auto [it, fresh] = bucket_of_type_.try_emplace(std::type_index(typeid(c)), static_cast<int>(buckets_.size()));
    if (fresh) {
        buckets_.emplace_back();
        bucket_type_number_.push_back(detail::concrete_type_number(typeid(c)));
    }
    auto& items = buckets_[static_cast<std::size_t>(it->second)];
    c.index_bucket_ = it->second;
    c.concrete_type_ = bucket_type_number_[static_cast<std::size_t>(it->second)];
    c.index_slot_ = static_cast<std::int32_t>(items.size());
    items.push_back(&c);
}

void ComponentIndex::remove(Component& c) {
    if (c.index_bucket_ < 0) return;
    auto& items = buckets_[static_cast<std::size_t>(c.index_bucket_)];
    const auto slot = static_cast<std::size_t>(c.index_slot_);
    Component* last = items.back();
    items[slot] = last;
    // Removing B from [A, B, C] gives [A, C], with C now in slot 1. When c is itself the last
    // entry this writes its own slot, so the reset to -1 has to come afterwards.
    last->index_slot_ = static_cast<std::int32_t>(slot);
    items.pop_back();
    c.index_bucket_ = c.index_slot_ = -1;
}

const std::vector<int>& ComponentIndex::matching(int query_id, IsA is_a) {
    if (static_cast<std::size_t>(query_id) >= queries_.size()) queries_.resize(static_cast<std::size_t>(query_id) + 1);
    Query& q = queries_[static_cast<std::size_t>(query_id)];
    q.is_a = is_a;
    // The result says whether the bucket is settled, not whether it matches: a settled bucket
    // leaves `unknown` and is never cast again.
    auto classify = [&](int b) {
        const auto& items = buckets_[static_cast<std::size_t>(b)];
        if (items.empty()) return false; // no sample yet: ask again later
        if (q.is_a(*items.front())) q.matching.push_back(b);
        return true;
    };
    if (!q.unknown.empty())
        std::erase_if(q.unknown, [&](int b) { return classify(b); });
    for (; q.seen < buckets_.size(); ++q.seen) {
        const int b = static_cast<int>(q.seen);
        if (!classify(b)) q.unknown.push_back(b);
    }
    return q.matching;
}

bool ComponentIndex::before(const Component& a, const Component& b, const Scene* persistent) {
    const SceneObject& oa = a.object();
    const SceneObject& ob = b.object();
    const bool pa = &oa.scene() == persistent, pb = &ob.scene() == persistent;
    if (pa != pb) return pb;
    if (oa.order_ != ob.order_) return oa.order_ < ob.order_;
    return a.order_ < b.order_;
}

std::uint64_t next_creation_order() {
    static std::uint64_t next = 0;
    return ++next;
}

} // namespace engine
