#include "level/HEALTHCANVAS.h"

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
    Show(currenthealth > 0.0f);
}

void HEALTHCANVAS::MakeLabel() {
    engine::SceneObject& o = object().scene().create_object("EnemyBarLabel", &transform());
    auto* rect = o.add_component<ui::RectTransform>();
    rect->anchor_min = rect->anchor_max = {1.0f, 0.5f};
    rect->pivot = {0.0f, 0.5f};
    rect->anchored_position = {8.0f, 0.0f};
    rect->size_delta = {140.0f, 24.0f};
    auto* text = o.add_component<ui::Text>();
    text->text = labelText;
    text->font_size = 17.0f;
    text->color = {1.0f, 0.62f, 0.55f, 1.0f};
    text->alignment = ui::TextAlignment::MiddleLeft;
    text->bold = true;
    text->wrap = false;
    label = text;
}

void HEALTHCANVAS::Show(bool shown) {
    if (ui::Image* back = object().get_component<ui::Image>(); back && back->enabled() != shown) back->set_enabled(shown);
    if (ui::Image* bar = healthfill.get(); bar && bar->enabled() != shown) bar->set_enabled(shown);
    if (ui::Text* text = label.get(); text && text->enabled() != shown) text->set_enabled(shown);
}

IRONCONVOY_COMPONENT(HEALTHCANVAS) {
    type.field("maxhealth", &HEALTHCANVAS::maxhealth)
        .field("currenthealth", &HEALTHCANVAS::currenthealth)
        .field("healthfill", &HEALTHCANVAS::healthfill)
        .field("label", &HEALTHCANVAS::label)
        .field("labelText", &HEALTHCANVAS::labelText);
}
