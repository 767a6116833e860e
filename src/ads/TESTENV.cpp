/*
 * Sets up a test scene in two stages. The first frame frees the cursor and switches the player and
 * fpsUI off; a level method then goes through SpawnAt, which places the player, closes PSELECPANEL
 * and switches both back on.
 */
#include "ads/TESTENV.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"

void TESTENV::on_first_frame() {
    input::set_cursor_visible(true);
    input::set_cursor_locked(false);
    if (!playerController) playerController = engine::find_with_tag("Player");
    if (engine::SceneObject* player = playerController.get()) player->set_active(false);
    if (engine::SceneObject* ui = fpsUI.get()) ui->set_active(false);
}

void TESTENV::level1() {
    SpawnAt(1);
}
void TESTENV::level2() {
    SpawnAt(2);
}
void TESTENV::level3() {
    SpawnAt(3);
}
// The first three methods pass their own number and this one passes 0, so together they cover
// indexes 0 to 3.
void TESTENV::level4() {
    SpawnAt(0);
}

void TESTENV::SpawnAt(std::size_t index) {
    engine::SceneObject* player = playerController.get();
    // An index past the end gives null: with three entries, level3 asks for 3 and the player is
    // switched on where it already stands.
    engine::SceneObject* point = index < spwanpostion.size() ? spwanpostion[index].get() : nullptr;
    if (player && point) player->transform().set_position(point->transform().position());
    if (engine::SceneObject* panel = PSELECPANEL.get()) panel->set_active(false);
    if (player) player->set_active(true);
    if (engine::SceneObject* ui = fpsUI.get()) ui->set_active(true);
}

IRONCONVOY_COMPONENT(TESTENV) {
    type.field("playerController", &TESTENV::playerController)
        .field("spwanpostion", &TESTENV::spwanpostion)
        .field("PSELECPANEL", &TESTENV::PSELECPANEL)
        .field("fpsUI", &TESTENV::fpsUI)
        .method("level1", &TESTENV::level1)
        .method("level2", &TESTENV::level2)
        .method("level3", &TESTENV::level3)
        .method("level4", &TESTENV::level4);
}
