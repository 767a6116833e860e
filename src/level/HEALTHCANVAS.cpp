#include "level/HEALTHCANVAS.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/npc_damage.h"
#include "platform/ui/image.h"

void HEALTHCANVAS::on_first_frame() { maxhealth = shooter::NpcDamage::shared_hit_points; }

void HEALTHCANVAS::on_frame() {
    currenthealth = shooter::NpcDamage::shared_hit_points;
    if (ui::Image* bar = healthfill.get()) bar->set_fill_amount(currenthealth / kFullBar);
}

IRONCONVOY_COMPONENT(HEALTHCANVAS) {
    type.field("maxhealth", &HEALTHCANVAS::maxhealth)
        .field("currenthealth", &HEALTHCANVAS::currenthealth)
        .field("healthfill", &HEALTHCANVAS::healthfill);
}
