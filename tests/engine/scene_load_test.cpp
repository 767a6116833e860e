/*
 * Checks how scenes are switched: when a requested load takes effect, which requests are refused
 * or replaced, what survives a load and where lookups search. The fixture registers a three-place
 * build list whose callback fills each scene with a labelled Probe, and the Menu scene with a
 * Keeper too. Probe and the Unloads system write to the world's event list, which gives the order
 * of teardown and set-up. A normal load only takes effect as a frame runs, so the tests request
 * it, step a frame and then look at the active scene.
 */
#include <memory>

#include "engine_fixture.h"
#include "platform/engine/log.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;

// Kept across loads, one at a time, like the game's music keeper.
class Keeper : public engine::Component {
public:
    // Static, so it outlives a single test. SetUp resets it, or a test would begin with what the
    // last one left.
    static inline Ref<Keeper> instance;
    void on_created() override {
        // A second keeper removes its own object and returns before it can take the place of the
        // first. The comparison with this lets the keeper that already holds the place pass.
        if (instance && instance.get() != this) {
            engine::destroy(object());
            return;
        }
        instance = this;
        engine::current_engine().keep_across_loads(object());
    }
};

class Unloads : public engine::System {
public:
    Events* events = nullptr;
    void scene_unloading(engine::Scene& s) override { events->push_back("unloading " + s.name()); }
};

class SceneLoadTest : public ::testing::Test {
protected:
    World w;
    Unloads unloads;

    void SetUp() override {
        Keeper::instance.reset();
        unloads.events = &w.events;
        w.engine.add_system(&unloads);
        // The position in this list is the build index: Menu is 0, the empty place is 1 and Level
        // is 2.
        w.engine.set_build_scenes({"Menu", "", "Level"}, [this](engine::Scene& s) {
            // Labels are set after add_component: the load's batch holds on_created back.
            Probe* p = s.create_object(s.name() == "Menu" ? "menu" : "level").add_component<Probe>();
            p->label = s.name();
            p->events = &w.events;
            if (s.name() == "Menu") s.create_object("music").add_component<Keeper>();
            return true;
        });
        ASSERT_TRUE(w.engine.load_scene_now("Menu"));
        // Uses up frame 1 and lets some time pass since the load. This is why the first marker in
        // the tests is "#2".
        w.frame();
        w.take();
    }
    // unloads is declared after the world and so is destroyed before it. Without this call the
    // engine would still hold a pointer to it during its own teardown.
    void TearDown() override { w.engine.remove_system(&unloads); }
};

TEST_F(SceneLoadTest, LoadSwitchesAtTheEndOfTheFrameAndTheSurvivorStays) {
    Ref<SceneObject> music = w.engine.find("music");
    ASSERT_TRUE(music);
    EXPECT_EQ(&music->scene(), &w.engine.persistent_scene());
    EXPECT_GT(w.engine.time().time_since_scene_load(), 0.0);

    ASSERT_TRUE(w.engine.load_scene("Level"));
    EXPECT_EQ(w.engine.active_scene().name(), "Menu") << "not before the end of the frame";
    w.frame();
    // The old scene still gets its whole update in this frame. The system hears of the unload
    // while the scene's objects are still in place, before they are disabled and destroyed.
    EXPECT_EQ(w.take(), (Events{"#2", "Menu.frame", "unloading Menu", "Menu.disabled",
                                "Menu.destroyed", "Level.created", "Level.enabled"}));
    EXPECT_EQ(w.engine.active_scene().name(), "Level");
    EXPECT_EQ(w.engine.active_scene().build_index(), 2);
    // The switch comes after the frame's time step, so no time has been added to the new scene
    // yet.
    EXPECT_EQ(w.engine.time().time_since_scene_load(), 0.0);
    EXPECT_TRUE(music);
    EXPECT_EQ(w.engine.find("menu"), nullptr);

    // Loading the menu again does not make a second keeper.
    ASSERT_TRUE(w.engine.load_scene(0));
    w.frame();
    // The build callback makes a new "music" object each time Menu loads. Its Keeper finds the
    // place taken and destroys itself, so one is left.
    EXPECT_EQ(w.engine.find_components<Keeper>().size(), 1u);
    EXPECT_EQ(Keeper::instance.get(), music->get_component<Keeper>());
}

TEST_F(SceneLoadTest, ScenesOutsideTheBuildAreRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(w.engine.load_scene("Credits"));
    EXPECT_EQ(w.engine.load_scene_async("Credits"), nullptr);
    EXPECT_FALSE(w.engine.load_scene_now("Credits"));
    // Each of the three ways to load reports the unknown name with the same error, hence 3.
    EXPECT_EQ(log.count(engine::LogLevel::Error,
                        "Scene \"Credits\" is not in the build; the current scene keeps running."),
              3);
    EXPECT_FALSE(w.engine.load_scene(1)) << "an empty name holds a place only";
    EXPECT_FALSE(w.engine.load_scene(7));
    EXPECT_FALSE(w.engine.load_scene(""));
    w.frame();
    EXPECT_EQ(w.engine.active_scene().name(), "Menu");
}

