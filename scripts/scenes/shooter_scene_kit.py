# The soldier's weapons, shared by every scene with the player on foot (the firing range,
# the gameplay scene), so a gun handles the same everywhere.
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")

# Slot order: knife, sidearm, then the shop's eight guns in the shop's order. Their damage
# per trigger pull, reach and spread come from the shop's bars (read from its scene, so the
# two cannot drift apart): damage = the damage bar, range = 2.5 m per range point, spread
# from what the accuracy bar lacks of 100. Handling (rate, magazine, reload) is the range's.
with open(os.path.join(ROOT, "PlayerSelection.json")) as f:
    SHOP = next(c["fields"]["Players"] for o in json.load(f)["objects"] for c in o.get("components", [])
                if c.get("type") == "PlayerSelection")
def from_shop(gun, pellets=1, explosive=False, scoped=False):
    bars = SHOP[gun]
    rng, acc, dmg = bars["Range"], bars["Accurracy"], bars["Damage"]
    out = dict(damage=round(dmg / pellets, 2), range=2.5 * rng, falloff_start=2.5 * rng * (1.0 if explosive else 0.35),
               hip_spread=round((100 - acc) / 20.0, 3), aim_spread=0.0 if scoped else round((100 - acc) / 60.0, 3))
    if pellets > 1: out["pellets"] = pellets
    return out
WEAPONS = [
    ("Combat Knife", -2, dict(melee=True, damage=55, range=1.8, fire_rate=2, ready_time=0.3, melee_range=1.8)),
    ("Service Pistol", -1, dict(damage=22, range=40, falloff_start=12, fire_rate=4, magazine_size=12, ammo=12, reserve=60, max_reserve=96, hip_spread=2.2, aim_spread=0.5, recoil_pitch=1.4, ready_time=0.35, reload_time=1.5)),
    ("Viper P9", 0, dict(from_shop(0), fire_rate=5, magazine_size=15, ammo=15, reserve=75, max_reserve=120, recoil_pitch=1.3, ready_time=0.35, reload_time=1.4)),
    ("Hornet SMG", 1, dict(from_shop(1), fire_rate=11, automatic=True, magazine_size=30, ammo=30, reserve=150, max_reserve=240, spread_per_shot=0.35, recoil_pitch=0.7, ready_time=0.4, reload_time=1.9)),
    ("Ranger AR", 2, dict(from_shop(2), fire_rate=8, automatic=True, magazine_size=30, ammo=30, reserve=150, max_reserve=240, spread_per_shot=0.3, recoil_pitch=0.9, ready_time=0.5, reload_time=2.1)),
    ("Breacher 12", 3, dict(from_shop(3, pellets=8), fire_rate=1.2, magazine_size=8, ammo=8, reserve=32, max_reserve=48, recoil_pitch=4.0, ready_time=0.55, reload_time=2.6)),
    ("Longshot SR", 4, dict(from_shop(4, scoped=True), head_multiplier=3, fire_rate=0.8, magazine_size=5, ammo=5, reserve=25, max_reserve=40, recoil_pitch=5.0, zoom_fov=14, first_person_zoom_in_third_person=True, ready_time=0.7, reload_time=2.8)),
    ("Anvil LMG", 5, dict(from_shop(5), fire_rate=9, automatic=True, magazine_size=100, ammo=100, reserve=200, max_reserve=300, spread_per_shot=0.25, recoil_pitch=1.0, ready_time=0.8, reload_time=3.5)),
    ("Thumper GL", 6, dict(from_shop(6, explosive=True), explosive=True, explosion_radius=4, fire_rate=1, magazine_size=6, ammo=6, reserve=12, max_reserve=24, recoil_pitch=3.0, ready_time=0.7, reload_time=3.0)),
    ("Havoc RL", 7, dict(from_shop(7, explosive=True), explosive=True, explosion_radius=5, fire_rate=0.5, magazine_size=1, ammo=1, reserve=6, max_reserve=8, recoil_pitch=4.0, ready_time=0.9, reload_time=3.2)),
]
# On the sights the pivot drops by the height of the gun's sight line above the grip: the
# front sight's tip (the shotgun's bead) just under the aim point, the body lower. A gun
# with a bulky top and no post of its own (the machine gun's carry handle and feed cover)
# sits lower still, its body 3 degrees under the aim point, so the dot and a soldier
# standing behind it stay in view (tests/shooter/range_scene_test.cpp holds every gun to it).
SIGHTS = {"Service Pistol": [0, -0.085, 0.5], "Viper P9": [0, -0.085, 0.5], "Hornet SMG": [0, -0.165, 0.42],
          "Ranger AR": [0, -0.25, 0.4], "Breacher 12": [0, -0.17, 0.42], "Longshot SR": [0, -0.22, 0.3],
          "Anvil LMG": [0, -0.3, 0.46], "Thumper GL": [0, -0.22, 0.42], "Havoc RL": [0.055, -0.25, 0.4]}


def weapon_fields(slot):
    """The Weapon fields of inventory slot `slot` (0 knife, 1 sidearm, 2.. the shop's guns)."""
    name, gun, stats = WEAPONS[slot]
    f = dict(display_name=name, owned=True, sound_seed=0 if stats.get("melee") else 11 + 7 * slot, zoom_fov=45,
             sight_offset=[0, -0.085, 0.26])
    f.update(stats)
    if name in SIGHTS:
        f["sight_offset"] = SIGHTS[name]
    return f
