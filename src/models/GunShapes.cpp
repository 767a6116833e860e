/*
 * Assembles each gun from coloured boxes, rods and spheres placed by hand, one builder function
 * per gun. A gun number picks its builder, name and muzzle point from three tables that share one
 * order, so a change to the order must be made in all of them. The builders only add parts to the
 * object they are given; placing, turning and scaling the result is left to the caller. Parts are
 * sized to overlap or touch their neighbours, so moving one usually means moving those resting on
 * it.
 */
#include "models/GunShapes.h"

#include "models/ModelParts.h"
#include "platform/engine/scene_object.h"

using engine::SceneObject;
using namespace model_parts;
namespace pal = model_parts::palette;

namespace {

// Shades the builders share by name; a few one-off shades are written at the part that uses them.
constexpr engine::Color kMetal = rgb(0x2B2F33);
constexpr engine::Color kDark = rgb(0x17191B);
constexpr engine::Color kPolymer = rgb(0x3A3D38);
constexpr engine::Color kOliveFurniture = rgb(0x4E5A32);
constexpr engine::Color kTan = rgb(0xA8926A);
constexpr engine::Color kWood = rgb(0x7A4E2C);
constexpr engine::Color kBrass = rgb(0xC8A040);
constexpr engine::Color kLens = rgb(0x2D5A7A);

// `x` is the trigger's middle and `y` the height it hangs from, chosen near the underside of the
// part above: the SMG passes 0.03, exactly its receiver's lower face (0.2 - 0.17). The front bar
// stands at x + 0.15, the end of the 0.3 long bottom bar. There is no rear bar, as the grip is
// placed behind.
void trigger_guard(SceneObject& g, float x, float y) {
    add_box(g, "GuardBottom", {x, y - 0.16f, 0}, {0.3f, 0.035f, 0.06f}, kDark);
    add_box(g, "GuardFront", {x + 0.15f, y - 0.08f, 0}, {0.035f, 0.18f, 0.06f}, kDark);
    add_box(g, "Trigger", {x, y - 0.06f, 0}, {0.035f, 0.12f, 0.03f}, kDark, {0, 0, -15});
}

void pistol(SceneObject& g) { // Viper P9
    add_box(g, "Slide", {0.1f, 0.36f, 0}, {1.75f, 0.34f, 0.24f}, kMetal);
    // Slightly wider than the slide (0.25 against 0.24), so the dark patch shows 0.005 proud on
    // both sides instead of sharing a face with it and flickering.
    add_box(g, "SlideSerrations", {-0.55f, 0.36f, 0}, {0.3f, 0.28f, 0.25f}, kDark);
    add_box(g, "Frame", {0.15f, 0.12f, 0}, {1.5f, 0.18f, 0.22f}, kPolymer);
    add_box(g, "Grip", {-0.5f, -0.42f, 0}, {0.42f, 1.0f, 0.26f}, kPolymer, {0, 0, -14});
    add_box(g, "GripPanel", {-0.5f, -0.42f, 0}, {0.34f, 0.8f, 0.28f}, kDark, {0, 0, -14});
    // Follows the grip's tilt: a turn of -14 degrees about Z swings the lower end back by 0.5 *
    // sin 14 = 0.12, from x -0.5 to -0.62, which is where this plate sits. A new grip angle or
    // length needs a new position here.
    add_box(g, "MagBase", {-0.62f, -0.93f, 0}, {0.44f, 0.08f, 0.27f}, kDark, {0, 0, -14});
    add_rod(g, "Muzzle", {0.98f, 0.36f, 0}, 0.12f, 0.04f, kDark);
    // Both sights rest on the slide: its top is 0.36 + 0.17 = 0.53, and so is their underside,
    // 0.56 - 0.03.
    add_box(g, "FrontSight", {0.88f, 0.56f, 0}, {0.05f, 0.06f, 0.04f}, kDark);
    add_box(g, "RearSight", {-0.66f, 0.56f, 0}, {0.08f, 0.06f, 0.14f}, kDark);
    add_box(g, "Hammer", {-0.8f, 0.3f, 0}, {0.08f, 0.16f, 0.08f}, kDark, {0, 0, 20});
    trigger_guard(g, -0.05f, 0.02f);
}

void smg(SceneObject& g) { // Hornet SMG
    add_box(g, "Receiver", {0.0f, 0.2f, 0}, {1.0f, 0.34f, 0.24f}, kMetal);
    add_box(g, "TopRail", {0.0f, 0.4f, 0}, {0.8f, 0.06f, 0.12f}, kDark);
    // Runs from x 0.48 to 1.08: the rear 0.02 is sunk in the receiver, which ends at 0.5, so no
    // gap opens at the joint, and the front end is the muzzle point listed in muzzle_of.
    add_rod(g, "Suppressor", {0.78f, 0.24f, 0}, 0.2f, 0.6f, kDark);
    add_box(g, "Magazine", {0.22f, -0.35f, 0}, {0.18f, 0.78f, 0.14f}, kDark, {0, 0, -5});
    add_box(g, "Grip", {-0.25f, -0.18f, 0}, {0.2f, 0.5f, 0.2f}, kPolymer, {0, 0, -15});
    trigger_guard(g, -0.05f, 0.03f);
    // Folding wire stock: two bars and a butt plate.
    add_box(g, "StockTop", {-0.78f, 0.26f, 0}, {0.6f, 0.05f, 0.05f}, kDark);
    add_box(g, "StockLow", {-0.78f, 0.02f, 0}, {0.6f, 0.05f, 0.05f}, kDark, {0, 0, -12});
    add_box(g, "ButtPlate", {-1.08f, 0.12f, 0}, {0.06f, 0.42f, 0.14f}, kPolymer);
    add_box(g, "FrontSight", {0.4f, 0.47f, 0}, {0.05f, 0.08f, 0.04f}, kDark);
}

// An open reflex sight on a riser over the rail: a thin hood round a tinted pane, the red
// dot in the middle of the window. The dot sits on the rifle's sight line (0.511 units over
// the centre: 0.25 m over the grip as held, where the first-person sights put the eye).
constexpr float kReflexLine = 0.511f;

// The lower parts are stacked from the rail's top at 0.325: the riser reaches 0.405, the base
// 0.425, and the emitter stands on that. They have fixed heights, while the hood, pane and dot
// follow kReflexLine, so changing that constant alone pulls the sight apart. HeldGunModel scales
// the rifle by 0.45 and lifts it 0.02, which puts the line at 0.511 * 0.45 + 0.02 = 0.25 m.
void reflex_sight(SceneObject& g) {
    add_box(g, "Riser", {-0.08f, 0.365f, 0}, {0.3f, 0.08f, 0.12f}, kDark);
    add_box(g, "SightBase", {-0.02f, 0.415f, 0}, {0.2f, 0.02f, 0.15f}, kMetal);
    add_box(g, "Emitter", {-0.07f, 0.44f, 0}, {0.06f, 0.03f, 0.05f}, kMetal);
    // The right side of a gun is at -Z, because the muzzle points to +X and the top to +Y.
    for (float side : {-1.0f, 1.0f})
        add_box(g, side < 0 ? "HoodRight" : "HoodLeft", {0.04f, kReflexLine, 0.075f * side}, {0.05f, 0.17f, 0.018f}, kDark);
    // As wide as the hood over its outer faces: 2 * 0.075 + 0.018 = 0.168. Its underside at 0.592
    // dips 0.004 into the side walls, which end at 0.596, closing the corners.
    add_box(g, "HoodTop", {0.04f, kReflexLine + 0.092f, 0}, {0.05f, 0.022f, 0.168f}, kDark);
    // The width is the clear space between the side walls, 2 * (0.075 - 0.009) = 0.132, so the
    // glass meets both without showing outside them.
    add_glass(g, "ReflexPane", {0.055f, kReflexLine, 0}, {0.004f, 0.16f, 0.132f}, {0.55f, 0.75f, 0.8f, 0.22f});
    // Nearer the shooter's eye than the pane (x 0.03 against 0.055), so the tinted glass is behind
    // the dot and does not dull it.
    add_glow(g, "ReflexDot", "sphere", {0.03f, kReflexLine, 0}, {0.006f, 0.012f, 0.012f}, rgb(0xFF2A1A));
}

void assault_rifle(SceneObject& g) { // Ranger AR
    add_box(g, "Receiver", {-0.12f, 0.12f, 0}, {0.72f, 0.3f, 0.2f}, kMetal);
    add_box(g, "Handguard", {0.48f, 0.14f, 0}, {0.56f, 0.24f, 0.2f}, kOliveFurniture);
    add_rod(g, "Barrel", {0.9f, 0.16f, 0}, 0.07f, 0.3f, kDark);
    add_rod(g, "FlashHider", {1.05f, 0.16f, 0}, 0.1f, 0.1f, kDark);
    add_box(g, "GasBlock", {0.8f, 0.28f, 0}, {0.05f, 0.14f, 0.05f}, kDark);
    add_box(g, "Rail", {0.05f, 0.3f, 0}, {1.0f, 0.05f, 0.12f}, kDark);
    reflex_sight(g);
    // A curved magazine: two segments leaning forward.
    add_box(g, "MagTop", {0.08f, -0.16f, 0}, {0.2f, 0.34f, 0.12f}, kDark, {0, 0, 8});
    // Leans further than the segment above, 22 degrees against 8, which makes the curve. A
    // positive turn moves a part's lower end forward, so this one's top has to be set back into
    // the upper segment's bottom end for the two to join.
    add_box(g, "MagLow", {0.14f, -0.44f, 0}, {0.2f, 0.3f, 0.12f}, kDark, {0, 0, 22});
    add_box(g, "Grip", {-0.36f, -0.18f, 0}, {0.16f, 0.42f, 0.16f}, kPolymer, {0, 0, -18});
    trigger_guard(g, -0.18f, 0.0f);
    add_box(g, "Buffer", {-0.62f, 0.16f, 0}, {0.3f, 0.12f, 0.12f}, kDark);
    add_box(g, "Stock", {-0.9f, 0.1f, 0}, {0.32f, 0.32f, 0.16f}, kOliveFurniture, {0, 0, -4});
    add_box(g, "ButtPad", {-1.07f, 0.08f, 0}, {0.04f, 0.36f, 0.17f}, kDark, {0, 0, -4});
}

void shotgun(SceneObject& g) { // Breacher 12
    add_rod(g, "Barrel", {0.45f, 0.18f, 0}, 0.12f, 1.15f, kMetal);
    add_rod(g, "Tube", {0.35f, 0.04f, 0}, 0.1f, 0.95f, kDark);
    add_box(g, "Pump", {0.42f, 0.06f, 0}, {0.42f, 0.17f, 0.16f}, kWood);
    // Shorter and lower than the pump but 0.01 wider, so it is hidden inside the wood except for a
    // darker strip 0.005 proud on each side.
    add_box(g, "PumpRidges", {0.42f, 0.06f, 0}, {0.36f, 0.12f, 0.17f}, rgb(0x5E3A20));
    add_box(g, "Receiver", {-0.3f, 0.1f, 0}, {0.5f, 0.3f, 0.2f}, kMetal);
    // The receiver's right face is at z -0.1; centred at -0.101 and 0.01 thick, this plate stands
    // out 0.006 and shows on that side alone.
    add_box(g, "EjectionPort", {-0.26f, 0.16f, -0.101f}, {0.22f, 0.08f, 0.01f}, kBrass);
    add_box(g, "Bead", {1.0f, 0.26f, 0}, {0.03f, 0.03f, 0.03f}, kBrass);
    trigger_guard(g, -0.35f, -0.04f);
    // The positive turn lowers the rear end, so the wrist and then the stock, at a gentler 6
    // degrees, slope down towards the shoulder.
    add_box(g, "Wrist", {-0.65f, -0.02f, 0}, {0.3f, 0.18f, 0.15f}, kWood, {0, 0, 12});
    add_box(g, "Stock", {-0.9f, -0.1f, 0}, {0.36f, 0.28f, 0.16f}, kWood, {0, 0, 6});
    add_box(g, "ButtPad", {-1.09f, -0.12f, 0}, {0.05f, 0.32f, 0.17f}, kDark, {0, 0, 6});
}

void sniper(SceneObject& g) { // Longshot SR
    add_rod(g, "Barrel", {0.52f, 0.12f, 0}, 0.06f, 0.92f, kMetal);
    add_box(g, "MuzzleBrake", {1.0f, 0.12f, 0}, {0.1f, 0.09f, 0.1f}, kDark);
    add_box(g, "Forend", {0.16f, 0.08f, 0}, {0.56f, 0.16f, 0.15f}, kTan);
    add_box(g, "Receiver", {-0.26f, 0.12f, 0}, {0.42f, 0.16f, 0.14f}, kMetal);
    add_rod(g, "BoltHandle", {-0.34f, 0.12f, -0.1f}, 0.03f, 0.14f, kDark, false);
    // Centred on the handle's lower end, 0.12 - 0.14 / 2 = 0.05; the handle's last argument stands
    // that rod upright, as it does for the turret.
    add_part(g, "BoltKnob", "sphere", {-0.34f, 0.05f, -0.12f}, {0.06f, 0.06f, 0.06f}, kDark);
    // The scope: a long tube with bells at both ends and turrets on top.
    add_rod(g, "Scope", {-0.18f, 0.34f, 0}, 0.09f, 0.56f, kDark);
    add_rod(g, "ScopeFront", {0.13f, 0.34f, 0}, 0.14f, 0.12f, kDark);
    add_rod(g, "ScopeBack", {-0.48f, 0.34f, 0}, 0.12f, 0.08f, kDark);
    // A thin disc on the front bell's face: the bell ends at 0.13 + 0.06 = 0.19, and the disc
    // fills 0.19 to 0.2.
    add_rod(g, "Lens", {0.195f, 0.34f, 0}, 0.12f, 0.01f, kLens);
    add_rod(g, "Turret", {-0.18f, 0.41f, 0}, 0.07f, 0.08f, kDark, false);
    add_box(g, "MountA", {-0.05f, 0.24f, 0}, {0.05f, 0.08f, 0.06f}, kDark);
    add_box(g, "MountB", {-0.34f, 0.24f, 0}, {0.05f, 0.08f, 0.06f}, kDark);
    add_box(g, "Magazine", {-0.2f, -0.03f, 0}, {0.14f, 0.14f, 0.1f}, kDark);
    trigger_guard(g, -0.4f, 0.02f);
    add_box(g, "Grip", {-0.55f, -0.06f, 0}, {0.14f, 0.3f, 0.13f}, kTan, {0, 0, -20});
    add_box(g, "Stock", {-0.85f, 0.06f, 0}, {0.5f, 0.16f, 0.13f}, kTan);
    add_box(g, "StockLow", {-0.88f, -0.09f, 0}, {0.36f, 0.1f, 0.13f}, kTan, {0, 0, 8});
    add_box(g, "CheekRest", {-0.8f, 0.17f, 0}, {0.3f, 0.06f, 0.12f}, kDark);
    add_box(g, "ButtPad", {-1.1f, 0.02f, 0}, {0.04f, 0.3f, 0.14f}, kDark);
    // A folded-down bipod under the forend.
    add_box(g, "BipodA", {0.42f, -0.08f, 0.05f}, {0.03f, 0.34f, 0.03f}, kDark, {0, 0, 25});
    add_box(g, "BipodB", {0.42f, -0.08f, -0.05f}, {0.03f, 0.34f, 0.03f}, kDark, {0, 0, 25});
}

void machine_gun(SceneObject& g) { // Anvil LMG
    add_box(g, "Receiver", {-0.2f, 0.16f, 0}, {0.78f, 0.38f, 0.26f}, kMetal);
    add_box(g, "FeedCover", {-0.16f, 0.39f, 0}, {0.5f, 0.08f, 0.24f}, kDark);
    add_box(g, "Shroud", {0.48f, 0.2f, 0}, {0.6f, 0.22f, 0.2f}, kDark);
    // The plates are centred at x 0.28, 0.41, 0.54 and 0.67, 0.06 apart, within the shroud's 0.18
    // to 0.78. They are on the right face only and stand 0.006 out of it.
    for (int i = 0; i < 4; ++i) // cooling holes along the shroud
        add_box(g, "Vent", {0.28f + 0.13f * static_cast<float>(i), 0.22f, -0.101f}, {0.07f, 0.1f, 0.01f},
                kMetal);
    add_rod(g, "Barrel", {0.92f, 0.2f, 0}, 0.08f, 0.34f, kMetal);
    add_rod(g, "FlashHider", {1.08f, 0.2f, 0}, 0.11f, 0.06f, kDark);
    add_box(g, "CarryHandle", {0.12f, 0.42f, 0}, {0.3f, 0.05f, 0.05f}, kDark);
    add_box(g, "HandlePost", {0.12f, 0.35f, 0}, {0.04f, 0.1f, 0.05f}, kDark);
    // The ammunition box hangs below, a belt runs up into the receiver.
    add_box(g, "AmmoBox", {-0.1f, -0.26f, 0}, {0.36f, 0.38f, 0.3f}, kOliveFurniture);
    add_box(g, "AmmoLid", {-0.1f, -0.06f, 0}, {0.38f, 0.05f, 0.31f}, rgb(0x3B4A22));
    // Starts inside the lid (y -0.05, the lid's top being -0.035) and ends at 0.09 beside the
    // receiver, standing 0.01 out from its side at z -0.13 so the brass stays visible.
    add_box(g, "Belt", {-0.1f, 0.02f, -0.12f}, {0.12f, 0.14f, 0.04f}, kBrass);
    add_box(g, "Grip", {-0.48f, -0.14f, 0}, {0.16f, 0.4f, 0.16f}, kPolymer, {0, 0, -16});
    trigger_guard(g, -0.38f, -0.0f);
    add_box(g, "Stock", {-0.86f, 0.12f, 0}, {0.44f, 0.3f, 0.18f}, kPolymer);
    add_box(g, "ButtPad", {-1.09f, 0.1f, 0}, {0.04f, 0.36f, 0.19f}, kDark);
    // Both legs take the same turn about Z and differ only in z, so they stand side by side; -12
    // degrees carries the feet back, where the sniper's 25 carries them forward.
    add_box(g, "BipodA", {0.62f, -0.12f, 0.07f}, {0.035f, 0.5f, 0.035f}, kDark, {0, 0, -12});
    add_box(g, "BipodB", {0.62f, -0.12f, -0.07f}, {0.035f, 0.5f, 0.035f}, kDark, {0, 0, -12});
}

void grenade_launcher(SceneObject& g) { // Thumper GL
    add_rod(g, "Tube", {0.55f, 0.2f, 0}, 0.3f, 0.75f, kMetal);
    // A dark disc that reads as the hole in the tube: its face at 0.94 is 0.015 ahead of the
    // tube's end at 0.925, or the metal would cover it.
    add_rod(g, "Bore", {0.93f, 0.2f, 0}, 0.2f, 0.02f, kDark);
    // The revolving drum, with its six chambers showing on the side facing out.
    add_rod(g, "Drum", {0.0f, 0.16f, 0}, 0.58f, 0.38f, kOliveFurniture);
    add_rod(g, "DrumCap", {0.2f, 0.16f, 0}, 0.4f, 0.04f, kDark);
    for (int i = 0; i < 3; ++i)
        add_box(g, "Groove", {0.0f, 0.16f + 0.16f * static_cast<float>(i - 1), -0.28f}, {0.36f, 0.05f, 0.03f},
                kDark);
    add_box(g, "Frame", {-0.1f, -0.1f, 0}, {0.6f, 0.14f, 0.16f}, kMetal);
    add_box(g, "ForeGrip", {0.48f, -0.12f, 0}, {0.12f, 0.3f, 0.12f}, kPolymer);
    add_box(g, "Grip", {-0.32f, -0.3f, 0}, {0.16f, 0.38f, 0.16f}, kPolymer, {0, 0, -15});
    trigger_guard(g, -0.16f, -0.13f);
    // Stands on the tube, whose top is 0.2 + 0.15 = 0.35, the same as 0.42 - 0.07.
    add_box(g, "LadderSight", {0.4f, 0.42f, 0}, {0.08f, 0.14f, 0.08f}, kDark);
    add_box(g, "StockBar", {-0.65f, 0.12f, 0}, {0.6f, 0.07f, 0.07f}, kDark);
    add_box(g, "StockBarLow", {-0.65f, -0.06f, 0}, {0.6f, 0.06f, 0.06f}, kDark, {0, 0, -8});
    add_box(g, "ButtPlate", {-0.96f, 0.04f, 0}, {0.08f, 0.4f, 0.18f}, kPolymer);
}

void rocket_launcher(SceneObject& g) { // Havoc RL
    add_rod(g, "Tube", {0.0f, 0.2f, 0}, 0.3f, 1.7f, kOliveFurniture);
    add_rod(g, "BandFront", {0.6f, 0.2f, 0}, 0.33f, 0.06f, kDark);
    add_rod(g, "BandBack", {-0.5f, 0.2f, 0}, 0.33f, 0.06f, kDark);
    // Wider than the tube (0.4 against 0.3) and overlapping its rear end by 0.01, from -0.84 to
    // -0.85, so it reads as a flared nozzle with no gap.
    add_rod(g, "Venturi", {-0.93f, 0.2f, 0}, 0.4f, 0.18f, kDark);
    // The warhead sits in the muzzle: a body and a pointed nose.
    add_rod(g, "Warhead", {0.9f, 0.2f, 0}, 0.32f, 0.12f, rgb(0x5A6050));
    add_part(g, "Nose", "sphere", {1.02f, 0.2f, 0}, {0.3f, 0.26f, 0.26f}, rgb(0x5A6050));
    // Reaches 1.12 + 0.06 = 1.18, just past the nose's 1.17, which makes it the foremost part and
    // the one muzzle_of measures.
    add_part(g, "Tip", "sphere", {1.12f, 0.2f, 0}, {0.12f, 0.1f, 0.1f}, kDark);
    add_box(g, "Optic", {0.12f, 0.42f, -0.1f}, {0.3f, 0.14f, 0.12f}, kDark);
    // Lies against the optic's front face at 0.12 + 0.15 = 0.27, so moving the optic means moving
    // the lens as well.
    add_box(g, "OpticLens", {0.275f, 0.42f, -0.1f}, {0.01f, 0.09f, 0.09f}, kLens);
    add_box(g, "Grip", {0.05f, -0.1f, 0}, {0.14f, 0.34f, 0.14f}, kPolymer, {0, 0, -12});
    trigger_guard(g, 0.2f, -0.0f);
    add_box(g, "ForeGrip", {0.42f, -0.06f, 0}, {0.1f, 0.24f, 0.1f}, kPolymer);
    add_box(g, "ShoulderRest", {-0.32f, 0.02f, 0}, {0.4f, 0.1f, 0.2f}, kPolymer);
}

} // namespace

