#pragma once
// `--level N`: the choices the level selection and the gun shop make before PLAY loads
// "GamePlay" (the level, a session started from the menus, the shop's first gun and its
// player character), so a run can go straight into a level through the game's own start.

namespace app {

void choose_level_as_the_menus_would(int level);

} // namespace app
