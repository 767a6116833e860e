#pragma once
// The engine's index of live components by concrete type, which finding by type answers
// from: a find touches the components of the types asked for, never the scene's objects.
//
// Each concrete type has a bucket, filled as components attach and emptied as they are
// freed (swap-remove through the slot each component keeps). A query type T (a concrete
// type or a base) learns once per bucket whether the bucket's type is a T, by one
// dynamic_cast on the first component seen there; after that a find casts nothing.

#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Scene;

namespace detail {
int next_query_type_id();
// A small number per type that is looked for, the same in every engine.
template <class T>
int query_type_id() {
    static const int id = next_query_type_id();
    return id;
}
template <class T>
bool is_a(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}
} // namespace detail

class ComponentIndex {
public:
    using IsA = bool (*)(const Component&);

    void add(Component& c);
    void remove(Component& c);

    // The buckets whose type is T or derives from it. The reference stays valid until the
    // next call for a type not asked for before.
    template <class T>
    const std::vector<int>& buckets_of() {
        return matching(detail::query_type_id<T>(), &detail::is_a<T>);
    }
    const std::vector<Component*>& bucket(int index) const {
        return buckets_[static_cast<std::size_t>(index)];
    }

    // Scene order of two components: the active scene before the persistent one, then the
    // objects' creation order, then the components' order on their object.
    static bool before(const Component& a, const Component& b, const Scene* persistent);

private:
    struct Query {
        IsA is_a = nullptr;
        std::vector<int> matching;
        std::vector<int> unknown; // buckets that were empty when looked at
        std::size_t seen = 0;     // buckets looked at so far
    };
    const std::vector<int>& matching(int query_id, IsA is_a);

    std::vector<std::vector<Component*>> buckets_;
    std::unordered_map<std::type_index, int> bucket_of_type_;
    std::vector<std::int32_t> bucket_type_number_; // component_cast's number of each bucket's type
    std::vector<Query> queries_; // by query type id
};

} // namespace engine
