#pragma once
// Holds the formation switch panel and lets it draw itself in the immediate-mode UI.

#include "frontend/FormationSwitchPanel.h"
#include "platform/engine/component.h"

class GUIController : public engine::Component {
public:
    static constexpr int kFormationCount = 9;

    FormationSwitchPanel formationHandler{kFormationCount};

    void on_first_frame() override;
    void on_gui() override;
};
