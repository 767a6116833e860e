#pragma once
// The typed briefing of each mission with a written one: levels 1 to 19. The texts are
// typed exactly as they stand, double spaces and trailing spaces included.

#include <optional>
#include <string_view>

namespace MissionBriefings {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 19;

// The briefing of `level`, or none for a level without one (0, 20 and above).
std::optional<std::string_view> ForLevel(int level);

} // namespace MissionBriefings
