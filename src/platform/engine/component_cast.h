#pragma once
// Casting a component to a type it may be (get_component<T>, Camera::main), without a
// dynamic_cast each time: for each type T asked for, a table by the component's concrete
// type remembers the answer of the first dynamic_cast (not a T, or a T at this offset from
// the component), so later casts read one number. The offset of a base within a given
// most-derived type never changes, so the answer holds for every component of that type.
// The tables are process-wide and safe to read and fill from any thread.

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/component.h"

namespace engine {
namespace detail {

// Concrete types beyond this many are cast the slow way.
constexpr std::int32_t kCastCacheTypes = 1024;

// A small number per concrete component type, the same in every engine.
std::int32_t concrete_type_number(const std::type_info& type);

// Per query type: 0 not known yet, 1 not a T, else (offset << 2) | 2.
template <class T>
inline std::atomic<std::int32_t> cast_table[kCastCacheTypes];

} // namespace detail

template <class T>
T* component_cast(Component* c) {
    static_assert(std::is_base_of_v<Component, T>, "component_cast<T>: T must derive from engine::Component");
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const std::int32_t type = c->concrete_type_number();
        if (type < 0 || type >= detail::kCastCacheTypes) return dynamic_cast<T*>(c);
        std::atomic<std::int32_t>& known = detail::cast_table<std::remove_cv_t<T>>[type];
        const std::int32_t answer = known.load(std::memory_order_relaxed);
        if (answer == 1) return nullptr;
        if (answer != 0)
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (answer >> 2));
        T* t = dynamic_cast<T*>(c);
        const auto offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
        known.store(t ? static_cast<std::int32_t>(offset * 4 + 2) : 1, std::memory_order_relaxed);
        return t;
    }
}

template <class T>
const T* component_cast(const Component* c) {
    return component_cast<const T>(const_cast<Component*>(c));
}

} // namespace engine
