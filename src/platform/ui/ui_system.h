#pragma once
// The UI system: owns the UI's Dear ImGui context, takes pointer input, and in the UI phase
// lays out and draws every active canvas, then runs the components' immediate-mode pass
// (on_gui), then hands the draw data to OpenGL when a GL context is attached.
//
// Headless runs (no GL attached) do everything but the GL step: layout, hit testing,
// button handlers, slider drags and the immediate-mode pass all work, so tests and the
// automation can tap buttons without a window.
//
// Pointer input: at the start of each frame the system reads the mouse / first finger
// from the input module and passes changes to pointer_event, which the automation may
// also call directly. A press picks the topmost element that takes touches; a release over the same
// button clicks it; a press on a slider drags it until release.
//
// Keyboard / controller focus: the "UI Horizontal" / "UI Vertical" axes (arrows, D-pad,
// left stick) move a focus between the buttons that could be tapped now, and "Submit"
// (Return, Space, pad A) clicks the focused one as a tap would. The pointer moving or a
// touch landing drops the focus; so does its button going inactive, non-interactable or
// away, and a scene unloading. Sliders take no focus.

#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/element_list.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/rect.h"

struct ImGuiContext;
struct ImDrawList;

namespace ui {

class Button;

// What the immediate-mode pass sees of the pointer during one pass.
struct GuiPointer {
    engine::Vec2 position{-1, -1};
    bool down = false;
    bool pressed = false;  // a press happened since the last pass
    bool released = false; // a release happened since the last pass
    engine::Vec2 press_position{-1, -1};
    engine::Vec2 release_position{-1, -1};
    bool release_taken = false; // a gui button already answered this release
};

class UiSystem : public engine::System {
public:
    explicit UiSystem(engine::Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The most recently constructed UI system still alive, or nullptr.
    static UiSystem* current();

    // With an OpenGL 3.3 context current: start drawing through it. Returns false (logged)
    // when the GL back end cannot start. detach_gl before the context goes away.
    bool attach_gl();
    void detach_gl();
    bool gl_attached() const { return gl_attached_; }

    // The pointer at a pixel position (y down from the top-left), pressed or not.
    void pointer_event(engine::Vec2 pixel_position, bool down);
    engine::Vec2 pointer_position() const { return pointer_; }
    bool pointer_down() const { return down_; }

    // Against the UI as laid out now.
    Hit hit_test(engine::Vec2 pixel_position) const;
    // Press and release at the centre of `object`'s rect. True when the touch landed on
    // that object or something inside it (a covered, inactive or disabled button: false).
    bool tap(const engine::SceneObject& object);
    // Where tap would touch `object`: the centre of its rect, when a touch there lands on it.
    std::optional<engine::Vec2> tap_target(const engine::SceneObject& object) const;

    // Off: only pointer_event moves the pointer, and the navigation keys go unread (tests
    // that script the pointer alone).
    void set_reads_input(bool on) { reads_input_ = on; }

    // While an overlay (a full-screen ad) covers the UI: presses pick no element, taps land
    // nowhere, and the components' immediate-mode pass sees no press or release; only the
    // overlay pass gets them.
    void set_blocked_by_overlay(bool on) { blocked_by_overlay_ = on; }
    bool blocked_by_overlay() const { return blocked_by_overlay_; }
    // Runs inside the immediate-mode pass after every component's on_gui, so what it draws
    // with gui:: lies on top of the game's UI.
    void set_overlay_pass(std::function<void()> pass) { overlay_pass_ = std::move(pass); }

    // The button the focus rests on, nullptr while the pointer rules (none until the
    // player presses a direction).
    Button* focused_button() const;
    // Puts the focus on a button (nullptr: none), as a direction press landing on it would.
    void set_focus(Button* button);
    void clear_focus() { set_focus(nullptr); }
    // Off: the navigation axes and "Submit" leave the UI alone (a screen where the arrows and
    // Space play the game and its buttons are for the pointer only). On by default.
    void set_keyboard_navigation(bool on);
    bool keyboard_navigation() const { return keyboard_navigation_; }

    void begin_frame() override;
    void draw_ui() override;
    void scene_unloading(engine::Scene&) override { clear_focus(); }
    // Tells the player, with a notice, that the screen asked for could not be opened.
    void scene_load_failed(std::string_view name) override;
    static constexpr const char* kLoadFailedNotice = "That screen could not be opened. Please try again later.";

    // During the immediate-mode pass: where gui draws and what it knows of the pointer.
    bool in_gui_pass() const { return gui_list_ != nullptr; }
    ImDrawList* gui_draw_list() const { return gui_list_; }
    // Whether what the pass draws reaches a screen (false headless: drawing there is wasted).
    bool draws_to_screen() const { return gl_attached_; }
    GuiPointer& gui_pointer() { return gui_pointer_; }
    engine::Color& gui_tint() { return gui_tint_; }

private:
    void make_current() const;
    void read_pointer();
    // Moves the focus by the navigation axes and clicks it on "Submit" (ui_focus.cpp).
    void navigate(float real_dt);
    // Forgets a focus whose button is gone, inactive or no longer interactable.
    void drop_lost_focus(const std::vector<Element>& elements);
    // The amber frame around the focused button, when nothing covers it.
    void draw_focus(ImDrawList& list, const std::vector<Element>& elements) const;

    engine::Engine& engine_;
    // The laid-out UI, kept between frames (updated wherever the UI is read).
    mutable ElementList elements_;
    ImGuiContext* context_ = nullptr;
    bool gl_attached_ = false;

    engine::Vec2 pointer_{-1, -1};
    bool down_ = false;
    bool pointer_seen_ = false;
    bool reads_input_ = true;
    engine::Vec2 input_position_{-1, -1}; // what the input module said last frame
    bool input_down_ = false;
    engine::Ref<engine::Component> pressed_control_;

    GuiPointer gui_pointer_;
    engine::Color gui_tint_ = engine::Color::white();
    ImDrawList* gui_list_ = nullptr;
    UiSystem* previous_ = nullptr;
    bool blocked_by_overlay_ = false;
    std::function<void()> overlay_pass_;

    engine::Ref<Button> focused_;
    DirectionRepeat repeat_;
    bool keyboard_navigation_ = true;
};

// For the automation: UiSystem::tap on the current UI system (false without one). The
// rect to aim at is screen_rect_of (rect_transform.h).
bool tap(const engine::SceneObject& object);
// UiSystem::tap_target on the current UI system (nothing without one): where a finger
// has to touch to tap `object`.
std::optional<engine::Vec2> tap_target(const engine::SceneObject& object);

} // namespace ui
