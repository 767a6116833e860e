/*
 * Runs the UI for a frame: begin_frame takes pointer and key input, and draw_ui paints the
 * elements, runs the immediate-mode callbacks and submits the draw data. Presses and releases act
 * at once on buttons and sliders, and are also latched in gui_pointer_ until the end of draw_ui,
 * so the immediate-mode pass sees a tap that began and ended between frames. Hit testing and
 * painting both go through elements_, which is updated before it is read. The pressed control and
 * the focus are held as Refs, since either may be destroyed meanwhile.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/device/application.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/render/shader_source.h"
#include "platform/ui/button.h"
#include "platform/ui/fonts.h"
#include "platform/ui/notice.h"
#include "platform/ui/painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/simulated_cutout.h"
#include "platform/ui/slider.h"
#include "platform/ui/touch_controls.h"

namespace ui {

using engine::Vec2;

namespace {

UiSystem* g_current = nullptr;

// The slider's value for a pointer at `x`, matching where painter.cpp puts the handle.
void drag_slider(Slider& slider, const Element& e, float x) {
    // The handle's centre travels the width less one handle. At scale 1, a 220 wide slider with a
    // 20 wide handle has a track of 200, so a pointer 110 from the left gives (110 - 10) / 200 =
    // 0.5.
    float hw = std::min(slider.handle_width * e.scale, e.rect.width);
    float track = e.rect.width - hw;
    float t = track > 0 ? (x - e.rect.x - hw * 0.5f) / track : 0.0f;
    slider.set_normalized_value(t);
}

} // namespace

UiSystem::UiSystem(engine::Engine& engine) : engine_(engine) {
    ImGuiContext* before = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(&font_atlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of ours to remember between runs
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(screen_pixels().x), static_cast<float>(screen_pixels().y));
    if (before) ImGui::SetCurrentContext(before);
    previous_ = g_current;
    g_current = this;
}

UiSystem::~UiSystem() {
    // Comes before the context is destroyed, as the back end's shutdown works on the ImGui context
    // it was started in.
    detach_gl();
    ImGuiContext* before = ImGui::GetCurrentContext();
    ImGui::DestroyContext(context_);
    if (before && before != context_) ImGui::SetCurrentContext(before);
    if (g_current == this) g_current = previous_;
}

UiSystem* UiSystem::current() { return g_current; }

void UiSystem::make_current() const { ImGui::SetCurrentContext(context_); }

bool UiSystem::attach_gl() {
    if (gl_attached_) return true;
    make_current();
    if (!ImGui_ImplOpenGL3_Init(render::glsl_version_line(render::current_gl_api()))) {
        engine::log_error("UI: the OpenGL back end did not start; drawing nothing");
        return false;
    }
    gl_attached_ = true;
    return true;
}

void UiSystem::detach_gl() {
    if (!gl_attached_) return;
    make_current();
    ImGui_ImplOpenGL3_Shutdown();
    gl_attached_ = false;
}

Hit UiSystem::hit_test(Vec2 p) const { return ui::hit_test(elements_.update(engine_), p); }

void UiSystem::pointer_event(Vec2 p, bool down) {
    bool was_down = down_;
    // The pointer moving or touching hands the menus back to it.
    if (!(p == pointer_) || (down && !was_down)) clear_focus();
    pointer_ = p;
    down_ = down;
    pointer_seen_ = true;
    gui_pointer_.position = p;
    gui_pointer_.down = down;

    if (down && !was_down) {
        gui_pointer_.pressed = true;
        gui_pointer_.press_position = p;
        // gui_pointer_ already holds the press for the overlay pass; with no pressed control, the
        // later release clicks nothing underneath.
        if (blocked_by_overlay_) {
            pressed_control_.reset();
            return;
        }
        const std::vector<Element>& elements = elements_.update(engine_);
        Hit hit = ui::hit_test(elements, p);
        pressed_control_ = hit.control;
        if (auto* slider = dynamic_cast<Slider*>(hit.control)) // on a press, not each frame
            if (const Element* e = element_of(elements, slider->object())) drag_slider(*slider, *e, p.x);
        return;
    }
    if (down && was_down) {
        if (auto* slider = dynamic_cast<Slider*>(pressed_control_.get())) {
            const std::vector<Element>& elements = elements_.update(engine_);
            if (const Element* e = element_of(elements, slider->object())) {
                // Checked again during the drag, so a slider disabled while held stops following
                // the pointer.
                if (e->interactable && slider->interactable) drag_slider(*slider, *e, p.x);
            }
        }
        return;
    }
    if (!down && was_down) {
        gui_pointer_.released = true;
        gui_pointer_.release_position = p;
        engine::Component* pressed = pressed_control_.get();
        // Let go before the click, so a handler that sends pointer events of its own finds no
        // control still held.
        pressed_control_.reset();
        if (auto* button = dynamic_cast<Button*>(pressed))
            if (hit_test(p).control == button) button->click();
    }
}

std::optional<Vec2> UiSystem::tap_target(const engine::SceneObject& object) const {
    std::optional<Rect> rect = screen_rect_of(object);
    if (!rect || blocked_by_overlay_) return std::nullopt;
    Vec2 centre = rect->center();
    Hit hit = hit_test(centre);
    // Lands when the topmost hit lies in the object's subtree, or when the control that would take
    // the touch sits on the object itself.
    bool lands = (hit.element && hit.element->transform().is_child_of(object.transform())) ||
                 (hit.control && &hit.control->object() == &object);
    if (!lands) return std::nullopt;
    return centre;
}

bool UiSystem::tap(const engine::SceneObject& object) {
    std::optional<Rect> rect = screen_rect_of(object);
    if (!rect) return false;
    Vec2 centre = rect->center();
    // Asked before the press, because the click may hide, move or destroy the object. The touch is
    // sent even when it will not land, and then goes to whatever is hit there.
    bool landed = tap_target(object).has_value();
    pointer_event(centre, true);
    pointer_event(centre, false);
    return landed;
}

void UiSystem::begin_frame() {
    if (!reads_input_) return;
    // Pointer first: a movement drops the focus before the keys are read, so a direction pressed
    // in the same frame starts the focus afresh.
    read_pointer();
    navigate(engine_.time().unscaled_delta_time());
}

void UiSystem::read_pointer() {
    Vec2 position = input::mouse_position();
    bool down = input::get_mouse_button(0);
    // Only changes: a tap made between frames must not be undone by a pointer at rest.
    if (position == input_position_ && down == input_down_) return;
    // Kept apart from pointer_, which direct pointer_event calls also change; comparing with that
    // would make a resting mouse look like a move.
    input_position_ = position;
    input_down_ = down;
    pointer_event(position, down);
}

void UiSystem::draw_ui() {
    make_current();
    ImGuiIO& io = ImGui::GetIO();
    Vec2 screen = screen_pixels();
    io.DisplaySize = ImVec2(screen.x, screen.y);
    // ImGui requires a positive time step, so a zero delta is raised to one millisecond.
    io.DeltaTime = std::max(engine_.time().unscaled_delta_time(), 1.0f / 1000.0f);
    if (gl_attached_) ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    const std::vector<Element>& elements = elements_.update(engine_);
    Hit hover = pointer_seen_ ? ui::hit_test(elements, pointer_) : Hit{};
    PaintContext paint_context;
    paint_context.textures = gl_attached_ && !device::headless();
    paint_context.focused = focused_.get();
    paint_context.hovered = hover.control;
    paint_context.held = down_ ? pressed_control_.get() : nullptr;
    ImDrawList* background = ImGui::GetBackgroundDrawList();
    drop_lost_focus(elements);
    for (const Element& e : elements) paint(*background, e, paint_context);
    if (!blocked_by_overlay_) draw_focus(*background, elements);

    gui_list_ = ImGui::GetForegroundDrawList();
    gui_tint_ = engine::Color::white();
    gui_pointer_.release_taken = false;
    if (blocked_by_overlay_) {
        GuiPointer real = gui_pointer_;
        // The callbacks get a pointer with no press, release or hold, though its position stays
        // real. The copy is put back afterwards so the overlay pass can answer the tap.
        gui_pointer_.pressed = gui_pointer_.released = gui_pointer_.down = false;
        engine_.run_gui_callbacks();
        gui_pointer_ = real;
    } else {
        engine_.run_gui_callbacks();
    }
    if (draws_to_screen()) draw_touch_controls(*gui_list_); // only drawing: nothing to do with no screen
    draw_notice(engine_.time().unscaled_delta_time()); // under a full-screen ad, over the game
    if (overlay_pass_) overlay_pass_();
    // What joins the foreground list later lies on top, so the cutouts come after the overlay.
    paint_simulated_cutouts(*ImGui::GetForegroundDrawList());
    gui_list_ = nullptr;
    // Cleared only after the overlay pass has read them; clearing earlier would lose its taps.
    gui_pointer_.pressed = false;
    gui_pointer_.released = false;

    // Called without GL too, since a frame opened by NewFrame must be closed before the next one.
    ImGui::Render();
    if (gl_attached_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void UiSystem::scene_load_failed(std::string_view) { show_notice(kLoadFailedNotice); }

bool tap(const engine::SceneObject& object) {
    UiSystem* ui = UiSystem::current();
    return ui && ui->tap(object);
}

std::optional<Vec2> tap_target(const engine::SceneObject& object) {
    UiSystem* ui = UiSystem::current();
    if (!ui) return std::nullopt;
    return ui->tap_target(object);
}

} // namespace ui
