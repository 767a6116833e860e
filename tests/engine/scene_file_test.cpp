// Scene files: objects, hierarchy, components, fields and references, and how mistakes in
// a file are reported while the rest still loads.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/handler.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/scene_file_loader.h"

using nlohmann::json;

namespace {

// Story is the default of SfController::Mode, the value an unknown name must leave in place.
enum class SfMode { Story = 0, Survival = 2 };

// The receiving end of references and handlers. Its methods cover the argument shapes the tests
// use: none, an int, a string and an object. Each leaves a trace in a field, so a test can tell
// which call arrived and with what.
struct SfTarget : engine::Component {
    int Hits = 0;
    std::string Said;
    engine::SceneObject* Pointed = nullptr;
    void Hit() { ++Hits; }
    void HitBy(int n) { Hits += n; }
    void Say(std::string text) { Said = std::move(text); }
    void Point(engine::SceneObject* object) { Pointed = object; }
};

// A plain record, used as a list element in SfController::Levels. Seconds starts at 30 rather than
// 0, so a field left out of the file can be told from one that was zeroed.
struct SfLevel {
    int Minutes = 0;
    int Seconds = 30;
    std::vector<engine::Ref<engine::SceneObject>> SpawnPoints;
};

// Holds one field of each kind the loader has to fill: plain values, an enum, a vector, references
// to an object and to components, a list of records and a list of handlers. Count and Offset have
// defaults other than zero, which shows whether a refused value left the field alone or wiped it.
struct SfController : engine::Component {
    bool TimerPaused = false;
    int Count = 7;
    SfMode Mode = SfMode::Story;
    engine::Vec3 Offset{1, 1, 1};
    engine::Ref<engine::SceneObject> Player;
    engine::Ref<SfTarget> Target;
    engine::Ref<SfController> Self;
    std::vector<SfLevel> Levels;
    std::vector<engine::Handler> OnClick;

    // What on_created saw: references must already be in place.
    std::string player_at_created = "(not run)";
    // Stays at -1 if on_created never ran, and is also -1 if it ran without a target.
    // player_at_created tells the two apart, since it no longer reads "(not run)" once the
    // callback has run.
    int target_hits_at_created = -1;
    // Takes a snapshot instead of checking anything, so a test can compare after the load what was
    // in place at the moment of the callback.
    void on_created() override {
        player_at_created = Player ? Player->name() : "(none)";
        target_hits_at_created = Target ? Target->Hits : -1;
    }
};

} // namespace

// The strings given here are the names a scene file uses for the values.
IRONCONVOY_ENUM(SfMode) { type.value("Story", SfMode::Story).value("Survival", SfMode::Survival); }
IRONCONVOY_RECORD(SfLevel) {
    type.field("Minutes", &SfLevel::Minutes)
        .field("Seconds", &SfLevel::Seconds)
        .field("SpawnPoints", &SfLevel::SpawnPoints);
}
// The method names are what a handler's "method" key refers to. Said and Pointed are not
// registered; only the methods write them.
IRONCONVOY_COMPONENT(SfTarget) {
    type.field("Hits", &SfTarget::Hits)
        .method("Hit", &SfTarget::Hit)
        .method("HitBy", &SfTarget::HitBy)
        .method("Say", &SfTarget::Say)
        .method("Point", &SfTarget::Point);
}
// The two fields written by on_created are left out of the registration, so what they hold comes
// from the callback and not from the file.
IRONCONVOY_COMPONENT(SfController) {
    type.field("TimerPaused", &SfController::TimerPaused)
        .field("Count", &SfController::Count)
        .field("Mode", &SfController::Mode)
        .field("Offset", &SfController::Offset)
        .field("Player", &SfController::Player)
        .field("Target", &SfController::Target)
        .field("Self", &SfController::Self)
        .field("Levels", &SfController::Levels)
        .field("OnClick", &SfController::OnClick);
}

namespace {

// The order of the members matters. The engine is given the address of the clock, so the clock
// must be built first and destroyed last. The log capture comes after engine and scene, so it
// begins once they are set up and ends before they are torn down.
class SceneFileTest : public ::testing::Test {
protected:
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    // Refers to the scene made here. A test that resets the engine again has to use the reference
    // that call returns, as MistakesAreLoggedAndTheRestLoads does.
    engine::Scene& scene = engine.reset_to_empty_scene("Test");
    engine::LogCapture log;

