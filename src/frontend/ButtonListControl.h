#pragma once
// Fills its list with 100 numbered copies of a button template on the first frame. Each
// copy is labelled and plays its own running number.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

class ButtonListControl : public engine::Component {
public:
    static constexpr int kCopies = 100;
    // The running number of the next copy; left at kCopies + 1 once the list is full.
    static int totallevels;

    engine::Ref<engine::SceneObject> buttonTemp; // carries a ListButton, inside the list

    void on_first_frame() override;
};
