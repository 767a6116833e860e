#pragma once
// Shows the saved coin balance on a panel of the gameplay scene whenever the panel opens.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}

class CoinsManager : public engine::Component {
public:
    engine::Ref<ui::Text> coinCounterText;

    void on_enabled() override;
};
