// The UI reads the pointer from the input module each frame.

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "ui/ui_fixture.h"

namespace {

// Follows a touch from the input module to a button's handler without calling the UI directly.
// Each test frame first lets the input system take in the scripted pointer and then the UI read
// it, so the order in which the two are added matters. The handler writes the button's name into
// clicks.
class InputPointerTest : public ::testing::Test {
protected:
    enginetest::World world;
    input::InputSystem input_system{world.engine};
    ui::UiSystem ui{world.engine};
    std::vector<std::string> clicks;

    InputPointerTest() {
        device::reset_screen();
        input::reset_input();
        world.engine.add_system(&input_system); // first: the UI reads this frame's input
        world.engine.add_system(&ui);
    }
    ~InputPointerTest() override {
        // Both systems are members destroyed before world, so the engine must let go of them here.
        world.engine.remove_system(&ui);
        world.engine.remove_system(&input_system);
        input::reset_input();
    }
};

TEST_F(InputPointerTest, AFingerDownAndUpOverAButtonClicksIt) {
    engine::SceneObject& root = world.object("canvas");
    root.add_component<ui::Canvas>();
    engine::SceneObject& o = world.object("fire");
    o.transform().set_parent(&root.transform(), false);
    o.add_component<ui::RectTransform>()->size_delta = {100, 100};
    auto* recorder = o.add_component<uitest::ClickRecorder>();
    recorder->clicks = &clicks;
    auto* button = o.add_component<ui::Button>();
    engine::Handler h;
    h.target = &o;
    h.method = "Clicked";
    h.arg.value = "fire";
    button->on_click.push_back(h);

    input::set_scripted_pointer({640, 360}, true);
    world.frame();
    EXPECT_TRUE(ui.pointer_down());
    // The press alone only marks the pointer as down; the click comes with the release over the
    // same button.
    EXPECT_TRUE(clicks.empty());
    input::set_scripted_pointer({640, 360}, false);
    world.frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"fire"}));
}

} // namespace
