#include "frontend/TypeWriter.h"

#include <string_view>

#include "core/GameManager.h"
#include "frontend/MissionBriefings.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`: a character is appended whole, so
// the text on screen never holds half of one.
std::size_t SequenceLength(unsigned char lead) {
    // Tested from the highest lead byte down: 0xC3 fails the first two and gives 2. The result is
    // at least 1, so the typing loop moves on.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

void TypeWriter::on_first_frame() {
    if (auto* own = object().get_component<ui::Text>()) textComp = own;
    if (const auto briefing = MissionBriefings::ForLevel(GameManager::Instance().CurrentLevel))
        message = std::string(*briefing);
    // The label's own text is dropped, not typed; only `message` or the briefing is.
    if (textComp) textComp->text.clear();

    if (!sound.path.empty()) click_ = audio::find_clip(sound);
    if (click_) {
        voice_ = object().get_component<audio::AudioSource>();
        if (!voice_) {
            auto* added = object().add_component<audio::AudioSource>();
            // The added source must stay silent until Click plays through it.
            added->play_on_awake = false;
            voice_ = added;
        }
    }
    start_routine(TypeText());
}

engine::Routine TypeWriter::TypeText() {
    // A copy: the scene may change `message` while we type, the routine keeps its text.
    const std::string text = message;
    // Room for the whole text at once: typing then never grows the string.
    if (textComp) textComp->text.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (textComp) textComp->text.append(text, at, length);
        at += length;
        Click();
        co_await engine::next_frame();
        co_await engine::wait_seconds(letterPause);
    }
    engine::log_info("call");
}

void TypeWriter::Click() {
    if (voice_ && click_ && voice_->active_and_enabled()) voice_->play_one_shot(click_, soundVolume);
}

IRONCONVOY_COMPONENT(TypeWriter) {
    type.field("letterPause", &TypeWriter::letterPause)
        .field("sound", &TypeWriter::sound)
        .field("soundVolume", &TypeWriter::soundVolume)
        .field("message", &TypeWriter::message)
        .field("textComp", &TypeWriter::textComp);
}
