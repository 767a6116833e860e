// The type registry: fields with their defaults, value reading and writing, methods with
// and without an argument, enums and registration by macro.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"

using nlohmann::json;

namespace {

// The gap between 0 and 4 is used below: 4 reads as Large, while 2 is refused.
enum class RfKind { Small = 0, Large = 4 };

// Its member defaults fill in whatever a JSON list item leaves out, so {"Weight": 3} gets Where
// [0, 0, 0].
struct RfPoint {
    int Weight = 1;
    engine::Vec3 Where;
};

// Not registered itself. Health is registered through RfProbe, which checks that a field inherited
// from a base class can be bound.
struct RfProbeBase : engine::Component {
    int Health = 100;
};

// The initial values are repeated as JSON in DefaultsAreTheValuesOfAFreshObject, so a change to a
// registered field here needs the same change there.
struct RfProbe : RfProbeBase {
    bool On = true;
    int Count = 7;
    float Speed = 2.5f;
    double Precise = 0.25;
    std::string Title = "none";
    RfKind Kind = RfKind::Large;
    engine::Vec2 Size{1, 2};
    engine::Vec3 Offset{1, 2, 3};
    engine::Color Tint = engine::Color::red();
    std::vector<RfPoint> Points;
    std::array<float, 2> Pair{0.5f, 1.5f};
    int Grid[2] = {3, 4};
    engine::AssetPath Clip{"sounds/click.wav"};
    engine::TemplateRef Enemy;
    engine::Ref<engine::SceneObject> Target;

    // The members from here on are not registered and so do not appear in the JSON. The methods
    // leave their traces in them for the tests to read.
    int calls = 0;
    std::string last_text;
    engine::SceneObject* last_object = nullptr;
    RfProbe* last_probe = nullptr;
    int routine_steps = 0;

    void Ping() { ++calls; }
    int CurrentCount() const { return Count; }
    void Add(int n) { calls += n; }
    void Say(const std::string& text) { last_text = text; }
    void Look(engine::SceneObject* object) { last_object = object; }
    void Pick(RfProbe* probe) { last_probe = probe; }
    engine::Routine Steps() {
        ++routine_steps;
        co_await engine::next_frame();
        ++routine_steps;
    }
};

} // namespace

IRONCONVOY_ENUM(RfKind) { type.value("Small", RfKind::Small).value("Large", RfKind::Large); }

IRONCONVOY_RECORD(RfPoint) { type.field("Weight", &RfPoint::Weight).field("Where", &RfPoint::Where); }

// The strings are the names that JSON and calls by name use, and they need not match the C++
// names: CurrentCount is found as "CountNow" only.
IRONCONVOY_COMPONENT(RfProbe) {
    type.field("Health", &RfProbe::Health)
        .field("On", &RfProbe::On)
        .field("Count", &RfProbe::Count)
        .field("Speed", &RfProbe::Speed)
        .field("Precise", &RfProbe::Precise)
        .field("Title", &RfProbe::Title)
        .field("Kind", &RfProbe::Kind)
        .field("Size", &RfProbe::Size)
        .field("Offset", &RfProbe::Offset)
        .field("Tint", &RfProbe::Tint)
        .field("Points", &RfProbe::Points)
        .field("Pair", &RfProbe::Pair)
        .field("Grid", &RfProbe::Grid)
        .field("Clip", &RfProbe::Clip)
        .field("Enemy", &RfProbe::Enemy)
        .field("Target", &RfProbe::Target)
        .method("Ping", &RfProbe::Ping)
        .method("CountNow", &RfProbe::CurrentCount)
        .method("Add", &RfProbe::Add)
        .method("Say", &RfProbe::Say)
        .method("Look", &RfProbe::Look)
        .method("Pick", &RfProbe::Pick)
        .method("Steps", &RfProbe::Steps);
}

namespace rf_space {
struct RfInside : engine::Component {};
IRONCONVOY_COMPONENT(RfInside) {}
struct RfQualified : engine::Component {};
} // namespace rf_space
IRONCONVOY_COMPONENT(rf_space::RfQualified) {}