namespace gun_shapes {

// The returned text is static, so callers may keep the pointer. A name missing from the list would
// still compile and come back as null, not as "".
const char* gun_name(int gun) {
    static const char* const names[kGunCount] = {"Viper P9",    "Hornet SMG", "Ranger AR",  "Breacher 12",
                                                 "Longshot SR", "Anvil LMG",  "Thumper GL", "Havoc RL"};
    return gun >= 0 && gun < kGunCount ? names[gun] : "";
}

// The range is tested before the table is used, so a bad number leaves `parent` untouched. Nothing
// already under `parent` is removed: building twice stacks two guns, which is why HeldGunModel
// starts from a fresh holder.
bool build_gun(SceneObject& parent, int gun) {
    using Builder = void (*)(SceneObject&);
    // Must keep the order of the names and muzzles, with one entry per gun: a missing entry
    // compiles as a null pointer, and calling it would crash.
    static const Builder builders[kGunCount] = {pistol, smg,          assault_rifle,    shotgun,
                                                sniper, machine_gun, grenade_launcher, rocket_launcher};
    if (gun < 0 || gun >= kGunCount) return false;
    builders[gun](parent);
    return true;
}

// These points are written by hand, not measured, so a builder whose front part moves or changes
// length needs its entry here changed too, or the flash starts off the barrel. Each x is the
// part's centre plus half its length: the shotgun's barrel gives 0.45 + 1.15 / 2 = 1.025.
// HeldGunModel turns them into metres; for the rifle that is 0.45 * (0.35 + 1.1) = 0.65 ahead of
// the grip.
engine::Vec3 muzzle_of(int gun) {
    // The front faces of the muzzle parts above: Muzzle, Suppressor, FlashHider, Barrel,
    // MuzzleBrake, FlashHider, Bore, Tip.
    static const engine::Vec3 muzzles[kGunCount] = {{1.0f, 0.36f, 0}, {1.08f, 0.24f, 0}, {1.1f, 0.16f, 0},
                                                    {1.025f, 0.18f, 0}, {1.05f, 0.12f, 0}, {1.11f, 0.2f, 0},
                                                    {0.94f, 0.2f, 0}, {1.18f, 0.2f, 0}};
    return gun >= 0 && gun < kGunCount ? muzzles[gun] : engine::Vec3{};
}

} // namespace gun_shapes
