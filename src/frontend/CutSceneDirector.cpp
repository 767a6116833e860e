/*
 * Turns the real time since the film began into the index of the current shot and a fraction 0..1
 * of that shot, then poses actors, camera, caption and fade from that time. Poses are computed
 * afresh rather than accumulated, so a slow frame skips ahead instead of falling behind. on_frame
 * holds the clock back while a full-screen ad is up; after that Update picks the shot and runs
 * StartShot on a change, before the per-frame steps.
 */
#include "frontend/CutSceneDirector.h"

#include <algorithm>
#include <cstddef>

#include "frontend/FullScreenAd.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "settings/Settings.h"

namespace {

float SmoothStep(float t) {
    t = engine::clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// Cuts a UTF-8 text after `letters` characters, never inside one.
std::size_t PrefixBytes(const std::string& text, std::size_t letters) {
    std::size_t at = 0;
    // Each round takes one lead byte plus its continuation bytes (10xxxxxx): a two-byte letter
    // followed by "a" gives 2 for one letter, 3 for two or more.
    for (std::size_t n = 0; at < text.size() && n < letters; ++n) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

bool Contains(const std::vector<engine::Ref<engine::SceneObject>>& list, const engine::SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.get() == o; });
}

} // namespace

void CutSceneDirector::on_first_frame() {
    if (!cameraRig) cameraRig = engine::find_with_tag("MainCamera");
    // Poses the opening shot at once; running again in the same frame is harmless, since the pose
    // follows from the clock.
    on_frame();
}

void CutSceneDirector::on_frame() {
    // The film starts when nothing covers it: not beneath an interstitial.
    if (!playing_) {
        if (FullScreenAdUp()) return;
        playing_ = true;
        // Taken once: playing_ is never cleared, so an ad raised later does not pause the film.
        started_ = engine::time().real_time();
    }
    Update();
}

double CutSceneDirector::Elapsed() const { return playing_ ? engine::time().real_time() - started_ : 0.0; }

float CutSceneDirector::ShotEnd(int index) const {
    const std::size_t next = static_cast<std::size_t>(index) + 1;
    // With starts 0 and 6 and a length of 52, shot 0 ends at 6 and shot 1 at 52. The max keeps a
    // last shot that starts beyond length from getting a negative duration.
    return next < shots.size() ? shots[next].start : std::max(length, shots[static_cast<std::size_t>(index)].start);
}

void CutSceneDirector::Update() {
    const float now = static_cast<float>(Elapsed());
    int index = -1;
    // Stops at the first shot still to come, hence the ascending order: starts 0, 6, 14 at 7 s
    // give index 1. Of equal starts the later entry wins.
    for (std::size_t i = 0; i < shots.size() && shots[i].start <= now; ++i) index = static_cast<int>(i);
    if (index < 0) return;
    if (index != current_) StartShot(index);

    const CutSceneShot& shot = shots[static_cast<std::size_t>(index)];
    const float end = ShotEnd(index);
    const float duration = end - shot.start;
    // A last shot of zero duration goes straight to its end pose instead of dividing by zero.
    const float t = duration > 0.0f ? engine::clamp01((now - shot.start) / duration) : 1.0f;
    MoveActors(shot, t); // first: a following camera needs this frame's position
    PlaceCamera(shot, t);
    ShowCaption(shot, now - shot.start);
    Fade(now - shot.start, end - now, static_cast<std::size_t>(index) + 1 == shots.size());
}

void CutSceneDirector::StartShot(int index) {
    current_ = index;
    const CutSceneShot& shot = shots[static_cast<std::size_t>(index)];
    // Hide first, then show: an actor in two shots in a row stays up and keeps its parts.
    for (const auto& actor : cast)
        if (actor && !Contains(shot.show, actor.get())) actor->set_active(false);
    // An actor shown here but absent from cast is not hidden by later shots.
    for (const auto& actor : shot.show)
        if (actor) actor->set_active(true);
}

void CutSceneDirector::PlaceCamera(const CutSceneShot& shot, float t) {
    if (!cameraRig) return;
    const float eased = shot.cameraMoves ? SmoothStep(t) : 0.0f;
    const engine::Vec3 base = shot.follow ? shot.follow->transform().position() : engine::Vec3::zero();
    const engine::Vec3 position = base + engine::lerp(shot.cameraPosition, shot.cameraEndPosition, eased);
    const engine::Vec3 target = base + engine::lerp(shot.lookAt, shot.lookAtEnd, eased);
    engine::Transform& camera = cameraRig->transform();
    camera.set_position(position);
    // With position and target together there is no direction to look in, so the camera keeps its
    // rotation.
    if ((target - position).length() > engine::kEpsilon) camera.look_at(target);
}

void CutSceneDirector::MoveActors(const CutSceneShot& shot, float t) {
    for (const CutSceneMove& move : shot.moves) {
        if (!move.actor) continue;
        engine::Transform& actor = move.actor->transform();
        // Steady speed: a bus or a marching column does not ease in and out.
        actor.set_position(engine::lerp(move.from, move.to, t));
        const engine::Vec3 travel = move.to - move.from;
        if (move.faceTravel && travel.length() > engine::kEpsilon)
            actor.set_rotation(engine::Quat::euler(0.0f, move.turn, 0.0f) * engine::Quat::look_rotation(travel));
    }
}

void CutSceneDirector::ShowCaption(const CutSceneShot& shot, float since_start) {
    if (!caption) return;
    if (!settings::subtitles_on()) { // the player switched subtitles off
        caption->text.clear();
        return;
    }
    // At 45 letters per second, 2 s reveal 90. The lower bounds keep the count from going negative
    // before the unsigned cast.
    const float letters = std::max(0.0f, since_start) * std::max(captionLettersPerSecond, 1.0f);
    // assign, not a substr copy: the label keeps its storage from frame to frame.
    caption->text.assign(shot.caption, 0, PrefixBytes(shot.caption, static_cast<std::size_t>(letters)));
}

void CutSceneDirector::Fade(float since_start, float until_end, bool last) {
    if (!fade) return;
    float black = 0.0f;
    if (fadeSeconds > 0.0f) {
        // With fadeSeconds at 0.5, 0.1 s into a shot gives 0.8 black; mid-shot values fall below 0
        // and are clamped.
        black = 1.0f - since_start / fadeSeconds;
        // The last shot holds its picture: the loading picture takes over from it.
        if (!last) black = std::max(black, 1.0f - until_end / fadeSeconds);
    }
    fade->color.a = engine::clamp01(black);
}

IRONCONVOY_COMPONENT(CutSceneDirector) {
    type.field("shots", &CutSceneDirector::shots)
        .field("cast", &CutSceneDirector::cast)
        .field("cameraRig", &CutSceneDirector::cameraRig)
        .field("caption", &CutSceneDirector::caption)
        .field("fade", &CutSceneDirector::fade)
        .field("fadeSeconds", &CutSceneDirector::fadeSeconds)
        .field("captionLettersPerSecond", &CutSceneDirector::captionLettersPerSecond)
        .field("length", &CutSceneDirector::length);
}