    // Loads from a string without touching the disk; the path is only the name used in messages.
    // The text must be well-formed, as json::parse throws otherwise. Malformed text is tested
    // through load_scene_file instead.
    engine::SceneFileLoad load(const std::string& text) {
        return engine::load_scene_json(scene, json::parse(text), "assets/scenes/Test.json");
    }
    // Returns the first object with the name in the scene's own list, or null. Inactive objects
    // are found too, which the "hidden" object relies on. Objects kept in the persistent scene are
    // not.
    engine::SceneObject* object_named(const std::string& name) const {
        for (const auto& o : scene.objects())
            if (o->name() == name) return o.get();
        return nullptr;
    }
    // Counts warnings of every wording, each comparison adding 0 or 1. Set beside a count of one
    // exact message, it shows that nothing else was reported.
    int warnings() const {
        int n = 0;
        for (const auto& r : log.records()) n += r.level == engine::LogLevel::Warning;
        return n;
    }
};

// A scratch folder laid out like the asset root: <tmp>/<unique>/assets.
class TempAssets {
public:
    TempAssets() {
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps apart the folders made within one process.
        static std::atomic<int> counter{0};
        base_ = std::filesystem::temp_directory_path() /
                ("ironconvoy_scene_file_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(base_ / "assets" / "scenes");
    }
    ~TempAssets() {
        std::error_code ec;
        // The overload with an error code does not throw on a file system error. An exception
        // leaving a destructor would end the whole test program.
        std::filesystem::remove_all(base_, ec);
    }
    std::filesystem::path root() const { return base_ / "assets"; }
    // The folder of the relative path must exist already, since a stream does not create folders;
    // the constructor makes just "scenes". The temporary stream closes at the end of its
    // statement, so the text is on disk before the path is returned.
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        std::filesystem::path path = root() / relative;
        std::ofstream(path) << text;
        return path;
    }

private:
    std::filesystem::path base_;
};

TEST_F(SceneFileTest, ObjectsHierarchyPosesAndComponents) {
    // "arm" is listed before "root", its parent, so parents must be resolved after the entries
    // have been read. "hidden" has no name and "ctl" carries a comment key; neither may count as a
    // problem.
    engine::SceneFileLoad result = load(R"({ "objects": [
        { "id": "arm", "name": "Arm", "parent": "root", "position": [0, 2, 0], "scale": [2, 2, 2] },
        { "id": "root", "name": "Root", "tag": "Player", "layer": 8,
          "position": [1, 0, 0], "rotation": [0, 90, 0] },
        { "id": "hidden", "active": false, "parent": "root" },
        { "id": "ctl", "_note": "keys starting with _ are comments",
          "components": [ { "type": "SfController", "enabled": false, "fields": { "Count": 3 } } ] }
    ] })");
    EXPECT_TRUE(result.loaded);
    // Children and inactive objects count as well, so all four entries are included.
    EXPECT_EQ(result.objects, 4);
    EXPECT_EQ(result.problems, 0);
    EXPECT_TRUE(log.records().empty());

    engine::SceneObject* root = object_named("Root");
    engine::SceneObject* arm = object_named("Arm");
    ASSERT_TRUE(root && arm);
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(arm->transform().parent(), &root->transform());
    // "arm" and "hidden" are both children of "root". "arm" stands earlier in the file and so is
    // child 0.
    EXPECT_EQ(root->transform().child(0), &arm->transform()); // list order among siblings
    // Poses in the file are relative to the parent, so the local values come back exactly as
    // written, whatever the turn and offset of "root".
    EXPECT_EQ(arm->transform().local_position(), engine::Vec3(0, 2, 0));
    EXPECT_EQ(arm->transform().local_scale(), engine::Vec3(2, 2, 2));
    engine::Vec3 forward = root->transform().forward();
    // The turn goes through trigonometric functions, which leave small rounding errors, so these
    // are compared with a tolerance and not for equality.
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f); // yaw 90 faces +X
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);

    engine::SceneObject* hidden = object_named("hidden"); // the name defaults to the id
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->active_self());

    auto* ctl = object_named("ctl")->get_component<SfController>();
    ASSERT_NE(ctl, nullptr);
    EXPECT_FALSE(ctl->enabled());
    // A component that is disabled in the file still gets its fields.
    EXPECT_EQ(ctl->Count, 3);
}

