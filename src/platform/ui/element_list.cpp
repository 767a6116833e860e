#include "platform/ui/element_list.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ui {

using engine::SceneObject;
using engine::Vec2;

namespace {

struct Walk {
    std::vector<Element>& out;
    Canvas* canvas;
    float scale;
    float screen_height;

    // `up` is the parent's rect in pixels, y up.
    void visit(SceneObject& object, const Rect& parent_up, float alpha, bool interactable,
               bool blocks) {
        if (!object.active_in_hierarchy()) return;
        Rect up = parent_up;
        if (&object != &canvas->object())
            if (const auto* rt = object.get_component<RectTransform>()) up = layout_rect(up, *rt, scale);
        for (const CanvasGroup* g : object.get_components<CanvasGroup>()) {
            if (!g->enabled()) continue;
            alpha *= engine::clamp01(g->alpha);
            interactable = interactable && g->interactable;
            blocks = blocks && g->blocks_raycasts;
        }
        Element e;
        e.object = &object;
        e.canvas = canvas;
        e.rect = {up.x, screen_height - up.y - up.height, up.width, up.height};
        e.scale = scale;
        e.alpha = alpha;
        e.interactable = interactable;
        e.blocks_raycasts = blocks;
        out.push_back(e);
        for (engine::Transform* child : object.transform().children())
            visit(child->object(), up, alpha, interactable, blocks);
    }
};

bool takes_touches(const SceneObject& o) {
    if (auto* b = o.get_component<Button>(); b && b->enabled()) return true;
    if (auto* s = o.get_component<Slider>(); s && s->enabled()) return true;
    if (auto* i = o.get_component<Image>(); i && i->enabled() && i->raycast_target) return true;
    if (auto* t = o.get_component<Text>(); t && t->enabled() && t->raycast_target) return true;
    return false;
}

// The enabled Button or Slider at or above `o`, up to its canvas.
engine::Component* control_of(const SceneObject& o, const Canvas* canvas) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
        if (auto* b = t->object().get_component<Button>(); b && b->enabled()) return b;
        if (auto* s = t->object().get_component<Slider>(); s && s->enabled()) return s;
        if (&t->object() == &canvas->object()) break;
    }
    return nullptr;
}

bool control_interactable(const engine::Component& c) {
    if (auto* b = dynamic_cast<const Button*>(&c)) return b->interactable;
    if (auto* s = dynamic_cast<const Slider*>(&c)) return s->interactable;
    return false;
}

} // namespace

std::vector<Element> collect_elements(const engine::Engine& engine) {
    std::vector<Canvas*> roots;
    for (SceneObject* o : engine.all_objects(false))
        for (Canvas* c : o->get_components<Canvas>())
            if (c->enabled() && root_canvas_of(*o) == c) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });

    std::vector<Element> out;
    Vec2 screen = screen_pixels();
    for (Canvas* c : roots) {
        Walk walk{out, c, c->scale_factor(screen), screen.y};
        walk.visit(c->object(), Rect{0, 0, screen.x, screen.y}, 1.0f, true, true);
    }
    return out;
}

Hit hit_test(const std::vector<Element>& elements, Vec2 point) {
    // Interactable state of a control comes from the groups above the control's own
    // element, so look those up by object.
    auto element_of = [&](const SceneObject* o) -> const Element* {
        for (const Element& e : elements)
            if (e.object == o) return &e;
        return nullptr;
    };
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const Element& e = *it;
        if (!e.blocks_raycasts || !e.rect.contains(point) || !takes_touches(*e.object)) continue;
        engine::Component* control = control_of(*e.object, e.canvas);
        if (control) {
            const Element* ce = element_of(&control->object());
            bool group_ok = ce ? ce->interactable : e.interactable;
            if (!group_ok || !control_interactable(*control)) continue; // passes through
        }
        return {e.object, control};
    }
    return {};
}

} // namespace ui
