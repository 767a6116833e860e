/*
 * Registers the reward types with the engine's reflection; a Reward_Data bracket holds a list of
 * Reward_Info, whose kind is the enum registered first.
 */
#include "level/Reward_Data.h"

#include "platform/engine/reflection.h"

IRONCONVOY_ENUM(RewardTypes) {
    type.value("Coins", RewardTypes::Coins).value("Other", RewardTypes::Other);
}

IRONCONVOY_RECORD(Reward_Info) {
    type.field("RewardType", &Reward_Info::RewardType).field("RewardAmount", &Reward_Info::RewardAmount);
}

IRONCONVOY_RECORD(Reward_Data) {
    type.field("MinTime", &Reward_Data::MinTime)
        .field("MaxTime", &Reward_Data::MaxTime)
        .field("RewardInfo", &Reward_Data::RewardInfo);
}
