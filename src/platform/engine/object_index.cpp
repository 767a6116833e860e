/*
 * Groups objects by key in unordered lists, appending on add and filling gaps on removal, with
 * each object's stored slot kept in step.
 */
#include "platform/engine/object_index.h"

#include "platform/engine/scene_object.h"

namespace engine {

void ObjectIndex::add(SceneObject& o, const std::string& key) {
    auto it = lists_.find(std::string_view(key));
    if (it == lists_.end()) it = lists_.emplace(key, std::vector<SceneObject*>{}).first;
    o.*slot_ = static_cast<std::int32_t>(it->second.size());
    it->second.push_back(&o);
}

void ObjectIndex::remove(SceneObject& o, const std::string& key) {
    if (o.*slot_ < 0) return;
    auto it = lists_.find(std::string_view(key));
    if (it == lists_.end()) return;
    auto& list = it->second;
    const auto slot = static_cast<std::size_t>(o.*slot_);
    // The last object fills the gap: removing slot 1 of [a, b, c] leaves [a, c] with c at 1. The
    // -1 is stored afterwards because `o` may itself be the last.
    SceneObject* last = list.back();
    list[slot] = last;
    last->*slot_ = static_cast<std::int32_t>(slot);
    list.pop_back();
    o.*slot_ = -1;
}

const std::vector<SceneObject*>& ObjectIndex::with_key(std::string_view key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? none_ : it->second;
}

} // namespace engine
