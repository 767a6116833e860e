#pragma once
// Internal: live objects by one string key (their tag, or their name), which find_with_tag
// and find answer from. Each object keeps its slot in its key's list, so adding, removing
// and renaming cost the same whatever the number of objects.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

class ObjectIndex {
public:
    // `slot` is the object's member that remembers its place in this index.
    explicit ObjectIndex(std::int32_t SceneObject::*slot) : slot_(slot) {}

    void add(SceneObject& o, const std::string& key);
    void remove(SceneObject& o, const std::string& key);
    // In no particular order; empty when none has that key.
    const std::vector<SceneObject*>& with_key(std::string_view key) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::int32_t SceneObject::*slot_;
    std::unordered_map<std::string, std::vector<SceneObject*>, Hash, std::equal_to<>> lists_;
    std::vector<SceneObject*> none_;
};

} // namespace engine
