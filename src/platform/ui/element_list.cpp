/*
 * Flattens the canvas trees into node lists, lays them out and finds what a touch hits. update()
 * calls rebuild() when the engine or its structure version has changed, then walks the nodes of
 * the enabled canvases and writes the elements. Nodes stand parent first, so a parent's rect and
 * group values are ready before its children need them. hit_test() walks the finished elements
 * backwards, from the last drawn to the first.
 */
#include "platform/ui/element_list.h"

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

// Appends the object and then its children, depth first, so a subtree is one unbroken index range.
// A root with children A and C, where A holds B, gives root 0, A 1, B 2 and C 3, with ends 4, 3, 3
// and 4.
void ElementList::add_subtree(SceneObject& object, int parent) {
    const int index = static_cast<int>(nodes_.size());
    Node n;
    n.object = &object;
    n.parent = parent;
    n.rect_transform = object.get_component<RectTransform>();
    n.button = object.get_component<Button>();
    n.image = object.get_component<Image>();
    n.slider = object.get_component<Slider>();
    n.text = object.get_component<Text>();
    n.groups_begin = static_cast<int>(groups_.size());
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) groups_.push_back(g);
    n.groups_end = static_cast<int>(groups_.size());
    nodes_.push_back(n);
    for (engine::Transform* child : object.transform().children())
        if (!child->object().destroy_pending()) add_subtree(child->object(), index);
    // Set through the index, since the recursion may have reallocated nodes_ and a reference taken
    // earlier could dangle.
    nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(nodes_.size());
}

void ElementList::rebuild(const engine::Engine& engine) {
    engine_ = &engine;
    version_ = engine.structure_version();
    nodes_.clear();
    groups_.clear();
    canvases_.clear();
    engine.find_components<Canvas>(found_, true);
    for (Canvas* c : found_) {
        if (root_canvas_of(c->object()) != c) continue; // nested canvases draw with their root
        CanvasNodes cn{c, static_cast<int>(nodes_.size()), 0};
        add_subtree(c->object(), -1);
        cn.end = static_cast<int>(nodes_.size());
        canvases_.push_back(cn);
    }
}

const std::vector<Element>& ElementList::update(const engine::Engine& engine) {
    // The cached raw pointers hold only for the structure they were built from, so this check
    // comes before nodes are read.
    if (&engine != engine_ || engine.structure_version() != version_) rebuild(engine);

    // Enabled root canvases by sort order; ties keep the scene's order (a stable insertion).
    order_.clear();
    for (CanvasNodes& cn : canvases_) {
        if (!live(cn.canvas) || !cn.canvas->object().active_in_hierarchy()) continue;
        // Only a strictly higher order is stepped over: orders 5, 0, 5 become 0, 5, 5 with the
        // first 5 still ahead of the second.
        auto at = order_.end();
        while (at != order_.begin() && (*(at - 1))->canvas->sort_order > cn.canvas->sort_order) --at;
        order_.insert(at, &cn);
    }

    elements_.clear();
    const Vec2 screen = screen_pixels();
    const Rect area = canvas_area_up(); // root canvases cover the safe area
    for (const CanvasNodes* cn : order_) {
        const float scale = cn->canvas->scale_factor({area.width, area.height});
        for (int i = cn->begin; i < cn->end;) {
            Node& n = nodes_[static_cast<std::size_t>(i)];
            if (!n.object->active_in_hierarchy()) {
                // Skips the whole subtree, so a node that gets past this check has a parent that
                // received its element in this update.
                i = n.end;
                continue;
            }
            const Node* p = n.parent >= 0 ? &nodes_[static_cast<std::size_t>(n.parent)] : nullptr;
            // Points into elements_, so it is read only before the push_back below, which may
            // reallocate.
            const Element* pe = p ? &elements_[static_cast<std::size_t>(p->element)] : nullptr;
            n.up = p ? p->up : area;
            if (p && n.rect_transform && !n.rect_transform->destroy_pending())
                n.up = layout_rect(n.up, *n.rect_transform, scale);
            Element e;
            e.object = n.object;
            e.canvas = cn->canvas;
            e.scale = scale;
            e.alpha = pe ? pe->alpha : 1.0f;
            e.interactable = pe ? pe->interactable : true;
            e.blocks_raycasts = pe ? pe->blocks_raycasts : true;
            for (int g = n.groups_begin; g < n.groups_end; ++g) {
                const CanvasGroup* group = live(groups_[static_cast<std::size_t>(g)]);
                if (!group) continue;
                // Starts from the parent's product: a group of 0.5 inside another of 0.5 gives
                // 0.25.
                e.alpha *= engine::clamp01(group->alpha);
                e.interactable = e.interactable && group->interactable;
                e.blocks_raycasts = e.blocks_raycasts && group->blocks_raycasts;
            }
            // Flips y: on a screen 720 pixels high, a rect 100 from the bottom and 50 high starts
            // 570 from the top.
            e.rect = {n.up.x, screen.y - n.up.y - n.up.height, n.up.width, n.up.height};
            e.parent = pe ? p->element : -1;
            e.button = n.button;
            e.image = n.image;
            e.slider = n.slider;
            e.text = n.text;
            n.element = static_cast<int>(elements_.size());
            elements_.push_back(e);
            ++i;
        }
    }
    return elements_;
}

std::vector<Element> collect_elements(const engine::Engine& engine) {
    // A new list has no engine yet, so this update rebuilds.
    ElementList list;
    return list.update(engine);
}

namespace {

bool takes_touches(const Element& e) {
    if (live(e.button) || live(e.slider)) return true;
    if (const Image* i = live(e.image); i && i->raycast_target) return true;
    if (const Text* t = live(e.text); t && t->raycast_target) return true;
    return false;
}

} // namespace

const Element* element_of(const std::vector<Element>& elements, const SceneObject& object) {
    for (const Element& e : elements)
        if (e.object == &object) return &e;
    return nullptr;
}

Hit hit_test(const std::vector<Element>& elements, Vec2 point) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const Element& e = *it;
        if (!e.blocks_raycasts || !e.rect.contains(point) || !takes_touches(e)) continue;
        // The enabled Button or Slider at or above it, up to its canvas; its interactable
        // state comes from the groups above the control's own element.
        engine::Component* control = nullptr;
        bool control_ok = true;
        // The nearest control wins, and on one object a Button goes before a Slider.
        for (const Element* c = &e; c; c = c->parent >= 0 ? &elements[static_cast<std::size_t>(c->parent)] : nullptr) {
            if (Button* b = live(c->button)) {
                control = b;
                control_ok = c->interactable && b->interactable;
                break;
            }
            if (Slider* s = live(c->slider)) {
                control = s;
                control_ok = c->interactable && s->interactable;
                break;
            }
        }
        // An inert control lets the search go on to elements drawn beneath, so a panel behind a
        // disabled button can catch the touch.
        if (control && !control_ok) continue; // passes through
        return {e.object, control};
    }
    return {};
}

} // namespace ui
