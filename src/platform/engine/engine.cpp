/*
 * Runs the frame loop, takes destruction requests and answers finds by name, tag or path.
 * run_frame keeps in_frame set from input to scene switch, and destroy_now and the destructor test
 * that flag. destroy only marks or schedules; the marked objects are finalized at the end of the
 * frame. Finds read the indexes kept in Impl and work out scene order themselves, because the
 * indexes are not relied on for it.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/engine_impl.h"
#include "platform/engine/check.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace engine {

namespace {
// Live engines, oldest first; the newest is current.
std::vector<Engine*>& live_engines() {
    static std::vector<Engine*> engines;
    return engines;
}
} // namespace

Engine::Impl::Impl(Engine& owner)
    : engine(owner), time(owner.time_), routines(owner.time_), invokes(owner.time_) {
    // Room for a frame that destroys a few whole soldiers, effects and all: the lists are
    // emptied every frame and keep their room, so play never grows them mid-fight.
    doomed_objects.reserve(1024);
    doomed_components.reserve(2048);
}

Engine::Engine(Clock* clock) : impl_(std::make_unique<Impl>(*this)), clock_(clock) {
    types().require_no_clashes();
    // The fallback clock lives in Impl, so it lasts as long as the engine. The clock must be
    // settled before time_.start reads it.
    if (!clock_) clock_ = &impl_->system_clock;
    time_.start(clock_->now_seconds());
    impl_->persistent = std::make_unique<Scene>(*this, "Persistent", -1);
    impl_->active = std::make_unique<Scene>(*this, "", -1);
    // Registered last: while the scenes above are being built, current() still answers with the
    // previous engine, if there is one.
    live_engines().push_back(this);
}

Engine::~Engine() {
    IRONCONVOY_CHECK(!impl_->in_frame, "an engine was destroyed during its own frame");
    // Everything gets its on_disabled / on_destroyed while this engine is still current.
    impl_->unload(*impl_->active);
    impl_->unload(*impl_->persistent);
    impl_->routines.stop_everything();
    impl_->invokes.clear();
    impl_->active.reset();
    impl_->persistent.reset();
    // Erased by value, so engines may end in any order; current() falls back to the newest one
    // left.
    std::erase(live_engines(), this);
}

Engine* Engine::current() {
    auto& engines = live_engines();
    return engines.empty() ? nullptr : engines.back();
}

Engine& current_engine() {
    Engine* e = Engine::current();
    if (!e) fatal("no engine is running: construct an engine::Engine before using the engine's free functions");
    return *e;
}

bool Engine::in_frame() const { return impl_->in_frame; }

void Engine::run_frame() {
    Impl& m = *impl_;
    if (m.in_frame) {
        log_error("run_frame was called from inside a frame; ignored");
        return;
    }
    m.in_frame = true;
    time_.begin_frame(clock_->now_seconds());
    m.starting.swap(m.start_pending); // what is queued from now on starts next frame

    // 1. input
    m.each_system([](System& s) { s.begin_frame(); });

    // 2. fixed physics steps
    const int steps = time_.take_fixed_steps();
    // A frame may take no step or several. fixed_time_ moves before the callbacks, so each step
    // sees the time at its own end: from 0 with a delta of 0.02, three steps read 0.02, 0.04 and
    // 0.06. Systems simulate after the callbacks and so work with what those changed in the same
    // step.
    for (int i = 0; i < steps; ++i) {
        time_.in_fixed_step_ = true;
        time_.fixed_time_ += time_.fixed_delta_;
        m.physics_list.walk([](Component& c) { c.on_physics_step(); });
        const float dt = time_.fixed_delta_;
        m.each_system([dt](System& s) { s.simulate(dt); });
        time_.in_fixed_step_ = false;
    }

    // 3. first frame, every frame
    m.run_first_frames();
    m.frame_list.walk([](Component& c) { c.on_frame(); });

    // 4. routines and delayed calls
    m.routines.tick();
    m.invokes.tick();

    // 5. asynchronous scene loads
    m.advance_async_load();

    // 6. after every frame update
    m.after_frame_list.walk([](Component& c) { c.on_after_frame(); });

    // 7.-9. animation, rendering, UI
    const float dt = time_.delta_time();
    m.each_system([dt](System& s) { s.animate(dt); });
    m.each_system([](System& s) { s.render(); });
    m.each_system([](System& s) { s.draw_ui(); });

    // 10. end of frame
    m.each_system([](System& s) { s.end_frame(); });
    // Timed destroys go first so that those now due are finalized in this same frame. The scene
    // switch follows, and in_frame stays set until it is over, so callbacks run by either step
    // still count as inside the frame.
    m.process_timed_destroys();
    m.finalize_doomed();
    m.apply_requested_switch();
    m.in_frame = false;
}

void Engine::run_gui_callbacks() {
    impl_->gui_list.walk([](Component& c) { c.on_gui(); });
}

// Each call walks the whole list, so a component gets on_ik once for every layer the animation
// system asks for.
void Engine::run_ik_callbacks(int layer) {
    impl_->ik_list.walk([layer](Component& c) { c.on_ik(layer); });
}

// ---- destruction ----

void Engine::destroy(SceneObject& object, float delay_seconds) {
    // The due time is on the engine's clock: a delay of 2 asked for at time 10 falls due at 12.
    // The entry holds a Ref, which reads empty if the object is freed sooner. A zero or negative
    // delay marks the object at once.
    if (delay_seconds > 0.0f) {
        impl_->timed_destroys.push_back({Ref<SceneObject>(&object), {}, time_.time() + delay_seconds});
        return;
    }
    impl_->doom(object);
}

void Engine::destroy(Component& component, float delay_seconds) {
    if (delay_seconds > 0.0f) {
        impl_->timed_destroys.push_back({{}, Ref<Component>(&component), time_.time() + delay_seconds});
        return;
    }
    impl_->doom(component);
}

void Engine::destroy_now(SceneObject& object) {
    if (impl_->in_frame) {
        log_warning("destroy_now was called during a frame; \"" + object.name() +
                    "\" is destroyed at the end of the frame instead (use destroy there)");
        destroy(object);
        return;
    }
    impl_->doom(object);
    // finalize_doomed is not told which object to take: it works on the doomed lists, which may
    // also hold things destroyed earlier outside a frame.
    impl_->finalize_doomed();
}

// ---- finding ----

namespace {

// A pending destroy hides the object even when inactive ones are asked for.
bool findable(const SceneObject& o, bool include_inactive) {
    return !o.destroy_pending() && (include_inactive || o.active_in_hierarchy());
}

// Scene order of two objects: the active scene first, then creation order.
bool object_before(const SceneObject& a, const SceneObject& b, const Scene* persistent) {
    const bool pa = &a.scene() == persistent, pb = &b.scene() == persistent;
    // When just one of the two is persistent, a comes first exactly if b is that one.
    if (pa != pb) return pb;
    return a.creation_order() < b.creation_order();
}

// The first active object of the list in scene order that `matches`.
template <class F>
SceneObject* first_of(const std::vector<SceneObject*>& list, const Scene* persistent, F&& matches) {
    // One pass keeps the earliest match so far, which avoids sorting when a single object is
    // wanted. An empty list gives nullptr.
    SceneObject* best = nullptr;
    for (SceneObject* o : list)
        if (findable(*o, false) && matches(*o) && (!best || object_before(*o, *best, persistent))) best = o;
    return best;
}

} // namespace

ComponentIndex& Engine::component_index() const { return impl_->components; }

// Null before the constructor has made the scene and once the destructor has reset it; order
// comparisons then treat no object as persistent.
const Scene* Engine::persistent_scene_if_any() const { return impl_->persistent.get(); }

std::uint64_t Engine::structure_version() const { return impl_->structure_version; }

SceneObject* Engine::find_with_tag(std::string_view tag) const {
    return first_of(impl_->objects_by_tag.with_key(tag), impl_->persistent.get(),
                    [](const SceneObject&) { return true; });
}

void Engine::find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& out) const {
    out.clear();
    for (SceneObject* o : impl_->objects_by_tag.with_key(tag))
        if (findable(*o, false)) out.push_back(o);
    const Scene* persistent = impl_->persistent.get();
    std::sort(out.begin(), out.end(),
              [persistent](const SceneObject* a, const SceneObject* b) { return object_before(*a, *b, persistent); });
}

std::vector<SceneObject*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    find_all_with_tag(tag, out);
    return out;
}

SceneObject* Engine::find(std::string_view name) const {
    const Scene* persistent = impl_->persistent.get();
    // "Root/Child/Grandchild" walks down from a root object.
    auto slash = name.find('/');
    // A name containing a slash is always read as a path, so an object whose own name has one is
    // not found by it.
    if (slash == std::string_view::npos)
        return first_of(impl_->objects_by_name.with_key(name), persistent, [](const SceneObject&) { return true; });
    std::string_view rest = name.substr(slash + 1);
    SceneObject* best_root = nullptr;
    SceneObject* best = nullptr;
    // Several roots may share the first name. A root without the rest of the path, or whose target
    // is inactive, does not end the search; the earliest root in scene order that leads to an
    // active target wins. For "Root/Child/Grandchild" the key is "Root" and the rest is
    // "Child/Grandchild".
    for (SceneObject* o : impl_->objects_by_name.with_key(name.substr(0, slash))) {
        if (o->transform().parent() || !findable(*o, false)) continue;
        // Roots that could not win are dropped before the costlier walk down their children.
        if (best_root && !object_before(*o, *best_root, persistent)) continue;
        Transform* t = o->transform().find(rest);
        if (t && findable(t->object(), false)) {
            best_root = o;
            best = &t->object();
        }
    }
    return best;
}

std::vector<SceneObject*> Engine::all_objects(bool include_inactive) const {
    std::vector<SceneObject*> out;
    for (const Scene* s : {impl_->active.get(), impl_->persistent.get()})
        for (const auto& o : s->objects())
            if (findable(*o, include_inactive)) out.push_back(o.get());
    return out;
}

// ---- systems ----

void Engine::add_system(System* system) {
    // Null and repeated systems are ignored, so no system is called twice in a phase.
    if (system && std::find(impl_->systems.begin(), impl_->systems.end(), system) == impl_->systems.end())
        impl_->systems.push_back(system);
}

void Engine::remove_system(System* system) {
    auto& systems = impl_->systems;
    auto it = std::find(systems.begin(), systems.end(), system);
    if (it == systems.end()) return;
    // Erasing during a walk would shift later systems and could make the walk skip one, so the
    // place is only emptied. A system added again before compaction joins at the end, not in its
    // old place.
    if (impl_->systems_walking > 0) {
        *it = nullptr; // compacted when the walk ends
        impl_->systems_dirty = true;
    } else {
        systems.erase(it);
    }
}

} // namespace engine