namespace {

// Member order matters. The engine takes the clock's address, so the clock comes first and is
// destroyed last, and the references below are each initialised from the member before them.
class ReflectionTest : public ::testing::Test {
protected:
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    engine::Scene& scene = engine.reset_to_empty_scene("ReflectionTest");
    engine::SceneObject& object = scene.create_object("probe");
    RfProbe& probe = *object.add_component<RfProbe>();
    // Declared last, so it captures only what is logged after the world has been set up.
    engine::LogCapture log;
};

TEST_F(ReflectionTest, DefaultsAreTheValuesOfAFreshObject) {
    const engine::TypeInfo* info = engine::types().find("RfProbe");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type(), std::type_index(typeid(RfProbe)));
    const json expected = json::parse(R"({
        "Health": 100, "On": true, "Count": 7, "Speed": 2.5, "Precise": 0.25, "Title": "none",
        "Kind": "Large", "Size": [1, 2], "Offset": [1, 2, 3], "Tint": [1, 0, 0, 1],
        "Points": [], "Pair": [0.5, 1.5], "Grid": [3, 4], "Clip": {"asset": "sounds/click.wav"},
        "Enemy": null, "Target": null })");
    EXPECT_EQ(info->defaults(), expected);
}

TEST_F(ReflectionTest, ValuesReadAndWriteBackAsJson) {
    struct Case {
        const char* field;
        json in;
        json out;
    };
    // Rows run in order on one shared probe, so a row that keeps part of a value builds on what
    // earlier rows left. A colour without alpha gets 1, and the alpha 80 in "#00FF0080" is 128 /
    // 255 = 0.5019608.
    const Case cases[] = {
        {"On", false, false},
        {"Count", -12, -12},
        {"Count", 3.0, 3}, // a whole number written with a point still counts
        {"Speed", 0.1, 0.1},
        {"Precise", 1e-9, 1e-9},
        {"Title", "Mission", "Mission"},
        {"Kind", "Small", "Small"},
        {"Kind", 4, "Large"},
        {"Size", {3, 4}, {3, 4}},
        {"Offset", {0.5, -1, 2}, {0.5, -1, 2}},
        {"Tint", {0, 0.5, 1}, {0, 0.5, 1, 1}},
        {"Tint", "#00FF0080", {0, 1, 0, 0.5019608}},
        {"Points", json::parse(R"([{"Weight": 3}, {"Where": [1, 1, 1]}])"),
         json::parse(R"([{"Weight": 3, "Where": [0, 0, 0]}, {"Weight": 1, "Where": [1, 1, 1]}])")},
        {"Pair", {9}, {9, 1.5}}, // a shorter list leaves the rest as it was
        {"Grid", {5, 6}, {5, 6}},
        {"Clip", nullptr, nullptr},
        {"Enemy", {{"template", "templates/enemy.json"}}, {{"template", "templates/enemy.json"}}},
        {"Health", 55, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.in.dump());
        // A fresh capture for each row, so that a value which fits is also shown to log nothing.
        engine::LogCapture quiet;
        EXPECT_TRUE(engine::set_field(probe, c.field, c.in));
        // The comparison is exact, so the float Speed has to come back as 0.1 and not as the
        // longer number that widening it to a double gives.
        EXPECT_EQ(engine::field_to_json(probe, c.field), c.out);
        EXPECT_TRUE(quiet.records().empty());
    }
}

TEST_F(ReflectionTest, ValuesThatDoNotFitAreReportedAndLeaveTheField) {
    struct Case {
        const char* field;
        json in;
        const char* message;
    };
    // Each row fails for its type, its range or its content. For example, 3000000000 is a whole
    // number but lies above the largest 32-bit int, 2147483647.
    const Case cases[] = {
        {"On", 1, "expected a bool"},
        {"Count", 2.5, "expected an integer"},
        {"Count", 3000000000LL, "expected an integer"},
        {"Speed", "fast", "expected a number"},
        {"Title", 3, "expected a string"},
        {"Kind", "Medium", "unknown RfKind value \"Medium\""},
        {"Kind", 2, "no RfKind value has the number 2"},
        {"Offset", {1, 2}, "expected [x, y, z]"},
        {"Tint", "#GG0000", "expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\""},
        {"Points", {{"Weight", 1}}, "expected a list"},
        {"Clip", "sounds/x.wav", "expected {\"asset\": \"path\"}"},
        {"Target", {{"ref", "probe"}}, "no object with id \"probe\""}, // no ids outside a file
    };
    engine::WriteContext names;
    // A snapshot of all registered fields, compared after the loop, so a refused write that
    // changed some other field would show as well.
    const json before = engine::types().find("RfProbe")->to_json(&probe, names);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.in.dump());
        // Drops the messages of earlier rows, so the count of 1 belongs to this row alone.
        log.clear();
        EXPECT_FALSE(engine::set_field(probe, c.field, c.in));
        EXPECT_EQ(log.count(engine::LogLevel::Warning, std::string("set_field: object \"probe\": field \"") +
                                                           c.field + "\": " + c.message),
                  1);
    }
    EXPECT_EQ(engine::types().find("RfProbe")->to_json(&probe, names), before);
}

