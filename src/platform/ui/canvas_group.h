#pragma once
// Settings for a whole subtree: its alpha multiplies everything below (nested groups
// multiply too), and it can make the subtree inert or transparent to touches.

#include "platform/engine/component.h"

namespace ui {

class CanvasGroup : public engine::Component {
public:
    float alpha = 1.0f;
    // Off: buttons and sliders below it do not react (and do not take touches).
    bool interactable = true;
    // Off: touches pass through the subtree to whatever lies under it.
    bool blocks_raycasts = true;
};

} // namespace ui
