#pragma once
// The small builder every menu model is made with: a part is a child object carrying one
// built-in mesh with a local pose, a size and a colour. Parts of one colour share one lit
// material, so a backdrop of a few hundred parts still batches well.
//
// Sizes are in metres and mean the part's outer size, whatever the mesh: a box of size
// {2, 1, 1} is 2 m wide; a cylinder or capsule of size {0.3, 1.2, 0.3} is 0.3 m across and
// 1.2 m long along its local Y.

#include <cstdint>
#include <string>

#include "platform/engine/math.h"

namespace engine {
class SceneObject;
}

namespace model_parts {

// A colour from 0xRRGGBB.
constexpr engine::Color rgb(std::uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

// `c` darkened (f < 1) or lightened (f > 1), alpha kept.
constexpr engine::Color shade(engine::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The shared military palette.
namespace palette {
inline constexpr engine::Color kOlive = rgb(0x4B5628);
inline constexpr engine::Color kOliveDark = rgb(0x343F1E);
inline constexpr engine::Color kKhaki = rgb(0xB8A67A);
inline constexpr engine::Color kSand = rgb(0xC9B48A);
inline constexpr engine::Color kSteel = rgb(0x5E6870);
inline constexpr engine::Color kSteelDark = rgb(0x2E3338);
inline constexpr engine::Color kGunMetal = rgb(0x24282C);
inline constexpr engine::Color kBlack = rgb(0x16181A);
inline constexpr engine::Color kWood = rgb(0x7A5232);
inline constexpr engine::Color kSkin = rgb(0xC89A74);
inline constexpr engine::Color kBusYellow = rgb(0xF2B51C);
inline constexpr engine::Color kGlass = rgb(0x27384A);
inline constexpr engine::Color kConcrete = rgb(0x8C8A84);
inline constexpr engine::Color kAsphalt = rgb(0x34363A);
inline constexpr engine::Color kGround = rgb(0x5C5A40);
inline constexpr engine::Color kRust = rgb(0x8A4A2A);
inline constexpr engine::Color kRed = rgb(0xB02A26);
inline constexpr engine::Color kAmber = rgb(0xF2B233);
inline constexpr engine::Color kWhite = rgb(0xE8E8E2);
} // namespace palette

// The sides soldiers fight for, as their uniforms and armbands show them: the player's side,
// the enemy and a third force. The usual palette tells them apart by olive, sand and slate
// uniforms with blue, red and orange armbands; the colour-blind one (a player setting) by
// blue, orange and near-white uniforms, which differ in brightness as well as hue for every
// common kind of colour blindness, with an armband light on the dark uniform and dark on
// the light ones (red against orange is the pair that palette avoids).
enum class Side { Player, Enemy, Third };
// A soldier's side from its faction number (1 the player's, 2 the enemy, any other a third).
Side side_of_faction(int faction);
engine::Color side_color(Side side);   // the uniform
engine::Color side_armband(Side side); // the armband
void set_colour_blind_palette(bool on);
bool colour_blind_palette();

// Gives every part under `root` whose colour is `from` or a shade of it (shade(from, f),
// as a uniform's vest, helmet and pack are) the same shade of `to`, with its shared
// material. Other parts (skin, boots) keep theirs, and so does everything under `except`
// (a carried gun, whose greys may be shades of a grey uniform).
// Gives one part (an object made by add_part and the like) another colour.
void set_part_color(engine::SceneObject& part, engine::Color color);
void recolor_shades(engine::SceneObject& root, engine::Color from, engine::Color to,
                    const engine::SceneObject* except = nullptr);

// An empty child object (a joint or a group) at a local pose.
engine::SceneObject& add_group(engine::SceneObject& parent, std::string name, engine::Vec3 position,
                               engine::Vec3 euler_degrees = {});

// A child object with a MeshRenderer of the built-in `mesh` ("box", "sphere", "cylinder",
// "capsule", "plane", "quad") scaled to `size` (see the header note).
engine::SceneObject& add_part(engine::SceneObject& parent, std::string name, const char* mesh,
                              engine::Vec3 position, engine::Vec3 size, engine::Color color,
                              engine::Vec3 euler_degrees = {});

// The same with an unlit material: eyes, lamps and lit windows that glow in the dusk.
engine::SceneObject& add_glow(engine::SceneObject& parent, std::string name, const char* mesh,
                              engine::Vec3 position, engine::Vec3 size, engine::Color color,
                              engine::Vec3 euler_degrees = {});

// A see-through pane (alpha-blended, unlit): vehicle windows, seen from outside and from
// the driver's seat.
engine::SceneObject& add_glass(engine::SceneObject& parent, std::string name, engine::Vec3 position,
                               engine::Vec3 size, engine::Color color, engine::Vec3 euler_degrees = {});

// Shorthands for the two shapes models use most.
inline engine::SceneObject& add_box(engine::SceneObject& parent, std::string name, engine::Vec3 position,
                                    engine::Vec3 size, engine::Color color, engine::Vec3 euler_degrees = {}) {
    return add_part(parent, std::move(name), "box", position, size, color, euler_degrees);
}
// A cylinder of `diameter` and `length`, lying along local X when `along_x`, else upright.
engine::SceneObject& add_rod(engine::SceneObject& parent, std::string name, engine::Vec3 position,
                             float diameter, float length, engine::Color color, bool along_x = true);
// A cylinder along the local Z axis (wheels seen from the side, barrels pointing ahead).
engine::SceneObject& add_rod_z(engine::SceneObject& parent, std::string name, engine::Vec3 position,
                               float diameter, float length, engine::Color color);

// A group standing at `at`, turned `heading` degrees about the vertical: where a set piece
// is built.
inline engine::SceneObject& add_piece(engine::SceneObject& parent, std::string name, engine::Vec3 at,
                                      float heading) {
    return add_group(parent, std::move(name), at, {0, heading, 0});
}

// Cheap repeatable noise (windows lit or dark, tones of sandbags and such): the same
// arguments give the same number, at least 0.
constexpr int part_hash(int a, int b) {
    unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return static_cast<int>(h >> 8);
}

// The holder of a component's parts: destroys the previous holder named `name` under
// `owner` (a rebuild) and returns a fresh empty one at the owner's origin.
engine::SceneObject& fresh_holder(engine::SceneObject& owner, const std::string& name);

} // namespace model_parts
