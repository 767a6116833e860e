#!/usr/bin/env python3
# Writes assets/scenes/FiringRange.json: a walled yard to try the player on foot: a lane of
# targets, stairs, a ramp up to a ledge high enough to hurt, low cover, a corner to lean
# around, a pool, a narrow roofed corridor, pick-ups and every weapon of the inventory.
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from menu_scene_kit import Scene, comp
from shooter_scene_kit import WEAPONS, weapon_fields

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")
WORLD, COVER, TERRAIN, NPC, HEAD, PLAYER, WEAPON = 10, 11, 13, 9, 12, 8, 17

s = Scene()
def solid(id, pos, size, color, layer=WORLD, name=None, rot=None, parent=None, tag=None):
    kw = {"position": list(pos), "layer": layer}
    if rot: kw["rotation"] = list(rot)
    if tag: kw["tag"] = tag
    s.add(id, name, parent, comps=[comp("MeshRenderer", mesh="box", color=color, texture="noise", texture_scale=[max(1, size[0] / 2), max(1, size[2] / 2)]),
                                    comp("BoxCollider", size=list(size), navigation_static=True)], scale=[1, 1, 1], **kw)
    # The renderer draws the unit box: scale a child instead so the collider keeps its size.
    s.objects[-1]["components"][0] = None
    s.objects[-1]["components"] = [c for c in s.objects[-1]["components"] if c]
    s.add(id + "_mesh", None, id, comps=[comp("MeshRenderer", mesh="box", color=color, texture="noise",
                                              texture_scale=[max(1, size[0] / 3), max(1, size[1] / 3)])], scale=list(size))

s.add("sun", "Sun", rotation=[48, 35, 0], comps=[comp("Light", color="#FFF1D8", intensity=1.15)])
s.add("env", "RenderSettings", comps=[comp("SceneRenderSettings", settings={
    "ambient_color": "#6A7480", "fog": True, "fog_mode": "Linear", "fog_color": "#9DB2C4", "fog_start": 60, "fog_end": 220})])

# Ground in four pieces round the pool's basin at x -18..-12, z -16..-8.
G = "#6B6A4C"
solid("ground_a", (0, -0.5, 11), (60, 1, 38), G, TERRAIN, "Ground")
solid("ground_b", (0, -0.5, -23), (60, 1, 14), G, TERRAIN, "Ground")
solid("ground_c", (-24, -0.5, -12), (12, 1, 8), G, TERRAIN, "Ground")
solid("ground_d", (9, -0.5, -12), (42, 1, 8), G, TERRAIN, "Ground")
solid("pool_floor", (-15, -2.25, -14), (6, 0.5, 4), "#4E5A5E", TERRAIN, "PoolFloor")
solid("pool_ramp", (-15, -1.1, -10.05), (6, 0.3, 4.6), "#4E5A5E", TERRAIN, "PoolRamp", rot=(-26.6, 0, 0))
solid("pool_wall_l", (-18.25, -1.25, -12), (0.5, 2.5, 8), "#77807E", WORLD, "PoolWall")
solid("pool_wall_r", (-11.75, -1.25, -12), (0.5, 2.5, 8), "#77807E", WORLD, "PoolWall")
solid("pool_wall_b", (-15, -1.25, -16.25), (6, 2.5, 0.5), "#77807E", WORLD, "PoolWall")
s.add("water", "Water", position=[-15, -1.05, -12], comps=[comp("WaterZone", size=[6, 2.1, 8])])
s.add("water_top", "WaterSurface", "water", position=[0, 1.02, 0], scale=[6, 0.04, 8],
      comps=[comp("MeshRenderer", mesh="box", shader="Transparent", color="#3A78A0A0", batchable=False)])

# The yard's walls.
W = "#8C8A84"
solid("wall_n", (0, 2, 30.5), (62, 4, 1), W, name="Wall")
solid("wall_s", (0, 2, -30.5), (62, 4, 1), W, name="Wall")
solid("wall_e", (30.5, 2, 0), (1, 4, 60), W, name="Wall")
solid("wall_w", (-30.5, 2, 0), (1, 4, 60), W, name="Wall")

# Stairs up to a 3 m ledge, and a ramp up to a 6 m platform: a fall from it hurts.
for i in range(10):
    solid("step_%d" % i, (11, 0.15 + 0.3 * i, -9.8 + 0.4 * i), (3, 0.3 * (i + 1), 0.4), "#9A8F7A", name="Step")
for i in range(10): s.objects[-20 + 2 * i]["position"][1] = 0.15 * (i + 1)
solid("ledge", (11, 1.5, -3.8), (3, 3, 4), "#857B68", name="Ledge")
solid("ramp", (17, 3.0, -4.0), (3, 0.3, 14.3), "#9A8F7A", name="Ramp", rot=(-24.8, 0, 0))
solid("tower", (17, 3.0, 5.0), (4, 6, 4), "#857B68", name="Tower")

