#pragma once
// A marker that scenes carry; it has no behaviour.

#include "platform/engine/component.h"

class panelchanger : public engine::Component {};
