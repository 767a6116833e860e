/*
 * Draws a centred row of numbered buttons and keeps the index of the chosen one, which stays
 * within the row through Select.
 */
#include "frontend/FormationSwitchPanel.h"

#include <algorithm>
#include <string>

#include "platform/ui/gui.h"

FormationSwitchPanel::FormationSwitchPanel(int formationCount)
    : formationCount_(std::max(0, formationCount)) {}

void FormationSwitchPanel::Initialise() {
    initialised_ = true;
    selected_ = 0;
}

void FormationSwitchPanel::Select(int formation) {
    // With no formations the upper bound below would be -1, and std::clamp is undefined when it
    // lies under the lower one.
    if (formationCount_ == 0) return;
    selected_ = std::clamp(formation, 0, formationCount_ - 1);
}

void FormationSwitchPanel::Draw() {
    if (!initialised_) return;
    // Along the bottom edge, centred, so it stays clear of the help box at the top left.
    const float count = static_cast<float>(formationCount_);
    // Five buttons take 5 * 32 + 4 * 1 = 164 pixels, so on an 800-pixel screen the row starts at
    // 318.
    const float width = count * kButtonSize + (count - 1.0f) * kGap;
    const float left = (static_cast<float>(gui::screen_width()) - width) * 0.5f;
    const float top = static_cast<float>(gui::screen_height()) - kButtonSize - 8.0f;
    for (int i = 0; i < formationCount_; ++i) {
        gui::Style style = gui::button_style();
        // Styled before the press is known, so a newly pressed button is highlighted from the next
        // Draw.
        if (i == selected_) style.background = style.hover_background = {0.9f, 0.6f, 0.1f, 0.8f};
        const gui::Rect rect{left + static_cast<float>(i) * (kButtonSize + kGap), top, kButtonSize, kButtonSize};
        if (gui::button(rect, std::to_string(i + 1), style)) Select(i);
    }
}
