// The player's side: follow or stay when used, go where sent, and a joke when pestered.

#include "ai/AI.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"

namespace {
float now_seconds() { return static_cast<float>(engine::time().time()); }
} // namespace

// Keeps a follow or stay answer from cutting off a joke on the same source. Without joke1_ no joke
// is ever played, so the answer is yes.
bool AI::joke_finished(float now) const { return !joke1_ || now > jokePlaying + static_cast<float>(joke1_->length()); }

// Leaves the source's volume as it stands, unlike voice_line. A missing clip changes nothing, so
// whatever is playing goes on.
void AI::answer(const audio::ClipHandle& clip) {
    audio::AudioSource* s = vocalFx.get();
    if (!s || !clip) return;
    s->clip = clip;
    s->pitch = engine::random().range(0.94f, 1.0f);
    s->spatial_blend = 1.0f;
    s->play();
}

void AI::CommandNPC() {
    const float now = now_seconds();
    if (factionNum != 1 || !followOnUse) return;
    // Follow and stay swap only when more than half a second has passed since the last swap.
    // Quicker uses skip this block but still count towards the joke below.
    if (now > commandedTime + 0.5f) {
        orderedMove = false;
        // Must be cleared before the turn is asked for, because RotateTowards drops a turn while
        // this is set.
        cancelRotate = false;
        commandedTime = now;
        if (attackFinished && !turning && playerTransform) StartRotateTowards(playerTransform->position(), 10.0f, 2.0f, false);
        auto pick = [](const audio::ClipHandle& a, const audio::ClipHandle& b) -> const audio::ClipHandle& {
            if (a && b) return engine::random().value() > 0.5f ? a : b;
            return a ? a : b;
        };
        if (followPlayer) {
            if ((stay1_ || stay2_) && joke_finished(now)) answer(pick(stay1_, stay2_));
            // Staying makes the present spot the post that StandWatch returns to.
            startPosition = transform().position();
            followPlayer = false;
        } else {
            if ((follow1_ || follow2_) && joke_finished(now)) answer(pick(follow1_, follow2_));
            followPlayer = true;
        }
        engine::log_info("npc " + object().name() + (followPlayer ? " follows" : " stays"));
    }
    if (!joke1_) return;
    // The first use is compared with itself, so it always counts. Each later one must come within
    // half a second of the one before, or the count returns to 0. With jokeActivate 33, the 34th
    // use in a row tells the joke and starts the count over.
    float t = now;
    if (jokeCount > 0) t = talkedTime;
    else talkedTime = now;
    if (now < t + 0.5f) {
        talkedTime = now;
        ++jokeCount;
        if (jokeCount <= jokeActivate) return;
        if (!joke2_) answer(joke1_);
        else answer(engine::random().value() > 0.5f ? joke1_ : joke2_);
        jokePlaying = now;
    }
    jokeCount = 0;
}

// Gives no order to the agent itself: the idle routines read startPosition and orderedMove on
// their next pass and do the moving. Cancelling the turn keeps it from holding the soldier to its
// old facing.
void AI::GoToPosition(engine::Vec3 position, bool runToPos) {
    startPosition = position;
    orderedMove = runToPos;
    cancelRotate = true;
}
