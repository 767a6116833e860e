/*
 * Builds a fresh snapshot of the running level on each call, from the level controller, the game's
 * counters and the vehicles among the level's items. link_bot_to_the_game stores the function that
 * does so in BotSenses::level_source, and BotSenses::update calls it at the start of each look. An
 * empty result means there is no level controller; a view numbered 0 means its level number is not
 * valid yet.
 */
#include "bot/BotGameLink.h"

#include <cmath>

#include "bot/BotSenses.h"
#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "level/GameController.h"
#include "level/GamePlayManager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "vehicles/VehicleDoor.h"
#include "vehicles/car.h"

namespace bot {

namespace {

bool shown(const engine::Ref<engine::SceneObject>& panel) {
    const engine::SceneObject* o = panel.get();
    return o && o->active_in_hierarchy();
}

std::optional<LevelView> look_at_level(engine::Engine& engine) {
    engine::SceneObject* holder = engine.find_with_tag("GameController");
    const GameController* gc = holder ? holder->get_component<GameController>() : nullptr;
    if (!gc) return std::nullopt;
    LevelView view; // number 0 until the controller has set its level up
    // Levels count from 1, so level 1 is Levels[0]; the range check has to come before that index.
    if (gc->currentLevel < 1 || gc->currentLevel > static_cast<int>(gc->Levels.size())) return view;
    const Level_Data& level = gc->Levels[static_cast<std::size_t>(gc->currentLevel - 1)];
    view.number = gc->currentLevel;
    const GameManager& game = GameManager::Instance();
    view.objectives_left = game.Objectives;
    if (shown(gc->Game_Elements.LevelFailed)) view.state = LevelView::State::Lost;
    else if (shown(gc->Game_Elements.LevelComplete) || shown(gc->Game_Elements.FinalComplete))
        view.state = LevelView::State::Won;
    // The current objective's beacon, as the HUD marks it.
    const int current = gc->FinishCount - 1;
    // FinishCount counts from 1 too: 1 picks the first objective, 0 none. A beacon that is not
    // active sets no finish.
    if (current >= 0 && current < static_cast<int>(level.Objectives.size()))
        if (const engine::SceneObject* point = level.Objectives[static_cast<std::size_t>(current)].FinishPoint.get();
            point && point->active_in_hierarchy())
            view.finish = point->transform().position();
    view.kills = GamePlayManager::Totalkills;
    view.head_shots = GamePlayManager::HeadShoots;
    view.coin_balance = PreferenceKeys::GetCoins();
    for (const ItemSpawner& item : level.Items) {
        engine::SceneObject* body = item.Item.get();
        // Having a door is what marks an item as a vehicle; other items are skipped.
        const VehicleDoor* door = body ? body->get_component<VehicleDoor>() : nullptr;
        if (!door) continue;
        VehicleView v;
        const engine::SceneObject* point = door->doorPoint.get();
        // Without a door point the vehicle's own position stands in.
        v.door = point ? point->transform().position() : body->transform().position();
        v.reach = door->reach;
        v.position = body->transform().position();
        const engine::Vec3 f = body->transform().forward();
        // Yaw from +Z towards +X, as direction_angles measures it.
        v.yaw = std::atan2(f.x, f.z) * engine::kRad2Deg;
        if (const car* c = door->vehicle.get()) v.speed_kmh = c->current_speed();
        v.max_leave_speed_kmh = door->maxLeaveSpeed;
        v.driving = door->driving();
        view.vehicles.push_back(v);
    }
    return view;
}

} // namespace

void link_bot_to_the_game() { BotSenses::level_source() = look_at_level; }

} // namespace bot
