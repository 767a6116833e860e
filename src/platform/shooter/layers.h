#pragma once
// The physics layers every subsystem shares (one table for the whole game).

#include <cstdint>

namespace shooter::layers {

inline constexpr int kDefault = 0;
inline constexpr int kPlayer = 8;      // the player's body capsule
inline constexpr int kNpc = 9;         // NPC bodies
inline constexpr int kWorld = 10;      // static world
inline constexpr int kCover = 11;      // cover and props
inline constexpr int kHead = 12;       // head colliders: a hit here is a head hit
inline constexpr int kTerrain = 13;
inline constexpr int kTrigger = 14;
inline constexpr int kPickup = 15;
inline constexpr int kDeadBody = 16;
inline constexpr int kWeapon = 17;     // weapons in hand
inline constexpr int kVehicle = 20;

constexpr std::uint32_t bit(int layer) { return 1u << static_cast<unsigned>(layer); }

// What the player's bullets stop at: the world, bodies, heads and vehicles.
inline constexpr std::uint32_t kShotMask = bit(kDefault) | bit(kNpc) | bit(kWorld) | bit(kCover) |
                                           bit(kHead) | bit(kTerrain) | bit(kVehicle);

} // namespace shooter::layers
