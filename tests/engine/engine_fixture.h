#pragma once
// A test engine on a virtual clock, and a component that writes its callbacks to a shared
// event list so a test can compare the order with what it expects.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace enginetest {

using Events = std::vector<std::string>;

// Lifecycle callbacks and on_frame, written as "LABEL.event". A hook for an event runs
// right after the event is written.
class Probe : public engine::Component {
public:
    std::string label = "?";
    Events* events = nullptr;
    std::map<std::string, std::function<void(Probe&)>> hooks;

    void on_created() override { note("created"); }
    void on_enabled() override { note("enabled"); }
    void on_first_frame() override { note("first_frame"); }
    void on_frame() override { note("frame"); }
    void on_disabled() override { note("disabled"); }
    void on_destroyed() override { note("destroyed"); }

private:
    void note(const std::string& event) {
        if (events) events->push_back(label + "." + event);
        auto it = hooks.find(event);
        if (it != hooks.end()) it->second(*this);
    }
};

// Writes "#N" when frame N begins.
class FrameMarker : public engine::System {
public:
    FrameMarker(engine::Engine& e, Events& events) : engine_(e), events_(events) {}
    void begin_frame() override {
        events_.push_back("#" + std::to_string(engine_.time().frame_count()));
    }

private:
    engine::Engine& engine_;
    Events& events_;
};

// An engine on a virtual clock with a frame marker, for one test or one case of a table.
class World {
public:
    static constexpr double kFrame = 0.1;

private:
    Events own_events_; // before the engine: its destructor still writes here

public:
    engine::VirtualClock clock;
    Events& events;
    engine::Engine engine{&clock};

    World() : World(own_events_) {}
    // Writes to `sink`, which may outlive the world (to see what shutdown does).
    explicit World(Events& sink) : events(sink) { engine.add_system(&marker_); }
    ~World() { engine.remove_system(&marker_); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::Scene& scene() { return engine.active_scene(); }
    engine::SceneObject& object(std::string name = "o") { return scene().create_object(std::move(name)); }
    void frame(double dt = kFrame) {
        clock.advance(dt);
        engine.run_frame();
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // Events since the last call.
    Events take() {
        Events out;
        out.swap(events);
        return out;
    }
    Probe* probe(engine::SceneObject& o, std::string label, bool enabled = true) {
        // Added inside a batch so that a disabled probe never sees itself enabled.
        engine::ConstructionBatch batch(engine);
        Probe* p = o.add_component<Probe>();
        p->label = std::move(label);
        p->events = &events;
        p->set_enabled(enabled);
        return p;
    }

private:
    FrameMarker marker_{engine, events};
};

} // namespace enginetest
