#!/usr/bin/env python3
# Writes assets/scenes/NpcRange.json: a small fenced base on a baked navigation mesh to try
# the soldiers: a patrol on a route round the huts, a guard standing watch at the gate, a
# hunter released when the player reaches the yard's far end, two friendly soldiers by the
# start that follow or stay when used (a move trigger sends one to the watchtower), and a
# fight between the enemy (faction 2) and a third side (faction 3) on the east range.
import json, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from menu_scene_kit import Scene, comp
from soldier_templates import soldier_template

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")
WORLD, COVER, TERRAIN, PLAYER, WEAPON = 10, 11, 13, 8, 17
START = (0.0, -26.0)
FRIEND_A, FRIEND_B = (-1.5, -27.8), (1.5, -27.8)
GUARD = (1.0, -9.0)

s = Scene()

def solid(id, pos, size, color, layer=WORLD, name=None, nav=True):
    s.add(id, name, position=list(pos), layer=layer,
          comps=[comp("BoxCollider", size=list(size), navigation_static=nav)])
    s.add(id + "_mesh", None, id, scale=list(size), comps=[comp("MeshRenderer", mesh="box", color=color, texture="noise",
                                                               texture_scale=[max(1, size[0] / 3), max(1, size[1] / 3)])])

def embed(prefix, template, pos, yaw=0.0, **extra):
    """The objects of a soldier template, placed in the scene under ids of their own."""
    ids = {o["id"] for o in template["objects"]}
    def fix(v):
        if isinstance(v, dict):
            if set(v) <= {"ref", "component"} and v.get("ref") in ids: return dict(v, ref=prefix + v["ref"])
            return {k: fix(x) for k, x in v.items()}
        if isinstance(v, list): return [fix(x) for x in v]
        return v
    for i, o in enumerate(template["objects"]):
        o = fix(o)
        o["id"] = prefix + o["id"]
        if "parent" in o: o["parent"] = prefix + o["parent"]
        else:
            p = o.get("position", [0, 0, 0])
            o["position"] = [pos[0] + p[0], p[1], pos[1] + p[2]]
            if i == 0: o["rotation"] = [0, yaw, 0]
        if i == 0: o["name"] = extra.pop("name", o.get("name"))
        s.objects.append(o)
    return prefix + template["objects"][0]["id"]

s.add("sun", "Sun", rotation=[50, 30, 0], comps=[comp("Light", color="#FFF0D6", intensity=1.15)])
s.add("env", "RenderSettings", comps=[comp("SceneRenderSettings", settings={
    "ambient_color": "#6A7480", "fog": True, "fog_mode": "Linear", "fog_color": "#A7B6C2", "fog_start": 70, "fog_end": 240})])

# Ground, fence and the base's buildings (all baked into the navigation mesh).
solid("ground", (0, -0.5, 0), (80, 1, 70), "#6B6A4C", TERRAIN, "Ground")
F = "#7E7A70"
solid("fence_n", (0, 1.25, 35.5), (82, 2.5, 1), F, name="Fence")
solid("fence_s", (0, 1.25, -35.5), (82, 2.5, 1), F, name="Fence")
solid("fence_e", (40.5, 1.25, 0), (1, 2.5, 70), F, name="Fence")
solid("fence_w", (-40.5, 1.25, 0), (1, 2.5, 70), F, name="Fence")
H = "#8C8472"
solid("hut_a", (-12, 1.6, 2), (8, 3.2, 6), H, name="Hut")
solid("hut_b", (6, 1.6, 8), (6, 3.2, 8), H, name="Hut")
solid("hut_c", (-4, 1.6, 20), (10, 3.2, 5), H, name="Hut")
solid("gate_l", (-5, 1.5, -12), (6, 3, 1), F, name="Wall")
solid("gate_r", (7, 1.5, -12), (10, 3, 1), F, name="Wall")
solid("tower", (-24, 2, -18), (3, 4, 3), "#6E6248", name="Watchtower")
for i, (x, z) in enumerate([(-3, -20), (3.5, -19), (-18, 10), (16, -4), (14, 22), (-28, 24)]):
    solid("crate_%d" % i, (x, 0.55, z), (1.6, 1.1, 1.1), "#6E6248", COVER, "Cover")
