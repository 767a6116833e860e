// The scene-file loader: objects, hierarchy, components, every kind of field value,
// references between objects, handler lists, and templates instantiated by the loaded
// objects, the input itself among them (a template that spawns itself).
//
// The components here stand for the game's: one field of each kind the codecs read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/handler.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/json_file.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/template_asset.h"
#include "quiet_log.h"

namespace {

enum class FuzzMode { Story = 0, War = 1, Survival = 2 };

struct FuzzWave {
    int Count = 0;
    float Delay = 0.0f;
    std::vector<engine::Ref<engine::SceneObject>> Points;
};

struct FuzzTarget : engine::Component {
    int Hits = 0;
    void Hit() { ++Hits; }
    void HitBy(int n) { Hits += n % 1000; }
    void Say(std::string) {}
    void Point(engine::SceneObject*) {}
};

struct FuzzAll : engine::Component {
    bool Flag = false;
    int Number = 0;
    float Real = 0.0f;
    double Wide = 0.0;
    std::string Text;
    FuzzMode Mode = FuzzMode::Story;
    engine::Vec2 Flat;
    engine::Vec3 Offset;
    engine::Quat Turn;
    engine::Color Tint;
    engine::Ref<engine::SceneObject> Object;
    engine::Ref<FuzzTarget> Target;
    engine::Ref<FuzzAll> Self;
    engine::AssetPath Sound;
    std::array<int, 3> Triple{};
    float Fixed[2] = {0, 0};
    std::vector<FuzzWave> Waves;
    std::vector<std::string> Lines;
    std::vector<engine::Handler> OnClick;

    void on_created() override { engine::call_handlers(OnClick); }
    void on_first_frame() override { engine::call_handlers(OnClick); }
};

// Spawns its template when created, as a level's spawner does.
struct FuzzSpawner : engine::Component {
    engine::TemplateRef Template;
    bool AsChild = false;
    void on_created() override {
        if (Template.empty()) return;
        engine::instantiate(Template, {0, 0, 0}, engine::Quat{},
                            AsChild ? &object().transform() : nullptr);
    }
};

} // namespace

IRONCONVOY_ENUM(FuzzMode) {
    type.value("Story", FuzzMode::Story).value("War", FuzzMode::War).value("Survival", FuzzMode::Survival);
}
IRONCONVOY_RECORD(FuzzWave) {
    type.field("Count", &FuzzWave::Count).field("Delay", &FuzzWave::Delay).field("Points", &FuzzWave::Points);
}
IRONCONVOY_COMPONENT(FuzzTarget) {
    type.field("Hits", &FuzzTarget::Hits)
        .method("Hit", &FuzzTarget::Hit)
        .method("HitBy", &FuzzTarget::HitBy)
        .method("Say", &FuzzTarget::Say)
        .method("Point", &FuzzTarget::Point);
}
IRONCONVOY_COMPONENT(FuzzAll) {
    type.field("Flag", &FuzzAll::Flag)
        .field("Number", &FuzzAll::Number)
        .field("Real", &FuzzAll::Real)
        .field("Wide", &FuzzAll::Wide)
        .field("Text", &FuzzAll::Text)
        .field("Mode", &FuzzAll::Mode)
        .field("Flat", &FuzzAll::Flat)
        .field("Offset", &FuzzAll::Offset)
        .field("Turn", &FuzzAll::Turn)
        .field("Tint", &FuzzAll::Tint)
        .field("Object", &FuzzAll::Object)
        .field("Target", &FuzzAll::Target)
        .field("Self", &FuzzAll::Self)
        .field("Sound", &FuzzAll::Sound)
        .field("Triple", &FuzzAll::Triple)
        .field("Fixed", &FuzzAll::Fixed)
        .field("Waves", &FuzzAll::Waves)
        .field("Lines", &FuzzAll::Lines)
        .field("OnClick", &FuzzAll::OnClick);
}
IRONCONVOY_COMPONENT(FuzzSpawner) {
    type.field("Template", &FuzzSpawner::Template).field("AsChild", &FuzzSpawner::AsChild);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::silence_log();
    engine::JsonDocument document =
        engine::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document.ok) return 0;

    static engine::VirtualClock clock;
    static engine::Engine world(&clock);
    // The input is also the template "templates/self.json", and one other name leads back
    // to it, so spawners can include themselves directly or through another template.
    engine::templates().clear();
    engine::templates().put("templates/self.json", document.value);
    engine::templates().put("templates/other.json", document.value);

    engine::Scene& scene = world.reset_to_empty_scene("Fuzz");
    engine::load_scene_json(scene, document.value, "fuzz.json");
    for (int frame = 0; frame < 2; ++frame) {
        clock.advance(0.02);
        world.run_frame();
    }
    world.reset_to_empty_scene("Empty");
    // Objects kept across loads would pile up from one input to the next.
    for (const auto& kept : world.persistent_scene().objects()) world.destroy(*kept);
    clock.advance(0.02);
    world.run_frame();
    engine::templates().clear();
    return 0;
}
