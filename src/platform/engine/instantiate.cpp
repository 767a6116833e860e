/*
 * Creates live objects from a template or from an existing object. Both overloads end up with a
 * JSON object list that build_object_list() turns into objects, after which finish() places the
 * roots and returns the first. This happens while a ConstructionBatch is open, so the new objects
 * have their final pose and parent before their creation callbacks run. Template calls also keep a
 * chain of the paths in progress, which stops templates that would spawn each other without end.
 */
#include "platform/engine/instantiate.h"

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object_list.h"
#include "platform/engine/template_asset.h"

namespace engine {
namespace {

Scene& target_scene(Transform* parent) {
    return parent ? parent->object().scene() : current_engine().active_scene();
}

// The first root lands on (position, rotation); the others keep their pose relative to it.
void place_roots(const std::vector<SceneObject*>& roots, Vec3 position, Quat rotation,
                 Transform* parent) {
    // Needs at least one root; finish() returns early on an empty list.
    const Transform& first = roots.front()->transform();
    const Vec3 origin = first.local_position();
    const Quat to_first = first.local_rotation().inverse();
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    std::vector<Pose> poses;
    for (SceneObject* root : roots) {
        const Transform& t = root->transform();
        // Undoes the first root's own pose, then applies the requested one. Without rotations,
        // roots at x = 1 and x = 3 placed at x = 10 land on 10 + (1 - 1) = 10 and 10 + (3 - 1) =
        // 12.
        poses.push_back({position + rotation * (to_first * (t.local_position() - origin)),
                         rotation * (to_first * t.local_rotation())});
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        Transform& t = roots[i]->transform();
        // Parenting comes first: it does not keep the world pose, so a pose set before it would
        // shift with the parent. The next call then sets the world values.
        if (parent) t.set_parent(parent, /*keep_world_pose=*/false);
        t.set_position_and_rotation(poses[i].position, poses[i].rotation);
    }
}

SceneObject* finish(ObjectListBuild& build, Scene& scene, Vec3 position, Quat rotation,
                    Transform* parent) {
    if (build.roots.empty()) return nullptr;
    place_roots(build.roots, position, rotation, parent);
    // Under a parent, the build's keep_across_loads list is not applied.
    if (!parent)
        for (SceneObject* object : build.keep_across_loads) scene.engine().keep_across_loads(*object);
    return build.roots.front();
}

// The templates being instantiated right now, outermost first. A template's objects are
// created (on_created runs) before instantiate returns, so a spawner in a template that
// names the template itself, directly or through others, would nest without end.
std::vector<std::string>& templates_in_progress() {
    static std::vector<std::string> paths;
    return paths;
}

constexpr std::size_t kMaxTemplateNesting = 16;

class InProgress {
public:
    // Push and pop are tied to a scope, so the early returns of instantiate() also take their path
    // off the chain, and the innermost path is the one removed.
    explicit InProgress(std::string path) { templates_in_progress().push_back(std::move(path)); }
    ~InProgress() { templates_in_progress().pop_back(); }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;
};

// Why instantiating `path` now would nest without end, or empty when it may go ahead.
std::string nesting_problem(const std::string& path) {
    const std::vector<std::string>& chain = templates_in_progress();
    bool includes_itself = false;
    for (const std::string& open : chain) includes_itself |= open == path;
    // With 16 paths open, a 17th is refused even if it is new to the chain, which also ends chains
    // that never repeat a path.
    if (!includes_itself && chain.size() < kMaxTemplateNesting) return {};
    std::string through;
    // Spells out the route for the log, such as "a.json" -> "b.json" -> "a.json".
    for (const std::string& open : chain) through += "\"" + open + "\" -> ";
    return (includes_itself ? "includes itself (" : "nests too deep (") + through + "\"" + path +
           "\")";
}

} // namespace

SceneObject* instantiate(const TemplateRef& template_ref, Vec3 position, Quat rotation,
                         Transform* parent) {
    if (template_ref.empty()) {
        log_error("instantiate: the template reference is empty");
        return nullptr;
    }
    // The chain compares text, so different spellings must agree: "templates/./x.json" and
    // "templates/a/../x.json" both become "templates/x.json".
    const std::string path = std::filesystem::path(template_ref.path).lexically_normal().generic_string();
    if (std::string problem = nesting_problem(path); !problem.empty()) {
        log_error("instantiate: template \"" + template_ref.path + "\" " + problem +
                  "; not instantiated");
        return nullptr;
    }
    // Declared before the batch and so destroyed after it: callbacks that run as the batch closes
    // still find this path on the chain.
    InProgress in_progress(path);
    const TemplateAsset* asset = templates().get(template_ref.path);
    if (!asset) {
        log_error("instantiate: template \"" + template_ref.path + "\" is not available");
        return nullptr;
    }
    Scene& scene = target_scene(parent);
    ConstructionBatch batch;
    ObjectListBuild build = build_object_list(scene, asset->objects(), asset->label());
    SceneObject* root = finish(build, scene, position, rotation, parent);
    if (!root) log_error("instantiate: template \"" + template_ref.path + "\" has no objects");
    return root;
}

SceneObject* instantiate(SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    if (original.destroy_pending()) {
        log_warning("instantiate: \"" + original.name() + "\" is being destroyed; nothing copied");
        return nullptr;
    }
    // Collects the objects outside the subtree that the copy refers to; passing it on to the build
    // lets those references resolve to the same objects.
    IdMap outside;
    const nlohmann::json list = write_object_list(original, outside);
    Scene& scene = target_scene(parent);
    ConstructionBatch batch;
    ObjectListBuild build =
        build_object_list(scene, list, "copy of \"" + original.name() + "\"", outside);
    return finish(build, scene, position, rotation, parent);
}

} // namespace engine
