#pragma once
// Reward brackets of a won level, chosen by the percentage of the level time left.

#include <cstdint>
#include <vector>

// The enumerator names are also what a paid reward is logged as.
enum class RewardTypes : std::int32_t { Coins = 0, Other = 1 };

struct Reward_Info {
    RewardTypes RewardType = RewardTypes::Coins;
    std::int32_t RewardAmount = 0;
};

// Reward k of every bracket is the same reward at a different amount.
struct Reward_Data {
    std::int32_t MinTime = 0; // lowest remaining-time percentage (0..100), inclusive
    std::int32_t MaxTime = 0; // highest, inclusive
    std::vector<Reward_Info> RewardInfo;
};