# Low cover along the firing line and a wall to lean around.
for i, x in enumerate((-4, -1.5, 1, 3.5)):
    solid("cover_%d" % i, (x, 0.5, -14), (2, 1, 0.6), "#6E6248", COVER, "Cover")
solid("corner", (-8, 1.5, -6), (4, 3, 0.6), W, name="Corner")
solid("corner_b", (-6.3, 1.5, -4.3), (0.6, 3, 4), W, name="Corner")

# A narrow roofed corridor along z on the west side.
solid("corr_l", (-23.3, 1.5, 8), (0.6, 3, 14), W, name="CorridorWall")
solid("corr_r", (-20.7, 1.5, 8), (0.6, 3, 14), W, name="CorridorWall")
solid("corr_roof", (-22, 3.2, 8), (3.2, 0.4, 14), "#76746E", name="CorridorRoof")

# The lane of targets: a body on layer 9 and a head on layer 12, tipping about the base.
TARGETS = [(-6, 2), (-3, 7), (0, 12), (3, 17), (6, 22)]
for i, (x, z) in enumerate(TARGETS):
    tid = "target_%d" % i
    s.add(tid, "Target%d" % (i + 1), position=[x, 0, z], comps=[comp("PracticeTarget", hit_points=100, reset_seconds=0)])
    s.add(tid + "_post", "Post", tid, position=[0, 0.35, 0], scale=[0.08, 0.7, 0.08], comps=[comp("MeshRenderer", mesh="box", color="#3B3B36")])
    s.add(tid + "_body", "TargetBody", tid, position=[0, 1.15, 0], layer=NPC,
          comps=[comp("BoxCollider", size=[0.55, 0.9, 0.12])])
    s.add(tid + "_bodymesh", None, tid + "_body", scale=[0.55, 0.9, 0.1], comps=[comp("MeshRenderer", mesh="box", color="#C9B27A")])
    s.add(tid + "_ring", None, tid + "_body", position=[0, 0.05, -0.06], scale=[0.3, 0.3, 0.01], comps=[comp("MeshRenderer", mesh="cylinder", color="#B02A26")])
    s.add(tid + "_head", "TargetHead", tid, position=[0, 1.78, 0], layer=HEAD,
          comps=[comp("SphereCollider", radius=0.17)])
    s.add(tid + "_headmesh", None, tid + "_head", scale=[0.32, 0.34, 0.12], comps=[comp("MeshRenderer", mesh="sphere", color="#C9B27A")])

# Pick-ups by the start.
def pickup(id, name, kind, amount, pos, color):
    s.add(id, name, position=list(pos), comps=[comp("Pickup", kind=kind, amount=amount, radius=0.9, respawn_seconds=20,
                                                    visual={"ref": id + "_vis"})])
    s.add(id + "_vis", name + "Visual", id, position=[0, 0.35, 0], comps=[])
    s.add(id + "_box", None, id + "_vis", scale=[0.45, 0.3, 0.3], comps=[comp("MeshRenderer", mesh="box", color=color)])
    if kind == "Health":
        s.add(id + "_x1", None, id + "_vis", position=[0, 0, -0.155], scale=[0.28, 0.08, 0.01], comps=[comp("MeshRenderer", mesh="box", shader="Unlit", color="#F4F4F0")])
        s.add(id + "_x2", None, id + "_vis", position=[0, 0, -0.155], scale=[0.08, 0.22, 0.01], comps=[comp("MeshRenderer", mesh="box", shader="Unlit", color="#F4F4F0")])
pickup("health", "HealthPickup", "Health", 35, (3, 0, -18), "#B02A26")
pickup("ammo", "AmmoPickup", "Ammo", 60, (-3, 0, -18), "#4E5A32")
pickup("grenades", "GrenadePickup", "Grenades", 3, (0, 0, -17), "#343F1E")

# The player: feet at the origin of "Player", capsule on layer 8. In first person the gun
# sits low on the right (HIP, camera space), under the crosshair and clear of the
# ammunition panel in the bottom right corner.
HIP = [0.25, -0.34, 0.84]
s.add("player_root", "PlayerRoot", position=[0, 0, -22], comps=[])
s.add("player", "Player", "player_root", tag="Player", layer=PLAYER, comps=[
    comp("CharacterController", radius=0.35, height=1.8, center=[0, 0.9, 0]),
    comp("PlayerInput"),
    comp("PlayerController", weapon_root={"ref": "weapon_root"}, pause_menu={"ref": "pause_menu"}),
    comp("PlayerWalker", main_object={"ref": "player_root"}, look={"ref": "pivot"},
         lean_point={"ref": "lean_point"}, lean_collider={"ref": "lean_point", "component": "SphereCollider"}),
    comp("IronSights", weapon_pivot={"ref": "weapon_pivot"}, hip_offset=HIP),
    comp("ThirdPersonBody", body={"ref": "body"}, view_model={"ref": "weapon_pivot"}, look={"ref": "pivot"},
         inventory={"ref": "weapon_root"})])
