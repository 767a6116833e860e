#pragma once
// A marker that scenes carry on panels; its enable and disable handlers do nothing.

#include "platform/engine/component.h"

class MitRectShowHide : public engine::Component {
public:
    void on_enabled() override {}
    void on_disabled() override {}
};
