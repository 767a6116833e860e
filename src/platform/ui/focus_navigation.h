#pragma once
// Moving a keyboard / controller focus between buttons by their screen rects, and the held
// direction's repeat (first move at once, again after 0.4 s held, then every 0.15 s).

#include <vector>

#include "platform/ui/rect.h"

namespace ui {

enum class MoveDirection { None, Left, Right, Up, Down };

// The direction of the navigation axes ("UI Horizontal", "UI Vertical", up positive), the
// one pushed further winning; None when both rest.
MoveDirection direction_of(float horizontal, float vertical);

// Index in `candidates` of the best rect to move to from `from`, or -1 when nothing lies
// that way. Centres within 45 degrees of the direction come first; among them (or, with
// none, among all ahead) the nearest, sideways offset counting double.
int pick_neighbour(const Rect& from, const std::vector<Rect>& candidates, MoveDirection direction);

// Index of the rect whose top-left corner is nearest the screen's (the first of equals),
// -1 for none.
int pick_first(const std::vector<Rect>& candidates);

class DirectionRepeat {
public:
    static constexpr float kFirstRepeat = 0.4f;
    static constexpr float kRepeatEvery = 0.15f;

    // `held` this frame, `dt` real seconds since the last one: the direction to move now.
    MoveDirection update(MoveDirection held, float dt);

private:
    MoveDirection held_ = MoveDirection::None;
    float until_next_ = 0.0f;
};

} // namespace ui