TEST_F(ReflectionTest, NestedProblemsNameThePathAndKeepTheGoodParts) {
    // False here does not mean that nothing was written. The list is replaced by two items, and
    // only the Weight that could not be read keeps its default of 1.
    EXPECT_FALSE(engine::set_field(probe, "Points", json::parse(R"([{"Weight": 2}, {"Weight": "x"}])")));
    EXPECT_EQ(log.count("set_field: object \"probe\": field \"Points[1].Weight\": expected an integer"), 1);
    ASSERT_EQ(probe.Points.size(), 2u);
    EXPECT_EQ(probe.Points[0].Weight, 2);
    EXPECT_EQ(probe.Points[1].Weight, 1);
}

TEST_F(ReflectionTest, ParameterlessMethodsAreWhatNamedCallsFind) {
    const engine::TypeInfo* info = probe.type_info();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->find_method("Ping"), nullptr);
    // Only Ping counts up; CountNow just returns a number, so calls ends at 1.
    info->find_method("Ping")->call(probe);
    info->find_method("CountNow")->call(probe); // a result is dropped
    EXPECT_EQ(probe.calls, 1);
    // find_method sees only methods without parameters, which keeps a call by name from reaching
    // one that needs an argument. find_bindable finds those too.
    EXPECT_EQ(info->find_method("Add"), nullptr); // takes an argument
    EXPECT_NE(info->find_bindable("Add"), nullptr);
    EXPECT_EQ(info->find_method("Missing"), nullptr);
}

TEST_F(ReflectionTest, MethodArgumentsConvertOrAreRefused) {
    const engine::TypeInfo* info = probe.type_info();
    engine::SceneObject& other = scene.create_object("other");
    RfProbe& other_probe = *other.add_component<RfProbe>();
    // Pairs the JSON value with the object or component it refers to. The caller passes that
    // target in, so a {"ref": ...} value alone names something but does not supply it.
    auto arg = [](json value, engine::SceneObject* o = nullptr, engine::Component* c = nullptr) {
        return engine::MethodArgument{std::move(value), engine::Ref<engine::SceneObject>(o),
                                      engine::Ref<engine::Component>(c)};
    };
    const engine::MethodInfo& add = *info->find_bindable("Add");
    EXPECT_EQ(add.arg, engine::ArgKind::Int);
    EXPECT_EQ(add.arg_type(), "int");
    EXPECT_TRUE(add.call_with(probe, arg(3)));
    EXPECT_TRUE(add.call_with(probe, arg(nullptr))); // no argument: zero
    EXPECT_FALSE(add.call_with(probe, arg("3")));
    // accepts() answers without calling the method, so it leaves the total alone.
    EXPECT_FALSE(add.accepts(arg(1.5)));
    // 3 from the first call and 0 from the null argument; the refused string added nothing.
    EXPECT_EQ(probe.calls, 3);

    EXPECT_TRUE(info->find_bindable("Say")->call_with(probe, arg("hello")));
    EXPECT_EQ(probe.last_text, "hello");

    const json ref{{"ref", "other"}};
    EXPECT_TRUE(info->find_bindable("Look")->call_with(probe, arg(ref, &other)));
    EXPECT_EQ(probe.last_object, &other);
    const engine::MethodInfo& pick = *info->find_bindable("Pick");
    EXPECT_EQ(pick.arg, engine::ArgKind::Component);
    EXPECT_EQ(pick.arg_type(), "RfProbe");
    // Pick wants a component but is given an object, so the component is looked up on that object.
    EXPECT_TRUE(pick.call_with(probe, arg(ref, &other))); // first RfProbe on the object
    EXPECT_EQ(probe.last_probe, &other_probe);
    engine::SceneObject& bare = scene.create_object("bare");
    // A missing component refuses the call instead of passing null to the method.
    EXPECT_FALSE(pick.call_with(probe, arg(ref, &bare))); // no RfProbe there
    EXPECT_FALSE(pick.call_with(probe, arg(7)));
}

