#pragma once
// A hidden window with the render system on an engine with a virtual clock, and a
// small scene: a camera at (0, 0, -5) looking along +Z, a directional light shining the
// same way, a unit box at the origin. Without a window the tests skip (fail under
// scripts/check: support/display.h).

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/device/screen.h"
#include "platform/render/window.h"
#include "support/display.h"

namespace rendertest {

inline const engine::Color kClear{0.0f, 0.5f, 1.0f, 1.0f};

class GlScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        render::RenderSettings::reset();
        render::RenderSettings::current().ambient_color = {0.2f, 0.2f, 0.2f, 1.0f};
        TESTSUPPORT_NEEDS(testsupport::open_hidden_window(window, kWidth, kHeight));
        system = std::make_unique<render::RenderSystem>(window);
        engine.add_system(system.get());

        auto& cam_object = scene().create_object("Main Camera");
        cam_object.set_tag("MainCamera");
        cam_object.transform().set_position({0, 0, -5});
        camera = cam_object.add_component<render::Camera>();
        camera->background_color = kClear;

        auto& light_object = scene().create_object("Sun");
        light = light_object.add_component<render::Light>();
        light_object.transform().set_rotation(engine::Quat::look_rotation({0, 0, 1}));

        auto& box_object = scene().create_object("Box");
        box = box_object.add_component<render::MeshRenderer>();
        box->set_mesh(render::Mesh::box());
        box->set_material(render::Material::make(render::ShaderKind::Lit, engine::Color::white()));
    }
    void TearDown() override {
        if (system) engine.remove_system(system.get());
        render::RenderSettings::reset();
    }

    engine::Scene& scene() { return engine.active_scene(); }
    // One frame rendered, read back before any swap.
    render::Image frame() {
        clock.advance(0.1);
        engine.run_frame();
        return render::read_pixels();
    }

    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    render::Window window;
    std::unique_ptr<render::RenderSystem> system;
    render::Camera* camera = nullptr;
    render::Light* light = nullptr;
    render::MeshRenderer* box = nullptr;
};

inline bool near_color(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}
inline float brightness(engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }

} // namespace rendertest

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
} // namespace engine
