#pragma once
// Keeps retrying the preference store's pending writes, and tells the player once per run,
// on screen, when progress cannot be saved right now.

namespace app {

class SaveNotice {
public:
    static constexpr const char* kText =
        "Progress cannot be saved right now. It is kept and saved as soon as the device allows.";
    // Once a frame, after the frame ran.
    void after_frame();

private:
    bool told_ = false;
};

} // namespace app
