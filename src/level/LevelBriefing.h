#pragma once
// The mission briefing over the first moments of a level: the panel holding the TypeWriter
// shows while the briefing types, the level's countdown held; a tap anywhere on it skips
// the rest (so does the back key), and once typed it closes by itself after
// `holdSeconds`. Levels without a written briefing start without it.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class TypeWriter;
namespace engine {
class SceneObject;
}
namespace shooter {
class PlayerController;
}

class LevelBriefing : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;  // holds the typewriter's text and the tap area
    engine::Ref<TypeWriter> typeWriter;
    // Held as paused while the briefing reads: its HUD hidden, its pause and use presses
    // ignored (the back key skips the briefing instead).
    engine::Ref<shooter::PlayerController> player;
    int lastBriefedLevel = 19;                // levels 1 to this one have a written briefing
    float holdSeconds = 2.0f;                 // scaled: reading time once the text is typed

    void on_first_frame() override;
    void on_frame() override;
    // The tap on the panel: ends the briefing now.
    void Skip();

    bool showing() const { return showing_; }

private:
    void Close(const char* how);
    engine::Routine HoldTimer();
    bool showing_ = false;
    float typedAt_ = -1.0f;
};
