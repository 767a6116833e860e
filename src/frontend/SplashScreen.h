#pragma once
// The splash scene's entry script. It only readies the process: the splash scene's own
// loading panel, enabled from the start, carries the game on to the menu.

#include "platform/engine/component.h"

class SplashScreen : public engine::Component {
public:
    void on_created() override;

    // The first-run initialisation: the default save record, filled from the save file.
    // Callers check GameManager's Initialized flag first; a second call does nothing.
    void InitializeGame();
};