TEST_F(SceneFileTest, ReferencesResolveInAnyOrderBeforeCallbacksRun) {
    // "ctl" stands first and refers to objects further down, and to itself. A loader that resolved
    // references while reading the entries would not find them yet.
    load(R"({ "objects": [
        { "id": "ctl", "components": [ { "type": "SfController", "fields": {
            "Player": {"ref": "player"},
            "Target": {"ref": "dummy"},
            "Self": {"ref": "ctl", "component": "SfController"},
            "Levels": [ { "Minutes": 2, "SpawnPoints": [{"ref": "p1"}, {"ref": "p2"}, null] } ] } } ] },
        { "id": "player", "name": "Hero" },
        { "id": "dummy", "components": [ { "type": "SfTarget", "fields": { "Hits": 4 } } ] },
        { "id": "p1" }, { "id": "p2" }
    ] })");
    EXPECT_TRUE(log.records().empty());
    auto* ctl = object_named("ctl")->get_component<SfController>();
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ctl->Player.get(), object_named("Hero"));
    // The file names only the object. The type of the field, Ref<SfTarget>, decides which of its
    // components is meant.
    EXPECT_EQ(ctl->Target.get(), object_named("dummy")->get_component<SfTarget>());
    // Here the reference also names the component type, which must lead to the same kind of
    // result.
    EXPECT_EQ(ctl->Self.get(), ctl);
    ASSERT_EQ(ctl->Levels.size(), 1u);
    EXPECT_EQ(ctl->Levels[0].Minutes, 2);
    EXPECT_EQ(ctl->Levels[0].Seconds, 30); // not in the file: the record's default
    // The null entry keeps its place: the list has three elements, of which the last is an empty
    // reference.
    ASSERT_EQ(ctl->Levels[0].SpawnPoints.size(), 3u);
    EXPECT_EQ(ctl->Levels[0].SpawnPoints[1].get(), object_named("p2"));
    EXPECT_FALSE(ctl->Levels[0].SpawnPoints[2]);

    EXPECT_EQ(ctl->player_at_created, "Hero");
    // 4 is the value from the file, while SfTarget starts at 0. So "dummy" had its fields before
    // the callback of "ctl" ran, although it is listed later.
    EXPECT_EQ(ctl->target_hits_at_created, 4); // the target's fields were set first too
}