TEST_F(ReflectionTest, RoutineMethodsAreStartedNotDropped) {
    // call() has to hand the returned routine to the engine, or the step after the wait would
    // never run.
    probe.type_info()->find_method("Steps")->call(probe);
    EXPECT_EQ(probe.routine_steps, 1); // ran to its first wait
    clock.advance(0.02);
    engine.run_frame();
    clock.advance(0.02);
    engine.run_frame();
    EXPECT_EQ(probe.routine_steps, 2);
}

TEST_F(ReflectionTest, EnumNamesAndRegisteredNames) {
    EXPECT_EQ(engine::enum_name(RfKind::Large), "Large");
    // A value without a registered name is written as its number.
    EXPECT_EQ(engine::enum_name(static_cast<RfKind>(9)), "9");
    EXPECT_NE(engine::types().find("RfInside"), nullptr);
    EXPECT_NE(engine::types().find("RfQualified"), nullptr); // namespace qualifiers dropped
    EXPECT_NE(engine::types().find_record("RfPoint"), nullptr);
    EXPECT_EQ(engine::types().find(std::type_index(typeid(RfPoint))), nullptr); // records are not components
}

// Left out of the macro registrations above, since it takes the name of RfProbe and would make
// each engine in this program stop at start. Only the death test registers it.
struct RfImpostor : engine::Component {};

} // namespace

// Outside the anonymous namespace, so that their C++ names read plainly in the messages.
namespace rf_render {
struct RfCamera : engine::Component {};
} // namespace rf_render
namespace rf_game {
struct RfCamera : engine::Component {};
} // namespace rf_game

namespace {

// Names drop their namespace, so two types can claim one name; which one a scene file got
// would depend on link order. The second is refused and kept as a clash naming both types,
// for each way of clashing.
TEST(TypeRegistry, ASecondRegistrationOfANameOrTypeIsAClash) {
    // The three null arguments are enough here because the test only adds, finds and compares
    // entries and builds no component from them.
    auto info = [](const char* name, std::type_index type) {
        return std::make_unique<engine::TypeInfo>(name, type, nullptr, nullptr, nullptr);
    };
    struct Case {
        const char* second_name;
        std::type_index second_type;
        const char* clash;
    };
    // The first row reuses the name for another type. The second gives the same type another name,
    // which is why its message names one type twice.
    for (const Case& c : {
             Case{"RfCamera", typeid(rf_game::RfCamera),
                  "component type \"RfCamera\" is registered twice: by rf_render::RfCamera and by "
                  "rf_game::RfCamera"},
             Case{"RfOtherName", typeid(rf_render::RfCamera),
                  "component type \"RfOtherName\" is registered twice: by rf_render::RfCamera and by "
                  "rf_render::RfCamera"},
         }) {
        SCOPED_TRACE(c.second_name);
        // A registry of its own, so the clashes do not reach the shared one behind
        // engine::types().
        engine::TypeRegistry registry;
        EXPECT_TRUE(registry.add(info("RfCamera", typeid(rf_render::RfCamera))));
        EXPECT_TRUE(registry.clashes().empty());
        EXPECT_FALSE(registry.add(info(c.second_name, c.second_type)));
        // The first registration keeps the name; the refused one must not replace it.
        EXPECT_EQ(registry.find("RfCamera")->type(), std::type_index(typeid(rf_render::RfCamera)));
        EXPECT_EQ(registry.clashes(), std::vector<std::string>{c.clash});
    }
}

// A clash is an error at start: the first engine stops the program, naming both types.
TEST(TypeRegistryDeathTest, AClashStopsTheProgramWhenAnEngineStarts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // "RfProbe" is already taken by the macro registration above, so this adds a clash, and
    // constructing the engine then ends the process. The pattern uses .* before the type names
    // because both types sit in an anonymous namespace, which compilers spell differently.
    EXPECT_DEATH(
        {
            // In the death test's own process: the registry of this one stays clean.
            engine::detail::register_component<RfImpostor>("RfProbe",
                                                           [](engine::ComponentBuilder<RfImpostor>&) {});
            engine::Engine engine;
        },
        "fatal: component type \"RfProbe\" is registered twice: by .*RfProbe and by .*RfImpostor");
}

} // namespace
