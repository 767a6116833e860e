#include "level/LevelBriefing.h"

#include "core/GameManager.h"
#include "frontend/SetActive.h"
#include "frontend/TypeWriter.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/shooter/player_controller.h"
#include "platform/ui/text.h"

void LevelBriefing::on_first_frame() {
    const int level = GameManager::Instance().CurrentLevel;
    if (level < 1 || level > lastBriefedLevel) {
        SetActive(panel, false);
        return;
    }
    SetActive(panel, true);
    showing_ = true;
    if (shooter::PlayerController* p = player.get()) p->paused = true;
    engine::log_info("Briefing of level " + std::to_string(level));
    start_routine(HoldTimer());
}

engine::Routine LevelBriefing::HoldTimer() {
    // The countdown's first tick (due at once, in this frame's or the next one's delayed
    // calls) shows the level's time; after that it waits until the mission has been read.
    co_await engine::next_frame();
    co_await engine::next_frame();
    if (showing_) GameManager::Instance().PauseTimer();
}

void LevelBriefing::on_frame() {
    if (!showing_) return;
    if (input::get_key_down(input::Key::Back)) {
        input::consume_key_down(input::Key::Back);
        Close("skipped");
        return;
    }
    const TypeWriter* writer = typeWriter.get();
    const ui::Text* shown = writer ? writer->textComp.get() : nullptr;
    // Typed out when the text holds the whole message (a missing writer counts as typed).
    const bool typed = !shown || shown->text.size() >= writer->message.size();
    if (!typed) return;
    const float now = static_cast<float>(engine::time().time());
    if (typedAt_ < 0.0f) typedAt_ = now;
    if (now - typedAt_ >= holdSeconds) Close("read");
}

void LevelBriefing::Skip() {
    if (showing_) Close("skipped");
}

void LevelBriefing::Close(const char* how) {
    showing_ = false;
    SetActive(panel, false);
    if (shooter::PlayerController* p = player.get()) p->paused = false;
    GameManager::Instance().ResumeTimer();
    engine::log_info(std::string("Briefing ") + how);
}

IRONCONVOY_COMPONENT(LevelBriefing) {
    type.field("panel", &LevelBriefing::panel)
        .field("typeWriter", &LevelBriefing::typeWriter)
        .field("player", &LevelBriefing::player)
        .field("lastBriefedLevel", &LevelBriefing::lastBriefedLevel)
        .field("holdSeconds", &LevelBriefing::holdSeconds)
        .method("Skip", &LevelBriefing::Skip);
}
