#pragma once
// Where text sits inside its rectangle (nine positions).

namespace ui {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 = left / upper, 0.5 = centre, 1 = right / lower.
inline float horizontal_factor(TextAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float vertical_factor(TextAlignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

} // namespace ui
