#pragma once
// A headless UI on a test world: a UI system on the engine, a screen of a chosen size, and
// helpers that build canvases and elements with their rects.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/device/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    enginetest::World world;
    ui::UiSystem ui{world.engine};

    UiTest() {
        device::reset_screen();
        world.engine.add_system(&ui);
    }
    ~UiTest() override {
        world.engine.remove_system(&ui);
        device::reset_screen();
    }

    void set_screen(int width, int height) {
        device::screen().width = width;
        device::screen().height = height;
    }

    ui::Canvas* canvas(std::string name = "canvas", int sort_order = 0) {
        engine::SceneObject& o = world.object(std::move(name));
        auto* c = o.add_component<ui::Canvas>();
        c->sort_order = sort_order;
        return c;
    }

    // An element under `parent` with a rect: anchors both at `anchor`, centred pivot.
    engine::SceneObject& element(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                                 engine::Vec2 size, engine::Vec2 position = {0, 0}) {
        engine::SceneObject& o = world.object(std::move(name));
        o.transform().set_parent(&parent.transform(), false);
        auto* rt = o.add_component<ui::RectTransform>();
        rt->anchor_min = rt->anchor_max = anchor;
        rt->size_delta = size;
        rt->anchored_position = position;
        return o;
    }

    void tap_at(engine::Vec2 p) {
        ui.pointer_event(p, true);
        ui.pointer_event(p, false);
    }

    // A button whose click adds its name to `clicks`.
    ui::Button* button(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 size, engine::Vec2 position = {0, 0});
    std::vector<std::string> clicks;
};

// Records button clicks for the fixture (bound by method name, like a scene file does).
class ClickRecorder : public engine::Component {
public:
    std::vector<std::string>* clicks = nullptr;
    void Clicked(std::string who) {
        if (clicks) clicks->push_back(who);
    }
};

inline ui::Button* UiTest::button(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                                  engine::Vec2 size, engine::Vec2 position) {
    engine::SceneObject& o = element(parent, name, anchor, size, position);
    auto* recorder = o.add_component<ClickRecorder>();
    recorder->clicks = &clicks;
    auto* b = o.add_component<ui::Button>();
    engine::Handler h;
    h.target = &o;
    h.method = "Clicked";
    h.arg.value = name;
    b->on_click.push_back(h);
    return b;
}

} // namespace uitest
