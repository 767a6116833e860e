// Component activation: on_created, on_enabled / on_disabled, on_first_frame and the
// construction batches that hold the first two back while objects are being configured.
#include "platform/engine/check.h"
#include "platform/engine/engine_impl.h"

namespace engine {

void Engine::Impl::attach(Component& c) {
    const std::uint32_t bits = c.callbacks_;
    if (bits & kCallbackFrame) frame_list.add(c);
    if (bits & kCallbackPhysics) physics_list.add(c);
    if (bits & kCallbackAfterFrame) after_frame_list.add(c);
    if (bits & kCallbackGui) gui_list.add(c);
    if (bits & kCallbackIk) ik_list.add(c);
    if (c.object_->destroy_pending_) { // added to an object that is going away
        doom(c);
        return;
    }
    update_state(c);
}

void Engine::Impl::update_state(Component& c) {
    if (c.destroy_pending_ || c.finalized_) return; // the end of the frame settles it
    SceneObject& o = *c.object_;
    if (o.active_in_hierarchy_ && !c.created_) {
        if (batch_depth > 0) {
            if (!c.batch_queued_) {
                c.batch_queued_ = true;
                batch_queue.emplace_back(&c);
            }
            return;
        }
        c.created_ = true;
        c.on_created();
        // on_created may have changed anything; what follows reads the state afresh.
        if (c.destroy_pending_ || c.finalized_) return;
    }
    const bool want = c.created_ && c.enabled_ && o.active_in_hierarchy_;
    if (want && !c.enabled_notified_) {
        c.enabled_notified_ = true;
        c.ticking_ = c.started_;
        if (!c.started_ && !c.start_queued_) {
            c.start_queued_ = true;
            start_pending.emplace_back(&c);
        }
        c.on_enabled();
    } else if (!want && c.enabled_notified_) {
        c.enabled_notified_ = false;
        c.ticking_ = false;
        c.on_disabled();
    }
}

void Engine::Impl::activity_changed(Component& c, bool now_active) {
    if (!now_active) routines.stop_all(c); // routines end with their object's activity
    update_state(c);
}

void Engine::Impl::run_first_frames() {
    // Taken at the start of the frame: what is queued meanwhile waits for the next frame.
    for (std::size_t i = 0; i < starting.size(); ++i) {
        Component* c = starting[i].get();
        if (!c) continue;
        c->start_queued_ = false;
        if (c->started_ || c->destroy_pending_ || !c->enabled_notified_) continue;
        c->started_ = true;
        c->ticking_ = true;
        c->on_first_frame();
    }
    starting.clear();
}

void Engine::Impl::close_batch() {
    while (batch_depth == 0 && !batch_queue.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(batch_queue);
        for (Ref<Component>& r : queue)
            if (Component* c = r.get()) {
                c->batch_queued_ = false;
                update_state(*c);
            }
    }
}

// ---- ConstructionBatch ----

ConstructionBatch::ConstructionBatch() : engine_(Engine::current()) {
    if (engine_) ++Engine::impl_of(*engine_).batch_depth;
}

ConstructionBatch::ConstructionBatch(Engine& engine) : engine_(&engine) {
    ++Engine::impl_of(engine).batch_depth;
}

ConstructionBatch::~ConstructionBatch() {
    if (!engine_) return;
    Engine::Impl& impl = Engine::impl_of(*engine_);
    IRONCONVOY_CHECK(impl.batch_depth > 0, "a construction batch closed that was never opened");
    if (--impl.batch_depth == 0) impl.close_batch();
}

} // namespace engine
