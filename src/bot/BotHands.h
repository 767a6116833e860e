#pragma once
// The bot's hands on the controls: it plays through the same input layer as a player, by
// holding the scripted axes and buttons the automation scripts use ("Mouse X", "Vertical",
// "Fire1", ...), so every role of the player's input reads it as it reads a player.
// A tap is held for one frame and then let go for at least one, so it is seen as a press.

#include <string>
#include <vector>

namespace bot {

class BotHands {
public:
    BotHands() = default;
    ~BotHands(); // lets go of everything
    BotHands(const BotHands&) = delete;
    BotHands& operator=(const BotHands&) = delete;

    // Start of the bot's frame: lets go of last frame's taps and of the look axes.
    void begin_frame();
    // Look axes this frame, in the units of the "Mouse X" and "Mouse Y" axes.
    void look(float x, float y);
    // Move axes ("Horizontal" strafe, "Vertical" forward), held until changed.
    void move(float strafe, float forward);
    void hold(const char* button, bool held);
    // Pressed this frame only; ignored when the same button was tapped last frame.
    void tap(const char* button);
    // The back key, pressed this frame only (a phone's back button, Escape on a desk).
    void tap_back();
    void release_all();

private:
    std::vector<std::string> held_;
    std::vector<std::string> tapped_;      // down this frame
    std::vector<std::string> let_go_;      // tapped last frame: up this frame
    bool back_down_ = false;
};

} // namespace bot
