/*
 * Turns JSON object lists into live scene objects and back. build_object_list carries one Entry
 * per usable list element through its passes; an id map, seeded with `known` and extended as
 * objects are created, resolves parents and is given to the ReadContext used for fields. Bad data
 * is reported through that context and skipped, so one faulty entry, key or component does not
 * stop the rest. write_object_list numbers a subtree and writes the keys the builder reads;
 * references leaving the subtree go through SubtreeIds, which fills `outside`.
 */
#include "platform/engine/object_list.h"

#include <unordered_map>

#include "platform/engine/field_codec.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace engine {

using nlohmann::json;

namespace {

// Build state for one list element. `data` points into the caller's json, which has to stay
// unchanged during the build; the flags are collected while properties are read and acted on only
// in the last loop.
struct Entry {
    const json* data;
    SceneObject* object;
    std::string label; // `object "id"` or `object #3`
    bool active = true;
    bool keep_across_loads = false;
    bool is_root = true;
};

// Field values set aside until the components of the whole list exist, since a field may refer to
// something on a later object. `entry` points into the entries vector, which must not grow once
// the first of these is made.
struct PendingFields {
    const Entry* entry;
    const TypeInfo* type;
    Component* component;
    const json* fields;
};

bool is_comment(const std::string& key) { return !key.empty() && key.front() == '_'; }

// The keys that set_properties handles in its if chain. A key added here without a branch there
// would fall into the final else and be read as a scale.
bool is_object_key(const std::string& key) {
    for (const char* known : {"tag", "layer", "active", "keep_across_loads", "parent", "position",
                              "rotation", "scale"})
        if (key == known) return true;
    return false;
}

void create_objects(Scene& scene, const json& list, IdMap& ids, std::vector<Entry>& entries,
                    ReadContext& context) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& data = list[i];
        std::string label = "object #" + std::to_string(i);
        context.set_object(label);
        if (!data.is_object()) {
            context.problem("expected an object entry {\"id\": ..., \"components\": [...]}");
            continue;
        }
        std::string id;
        bool has_id = false;
        if (auto it = data.find("id"); it == data.end()) {
            context.problem("missing \"id\"");
        } else if (!it->is_string() || it->get<std::string>().empty()) {
            context.problem("\"id\" must be a non-empty string");
        } else {
            id = it->get<std::string>();
            label = "object \"" + id + "\"";
            context.set_object(label);
            has_id = true;
            // Ids from `known` count as taken too. The later object is still created; it is only
            // kept out of the map.
            if (ids.count(id)) {
                context.problem("duplicate id; references go to the first object with it");
                has_id = false;
            }
        }
        // Two entries with id "door" are both named "door" by default, while an entry without a
        // usable id starts as "Object". A "name" key can then replace either.
        std::string name = has_id || !id.empty() ? id : "Object";
        if (auto it = data.find("name"); it != data.end()) {
            FieldScope scope(context, "name");
            string_codec().read(&name, *it, context);
        }
        SceneObject& object = scene.create_object(name);
        if (has_id) ids[id] = &object;
        entries.push_back({&data, &object, label});
    }
}

void set_parent(Entry& entry, const json& value, const IdMap& ids, ReadContext& context) {
    // A null parent means a root, the same as leaving the key out.
    if (value.is_null()) return;
    if (!value.is_string()) {
        context.problem("expected the id of the parent object");
        return;
    }
    const std::string id = value.get<std::string>();
    auto it = ids.find(id);
    if (it == ids.end()) {
        context.problem("no object with id \"" + id + "\"");
        return;
    }
    Transform& parent = it->second->transform();
    // Parents are linked one at a time, so this sees the links made so far: if A already has
    // parent B, then B asking for A is refused here and stays a root.
    if (parent.is_child_of(entry.object->transform())) {
        context.problem("parent \"" + id + "\" would make a cycle");
        return;
    }
    // The pose in an entry is local to its parent, so the world pose is not preserved on
    // attaching; otherwise the local values would be recomputed and the result would depend on
    // whether "parent" or "position" was read first.
    entry.object->transform().set_parent(&parent, /*keep_world_pose=*/false);
    entry.is_root = false;
}

