#pragma once
// The touch layout editor: the touch buttons of one layout drawn where they sit, over a
// dimmed screen, on two pages: ON FOOT (the shooter kit's buttons) and DRIVING (the
// vehicles' steering, pedals, hand brake, camera and exit). A finger (or the mouse) drags
// a button to a new place; LARGER and SMALLER resize the last one touched; RESET puts the
// page's buttons back. Each change is stored at once (TouchPlaces.h) and kept inside the
// safe area, so the game's layouts follow it.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/rect.h"
#include "settings/TouchPlaces.h"

namespace ui {
class Button;
}

namespace settings {

class TouchLayoutEditor : public engine::Component {
public:
    // The page tabs: the one of the page shown stands out (not interactable).
    engine::Ref<ui::Button> onFootTab;
    engine::Ref<ui::Button> drivingTab;

    void on_enabled() override;
    void on_frame() override;
    void on_gui() override;
    void Larger();
    void Smaller();
    void ResetLayout(); // the page shown
    void ShowOnFoot() { ShowPage(TouchPage::OnFoot); }
    void ShowDriving() { ShowPage(TouchPage::Driving); }

    // Where a rectangle of the reference screen is on this screen, in pixels.
    static engine::Rect screen_rect(const engine::Rect& reference);
    int selected() const { return selected_; }
    TouchPage page() const { return page_; }

private:
    // The page's buttons as rectangles of the reference screen.
    int count() const;
    engine::Rect place(int index) const;
    const char* label(int index) const;
    // Puts a button at `reference` (held inside the screen); `keep` also stores it.
    void set_place(int index, const engine::Rect& reference, bool keep);
    void ShowPage(TouchPage page);
    void MarkTabs();
    void Resize(float by);

    TouchPage page_ = TouchPage::OnFoot;
    int selected_ = 0;
    int dragging_ = -1;
    std::int64_t finger_ = 0;
    // The fingers listed last frame: one not among them is new. Ids come back (a phone
    // reuses them, scripts number their fingers), so an id alone does not tell.
    std::array<std::int64_t, 10> listed_{};
    std::size_t listed_count_ = 0;
    engine::Vec2 last_{};
};

} // namespace settings
