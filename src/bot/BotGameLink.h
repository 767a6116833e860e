#pragma once
// Tells the bot what the game's levels show a player: the level controller's level, its
// current finish point, the vehicles it gives and its result (panels up, kills, coins).
// The rest of the bot reads only the kit; this is its one window on the game's own code.

namespace bot {

// Fills BotSenses::level_source (once is enough; again does no harm).
void link_bot_to_the_game();

} // namespace bot
