/*
 * Checks which lifecycle callbacks a component gets, and in what order, as it is added, enabled,
 * deactivated and destroyed in and between frames. Each table row drives a fresh world, in which
 * probes log their label and callback and frames log "#n", and gives the exact list that must
 * result. One loop runs the rows and compares either what was logged up to the end of the row's
 * function or also what tearing down the world added. A death test then covers the use of a Ref
 * without a living target.
 */
#include <functional>

#include "engine_fixture.h"

namespace enginetest {
namespace {

using engine::SceneObject;

struct LifecycleCase {
    const char* name;
    // Builds and drives a world; events before "#1" happen outside frames.
    std::function<void(World&)> run;
    Events expected;
    // When false, callbacks logged while the World is torn down are left out of the comparison, so
    // a row need not list them.
    bool through_shutdown = false; // also expect what destroying the engine does
};

// Outside a batch, on_created and on_enabled run while the component is being added, which is why
// they stand before "#1" in many rows. Within a frame, the outstanding on_first_frame calls all
// come before the first on_frame.
const std::vector<LifecycleCase> kCases = {
    {"added to an active object",
     [](World& w) {
         w.probe(w.object(), "A");
         w.frames(2);
     },
     {"A.created", "A.enabled", "#1", "A.first_frame", "A.frame", "#2", "A.frame"}},

    {"added to an inactive object, activated between frames",
     [](World& w) {
         SceneObject& o = w.object();
         // Has to come before the probe is added: on an active object on_created would already
         // have run by the next line.
         o.set_active(false);
         w.probe(o, "A");
         w.frame();
         o.set_active(true);
         w.frame();
     },
     {"#1", "A.created", "A.enabled", "#2", "A.first_frame", "A.frame"}},

    {"disabled component: created only, enabled later",
     [](World& w) {
         Probe* a = w.probe(w.object(), "A", false);
         w.frame();
         a->set_enabled(true);
         w.frame();
     },
     {"A.created", "#1", "A.enabled", "#2", "A.first_frame", "A.frame"}},

    {"enabled during a frame: its first frame comes in the next frame",
     [](World& w) {
         SceneObject& o = w.object();
         Probe* a = w.probe(o, "A");
         Probe* b = w.probe(o, "B", false);
         // The hook runs in each frame, so it checks for frame 1. By then the first-frame calls of
         // that frame are over, and B has to wait for frame 2, where its on_first_frame comes even
         // before A's on_frame.
         a->hooks["frame"] = [&w, b](Probe&) {
             if (w.engine.time().frame_count() == 1) b->set_enabled(true);
         };
         w.frames(2);
     },
     {"A.created", "A.enabled", "B.created", "#1", "A.first_frame", "A.frame", "B.enabled", "#2",
      "B.first_frame", "A.frame", "B.frame"}},

    {"added during a frame: created at once, first frame in the next frame",
     [](World& w) {
         Probe* a = w.probe(w.object(), "A");
         a->hooks["frame"] = [&w](Probe& me) {
             // Without the frame check, each frame would add another B.
             if (w.engine.time().frame_count() == 1) w.probe(me.object(), "B");
         };
         w.frames(2);
     },
     {"A.created", "A.enabled", "#1", "A.first_frame", "A.frame", "B.created", "B.enabled", "#2",
      "B.first_frame", "A.frame", "B.frame"}},

    {"destroying itself during on_frame",
     [](World& w) {
         Probe* a = w.probe(w.object(), "A");
         // destroy() only marks the component; on_disabled and on_destroyed follow later in the
         // same frame.
         a->hooks["frame"] = [&w](Probe& me) { w.engine.destroy(me); };
         w.frames(2);
     },
     {"A.created", "A.enabled", "#1", "A.first_frame", "A.frame", "A.disabled", "A.destroyed", "#2"}},

    {"destroying an object later in the same list: it gets no more frames",
     [](World& w) {
         Probe* a = w.probe(w.object("a"), "A");
         Probe* b = w.probe(w.object("b"), "B");
         // A was added first and so runs first. B has had its on_first_frame by now but loses its
         // on_frame in this very frame.
         a->hooks["frame"] = [&w, b](Probe&) { w.engine.destroy(b->object()); };
         w.frame();
     },
     {"A.created", "A.enabled", "B.created", "B.enabled", "#1", "A.first_frame", "B.first_frame",
      "A.frame", "B.disabled", "B.destroyed"}},

    {"destroying its own object in on_first_frame",
     [](World& w) {
         Probe* a = w.probe(w.object(), "A");
         a->hooks["first_frame"] = [&w](Probe& me) { w.engine.destroy(me.object()); };
         w.frames(2);
     },
     {"A.created", "A.enabled", "#1", "A.first_frame", "A.disabled", "A.destroyed", "#2"}},

    {"deactivating a later object during on_frame",
     [](World& w) {
         Probe* a = w.probe(w.object("a"), "A");
         Probe* b = w.probe(w.object("b"), "B");
         // Unlike destruction, this ends with on_disabled alone, and B's turn in the current frame
         // is skipped.
         a->hooks["frame"] = [b](Probe&) { b->object().set_active(false); };
         w.frame();
     },
     {"A.created", "A.enabled", "B.created", "B.enabled", "#1", "A.first_frame", "B.first_frame",
      "A.frame", "B.disabled"}},

    {"construction batch: callbacks wait for the outermost batch, in creation order",
     [](World& w) {
         {
             engine::ConstructionBatch outer(w.engine);
             w.probe(w.object("a"), "A");
             {
                 engine::ConstructionBatch inner(w.engine);
                 w.probe(w.object("b"), "B");
             }
             // Logged after the inner batch has closed but before the outer one does. It comes
             // first in the expected list, which shows that closing an inner batch releases
             // nothing.
             w.events.push_back("closing");
         }
     },
     {"closing", "A.created", "A.enabled", "B.created", "B.enabled"}},

    {"disabling itself in on_created: no on_enabled, no first frame",
     [](World& w) {
         {
             engine::ConstructionBatch batch(w.engine);
             Probe* a = w.probe(w.object(), "A");
             // The hook can be set after the probe is added only because the batch holds
             // on_created back. Without the batch, on_created would have run before the hook
             // existed.
             a->hooks["created"] = [](Probe& me) { me.set_enabled(false); };
         }
         w.frame();
     },
     {"A.created", "#1"}},

    {"destroyed before it was ever active: no callbacks at all",
     [](World& w) {
         SceneObject& o = w.object();
         o.set_active(false);
         w.probe(o, "A");
         // on_disabled and on_destroyed are owed only to a component that got on_created, so this
         // one goes silently.
         w.engine.destroy(o);
         w.frame();
     },
     {"#1"}},

    {"parent deactivated and reactivated: no second on_created or on_first_frame",
     [](World& w) {
         SceneObject& parent = w.object("parent");
         SceneObject& child = w.scene().create_object("child", &parent.transform());
         w.probe(child, "C");
         w.frame();
         // The child follows its parent's state: C gets on_disabled here, before "#2", and nothing
         // during that frame.
         parent.set_active(false);
         w.frame();
         parent.set_active(true);
         w.frame();
     },
     {"C.created", "C.enabled", "#1", "C.first_frame", "C.frame", "C.disabled", "#2", "C.enabled",
      "#3", "C.frame"}},

    {"children are destroyed with their parent, parent first",
     [](World& w) {
         SceneObject& parent = w.object("parent");
         SceneObject& child = w.scene().create_object("child", &parent.transform());
         w.probe(parent, "P");
         w.probe(child, "C");
         // The objects are doomed before frame 1, so they get no on_first_frame, yet their
         // teardown waits until after "#1". P gets both of its last callbacks before C gets any.
         w.engine.destroy(parent);
         w.frame();
     },
     {"P.created", "P.enabled", "C.created", "C.enabled", "#1", "P.disabled", "P.destroyed",
      "C.disabled", "C.destroyed"}},

    {"an object put under a doomed parent goes with it",
     [](World& w) {
         Probe* a = w.probe(w.object("a"), "A");
         SceneObject& parent = w.object("parent");
         a->hooks["frame"] = [&w, &parent](Probe&) {
             w.engine.destroy(parent);
             // The parent is already marked here. The late child still gets on_created and
             // on_enabled, then goes at the end of the same frame.
             w.probe(w.scene().create_object("late", &parent.transform()), "L");
         };
         w.frame();
         w.events.push_back(w.engine.all_objects(true).size() == 1 ? "one left" : "more left");
     },
     {"A.created", "A.enabled", "#1", "A.first_frame", "A.frame", "L.created", "L.enabled",
      "L.disabled", "L.destroyed", "one left"}},

    {"destroy with a delay: at the end of the frame whose scaled time reaches it",
     [](World& w) {
         // A Ref rather than a plain pointer, because it turns false once its target is gone and
         // the loop below tests it after each frame.
         engine::Ref<Probe> a = w.probe(w.object(), "A");
         // Frames end at 0.1, 0.2 and 0.3, so the third is the first to reach 0.25. The probe
         // still gets its on_frame there before it goes.
         w.engine.destroy(a->object(), 0.25f);
         w.take();
         for (int i = 0; i < 4; ++i) {
             w.frame();
             if (a) w.events.push_back("alive");
         }
     },
     {"#1", "A.first_frame", "A.frame", "alive", "#2", "A.frame", "alive", "#3", "A.frame",
      "A.disabled", "A.destroyed", "#4"}},

    {"engine shutdown: on_disabled and on_destroyed for everything, survivors included",
     [](World& w) {
         w.probe(w.object("a"), "A");
         SceneObject& kept = w.object("kept");
         // Added disabled, so K never gets on_enabled and at shutdown gets on_destroyed without
         // on_disabled.
         w.probe(kept, "K", false);
         w.engine.keep_across_loads(kept);
         w.frame();
         w.events.push_back("shutdown");
     },
     {"A.created", "A.enabled", "K.created", "#1", "A.first_frame", "A.frame", "shutdown",
      "A.disabled", "A.destroyed", "K.destroyed"},
     true},
};

TEST(LifecycleTest, CallbackOrderTable) {
    for (const LifecycleCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block because the World writes to it while being destroyed,
        // so it must outlive the World.
        Events seen, before_shutdown;
        {
            World w(seen);
            c.run(w);
            before_shutdown = seen;
        }
        EXPECT_EQ(c.through_shutdown ? seen : before_shutdown, c.expected);
    }
}

// Dereferencing a Ref whose target is gone, or that never had one, stops the program with
// a message naming the type, in every build (a null pointer would crash somewhere else, or
// not at all in an optimised build).
TEST(RefDeathTest, DereferencingAnEmptyRefNamesTheType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The frame after destroy() is needed: until a frame ends, the target still exists and the Ref
    // could be used.
    EXPECT_DEATH(
        {
            World w;
            engine::Ref<Probe> probe = w.probe(w.object(), "P");
            w.engine.destroy(probe->object());
            w.frame();
            probe->label = "after";
        },
        "fatal: a Ref<enginetest::Probe> was dereferenced after its target was destroyed");
    // A Ref that never had a target gets a different message from one that lost it.
    EXPECT_DEATH(
        {
            engine::Ref<SceneObject> nothing;
            (void)nothing->name();
        },
        "fatal: a Ref<engine::SceneObject> was dereferenced while empty");
}

} // namespace
} // namespace enginetest