void set_properties(Entry& entry, const IdMap& ids, ReadContext& context) {
    SceneObject& object = *entry.object;
    Transform& transform = object.transform();
    for (const auto& [key, value] : entry.data->items()) {
        if (key == "id" || key == "name" || key == "components" || is_comment(key)) continue;
        if (!is_object_key(key)) {
            context.problem("unknown key \"" + key + "\"");
            continue;
        }
        FieldScope scope(context, key);
        if (key == "tag") {
            std::string tag;
            if (string_codec().read(&tag, value, context)) object.set_tag(tag);
        } else if (key == "layer") {
            int layer = 0;
            // 0 and 31 are accepted; 32, -1 or a value that is no int is reported, and the object
            // keeps the layer it was created with.
            if (!int_from_json(value, layer) || layer < 0 || layer > 31)
                context.problem("expected a layer number 0..31");
            else
                object.set_layer(layer);
        } else if (key == "active") {
            bool_codec().read(&entry.active, value, context);
        } else if (key == "keep_across_loads") {
            bool_codec().read(&entry.keep_across_loads, value, context);
        } else if (key == "parent") {
            set_parent(entry, value, ids, context);
        } else if (key == "position") {
            // The setter runs only when the codec succeeds, so a bad value leaves the pose as it
            // was.
            Vec3 p = transform.local_position();
            if (vec3_codec().read(&p, value, context)) transform.set_local_position(p);
        } else if (key == "rotation") {
            Quat r = transform.local_rotation();
            if (quat_codec().read(&r, value, context)) transform.set_local_rotation(r);
        } else { // "scale"
            Vec3 s = transform.local_scale();
            if (vec3_codec().read(&s, value, context)) transform.set_local_scale(s);
        }
    }
}

void add_components(const Entry& entry, std::vector<PendingFields>& pending, ReadContext& context) {
    auto list = entry.data->find("components");
    // A missing or null list means no components and is not a problem.
    if (list == entry.data->end() || list->is_null()) return;
    if (!list->is_array()) {
        FieldScope scope(context, "components");
        context.problem("expected a list of components");
        return;
    }
    for (std::size_t k = 0; k < list->size(); ++k) {
        const json& data = (*list)[k];
        const std::string where = "component #" + std::to_string(k);
        auto type = data.is_object() ? data.find("type") : data.end();
        if (!data.is_object()) {
            context.problem(where + ": expected {\"type\": \"Name\", \"fields\": {...}}");
            continue;
        }
        if (type == data.end() || !type->is_string()) {
            context.problem(where + ": missing \"type\"");
            continue;
        }
        const std::string type_name = type->get<std::string>();
        const TypeInfo* info = types().find(type_name);
        if (!info) {
            context.problem("unknown component type \"" + type_name + "\"");
            continue;
        }
        Component* component = info->create(*entry.object);
        if (!component) continue;
        const json* fields = nullptr;
        for (const auto& [key, value] : data.items()) {
            if (key == "type" || is_comment(key)) continue;
            if (key == "enabled") {
                // Only an explicit false changes the state the component was created with; true
                // has no effect.
                if (!value.is_boolean())
                    context.problem("component \"" + type_name + "\": \"enabled\" must be a bool");
                else if (!value.get<bool>())
                    component->set_enabled(false);
            } else if (key == "fields") {
                fields = &value;
            } else {
                context.problem("component \"" + type_name + "\": unknown key \"" + key + "\"");
            }
        }
        // A component without "fields" is not queued and keeps the values it was created with.
        if (fields) pending.push_back({&entry, info, component, fields});
    }
}

} // namespace

