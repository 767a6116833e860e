#pragma once
// A row of buttons, one per squad formation, drawn in the immediate-mode UI. The icons come
// from one strip texture; the pressed button becomes the selected formation.

#include <string_view>

class FormationSwitchPanel {
public:
    static constexpr std::string_view kIconSheet = "gfx/Formations_296x32";
    static constexpr float kButtonSize = 32.0f;
    static constexpr float kGap = 1.0f; // between buttons, as on the strip

    explicit FormationSwitchPanel(int formationCount);

    void Initialise();
    // Draws nothing before Initialise.
    void Draw();

    int formationCount() const { return formationCount_; }
    bool initialised() const { return initialised_; }
    int selected() const { return selected_; }
    void Select(int formation); // clamped to the formations there are

private:
    int formationCount_;
    bool initialised_ = false;
    int selected_ = 0;
};