TEST_F(SceneFileTest, MistakesAreLoggedAndTheRestLoads) {
    // Every case but the structural ones has "ctl" with Count 5 set correctly, so the good
    // fields beside the broken one are seen to load.
    struct Case {
        const char* name;
        const char* objects; // the "objects" list
        // A std::string, because the expected text is put together at run time from the common
        // prefix and the part for this case.
        std::string message;
        // Checks what the broken field was left with. An empty function marks a case in which no
        // object at all may be created, so it differs from none, which merely has nothing more to
        // check.
        std::function<void(const SfController&)> check;
    };
    const std::string at = "scene file \"assets/scenes/Test.json\": ";
    const auto none = [](const SfController&) {};
    const Case cases[] = {
        {"wrong value type", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5, "TimerPaused": 1}}]}])",
         at + "object \"ctl\": field \"TimerPaused\": expected a bool",
         [](const SfController& c) { EXPECT_FALSE(c.TimerPaused); }},
        {"unknown field", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5, "TimerPausd": true}}]}])",
         at + "object \"ctl\": field \"TimerPausd\": no such field in SfController", none},
        {"dangling reference", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5, "Player": {"ref": "nobody"}}}]}])",
         at + "object \"ctl\": field \"Player\": no object with id \"nobody\"",
         [](const SfController& c) { EXPECT_FALSE(c.Player); }},
        {"referenced object lacks the component", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5, "Target": {"ref": "ctl"}}}]}])",
         at + "object \"ctl\": field \"Target\": object \"ctl\" has no SfTarget",
         [](const SfController& c) { EXPECT_FALSE(c.Target); }},
        {"named component of the wrong type", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5, "Target": {"ref": "ctl", "component": "SfController"}}}]}])",
         at + "object \"ctl\": field \"Target\": SfController is not a SfTarget",
         [](const SfController& c) { EXPECT_FALSE(c.Target); }},
        {"bad value inside a record in a list", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5, "Levels": [{"Minutes": 2}, {"Minutes": "x", "Seconds": 9}]}}]}])",
         at + "object \"ctl\": field \"Levels[1].Minutes\": expected an integer",
         [](const SfController& c) {
             // A failed ASSERT leaves just this lambda, which is enough to protect the indexing
             // below it.
             ASSERT_EQ(c.Levels.size(), 2u);
             EXPECT_EQ(c.Levels[0].Minutes, 2);
             // The refused "x" leaves the default 0, and Seconds beside it is still read. One bad
             // field costs neither its record nor the rest of the list.
             EXPECT_EQ(c.Levels[1].Minutes, 0);
             EXPECT_EQ(c.Levels[1].Seconds, 9);
         }},
        {"unknown enum name", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5, "Mode": "Arcade"}}]}])",
         at + "object \"ctl\": field \"Mode\": unknown SfMode value \"Arcade\"",
         [](const SfController& c) { EXPECT_EQ(c.Mode, SfMode::Story); }},
        {"vector of the wrong size", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5, "Offset": [1, 2]}}]}])",
         at + "object \"ctl\": field \"Offset\": expected [x, y, z]",
         [](const SfController& c) { EXPECT_EQ(c.Offset, engine::Vec3(1, 1, 1)); }},
        {"handler to a missing method", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5, "OnClick": [{"target": "ctl", "method": "Fire"}]}}]}])",
         at + "object \"ctl\": field \"OnClick[0]\": object \"ctl\" has no method \"Fire\"",
         [](const SfController& c) { EXPECT_TRUE(c.OnClick[0].method.empty()); }},
        {"unknown component type", R"([{"id": "ctl", "components": [{"type": "Turret"},
            {"type": "SfController", "fields": {"Count": 5}}]}])",
         at + "object \"ctl\": unknown component type \"Turret\"", none},
        {"component without a type", R"([{"id": "ctl", "components": [{"fields": {}},
            {"type": "SfController", "fields": {"Count": 5}}]}])",
         at + "object \"ctl\": component #0: missing \"type\"", none},
        {"unknown object key", R"([{"id": "ctl", "positon": [0, 1, 0], "components": [
            {"type": "SfController", "fields": {"Count": 5}}]}])",
         at + "object \"ctl\": unknown key \"positon\"", none},
        {"layer out of range", R"([{"id": "ctl", "layer": 32, "components": [
            {"type": "SfController", "fields": {"Count": 5}}]}])",
         at + "object \"ctl\": field \"layer\": expected a layer number 0..31", none},
        {"dangling parent", R"([{"id": "ctl", "parent": "rig", "components": [
            {"type": "SfController", "fields": {"Count": 5}}]}])",
         at + "object \"ctl\": field \"parent\": no object with id \"rig\"", none},
        {"duplicate id", R"([{"id": "ctl", "components": [{"type": "SfController", "fields": {"Count": 5}}]},
            {"id": "ctl"}])",
         at + "object \"ctl\": duplicate id; references go to the first object with it", none},
        {"missing id", R"([{"id": "ctl", "components": [{"type": "SfController", "fields": {"Count": 5}}]},
            {"name": "Anonymous"}])",
         at + "object #1: missing \"id\"", none},
        {"entry that is not an object", R"([{"id": "ctl", "components": [{"type": "SfController",
            "fields": {"Count": 5}}]}, 42])",
         at + "object #1: expected an object entry {\"id\": ..., \"components\": [...]}", none},
        {"objects not a list", R"({"ctl": {}})", at + "\"objects\" must be a list of objects", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty scene, so objects and ids from the case before cannot affect the
        // search or the duplicate check.
        engine::Scene& fresh = engine.reset_to_empty_scene("Test");
        // Cleared after the reset, so that anything logged while the old scene goes away is not
        // counted for this case.
        log.clear();
        // Puts the case's list into a complete document: a list [..] becomes {"objects": [..]}.
        engine::SceneFileLoad result = engine::load_scene_json(
            fresh, json::parse(std::string(R"({"objects": )") + c.objects + "}"),
            "assets/scenes/Test.json");
        // Mistakes inside the document do not make the load fail, not even "objects" being
        // something other than a list. They show up in the problem count.
        EXPECT_TRUE(result.loaded);
        EXPECT_EQ(result.problems, 1);
        EXPECT_EQ(log.count(engine::LogLevel::Warning, c.message), 1);
        // With the two checks above, this shows that one mistake gives exactly one report and does
        // not set off others. If it fails, the first record is printed to show what was logged.
        EXPECT_EQ(warnings(), 1) << (log.records().empty() ? "" : log.records().front().text);
        if (!c.check) {
            EXPECT_TRUE(fresh.objects().empty());
            continue;
        }
        const SfController* ctl = nullptr;
        // Searches by component in the fresh scene. object_named would look through the fixture's
        // scene member and not the one this case loaded into.
        for (const auto& o : fresh.objects())
            if (!ctl) ctl = o->get_component<SfController>();
        ASSERT_NE(ctl, nullptr);
        // 5 differs from the default 7, so this proves that the good field was read from the file.
        EXPECT_EQ(ctl->Count, 5);
        c.check(*ctl);
    }
}