TEST_F(SceneLoadTest, AsyncLoadRisesToNinetyPercentThenSwitches) {
    std::shared_ptr<engine::SceneLoad> load = w.engine.load_scene_async("Level");
    ASSERT_TRUE(load);
    EXPECT_EQ(load->progress(), 0.0f);
    std::vector<float> progress;
    for (int i = 0; i < 3; ++i) {
        w.frame();
        progress.push_back(load->progress());
        EXPECT_FALSE(load->done());
    }
    // Progress grows by 0.3 a frame and reaches 0.9 after three. The fourth frame makes the switch
    // and sets it to 1.
    EXPECT_NEAR(progress[0], 0.3f, 1e-6f);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6f);
    EXPECT_NEAR(progress[2], 0.9f, 1e-6f);
    EXPECT_EQ(w.engine.active_scene().name(), "Menu");
    w.take();
    w.frame();
    EXPECT_TRUE(load->done());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(w.engine.active_scene().name(), "Level");
    // The switch happens in the scene-load phase, after this frame's updates of the old scene.
    EXPECT_EQ(w.take(), (Events{"#5", "Menu.frame", "unloading Menu", "Menu.disabled",
                                "Menu.destroyed", "Level.created", "Level.enabled"}));
}

TEST_F(SceneLoadTest, TheLastRequestWins) {
    std::shared_ptr<engine::SceneLoad> load = w.engine.load_scene_async("Level");
    w.frame();
    EXPECT_TRUE(w.engine.load_scene("Level"));
    EXPECT_TRUE(w.engine.load_scene("Menu"));
    // The request for "Level" already replaces the async load of the same scene; the later request
    // for "Menu" then replaces that one.
    EXPECT_TRUE(load->failed()) << "superseded";
    w.frames(5);
    EXPECT_EQ(w.engine.active_scene().name(), "Menu");
    // A replaced load counts as failed and never as done, so code that waits for done() alone
    // would not notice.
    EXPECT_FALSE(load->done());
    EXPECT_EQ(w.engine.find("level"), nullptr);
}

TEST_F(SceneLoadTest, OnlyRootObjectsCanBeKept) {
    engine::LogCapture log;
    SceneObject& root = w.scene().create_object("root");
    SceneObject& child = w.scene().create_object("child", &root.transform());
    w.engine.keep_across_loads(child);
    EXPECT_EQ(&child.scene(), &w.scene());
    EXPECT_EQ(log.count_containing("\"child\" is not a root object"), 1);
    w.engine.keep_across_loads(root);
    EXPECT_EQ(&child.scene(), &w.engine.persistent_scene()) << "children go with their root";
    w.engine.load_scene("Level");
    w.frame();
    // The path still leads from root to child after the load, so the hierarchy came through whole.
    EXPECT_NE(w.engine.find("root/child"), nullptr);
}

TEST_F(SceneLoadTest, FindingSearchesActiveAndPersistentScenes) {
    SceneObject& a = w.scene().create_object("crate");
    a.set_tag("Loot");
    SceneObject& inner = w.scene().create_object("inner", &a.transform());
    SceneObject& b = w.scene().create_object("crate");
    b.set_tag("Loot");
    SceneObject& off = w.scene().create_object("off");
    off.set_tag("Loot");
    off.add_component<Probe>();
    off.set_active(false);

    // Two active crates carry the tag; the one created first is returned.
    EXPECT_EQ(w.engine.find_with_tag("Loot"), &a);
    EXPECT_EQ(w.engine.find_all_with_tag("Loot").size(), 2u) << "inactive objects are left out";
    EXPECT_EQ(w.engine.find("music")->scene().name(), "Persistent");
    EXPECT_EQ(w.engine.find("off"), nullptr);
    EXPECT_EQ(w.engine.find("crate/inner"), &inner);
    EXPECT_EQ(w.engine.find("crate/none"), nullptr);
    EXPECT_EQ(w.engine.find_components<Probe>().size(), 1u); // the menu's
    EXPECT_EQ(w.engine.find_components<Probe>(true).size(), 2u);
    EXPECT_EQ(w.engine.find_component<Keeper>(), Keeper::instance.get());
    // "off" is the one inactive object, so leaving out inactive ones makes the list shorter by
    // exactly one.
    EXPECT_EQ(w.engine.all_objects(false).size() + 1, w.engine.all_objects(true).size());
}

} // namespace
} // namespace enginetest
