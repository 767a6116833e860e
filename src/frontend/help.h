#pragma once
// The driving test scenes' help box in the corner; H shows or hides it.

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"

class help : public engine::Component {
public:
    static constexpr std::string_view kText =
        "Press 'C' to switch cameras \nPress 'H' to hide help\n"
        "for driving switch button 'controlled' \n on the car script ";

    bool hide = false;

    void on_physics_step() override;
    void on_gui() override;

private:
    // Several physics steps can fall in one frame: one press flips once.
    std::int64_t flipped_in_frame_ = -1;
};