TEST_F(SceneFileTest, AFileThatIsNotJsonOrIsMissingLoadsNothing) {
    TempAssets assets;
    // The comma after "ctl" is the mistake. The parser notices it at the closing brace that
    // follows, which is character 31 of the line, the column expected below.
    assets.write("scenes/Broken.json", R"({ "objects": [ { "id": "ctl", } ] })");
    engine::SceneFileLoad broken = engine::load_scene_file(scene, assets.root() / "scenes/Broken.json", "Broken.json");
    EXPECT_FALSE(broken.loaded);
    EXPECT_TRUE(scene.objects().empty());
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].level, engine::LogLevel::Error);
    // rfind with position 0 can match only at the start, so this tests for a prefix. What follows
    // the column is left open, and is printed on failure.
    EXPECT_EQ(log.records()[0].text.rfind("scene file \"Broken.json\": not valid JSON (parse error at line 1, column 31", 0), 0u)
        << log.records()[0].text;

    // Nesting no scene needs is refused before the parser spends time and memory on it.
    log.clear();
    // The brackets are balanced, 200000 of each, so the text is well-formed JSON and its depth is
    // the only reason to refuse it.
    assets.write("scenes/Deep.json", "{\"objects\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    EXPECT_FALSE(engine::load_scene_file(scene, assets.root() / "scenes/Deep.json", "Deep.json").loaded);
    EXPECT_EQ(log.count(engine::LogLevel::Error,
                        "scene file \"Deep.json\": not valid JSON (nested deeper than 128 levels); nothing loaded"),
              1);

    log.clear();
    EXPECT_FALSE(engine::load_scene_file(scene, assets.root() / "scenes/None.json", "None.json").loaded);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "scene file \"None.json\": cannot be opened; nothing loaded"), 1);

    log.clear();
    // Well-formed JSON with the wrong outermost type. This fails the load with an error, while an
    // object whose "objects" is not a list loads with a warning.
    EXPECT_FALSE(load("[1, 2]").loaded);
    EXPECT_EQ(log.count(engine::LogLevel::Error,
                        "scene file \"assets/scenes/Test.json\": expected a JSON object {\"objects\": [...]}; "
                        "nothing loaded"),
              1);
}