ObjectListBuild build_object_list(Scene& scene, const json& objects, const std::string& source,
                                  const IdMap& known) {
    ObjectListBuild result;
    // A copy, so ids found in this list do not leak into the caller's map. The context holds its
    // address and therefore sees the ids that create_objects adds.
    IdMap ids = known;
    ReadContext context(source, &ids);
    if (!objects.is_array()) {
        context.problem("\"objects\" must be a list of objects");
        result.problems = context.problems();
        return result;
    }

    std::vector<Entry> entries;
    entries.reserve(objects.size());
    create_objects(scene, objects, ids, entries, context);

    // In a list where "a" names "b" as its parent and "b" comes second, the lookup still succeeds,
    // because `ids` is complete before this loop starts.
    for (Entry& entry : entries) {
        context.set_object(entry.label);
        set_properties(entry, ids, context);
    }

    std::vector<PendingFields> pending;
    for (const Entry& entry : entries) {
        context.set_object(entry.label);
        add_components(entry, pending, context);
    }

    for (const PendingFields& p : pending) {
        context.set_object(p.entry->label);
        p.type->read_fields(*p.component, *p.fields, context);
    }

    for (const Entry& entry : entries) {
        if (!entry.active) entry.object->set_active(false);
        result.objects.push_back(entry.object);
        if (entry.is_root) result.roots.push_back(entry.object);
        if (entry.keep_across_loads) {
            if (entry.is_root) {
                result.keep_across_loads.push_back(entry.object);
            } else {
                context.set_object(entry.label);
                context.problem("only root objects can be kept across loads");
            }
        }
    }
    result.problems = context.problems();
    return result;
}

// ---- writing ----

namespace {

// Gives each object referenced by a field one lasting id: its number inside the subtree, or
// "outside#n" beyond it. The prefix keeps the two kinds apart. Numbering starts at 0 for each
// instance, so an `outside` map reused from an earlier write would have its entries overwritten.
class SubtreeIds final : public WriteContext {
public:
    SubtreeIds(std::unordered_map<const SceneObject*, std::string> inside, IdMap& outside)
        : inside_(std::move(inside)), outside_(outside) {}

    std::string id_of(const SceneObject& object) override {
        if (auto it = inside_.find(&object); it != inside_.end()) return it->second;
        if (auto it = outside_ids_.find(&object); it != outside_ids_.end()) return it->second;
        // The size is taken before the insert: the first outside object gets "outside#0", the next
        // "outside#1", and asking again for the first finds its stored id above.
        std::string id = "outside#" + std::to_string(outside_ids_.size());
        outside_ids_.emplace(&object, id);
        outside_[id] = const_cast<SceneObject*>(&object);
        return id;
    }

private:
    std::unordered_map<const SceneObject*, std::string> inside_;
    std::unordered_map<const SceneObject*, std::string> outside_ids_;
    IdMap& outside_;
};

// Walks parent before child. An object being destroyed is dropped with everything beneath it, so
// no collected child lacks its parent; a root being destroyed gives an empty list.
void collect(const SceneObject& object, std::vector<const SceneObject*>& out) {
    if (object.destroy_pending()) return;
    out.push_back(&object);
    for (const Transform* child : object.transform().children()) collect(child->object(), out);
}

json floats(Vec3 v) {
    return json::array({float_for_json(v.x), float_for_json(v.y), float_for_json(v.z)});
}

} // namespace

json write_object_list(const SceneObject& root, IdMap& outside) {
    std::vector<const SceneObject*> subtree;
    collect(root, subtree);
    std::unordered_map<const SceneObject*, std::string> inside;
    for (std::size_t i = 0; i < subtree.size(); ++i) inside.emplace(subtree[i], std::to_string(i));
    // Passed by copy, because `inside` is still needed below for entry ids and parents.
    SubtreeIds ids(inside, outside);

    json list = json::array();
    for (const SceneObject* object : subtree) {
        const Transform& t = object->transform();
        json entry{{"id", inside.at(object)},
                   {"name", object->name()},
                   {"tag", object->tag()},
                   {"layer", object->layer()},
                   {"active", object->active_self()},
                   {"position", floats(t.local_position())},
                   {"rotation", floats(t.local_euler_angles())},
                   {"scale", floats(t.local_scale())}};
        // The root's own parent lies outside the subtree and is left out, so a copy built from the
        // list has its top object as a root. For the others at() finds the parent, because collect
        // added it first.
        if (object != &root && t.parent()) entry["parent"] = inside.at(&t.parent()->object());
        json components = json::array();
        for (const auto& c : object->components()) {
            if (c->destroy_pending()) continue;
            const TypeInfo* info = types().find(std::type_index(typeid(*c)));
            if (!info) {
                log_warning("copy of \"" + root.name() + "\": object \"" + object->name() +
                            "\" has a component of an unregistered type; the copy goes without it");
                continue;
            }
            components.push_back({{"type", info->name()},
                                  {"enabled", c->enabled()},
                                  {"fields", info->fields_to_json(*c, ids)}});
        }
        entry["components"] = std::move(components);
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace engine