# The east range: two walls of cover the two sides fire across.
for i, z in enumerate((-8, 0, 8)):
    solid("east_w_%d" % i, (24, 0.6, z), (1, 1.2, 4), "#6E6248", COVER, "Cover")
    solid("east_e_%d" % i, (36, 0.6, z), (1, 1.2, 4), "#6E6248", COVER, "Cover")

s.add("npc_manager", "NPC Manager", comps=[comp("NpcRegistry")])
s.add("effects", "ShotEffects", comps=[comp("ShotEffects")])

# The soldiers.
embed("guard_", soldier_template("guard", label="Guard", attackRange=20), GUARD, 180, name="Guard")
embed("patrol_", soldier_template("patrol", label="Patrol", route=[(0, 0), (14, 0), (14, 14), (0, 14)]), (-20, -6), 90, name="Patrol")
s.add("hunter_spawn", "HunterSpawner", position=[-30, 0, 30], rotation=[0, 135, 0], comps=[
    comp("NpcSpawner", npcTemplate={"template": "templates/hunter_soldier.json"}, zoneSize=[140, 6, 12])])
# Behind the player's start, close enough to use (they fight within 18 m: not the gate's guard).
friend_a = embed("friend_a_", soldier_template("friendly", label="Squad A", attackRange=18), FRIEND_A, 0, name="SquadA")
friend_b = embed("friend_b_", soldier_template("friendly", label="Squad B", attackRange=18), FRIEND_B, 0, name="SquadB")
s.add("tower_point", "TowerPoint", position=[-22, 0, -16], comps=[])
s.add("move_trigger", "MoveTrigger", position=[-14, 0, -24], comps=[comp("NpcMoveTrigger", npc={"ref": friend_a},
      movePoint={"ref": "tower_point"}, zoneSize=[6, 4, 6], voiceFx={"asset": "sounds/voices/move_1.wav"})])
for i, z in enumerate((-4, 4)):
    embed("red_%d_" % i, soldier_template("guard", label="Red %d" % (i + 1), hit_points=400, attackRange=20, shootRange=16),
          (22, z), 90, name="Red%d" % (i + 1))
    embed("slate_%d_" % i, soldier_template("guard", faction=3, label="Slate %d" % (i + 1), hit_points=400, attackRange=20, shootRange=16),
          (38, z), -90, name="Slate%d" % (i + 1))

# The player: the kit of the firing range with the sidearm and the assault rifle.
s.add("player_root", "PlayerRoot", position=[START[0], 0, START[1]], comps=[])
s.add("player", "Player", "player_root", tag="Player", layer=PLAYER, comps=[
    comp("CharacterController", radius=0.35, height=1.8, center=[0, 0.9, 0]),
    comp("PlayerInput"),
    # A range to watch soldiers in: the player lasts a while under fire.
    comp("PlayerController", weapon_root={"ref": "weapon_root"}, hit_points=250, max_hit_points=250),
    comp("PlayerWalker", main_object={"ref": "player_root"}, look={"ref": "pivot"},
         lean_point={"ref": "lean_point"}, lean_collider={"ref": "lean_point", "component": "SphereCollider"}),
    comp("IronSights", weapon_pivot={"ref": "weapon_pivot"}, hip_offset=[0.28, -0.33, 0.72]),
    comp("ThirdPersonBody", body={"ref": "body"}, view_model={"ref": "weapon_pivot"}, look={"ref": "pivot"},
         inventory={"ref": "weapon_root"})])
s.add("body", "Body", "player", comps=[comp("RiggedSoldier")])
s.add("lean_point", "LeanPoint", layer=PLAYER, comps=[comp("SphereCollider", radius=0.25)])
s.objects[-1]["components"][0]["enabled"] = False
s.add("pivot", "CameraPivot", position=[START[0], 1.6, START[1]], comps=[comp("MouseLook"), comp("CameraAnimation")])
s.add("camera", "Main Camera", "pivot", tag="MainCamera", comps=[
    comp("Camera", field_of_view=65, near_clip_plane=0.05, far_clip_plane=400, background_color="#A7B6C2"),
    comp("AudioListener"),
    comp("CameraControl", playerObj={"ref": "player"}, offset=[-0.7, 1.75], fpZoomHeadHeight=1.6),
    comp("PainFade")])
