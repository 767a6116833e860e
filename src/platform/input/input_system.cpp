#include "platform/input/input_system.h"

#include "platform/input/input_state.h"

namespace input {

// Real time: input keeps moving while the game is paused (time scale 0).
void InputSystem::begin_frame() { detail::advance_frame(engine_.time().unscaled_delta_time()); }

} // namespace input
