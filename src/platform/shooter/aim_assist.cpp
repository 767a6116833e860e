/*
 * Holds the one shared set of aim assistance settings, built on first call.
 */
#include "platform/shooter/aim_assist.h"

namespace shooter {

AimAssist& aim_assist() {
    static AimAssist assist;
    return assist;
}

} // namespace shooter