TEST_F(SceneFileTest, TheSceneSourceLoadsBuildScenesByName) {
    TempAssets assets;
    // The wrong Count is there to produce a message whose file name can be checked. "music" asks
    // to be kept, so it should end up in the persistent scene.
    assets.write("scenes/SfMenu.json", R"({ "objects": [
        { "id": "ctl", "components": [ { "type": "SfController", "fields": { "Count": "many" } } ] },
        { "id": "music", "keep_across_loads": true } ] })");
    // The source turns a scene name into scenes/<name>.json under the given root. "SfMissing" is
    // in the build list but has no file, so it gets as far as opening one.
    engine.set_build_scenes({"SfMenu", "SfMissing"}, engine::scene_file_source(assets.root()));

    // True in spite of the bad field: the scene counts as loaded, as it does with load_scene_json.
    ASSERT_TRUE(engine.load_scene_now("SfMenu"));
    EXPECT_EQ(engine.active_scene().name(), "SfMenu");
    EXPECT_NE(engine.find("ctl"), nullptr);
    EXPECT_EQ(engine.persistent_scene().root_objects().size(), 1u); // "music" survives loads
    // Messages name the file from the asset folder down, the same on every machine.
    EXPECT_EQ(log.count("scene file \"assets/scenes/SfMenu.json\": object \"ctl\": field \"Count\": "
                        "expected an integer"),
              1);

    log.clear();
    engine.load_scene_now("SfMissing");
    EXPECT_EQ(log.count(engine::LogLevel::Error,
                        "scene file \"assets/scenes/SfMissing.json\": cannot be opened; nothing loaded"),
              1);
}

TEST_F(SceneFileTest, ButtonHandlersCallMethodsWithTheirArguments) {
    // Four good handlers that differ in their argument, and one under "other" whose argument has
    // the wrong type. The types are compared while loading, so the last one is reported without
    // being called.
    load(R"({ "objects": [
        { "id": "button", "components": [ { "type": "SfController", "fields": { "OnClick": [
            { "target": "dummy", "method": "Hit" },
            { "target": "dummy", "method": "HitBy", "arg": 3 },
            { "target": "dummy", "method": "Say", "arg": "Retry" },
            { "target": "dummy", "method": "Point", "arg": {"ref": "button"} } ] } } ] },
        { "id": "dummy", "components": [ { "type": "SfTarget" } ] },
        { "id": "other", "components": [ { "type": "SfController", "fields": { "OnClick": [
            { "target": "dummy", "method": "HitBy", "arg": "three" } ] } } ] }
    ] })");
    EXPECT_EQ(log.count("scene file \"assets/scenes/Test.json\": object \"other\": field \"OnClick[0]\": "
                        "method \"HitBy\" takes one argument of type int"),
              1);
    auto* button = object_named("button")->get_component<SfController>();
    auto* dummy = object_named("dummy")->get_component<SfTarget>();
    // Guards the fixed indices used further down, [0] and [3].
    ASSERT_EQ(button->OnClick.size(), 4u);
    engine::call_handlers(button->OnClick);
    // Hit adds 1 and HitBy adds its argument 3, which makes 4. The string "three" was never
    // applied.
    EXPECT_EQ(dummy->Hits, 4);
    EXPECT_EQ(dummy->Said, "Retry");
    EXPECT_EQ(dummy->Pointed, object_named("button"));

    // A handler written as JSON names its target and argument by id again.
    engine::WriteContext by_name;
    // Index 3 is the handler with an object as its argument, so both of its references have to be
    // turned back into ids. JSON objects compare by content, so the order of the keys plays no
    // part.
    EXPECT_EQ(engine::handler_codec().write(&button->OnClick[3], by_name),
              json::parse(R"({"target": "dummy", "method": "Point", "arg": {"ref": "button"}})"));

    log.clear();
    // The copy refers to its target through a Ref, so it can tell that "dummy" has been destroyed.
    // The raw dummy pointer must not be used after the next line.
    engine::Handler stale = button->OnClick[0];
    engine.destroy_now(*object_named("dummy"));
    EXPECT_FALSE(stale.call());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "handler \"Hit\": the target object no longer exists"), 1);

    // Built by hand, so the loader's method check never saw it. The target exists, but
    // SfController registers no methods, so the call itself must find this out and give a
    // different message.
    engine::Handler wrong{engine::Ref<engine::SceneObject>(object_named("button")), "Hit", {}};
    EXPECT_FALSE(wrong.call());
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "handler \"Hit\": no component of \"button\" has that method"), 1);
}

} // namespace
