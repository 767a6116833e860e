#include "core/GameManager.h"

#include "ads/AdManager.h"
#include "level/GameController.h"
#include "platform/device/vibration.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

int GameManager::RandomintForRetry = 0;
bool GameManager::isretry = false;

namespace {

constexpr const char* kLost = "Loose";
constexpr int kLossVibrationMs = 100;

// The level controller of the running gameplay scene, or nullptr. Outside that scene
// (menus, tools, tests without a level) the operations do their own part and skip the
// controller silently: the game only calls them while a level runs, so a missing
// controller is not worth a log line that would repeat every frame.
GameController* FindLevelController() {
    if (engine::Engine::current() == nullptr) return nullptr;
    engine::SceneObject* holder = engine::find_with_tag("GameController");
    return holder ? holder->get_component<GameController>() : nullptr;
}

} // namespace

GameManager::GameManager() : CurrentLevel(1), CurrentPlayer(1) {}

std::unique_ptr<GameManager>& GameManager::Slot() {
    static std::unique_ptr<GameManager> instance;
    return instance;
}

GameManager& GameManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameManager>();
    return *slot;
}

void GameManager::ResetForTests() {
    Slot().reset();
    RandomintForRetry = 0;
    isretry = false;
}

void GameManager::TaskComplete() {
    if (Objectives > 0) --Objectives;
    if (GameController* controller = FindLevelController()) controller->OnLevelCheck(0);
}

void GameManager::GameLoose(int reasonIndex) {
    if (GameStatus == kLost) {
        engine::log_warning("Game loose being called multiple times !");
        return;
    }
    GameStatus = kLost;
    engine::log_info("dead");
    Quorvane::AdManager::ShowInterstitial();
    if (GameController* controller = FindLevelController()) controller->OnLevelCheck(reasonIndex);
    device::vibrate(kLossVibrationMs);
}

void GameManager::SwitchPlayer(int index, bool active) {
    if (GameController* controller = FindLevelController()) controller->SwitchPlayer(index, active);
}

void GameManager::PauseTimer() {
    if (GameController* controller = FindLevelController()) controller->TimerPaused = true;
}

void GameManager::ResumeTimer() {
    if (GameController* controller = FindLevelController()) controller->TimerPaused = false;
}
