/*
 * Keeps the scripted input in step with what the bot presses, remembering held buttons, this
 * frame's taps and last frame's. begin_frame has to run before the frame's other calls: it ends
 * the old taps and fills the list that makes tap skip a frame. Held buttons and the move axes
 * carry over until changed.
 */
#include "bot/BotHands.h"

#include <algorithm>

#include "platform/input/input.h"

namespace bot {

namespace {

bool contains(const std::vector<std::string>& list, const char* name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

BotHands::~BotHands() { release_all(); }

void BotHands::begin_frame() {
    let_go_.clear();
    for (const std::string& b : tapped_) {
        // A button put on hold since its tap stays down.
        input::set_scripted_button(b, contains(held_, b.c_str()));
        let_go_.push_back(b);
    }
    tapped_.clear();
    if (back_down_) input::set_scripted_key(input::Key::Back, false);
    back_down_ = false;
    look(0.0f, 0.0f);
}

void BotHands::tap_back() {
    input::set_scripted_key(input::Key::Back, true);
    back_down_ = true;
}

void BotHands::look(float x, float y) {
    input::set_scripted_axis("Mouse X", x);
    input::set_scripted_axis("Mouse Y", y);
}

void BotHands::move(float strafe, float forward) {
    input::set_scripted_axis("Horizontal", strafe);
    input::set_scripted_axis("Vertical", forward);
}

void BotHands::hold(const char* button, bool held) {
    const bool now = contains(held_, button);
    if (held == now) return;
    if (held) held_.emplace_back(button);
    else std::erase(held_, std::string(button));
    input::set_scripted_button(button, held);
}

void BotHands::tap(const char* button) {
    // Called every frame, this gives down, up, down, up; without the gap the button would look
    // held.
    if (contains(let_go_, button) || contains(tapped_, button) || contains(held_, button)) return;
    tapped_.emplace_back(button);
    input::set_scripted_button(button, true);
}

void BotHands::release_all() {
    if (back_down_) input::set_scripted_key(input::Key::Back, false);
    back_down_ = false;
    for (const std::string& b : held_) input::set_scripted_button(b, false);
    for (const std::string& b : tapped_) input::set_scripted_button(b, false);
    held_.clear();
    tapped_.clear();
    // Not the same as look(0, 0) and move(0, 0), which would leave the axes scripted at zero.
    for (const char* axis : {"Mouse X", "Mouse Y", "Horizontal", "Vertical"}) input::release_scripted_axis(axis);
}

} // namespace bot