s.add("body", "Body", "player", comps=[comp("RiggedSoldier", hold_gun_pose=True)])
s.add("lean_point", "LeanPoint", layer=PLAYER, comps=[comp("SphereCollider", radius=0.25)])
s.objects[-1]["components"][0]["enabled"] = False

# The camera rig: the pivot turns with the mouse look, the camera is placed by CameraControl.
s.add("pivot", "CameraPivot", position=[0, 1.6, -22], comps=[comp("MouseLook"), comp("CameraAnimation")])
s.add("camera", "Main Camera", "pivot", tag="MainCamera", comps=[
    comp("Camera", field_of_view=65, near_clip_plane=0.05, far_clip_plane=400, background_color="#9DB2C4"),
    comp("AudioListener"),
    comp("CameraControl", playerObj={"ref": "player"}, offset=[-0.7, 1.75], fpZoomHeadHeight=1.6),
    comp("PainFade")])
s.add("weapon_root", "WeaponRoot", "camera", comps=[
    comp("WeaponInventory", weaponOrder=[{"ref": "weapon_%d" % i} for i in range(10)], firstWeapon=4,
         player={"ref": "player"}, look={"ref": "pivot"}, effects={"ref": "effects"}, aim_origin={"ref": "camera"}),
    comp("GunSway", look={"ref": "pivot"}),
    comp("AudioSource", play_on_awake=False, spatial_blend=0)])
s.add("weapon_pivot", "WeaponPivotHolder", "weapon_root", position=HIP, comps=[])
s.add("free_aim", "FreeAim", "weapon_pivot", comps=[comp("WeaponPivot", look={"ref": "pivot"}, controller={"ref": "player"})])

for slot, (name, gun, stats) in enumerate(WEAPONS):
    s.add("weapon_%d" % slot, name.replace(" ", ""), "free_aim", layer=WEAPON, active=False,
          comps=[comp("Weapon", **weapon_fields(slot)), comp("HeldGunModel", gun=gun, with_hands=True)])

s.add("effects", "ShotEffects", comps=[comp("ShotEffects")])
# The game's pause and test menu, opened by the player's "Pause": resume, restart, every
# weapon, invulnerability, hunger and thirst, free-aim zooming (no NPC groups on the range).
s.add("pause_menu", "PauseMenu", comps=[comp("MainMenuVelto", scaleWithScreenSize=True, titleFontSizeScaled=0.022, fontSizeScaled=0.018)])
s.add("hud", "Hud", comps=[comp("ShooterHud", player={"ref": "player"}, inventory={"ref": "weapon_root"}), comp("TouchLayout")])

s.dump_compact(os.path.join(ROOT, "FiringRange.json"), "Generated by scripts/scenes/generate_firing_range.py; edit that, not this.")

# ---- the tour: tests/scripts/range_tour.script plays the range as a player would ----
import math
START = (0.0, -22.0)
EYE = 1.62
SENS = 2.0  # MouseLook.sensitivity: degrees per unit of look axis per frame
lines = ["# Generated by scripts/scenes/generate_firing_range.py: walks the range's stances, switches guns,",
         "# reloads, then downs every target from the start, the last two by head shots with the",
         "# scoped rifle, the last of those zoomed from third person. Run with --dt 0.02.",
         "wait 20 frames", "expect active Player"]
def press(kind, name, hold_frames=1, after=10):
    lines.extend(["hold %s %s" % (kind, name), "wait %d frames" % hold_frames, "release %s %s" % (kind, name),
                  "wait %d frames" % after])
# Stances, lean and a jump on the spot (the player ends where it started).
press("button", "Crouch", 1, 30); press("button", "Crouch", 1, 30)
press("button", "Prone", 1, 30); press("button", "Prone", 1, 40)
press("button", "Lean Left", 30, 30); press("button", "Lean Right", 30, 30)
press("button", "Jump", 1, 90)
# Every slot in turn, then the rifle; two shots into the sky and a reload.
for key in "1234567890":
    press("key", key, 1, 25)