s.add("weapon_root", "WeaponRoot", "camera", comps=[
    comp("WeaponInventory", weaponOrder=[{"ref": "weapon_0"}, {"ref": "weapon_1"}], firstWeapon=1,
         player={"ref": "player"}, look={"ref": "pivot"}, effects={"ref": "effects"}, aim_origin={"ref": "camera"}),
    comp("GunSway", look={"ref": "pivot"}),
    comp("AudioSource", play_on_awake=False, spatial_blend=0)])
s.add("weapon_pivot", "WeaponPivotHolder", "weapon_root", position=[0.28, -0.33, 0.72], comps=[])
s.add("free_aim", "FreeAim", "weapon_pivot", comps=[comp("WeaponPivot", look={"ref": "pivot"}, controller={"ref": "player"})])
GUNS = [("Service Pistol", -1, dict(damage=22, range=40, falloff_start=12, fire_rate=4, magazine_size=12, ammo=12, reserve=60,
                                     sight_offset=[0, -0.085, 0.5])),
        ("Ranger AR", 2, dict(damage=30, range=75, falloff_start=26, fire_rate=8, automatic=True, magazine_size=30, ammo=30,
                               reserve=150, max_reserve=240, spread_per_shot=0.3, recoil_pitch=0.9, sight_offset=[0, -0.25, 0.4]))]
for slot, (name, gun, stats) in enumerate(GUNS):
    f = dict(display_name=name, owned=True, sound_seed=11 + 7 * slot)
    f.update(stats)
    s.add("weapon_%d" % slot, name.replace(" ", ""), "free_aim", layer=WEAPON, active=False,
          comps=[comp("Weapon", **f), comp("HeldGunModel", gun=gun, with_hands=True)])
s.add("hud", "Hud", comps=[comp("ShooterHud", player={"ref": "player"}, inventory={"ref": "weapon_root"}), comp("TouchLayout")])

# Compact: one object a line.
with open(os.path.join(ROOT, "NpcRange.json"), "w") as f:
    f.write('{"_":"Generated by scripts/scenes/generate_npc_range.py; edit that, not this.","objects":[\n')
    f.write(",\n".join(json.dumps(o, separators=(",", ":")) for o in s.objects))
    f.write("\n]}\n")

# ---- scripts through the executable (tests/scripts/npc_*.script, run with --dt 0.02) ----
import math
SENS = 2.0 # MouseLook.sensitivity: degrees per unit of look axis per frame
class Script:
    def __init__(self, note):
        self.lines = ["# Generated by scripts/scenes/generate_npc_range.py. " + note]
        self.yaw = self.pitch = 0.0
    def wait(self, frames): self.lines.append("wait %d frames" % frames)
    def press(self, kind, name, after=10):
        self.lines += ["hold %s %s" % (kind, name), "wait 1 frames", "release %s %s" % (kind, name)]
        self.wait(after)
    def look(self, yaw, pitch=0.0):
        self.lines += ["hold axis Mouse X %.5f" % ((yaw - self.yaw) / SENS), "hold axis Mouse Y %.5f" % ((pitch - self.pitch) / SENS),
                       "wait 1 frames", "release axis Mouse X", "release axis Mouse Y"]
        self.yaw, self.pitch = yaw, pitch
        self.wait(20)
    def look_at(self, frm, to, height=1.2, eye=1.62):
        dx, dz = to[0] - frm[0], to[1] - frm[1]
        self.look(math.degrees(math.atan2(dx, dz)), math.degrees(math.atan2(height - eye, math.hypot(dx, dz))))
    def walk(self, seconds, axis="Vertical"):
        self.lines += ["hold axis %s 1" % axis, "wait %d frames" % round(seconds / 0.02), "release axis %s" % axis]
    def write(self, name):
        with open(os.path.join(os.path.dirname(__file__), "..", "..", "tests", "scripts", name), "w") as f:
            f.write("\n".join(self.lines) + "\n")

