#include "level/HEALTHCANVAS.h"

#include <cstdio>

#include "core/GameManager.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/npc_damage.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

void HEALTHCANVAS::on_first_frame() {
    // A new level starts with nobody hit: the last level's enemy is not this one's.
    shooter::NpcDamage::shared_hit_points = 0.0f;
    maxhealth = shooter::NpcDamage::shared_hit_points;
    if (!label) MakeLabel();
    Show(false);
}

void HEALTHCANVAS::on_frame() {
    currenthealth = shooter::NpcDamage::shared_hit_points;
    if (ui::Image* bar = healthfill.get()) bar->set_fill_amount(currenthealth / kFullBar);
    const bool engaged = currenthealth > 0.0f;
    Show(engaged);
    ui::Text* text = label.get();
    if (!text) return;
    // The enemies left: beside the bar while it shows, in its place while it does not.
    const int left = GameManager::Instance().Objectives;
    if (left > 0) {
        char line[48];
        if (engaged)
            std::snprintf(line, sizeof line, "%s \u00B7 %d LEFT", labelText.c_str(), left);
        else
            std::snprintf(line, sizeof line, "%d %s", left, left == 1 ? "ENEMY LEFT" : "ENEMIES LEFT");
        if (text->text != line) text->text.assign(line); // the room reserved: no allocation
    }
    const bool counting = left > 0;
    if (text->enabled() != counting) text->set_enabled(counting);
    if (ui::Image* box = text->object().get_component<ui::Image>(); box && box->enabled() != counting)
        box->set_enabled(counting);
    if (ui::RectTransform* rect = text->object().get_component<ui::RectTransform>()) {
        const float x = engaged ? 1.0f : 0.0f;
        if (rect->anchor_min.x != x) {
            rect->anchor_min.x = rect->anchor_max.x = x;
            rect->anchored_position.x = engaged ? 8.0f : 0.0f;
        }
    }
}

void HEALTHCANVAS::MakeLabel() {
    // A box as wide as the bar (and the coins above it), dark like the HUD's other boxes, so
    // the words read over a bright sky or sand.
    engine::SceneObject& o = object().scene().create_object("EnemyBarLabel", &transform());
    auto* rect = o.add_component<ui::RectTransform>();
    rect->anchor_min = rect->anchor_max = {0.0f, 0.5f};
    rect->pivot = {0.0f, 0.5f};
    rect->size_delta = {150.0f, 24.0f};
    if (const auto* bar = object().get_component<ui::RectTransform>()) rect->size_delta.x = bar->size_delta.x;
    auto* back = o.add_component<ui::Image>();
    back->color = {0.07f, 0.1f, 0.13f, 0.72f};
    back->raycast_target = false;
    auto* text = o.add_component<ui::Text>();
    text->text.reserve(48);
    text->text = labelText;
    text->font_size = 15.0f;
    text->color = {1.0f, 0.72f, 0.66f, 1.0f};
    text->alignment = ui::TextAlignment::MiddleCenter;
    text->bold = true;
    text->wrap = false;
    label = text;
}

void HEALTHCANVAS::Show(bool shown) {
    if (ui::Image* back = object().get_component<ui::Image>(); back && back->enabled() != shown) back->set_enabled(shown);
    if (ui::Image* bar = healthfill.get(); bar && bar->enabled() != shown) bar->set_enabled(shown);
}

IRONCONVOY_COMPONENT(HEALTHCANVAS) {
    type.field("maxhealth", &HEALTHCANVAS::maxhealth)
        .field("currenthealth", &HEALTHCANVAS::currenthealth)
        .field("healthfill", &HEALTHCANVAS::healthfill)
        .field("label", &HEALTHCANVAS::label)
        .field("labelText", &HEALTHCANVAS::labelText);
}