press("key", "5", 1, 40)
lines += ["hold axis Mouse Y 20", "wait 1 frames", "release axis Mouse Y"]
press("button", "Fire1", 1, 15); press("button", "Fire1", 1, 15)
press("button", "Reload", 1, 150)
lines += ["hold axis Mouse Y -20", "wait 1 frames", "release axis Mouse Y", "wait 60 frames"]
yaw = pitch = 0.0
def aim(x, z, height):
    global yaw, pitch
    dx, dz = x - START[0], z - START[1]
    new_yaw = math.degrees(math.atan2(dx, dz))
    new_pitch = math.degrees(math.atan2(height - EYE, math.hypot(dx, dz)))
    lines.extend(["hold axis Mouse X %.5f" % ((new_yaw - yaw) / SENS), "hold axis Mouse Y %.5f" % ((new_pitch - pitch) / SENS),
                  "wait 1 frames", "release axis Mouse X", "release axis Mouse Y", "wait 40 frames"])
    yaw, pitch = new_yaw, new_pitch
lines.append("hold button Fire2")
for i in range(3):
    x, z = TARGETS[i]
    aim(x, z, 1.15)
    for shot in range(4):
        press("button", "Fire1", 1, 25)
    lines.append("expect log target Target%d down (head hits 0)" % (i + 1))
lines += ["release button Fire2", "wait 10 frames"]
press("key", "7", 1, 50)  # the scoped rifle
lines.append("hold button Fire2")
aim(*TARGETS[3], 1.78)
press("button", "Fire1", 1, 40)
lines += ["expect log target Target4 down (head hits 1)", "release button Fire2", "wait 60 frames"]
# Third person, then zoom: the scope drops to first person once the rifle is ready.
press("button", "Camera", 1, 90)
lines.append("hold button Fire2")
aim(*TARGETS[4], 1.78)
lines.append("wait 30 frames")
press("button", "Fire1", 1, 40)
lines += ["expect log target Target5 down (head hits 1)", "release button Fire2", "wait 30 frames"]
# Back to first person with a tap, then walk and sprint up the range.
press("button", "Camera", 1, 90)
lines += ["hold axis Vertical 1", "wait 60 frames", "hold button Sprint", "wait 60 frames", "release button Sprint",
          "release axis Vertical", "wait 30 frames", "expect active Player"]
with open(os.path.join(os.path.dirname(__file__), "..", "..", "tests", "scripts", "range_tour.script"), "w") as f:
    f.write("\n".join(lines) + "\n")

# ---- the screenshots: docs/screenshots/FiringRange-*.png, one script per window size ----
def views(size):
    out = ["# Generated by scripts/scenes/generate_firing_range.py. Run from the repository root:",
           "#   ironconvoy --scene FiringRange --dt 0.0166667 --window %s --script THIS" % size,
           "wait 60 frames"]
    def shot(name):
        out.extend(["screenshot docs/screenshots/FiringRange-%s-%s.png" % (name, size), "wait 1 frames"])
    def key(k, after):
        out.extend(["hold key %s" % k, "wait 1 frames", "release key %s" % k, "wait %d frames" % after])
    def turn(yaw_deg, pitch_deg=0.0):
        out.extend(["hold axis Mouse X %.4f" % (yaw_deg / SENS), "hold axis Mouse Y %.4f" % (pitch_deg / SENS),
                    "wait 1 frames", "release axis Mouse X", "release axis Mouse Y"])
    shot("rifle")
    out += ["hold button Fire2", "wait 25 frames"]; shot("sights"); out += ["release button Fire2", "wait 10 frames"]
    key("7", 50)
    out += ["hold button Fire2", "wait 30 frames"]; shot("scope"); out += ["release button Fire2", "wait 10 frames"]
    key("5", 40)
    out += ["hold button Camera", "wait 1 frames", "release button Camera", "wait 100 frames"]; shot("third-person")
    # Into the corridor on the west side, still in third person.
    dx, dz = -22.0 - START[0], -1.0 - START[1]
    a = math.degrees(math.atan2(dx, dz))
    turn(a)
    out += ["hold axis Vertical 1", "wait %d frames" % int(math.hypot(dx, dz) / 4.0 * 60), "release axis Vertical"]
    turn(-a)
    out += ["hold axis Vertical 1", "wait 100 frames", "release axis Vertical", "wait 60 frames"]; shot("corridor")
    out += ["hold button Camera", "wait 1 frames", "release button Camera", "wait 90 frames"]
    # The touch layout, then a grenade at our own feet for the pain fade.
    key("F2", 10); shot("touch"); key("F2", 10)
    out += ["hold axis Vertical -1", "wait 90 frames", "release axis Vertical"]
    turn(0, -80)
    out += ["hold button Grenade", "wait 1 frames", "release button Grenade", "wait 30 frames"]
    turn(80, 80)
    out += ["wait 140 frames"]; shot("pain")
    return "\n".join(out) + "\n"
for size in ("1280x720", "2400x1080"):
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "docs", "screenshots", "FiringRange-%s.script" % size), "w") as f:
        f.write(views(size))