# The guard at the gate sees a standing player 14 m off (inside its 20 m) and hurts them;
# crouched, the same walk stays outside 0.4 of that range and goes unnoticed.
for name, crouch in (("npc_guard.script", False), ("npc_sneak.script", True)):
    sc = Script("The player %s up to 14 m from the gate's guard and waits." % ("creeps crouched" if crouch else "walks"))
    sc.wait(30)
    sc.lines.append("expect active Guard")
    if crouch: sc.press("button", "Crouch", 20)
    sc.walk(1.5 if crouch else 0.75)  # 3 m at 2 m/s crouched, 4 m/s standing
    sc.wait(300)
    if not crouch: sc.lines.append("expect log npc Guard hit the player")
    sc.lines.append("expect active Player")
    sc.write(name)

# The squad: use both friends (they follow), cross the base to the huts and let them fight the patrol.
sc = Script("Both friends are told to follow, then the player crosses to the patrol's huts; the squad kills the patrol.")
sc.wait(30)
sc.look_at(START, FRIEND_A)
sc.press("button", "Use", 30)
sc.lines.append("expect log npc SquadA follows")
sc.look_at(START, FRIEND_B)
sc.press("button", "Use", 30)
sc.lines.append("expect log npc SquadB follows")
HUTS = (-22.0, -10.0) # west of the gate, out of the guard's sight
sc.look_at(START, HUTS, 1.62)
sc.walk(math.hypot(HUTS[0] - START[0], HUTS[1] - START[1]) / 4.0)
sc.wait(1000)
sc.lines.append("expect log npc Patrol killed")
sc.wait(400) # the fight over, Squad A catches up (B may be off after the east range's soldiers)
sc.lines.append("expect near Player SquadA 6")
sc.write("npc_squad.script")

# ---- the screenshots: docs/screenshots/NpcRange-*.jpg, one script per window size ----
# Windowed, a turn is held over two frames (the first frame of a hold goes to the input's
# own start).
def views(size):
    sc = Script("Run from the repository root:\n#   ironconvoy --scene NpcRange --dt 0.0166667 --window %s --script THIS" % size)
    def shot(name):
        sc.lines += ["screenshot docs/screenshots/NpcRange-%s-%s.png" % (name, size), "wait 1 frames"]
    def turn(yaw, pitch=0.0):
        sc.lines += ["hold axis Mouse X %.5f" % ((yaw - sc.yaw) / SENS / 2), "hold axis Mouse Y %.5f" % ((pitch - sc.pitch) / SENS / 2),
                     "wait 2 frames", "release axis Mouse X", "release axis Mouse Y", "wait 10 frames"]
        sc.yaw, sc.pitch = yaw, pitch
    def walk_to(frm, to):
        turn(math.degrees(math.atan2(to[0] - frm[0], to[1] - frm[1])))
        sc.lines += ["hold axis Vertical 1", "wait %d frames" % round(math.hypot(to[0] - frm[0], to[1] - frm[1]) / 4.0 * 60),
                     "release axis Vertical", "wait 20 frames"]
    sc.wait(60)
    # The patrol on its round, seen from the start.
    turn(-33.0, -2.0)
    sc.wait(60)
    shot("patrol")
    # The overlay on the gate: the guard's arc and line, the patrol, labels.
    turn(-8.0, -6.0)
    sc.wait(90)
    sc.lines.append("perception on")
    sc.wait(2)
    shot("overlay")
    sc.lines.append("perception off")
    # The squad: both told to follow, the player walks on and looks back.
    for friend in (FRIEND_A, FRIEND_B):
        dx, dz = friend[0] - START[0], friend[1] - START[1]
        turn(math.degrees(math.atan2(dx, dz)), math.degrees(math.atan2(1.2 - 1.62, math.hypot(dx, dz))))
        sc.press("button", "Use", 20)
    walk_to(START, (-6.0, -20.0))
    sc.wait(90)
    turn(160.0, -8.0)
    sc.wait(10)
    shot("squad")
    # The fight on the east range, from behind the enemy's cover.
    walk_to((-6.0, -20.0), (16.0, -17.0))
    turn(40.0, -3.0)
    sc.wait(30)
    shot("firefight")
    return sc
for size in ("1280x720", "2400x1080"):
    v = views(size)
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "docs", "screenshots", "NpcRange-%s.script" % size), "w") as f:
        f.write("\n".join(v.lines) + "\n")
