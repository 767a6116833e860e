#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay.json: the gameplay scene with its first ten levels, and the
scripts that play it (tests/scripts/gameplay_*.script).

The scene holds every level at once; the level controller keeps the chosen one. Each level
is a root object (inactive in the file) with its level manager, its spawn points, its
finish-point beacons and what else only it needs. Around the levels: the world, the soldier
on foot (player characters 0 to 7, one per gun of the shop), the jeep (8) and the bus (9),
the HUD, the briefing, the tutorial of level 1, the result, pause, help and exit panels and
the loading screen out.

    python3 scripts/scenes/generate_gameplay.py

The file is written one object a line: a regenerated scene diffs by the objects it changed.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from menu_scene_kit import (AMBER, GOLD, MUTED, PANEL, WHITE, Scene, at, button, comp, fill, framed_panel,  # noqa: E402
                            image, rect, text)
from shooter_scene_kit import WEAPONS, weapon_fields  # noqa: E402
import generate_vehicle_track as track  # noqa: E402
import gameplay_world  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.join(HERE, "..", "..")
SCENE_PATH = os.path.join(REPO, "assets", "scenes", "GamePlay.json")
TEMPLATES = os.path.join(REPO, "assets", "templates")

TERRAIN, WORLD, COVER, NPC, HEAD, PLAYER, WEAPON = 13, 10, 11, 9, 12, 8, 17
EYE = 1.6           # the soldier's eye height on foot
LOOK_SENS = 2.0     # MouseLook: degrees per unit of look axis per frame
JEEP, BUS = 8, 9    # their player-character indices; 0..7 are the soldier
SOLDIERS = 8
# Reason 0 is every loss there is: the player's death and the countdown's end.
LOSS_REASON = "You fell in action, or the clock ran out."


def ref(id, component=None):
    r = {"ref": id}
    if component:
        r["component"] = component
    return r


def tmpl(path):
    return {"template": path}


def mesh(shape, color, shader=None, **kw):
    f = {"mesh": shape, "color": color}
    if shader:
        f["shader"] = shader
    f.update(kw)
    return comp("MeshRenderer", **f)


# ---------------------------------------------------------------- the world
# The map (base, hill road, town) is one template shared with WorldPreview; its named places
# are where the levels happen (docs/world.md).
WORLD_TEMPLATE, PLACES = gameplay_world.world()


def P(name):
    """A place's ground position as (x, y, z)."""
    return tuple(PLACES[name]["position"])


def G(x, z):
    """The ground under (x, z)."""
    return tuple(gameplay_world.on_ground(x, z))


def world(s):
    s.add("sun", "Sun", rotation=[45, 30, 0], comps=[comp("Light", color="#FFF1D8", intensity=1.15)])
    s.add("fog", "RenderSettings", comps=[comp("SceneRenderSettings", settings={
        "ambient_color": "#6A7480", "fog": True, "fog_mode": "Linear", "fog_color": "#9DB2C4",
        "fog_start": 180, "fog_end": 700})])
    s.add("mixer", "Mixer", comps=[comp("Mixer", groups=[
        {"name": "Master"}, {"name": "SFX", "parent": "Master"}, {"name": "collisions", "parent": "SFX", "volume": 0.9}])])
    s.add("world", "World", comps=[comp("WorldInstance", world=WORLD_TEMPLATE)])
    s.add("npcManager", "NPC Manager", comps=[comp("NpcRegistry")])
    # Every wheel's marks share one material: one draw call.
    s.add("skidMat", "SkidMaterial", active=False, comps=[mesh("quad", "#15151599", shader="Transparent")])


# ---------------------------------------------------------------- the soldier on foot
def soldier(s):
    x, y, z = P("base_spawn")
    s.add("player_root", "PlayerRoot", position=[x, y, z])
    s.add("player", "Player", "player_root", tag="Player", layer=PLAYER, comps=[
        comp("CharacterController", radius=0.35, height=1.8, center=[0, 0.9, 0]),
        comp("PlayerInput"),
        comp("PlayerController", weapon_root=ref("weapon_root"), pause_menu=ref("pauseMenu", "GamePauseMenu"),
             health_bar=ref("healthBar")),
        comp("PlayerWalker", main_object=ref("player_root"), look=ref("pivot"), lean_point=ref("lean_point"),
             lean_collider=ref("lean_point", "SphereCollider")),
        comp("IronSights", weapon_pivot=ref("weapon_pivot"), hip_offset=[0.21, -0.25, 0.68]),
        comp("ThirdPersonBody", body=ref("body"), view_model=ref("weapon_pivot"), look=ref("pivot"),
             inventory=ref("weapon_root"))])
    s.add("body", "Body", "player", comps=[comp("RiggedSoldier")])
    s.add("lean_point", "LeanPoint", "player_root", layer=PLAYER, comps=[comp("SphereCollider", radius=0.25)])
    s.objects[-1]["components"][0]["enabled"] = False
    s.add("pivot", "CameraPivot", position=[x, y + EYE, z], comps=[comp("MouseLook"), comp("CameraAnimation")])
    s.add("camera", "Main Camera", "pivot", tag="MainCamera", comps=[
        comp("Camera", field_of_view=62, near_clip_plane=0.05, far_clip_plane=900, background_color="#9DB2C4"),
        comp("AudioListener"),
        comp("CameraControl", playerObj=ref("player"), offset=[-0.6, 1.6], fpZoomHeadHeight=1.6),
        comp("PainFade")])
    s.add("weapon_root", "WeaponRoot", "camera", comps=[
        comp("WeaponInventory", weaponOrder=[ref("weapon_%d" % i) for i in range(len(WEAPONS))], firstWeapon=2,
             player=ref("player"), look=ref("pivot"), effects=ref("effects"), aim_origin=ref("camera")),
        comp("GunSway", look=ref("pivot")),
        comp("AudioSource", play_on_awake=False, spatial_blend=0)])
    s.add("weapon_pivot", "WeaponPivotHolder", "weapon_root", position=[0.21, -0.25, 0.68])
    s.add("free_aim", "FreeAim", "weapon_pivot", comps=[comp("WeaponPivot", look=ref("pivot"), controller=ref("player"))])
    for slot, (name, gun, _stats) in enumerate(WEAPONS):
        f = weapon_fields(slot)
        # The shop's guns are the player's only once bought: the level arms from the shop's
        # keys, and gun 0 is everyone's from the start.
        f["owned"] = slot <= 2
        s.add("weapon_%d" % slot, name.replace(" ", ""), "free_aim", layer=WEAPON, active=False,
              comps=[comp("Weapon", **f), comp("HeldGunModel", gun=gun, with_hands=True)])
    s.add("effects", "ShotEffects", comps=[comp("ShotEffects")])


# ---------------------------------------------------------------- HUD and panels
def canvas(s, id, name, sort, parent=None, active=True):
    s.add(id, name, parent, active, comps=[comp("Canvas", sort_order=sort, reference_resolution=[1280, 720],
                                                 match_width_or_height=0.5, expand=True)])


def label(s, id, parent, placement, value, size, color=WHITE, align="MiddleCenter", bold=True, name=None):
    s.add(id, name, parent, comps=[placement, text(value, size, color, align, bold, False)])


def hud(s):
    # Always on: instruction, timer, coins, pause, the objective arrow. The on-foot HUD (the
    # kit's crosshair, ammunition, health and touch layout, the auto-fire buttons) is the
    # soldier's controls group; the driving layout the vehicles'.
    canvas(s, "hud", "Hud", 2)
    s.add("hudArrow", "ObjectiveArrow", "hud", comps=[comp("ObjectiveArrow", controller=ref("gameController", "GameController"),
                                                           player=ref("player", "PlayerController"))])
    s.add("instructionBox", "InstructionBox", "hud", comps=[at((0.5, 1), (0, -16), (760, 52), (0.5, 1)), image("#121A22B8", raycast=False)])
    label(s, "instruction", "instructionBox", fill(), "", 26, WHITE, name="InstructionText")
    s.add("timer", "Timer", "hud", comps=[at((0.5, 1), (0, -76), (150, 50), (0.5, 1)), image("#121A22C8", raycast=False)])
    label(s, "timerText", "timer", fill(), "00:00", 32, WHITE, name="TimerText")
    # Coins and the enemy's bar sit by the pause button: the top right is the touch layouts'.
    s.add("coinBox", "CoinBox", "hud", comps=[at((0, 1), (100, -16), (150, 52), (0, 1)), image("#121A22B8", raycast=False)])
    s.add("coinIcon", "CoinIcon", "coinBox", comps=[at((0, 0.5), (8, 0), (38, 38), (0, 0.5)),
                                                  image(WHITE, "gfx/coin.png", raycast=False, preserve=True)])
    label(s, "coinText", "coinBox", at((1, 0.5), (-10, 0), (96, 44), (1, 0.5)), "0$", 28, GOLD, "MiddleRight", name="RemainingCoins")
    button(s, "pauseButton", "hud", "II", [("pauseMenu", "Open")], at((0, 1), (16, -16), (72, 64), (0, 1)),
           style="steel", label_size=30, name="PauseButton")
    # The enemy's health bar (the soldier the player hurt last), under the coins.
    s.add("healthBar", "HealthBar", "hud", comps=[at((0, 1), (100, -76), (150, 14), (0, 1)), image("#121A22C8", raycast=False),
                                                comp("HEALTHCANVAS", healthfill=ref("healthFill", "Image"))])
    s.add("healthFill", "HealthFill", "healthBar", comps=[rect((0, 0), (1, 1), (0, 0.5), (0, 0), (-4, -4)),
                                                        comp("Image", color="#C04040", raycast_target=False, image_type="Filled",
                                                             fill_method="Horizontal", fill_amount=1.0)])
    # The soldier's controls group.
    s.add("footControls", "FootControls", comps=[comp("CanvasGroup"), comp("Canvas", sort_order=3, reference_resolution=[1280, 720],
                                                                          match_width_or_height=0.5, expand=True),
                                                 comp("ShooterHud", player=ref("player"), inventory=ref("weapon_root")),
                                                 comp("TouchLayout")])
    button(s, "autoOn", "footControls", "AUTO\nFIRE", [("gameController", "autoshoting")],
           at((0, 1), (16, -100), (110, 70), (0, 1)), style="steel", label_size=22, name="AutoFireOn")
    button(s, "autoOff", "footControls", "AUTO\nOFF", [("gameController", "noauto")],
           at((0, 1), (16, -100), (110, 70), (0, 1)), style="red", label_size=22, name="AutoFireOff", active=False)
    # The vehicles' touch driving layout, shared by the jeep and the bus.
    track.touch_driving(s)
    for o in s.objects:
        if o["id"] == "drivingControls":
            o["components"].append(comp("CanvasGroup"))


def result_panel(s, id, name, title, color, head_child, buttons):
    # Named children the level controller fills: Title/<head_child>, Title/TotalKills, Title/Reward.
    framed_panel(s, id, "panels", at((0.5, 0.5), (0, 0), (640, 470)), name=name, active=False)
    s.add(id + "Title", "Title", id, comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))])
    label(s, id + "Heading", id + "Title", at((0.5, 1), (0, -22), (600, 60), (0.5, 1)), title, 46, color, name=name + "Heading")
    rows = [(head_child, "HEAD SHOTS"), ("TotalKills", "KILLS"), ("Reward", "KILL BONUS")]
    for i, (child, caption) in enumerate(rows):
        y = -110 - i * 58
        s.add(id + child, child, id + "Title", comps=[at((0.5, 1), (0, y), (460, 50), (0.5, 1)), image("#1B2631", raycast=False)])
        # The value first: the controller writes the first text below the named child.
        label(s, id + child + "Value", id + child, at((1, 0.5), (-18, 0), (160, 44), (1, 0.5)), "0", 30,
              GOLD if child == "Reward" else WHITE, "MiddleRight", name=name + child + "Value")
        label(s, id + child + "Caption", id + child, at((0, 0.5), (18, 0), (260, 44), (0, 0.5)), caption, 24, MUTED, "MiddleLeft",
              name=caption.title().replace(" ", "") + "Caption")
    if id == "failed":
        s.add("reason", "ReasonObject", id + "Title", active=False, comps=[at((0.5, 1), (0, -290), (560, 56), (0.5, 1))])
        s.add("reasonIcon", "GameOverLogo", "reason", comps=[at((0, 0.5), (0, 0), (48, 48), (0, 0.5)),
                                                           image(WHITE, "gfx/emblem.png", raycast=False, preserve=True)])
        label(s, "reasonText", "reason", at((0, 0.5), (60, 0), (500, 50), (0, 0.5)), "", 24, WHITE, "MiddleLeft", False,
              name="GameOverText")
    width = 600 / len(buttons)
    for i, (bid, caption, method, style) in enumerate(buttons):
        x = -300 + width * (i + 0.5)
        button(s, id + bid, id, caption, [("gameController", method)], at((0.5, 0), (x, 26), (width - 16, 64), (0.5, 0)),
               style=style, label_size=24, name=name + bid)


def panels(s):
    canvas(s, "panels", "Panels", 10)
    result_panel(s, "complete", "LevelComplete", "MISSION COMPLETE", AMBER, "HeadShootBg",
                 [("Shop", "SHOP", "shopscene", "steel"), ("Menu", "MENU", "MainMenu", "steel"),
                  ("Retry", "RETRY", "RetryLevel", "steel"), ("Next", "NEXT", "NextLevel", "green")])
    result_panel(s, "final", "FinalComplete", "CAMPAIGN COMPLETE", GOLD, "HeadShootBg",
                 [("Shop", "SHOP", "shopscene", "steel"), ("Menu", "MENU", "MainMenu", "green"),
                  ("Retry", "RETRY", "RetryLevel", "steel")])
    result_panel(s, "failed", "LevelFailed", "MISSION FAILED", "#E05A4A", "HeadshootBg",
                 [("Shop", "SHOP", "shopscene", "steel"), ("Menu", "MENU", "MainMenu", "steel"),
                  ("Retry", "RETRY", "RetryLevel", "green")])
    # The pause panel: the pause menu component opens and closes it.
    framed_panel(s, "pausePanel", "panels", at((0.5, 0.5), (0, 0), (520, 560)), name="PausePanel", active=False)
    label(s, "pauseTitle", "pausePanel", at((0.5, 1), (0, -20), (480, 60), (0.5, 1)), "PAUSED", 46, AMBER, name="PauseTitle")
    s.add("pauseCoins", "PauseCoins", "pausePanel", comps=[at((0.5, 1), (0, -82), (480, 36), (0.5, 1)),
                                                         text("", 24, GOLD, "MiddleCenter", True, False),
                                                         comp("CoinsManager", coinCounterText=ref("pauseCoins", "Text"))])
    rows = [("Resume", "RESUME", [("pauseMenu", "Resume")], "green"),
            ("Retry", "RETRY", [("gameController", "RetryLevel")], "steel"),
            # The settings screen comes with its own change; its button is kept in place.
            ("Settings", "SETTINGS", [], "steel"),
            ("Help", "HELP", [("pauseMenu", "ShowHelp")], "steel"),
            ("Exit", "MAIN MENU", [("pauseMenu", "AskExit")], "red")]
    for i, (bid, caption, handlers, style) in enumerate(rows):
        button(s, "pause" + bid, "pausePanel", caption, handlers, at((0.5, 1), (0, -136 - i * 82), (360, 66), (0.5, 1)),
               style=style, label_size=28, name="Pause" + bid)
    # Help and the exit question sit over the pause panel.
    framed_panel(s, "helpPanel", "panels", at((0.5, 0.5), (0, 0), (760, 520)), name="HelpScreen", active=False)
    help_text = ("MOVE  W A S D or the left stick\nLOOK  the mouse or the right of the screen\nFIRE  left button    AIM  right button\n"
                 "RELOAD  R    CROUCH  C    JUMP  Space\nCAMERA  V (first or third person)\nGET IN / OUT  E at a vehicle's door\n\n"
                 "Kill every enemy of the level. The beacon and the arrow show where to go.")
    label(s, "helpText", "helpPanel", rect((0, 0), (1, 1), (0.5, 0.5), (0, 30), (-60, -140)), help_text, 24, WHITE,
          "MiddleLeft", False, name="HelpText")
    button(s, "helpClose", "helpPanel", "CLOSE", [("pauseMenu", "HideHelp")], at((0.5, 0), (0, 24), (240, 62), (0.5, 0)),
           style="green", label_size=26, name="HelpClose")
    framed_panel(s, "exitPanel", "panels", at((0.5, 0.5), (0, 0), (600, 280)), name="GameExit", active=False)
    label(s, "exitText", "exitPanel", at((0.5, 1), (0, -40), (540, 100), (0.5, 1)),
          "Leave the mission?\nThe level's progress is lost.", 28, WHITE, name="ExitQuestion")
    button(s, "exitYes", "exitPanel", "LEAVE", [("gameController", "MainMenu")], at((0.5, 0), (-140, 30), (240, 64), (0.5, 0)),
           style="red", label_size=26, name="ExitYes")
    button(s, "exitNo", "exitPanel", "STAY", [("pauseMenu", "StayInGame")], at((0.5, 0), (140, 30), (240, 64), (0.5, 0)),
           style="green", label_size=26, name="ExitNo")
    # The loading screen out: the caller names the scene, activating it runs the bar.
    s.add("loading", "LoadingScreen", "panels", False, comps=[fill(), image("#0B1016"),
          comp("FakeLoadingScript", maxLoadingTime=2.5, bgImage=ref("loadingBg", "Image"),
               arrayOfBg=["gfx/loading_bg_1.png", "gfx/loading_bg_2.png", "gfx/loading_bg_3.png"],
               loadingSlider=ref("loadingBar", "Slider"))])
    s.add("loadingBg", "LoadingPicture", "loading", comps=[fill(), image(WHITE, "gfx/loading_bg_1.png", raycast=False)])
    s.add("loadingShade", None, "loading", comps=[rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 190)), image("#0B1016C0", raycast=False)])
    label(s, "loadingCaption", "loading", rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 108), (700, 44)), "LOADING...", 30, name="LoadingText")
    s.add("loadingFrame", None, "loading", comps=[rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 56), (828, 38)), image("#3A4652", raycast=False)])
    s.add("loadingBar", "LoadingBar", "loading", comps=[rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 60), (820, 30)),
          comp("Slider", value=0, interactable=False, background_color="#1B2631", fill_color=AMBER,
               handle_color="#00000000", disabled_color=WHITE, handle_width=0)])


def briefing(s):
    # Over everything but the loading screen; a tap anywhere on it skips.
    canvas(s, "briefingCanvas", "BriefingCanvas", 8)
    s.add("briefing", "LevelBriefingPanel", "briefingCanvas", False, comps=[
        fill(), image("#0B1016D8"), comp("Button", normal_color=WHITE, highlighted_color=WHITE, pressed_color=WHITE,
                                          on_click=[{"target": "briefingCtl", "method": "Skip"}])])
    label(s, "briefingHead", "briefing", at((0.5, 1), (0, -120), (900, 60), (0.5, 1)), "MISSION BRIEFING", 44, AMBER,
          name="BriefingHeading")
    s.add("briefingText", "BriefingText", "briefing", comps=[
        at((0.5, 0.5), (0, 10), (940, 260)), text("", 32, WHITE, "UpperLeft", False, True),
        comp("TypeWriter", letterPause=0.03, message="Soldier!! Clear the area of every enemy and hold it.")])
    label(s, "briefingSkip", "briefing", at((0.5, 0), (0, 60), (700, 36), (0.5, 0)), "TAP TO SKIP", 24, MUTED, bold=False,
          name="BriefingSkip")
    s.add("briefingCtl", "LevelBriefing", comps=[comp("LevelBriefing", panel=ref("briefing"), typeWriter=ref("briefingText", "TypeWriter"),
                                                      player=ref("player", "PlayerController"), holdSeconds=2.5)])


TUTORIAL = ["MOVE: walk with W A S D (or the left stick)", "LOOK: turn with the mouse (or drag on the right)",
            "FIRE: left button (or FIRE) at a target", "RELOAD: press R (or RELOAD)", "CROUCH: press C (or CROUCH)",
            "VEHICLE: walk to the jeep and press E at its door"]


def tutorial(s, parent):
    # Level 1 only: the panels sit in the level's root, so other levels never hold them.
    canvas(s, "tutorialCanvas", "TutorialCanvas", 6, parent)
    s.add("tutorialFrame", "TutorialFrame", "tutorialCanvas", False,
          comps=[at((0.5, 1), (0, -136), (760, 64), (0.5, 1)), image("#121A22D0", raycast=False)])
    steps = []
    for i, line in enumerate(TUTORIAL):
        sid = "tutorialStep%d" % (i + 1)
        # Under the instruction line: the bottom of the screen is the touch controls'.
        label(s, sid, "tutorialCanvas", at((0.5, 1), (0, -136), (740, 64), (0.5, 1)),
              "%d/%d  %s" % (i + 1, len(TUTORIAL), line), 26, WHITE, name="TutorialStep%d" % (i + 1))
        s.objects[-1]["active"] = False
        steps.append(ref(sid))
    s.add("tutorial", "GameTutorial", parent, comps=[comp("GameTutorial", Instruction=steps, MsgPanel=ref("tutorialFrame")),
                                                     comp("TutorialSteps", tutorial=ref("tutorial", "GameTutorial"),
                                                          controller=ref("gameController", "GameController"), firstVehicleIndex=JEEP)])


# ---------------------------------------------------------------- the levels
TEMPLATE = {"guard": "templates/enemy_soldier.json", "patrol": "templates/enemy_patrol.json",
            "hunter": "templates/hunter_soldier.json", "friend": "templates/friendly_soldier.json",
            "target": "templates/training_target.json"}


def spots(*names):
    """Ground positions of places, the cover points of posts after the post, and the points
    of routes: where a level's enemies may stand."""
    out = []
    for name in names:
        place = PLACES[name]
        if place["kind"] == "route":
            out += [tuple(p) for p in place["points"]]
            continue
        out.append(tuple(place["position"]))
        out += [tuple(c) for c in place.get("cover", [])]
    return out


def near(name, *offsets):
    """Points beside a place, on the ground (dx, dz in metres)."""
    x, _, z = P(name)
    return [G(x + dx, z + dz) for dx, dz in offsets]


# ---------------------------------------------------------------- the campaign table
# One row a level in campaign_levels.txt (its header explains the columns): read into the
# same records the scene writer and the scripts below use.
TABLE_PATH = os.path.join(HERE, "campaign_levels.txt")
COLUMNS = ["lv", "env", "start", "look", "spawns", "kinds", "tier", "objectives", "time", "reward", "player", "friends",
           "vehicle", "extra"]
AREAS = ("base", "road", "town", "desert")
SKIES = ("day", "dusk", "night")


def point(token):
    """A place, place(dx,dz) beside one, or (x,z): a ground position."""
    token = token.strip()
    if token.startswith("("):
        x, z = (float(v) for v in token.strip("()").split(","))
        return G(x, z)
    if "(" in token:
        name, rest = token.split("(", 1)
        dx, dz = (float(v) for v in rest.rstrip(")").split(","))
        return near(name, (dx, dz))[0]
    if token not in PLACES:
        raise SystemExit("campaign table: unknown place %r" % token)
    return P(token)


def spawn_tokens(field):
    out = []
    for token in field.split():
        if "(" in token or token.startswith("("):
            out.append(point(token))
        else:
            out += spots(token)
    return out


def parse_row(cells, line_no):
    if len(cells) != len(COLUMNS):
        raise SystemExit("campaign table line %d: %d columns, %d expected" % (line_no, len(cells), len(COLUMNS)))
    row = dict(zip(COLUMNS, (c.strip() for c in cells)))
    area, _, sky = row["env"].partition("/")
    sky = sky or "day"
    if area not in AREAS or sky not in SKIES:
        raise SystemExit("campaign table line %d: environment %r" % (line_no, row["env"]))
    lv = dict(n=int(row["lv"]), area=area, sky=sky, start=point(row["start"]), look=float(row["look"]),
              enemies=spawn_tokens(row["spawns"]), roles=row["kinds"].split(), tier=int(row["tier"]),
              player=int(row["player"]))
    if lv["look"] == int(lv["look"]):
        lv["look"] = int(lv["look"])
    objectives = []
    for part in row["objectives"].split(";"):
        text_, _, where = part.partition(">")
        where = where.strip()
        objectives.append((text_.strip(), int(where[1:]) if where.startswith("#") else where))
        if not isinstance(objectives[-1][1], int) and where not in PLACES:
            raise SystemExit("campaign table line %d: unknown finish point %r" % (line_no, where))
    lv["objectives"] = objectives
    if row["time"] != "-":
        m, sec = row["time"].split(":")
        lv["minutes"], lv["seconds"] = int(m), int(sec)
        lv["reward"] = [int(v) for v in row["reward"].split()]
    if row["friends"] != "-":
        sx, _, sz = lv["start"]
        lv["friends"] = [G(sx + dx, sz + dz) for dx, dz in
                         (tuple(float(v) for v in t.strip("()").split(",")) for t in row["friends"].split())]
    if row["vehicle"] != "-":
        kind, _, rest = row["vehicle"].partition("@")
        where, _, heading = rest.rpartition("/")
        lv[kind] = (point(where), float(heading) if float(heading) != int(float(heading)) else int(float(heading)))
    if row["extra"] == "tutorial":
        lv["tutorial"] = True
    return lv


def read_table(path=TABLE_PATH):
    levels = []
    with open(path) as f:
        for line_no, line in enumerate(f, start=1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            lv = parse_row(line.rstrip("\n").split("|"), line_no)
            if lv["n"] != len(levels) + 1:
                raise SystemExit("campaign table line %d: level %d out of order" % (line_no, lv["n"]))
            levels.append(lv)
    return levels


LEVELS = read_table()
LEVEL1_TARGETS = LEVELS[0]["enemies"][:3]

# Enemy toughness by tier: tier 0 is the standard soldiers; each tier above adds hit points
# and steadies the aim (spread, degrees) and the trigger (delay before the first shot, s).
TIERS = [dict(hit_points=100, spread=2.5, delayShootTime=0.35, damage=10),
         dict(hit_points=100, spread=2.45, delayShootTime=0.34, damage=10),
         dict(hit_points=105, spread=2.4, delayShootTime=0.33, damage=10),
         dict(hit_points=110, spread=2.35, delayShootTime=0.32, damage=10),
         dict(hit_points=115, spread=2.3, delayShootTime=0.31, damage=10),
         dict(hit_points=120, spread=2.25, delayShootTime=0.30, damage=10)]


def enemy_template(role, tier):
    if tier == 0 or role in ("target", "friend"):
        return TEMPLATE[role]
    return "templates/campaign/%s_t%d.json" % (role, tier)


def write_tier_templates():
    from soldier_templates import dumps, soldier_template
    out = os.path.join(TEMPLATES, "campaign")
    os.makedirs(out, exist_ok=True)
    for tier, t in enumerate(TIERS):
        if tier == 0:
            continue
        for role in ("guard", "patrol", "hunter"):
            body = soldier_template(role, hit_points=t["hit_points"], spread=t["spread"], damage=t["damage"],
                                    delayShootTime=t["delayShootTime"])
            with open(os.path.join(out, "%s_t%d.json" % (role, tier)), "w") as f:
                f.write(dumps(body, "Generated by scripts/scenes/generate_gameplay.py (tier %d %s)." % (tier, role)))


# The looks of the sky, in EnvironmentData.lightings order.
LIGHTINGS = {
    "day": dict(sunAngles=[45, 30, 0], sunColor="#FFF1D8", sunIntensity=1.15, ambientColor="#6A7480", fogColor="#9DB2C4",
                fogStart=180, fogEnd=700, skyColor="#9DB2C4"),
    "dusk": dict(sunAngles=[12, 250, 0], sunColor="#FFB070", sunIntensity=0.9, ambientColor="#5A5066", fogColor="#C08A6A",
                 fogStart=120, fogEnd=560, skyColor="#C08A6A"),
    "night": dict(sunAngles=[55, 150, 0], sunColor="#8FA6D8", sunIntensity=0.45, ambientColor="#46506E", fogColor="#141C2C",
                  fogStart=50, fogEnd=420, skyColor="#141C2C"),
}


def place(where, lv):
    if isinstance(where, int):
        return lv["enemies"][where]
    return P(where)


def rounded(v):
    return [round(c, 2) for c in v]


class Shared:
    """Spawn points and finish beacons shared by every level that uses the same spot: the
    levels' own roots stay light."""

    def __init__(self, s):
        self.s = s
        s.add("spawnPoints", "EnemySpawnPoints")
        s.add("finishPoints", "FinishPoints")
        self.spawns = {}
        self.finishes = {}

    def spawn(self, at, face):
        key = (tuple(rounded(at)), round(face, 1))
        if key not in self.spawns:
            pid = "sp%d" % len(self.spawns)
            self.s.add(pid, "EnemySpawn%d" % len(self.spawns), "spawnPoints", position=rounded(at), rotation=[0, key[1], 0])
            self.spawns[key] = pid
        return self.spawns[key]

    def finish(self, at):
        key = tuple(rounded(at))
        if key not in self.finishes:
            bid = "fp%d" % len(self.finishes)
            beacon(self.s, bid, "finishPoints", key)
            self.finishes[key] = bid
        return self.finishes[key]


def beacon(s, id, parent, at):
    # A column of light seen from across the map, a ring on the ground and a flare that
    # burns on the ring: the way is seen by day and by night.
    x, y, z = at
    s.add(id, "FinishPoint", parent, False, position=[round(x, 2), round(y, 2), round(z, 2)])
    s.add(id + "Column", "BeaconColumn", id, position=[0, 31, 0], scale=[0.5, 29, 0.5],
          comps=[mesh("cylinder", "#FFC83A58", shader="Transparent", batchable=False)])
    s.add(id + "Ring", "BeaconRing", id, position=[0, 0.03, 0], scale=[4, 0.02, 4],
          comps=[mesh("cylinder", "#FFC83AA0", shader="Transparent", batchable=False)])
    s.add(id + "Flare", "BeaconFlare", id, position=[0, 0.35, 0], scale=[0.3, 0.3, 0.3],
          comps=[mesh("sphere", "#FF5A2A", shader="Unlit", batchable=False)])


def level(s, shared, n, lv, gc_levels):
    root = "level%d" % n
    s.add(root, "Level%d" % n, active=False)
    sx, sy, sz = lv["start"]
    # The level manager turns the look to the spawn's yaw + 90: the spawn faces 90 less.
    s.add(root + "Spawn", "PlayerSpawn%d" % n, position=[sx, sy, sz], rotation=[0, lv["look"] - 90, 0])
    count = n + 2
    pool = lv["enemies"]
    assert pool, "level %d has no enemy spawn points" % n
    if n > 10:
        # The points are reused when the level has more enemies: any four in a row differ, so
        # each wave of four stands at four points (a place listed twice counts once).
        pool = list(dict.fromkeys(tuple(rounded(p)) for p in pool))
        assert len(pool) >= 4, "level %d: a wave of four needs four spawn points" % n
    points = []
    for k in range(count):
        x, y, z = pool[k % len(pool)]
        face = math.degrees(math.atan2(sx - x, sz - z))  # towards the player's start
        if n > 10:
            face = round(face / 15.0) * 15.0  # shared with the other levels of the area
        points.append(ref(shared.spawn((x, y, z), face)))
    s.add(root + "Manager", "LevelManager", root, comps=[comp("LevelManager",
                                                              spawnenemies=[tmpl(enemy_template(r, lv["tier"])) for r in lv["roles"]],
                                                              enemyspawnpoints=points, playerspawn=ref(root + "Spawn"),
                                                              pickhealth=tmpl("templates/health_pickup.json" if n <= 10 else
                                                                             "templates/health_pickup_full.json"))])
    objectives = [{"FinishPoint": ref(shared.finish(place(where, lv))), "Instruction": instruction}
                  for instruction, where in lv["objectives"]]
    items = []
    for kind in ("jeep", "bus"):
        if kind in lv:
            (x, y, z), yaw = lv[kind]
            iid = "%s%sSpot" % (root, kind.capitalize())
            s.add(iid, kind.capitalize() + "Spot", root, position=[x, y + 0.05, z], rotation=[0, yaw, 0])
            items.append({"Item": ref(kind), "SpawnPoint": ref(iid)})
    for k, (x, y, z) in enumerate(lv.get("friends", [])):
        s.add("%sFriend%d" % (root, k), "FriendSpawn", root, position=[x, y, z], rotation=[0, lv["look"], 0],
              comps=[comp("NpcSpawner", npcTemplate=tmpl(TEMPLATE["friend"]), spawnOnStart=True)])
    if lv.get("tutorial"):
        tutorial(s, root)
    timed = "minutes" in lv
    record = {"LevelObject": ref(root), "PrimaryPlayer": {"PlayerIndex": lv["player"], "SpawnPoint": ref(root + "Spawn")},
              "EnableSecondarySpawns": False, "Items": items, "Objectives": objectives, "isTimeBased": timed}
    if timed:
        record.update({"Minutes": lv["minutes"], "Seconds": lv["seconds"], "GiveReward": True})
        # Level n reads the reward items of its n-th bracket and pays from every bracket the
        # time left falls in: the three real brackets come last, the ones before them match
        # nothing (and carry nothing).
        low, mid, high = lv["reward"]
        brackets = [{"MinTime": 101}] * (n - 3)
        brackets += [{"MinTime": lo, "MaxTime": hi, "RewardInfo": [{"RewardType": "Coins", "RewardAmount": amount}]}
                     for lo, hi, amount in ((0, 32, low), (33, 65, mid), (66, 100, high))]
        record["RewardLevels"] = brackets
    gc_levels.append(record)


def controller(s, gc_levels):
    players = [{"PlayerObject": ref("player_root"), "PlayerControls": ref("footControls", "CanvasGroup")}] * SOLDIERS
    players += [{"PlayerObject": ref("jeepDriver"), "PlayerControls": ref("drivingControls", "CanvasGroup")},
                {"PlayerObject": ref("busDriver"), "PlayerControls": ref("drivingControls", "CanvasGroup")}]
    s.add("gameController", "GameController", tag="GameController", comps=[
        comp("GameController", PreviousScene="MainMenu", NextScene="GamePlay", Players=players, PlayableLevels=len(LEVELS),
             Levels=gc_levels, ReasonBased=True, GameWinDelay=2.0, GameLooseDelay=2.5,
             States=[{"Icon": {"asset": "gfx/emblem.png"}, "Reason": LOSS_REASON}],
             SFX_Elements={"BGMusicLoops": [ref("music")], "LevelCompleteSFX": {"asset": "synth/ui_buy"},
                           "LevelFailedSFX": {"asset": "synth/ui_denied"}, "CountDown": ref("countdown")},
             Game_Elements={"LevelComplete": ref("complete"), "FinalComplete": ref("final"), "LevelFailed": ref("failed"),
                            "ReasonObject": ref("reason"), "GameOverLogo": ref("reasonIcon", "Image"),
                            "GameOverText": ref("reasonText", "Text"), "GameExit": ref("exitPanel"),
                            "PauseMenu": ref("pausePanel"), "HelpScreen": ref("helpPanel"), "LoadingScreen": ref("loading"),
                            "FillBar": ref("loadingBar", "Slider"), "Timer": ref("timer"), "Timer_txt": ref("timerText", "Text"),
                            "InstructionText": ref("instruction", "Text"), "autoshot": ref("autoOn"), "notautoshot": ref("autoOff")}),
        comp("GamePlayManager", RemainingCoins=ref("coinText", "Text"), weapon=ref("weapon_root", "WeaponInventory"),
             # Element 1 is the gameplay mode's; element 0 (the first mode) holds the same.
             arrayOfEnviornment=[{"arrayOfSpawnLevels": [tmpl(lv["template"]) for lv in LEVELS],
                                  "spawnPostion": ref("levelTemplateAt"),
                                  "lightings": [LIGHTINGS[sky] for sky in SKIES],
                                  "levelLighting": [SKIES.index(lv["sky"]) for lv in LEVELS],
                                  "sun": ref("sun"), "cameras": [ref("camera", "Camera"), ref("landCamera", "Camera")]}] * 2),
    ])
    s.add("levelTemplateAt", "LevelTemplateAt")
    s.add("pauseMenu", "PauseMenu", comps=[dict(comp("GamePauseMenu", controller=ref("gameController", "GameController"),
                                                      player=ref("player", "PlayerController")), enabled=False)])
    s.add("landing", "LandManager", comps=[comp("LandManagerAR", showItemms=[ref("hud")], LandCamera=ref("landCamera"),
                                                 TimeToLand=6, LevelFarClip=700)])
    # The landing: a camera high over the base films the arrival on a device's first level.
    s.add("landCamera", "LandCamera", position=[30, 40, -60], rotation=[28, -25, 0],
          comps=[comp("Camera", field_of_view=55, near_clip_plane=0.3, far_clip_plane=900, depth=5, background_color="#9DB2C4")])
    s.add("SFXController", "SFXController")
    s.add("music", "BackgroundMusic", "SFXController", comps=[comp("AudioSource", clip={"asset": "synth/menu_ambience"}, loop=True,
                                                                  volume=0.25, spatial_blend=0)])
    s.add("countdown", "CountDownSound", "SFXController", False,
          comps=[comp("AudioSource", clip={"asset": "synth/countdown"}, loop=True, volume=0.6, spatial_blend=0)])


def vehicles(s):
    jx, jy, jz = P("jeep_park")
    bx, by, bz = P("bus_depot")
    track.vehicle(s, "jeep", track.JEEP, [jx, jy + 0.05, jz], 0, False, JEEP)
    track.vehicle(s, "bus", track.BUS, [bx, by + 0.05, bz], 90, False, BUS)


def dump(s, path, note):
    # One object a line: small diffs, small files.
    with open(path, "w") as f:
        f.write('{"_": %s,\n"objects": [\n' % json.dumps(note))
        f.write(",\n".join(json.dumps(o, separators=(",", ":")) for o in s.objects))
        f.write("\n]}\n")


def templates():
    # The training target: a plate on a post, its head a disc above (layer 12 for head shots).
    target = Scene()
    target.add("t", "TrainingTarget", comps=[comp("TrainingTarget", hit_points=60, max_hit_points=60)])
    target.add("post", "Post", "t", position=[0, 0.4, 0], scale=[0.1, 0.8, 0.1], comps=[mesh("box", "#3B3B36")])
    target.add("bodyCol", "TargetBody", "t", layer=NPC, position=[0, 1.2, 0], comps=[comp("BoxCollider", size=[0.7, 1.0, 0.14])])
    target.add("bodyM", None, "bodyCol", scale=[0.7, 1.0, 0.12], comps=[mesh("box", "#C9B27A")])
    target.add("ring", None, "bodyCol", position=[0, 0.05, -0.07], rotation=[90, 0, 0], scale=[0.36, 0.01, 0.36],
               comps=[mesh("cylinder", "#B02A26")])
    target.add("head", "TargetHead", "t", layer=HEAD, position=[0, 1.9, 0], comps=[comp("SphereCollider", radius=0.19)])
    target.add("headM", None, "head", scale=[0.36, 0.38, 0.12], comps=[mesh("sphere", "#C9B27A")])
    dump(target, os.path.join(TEMPLATES, "training_target.json"), "Generated by scripts/scenes/generate_gameplay.py.")
    pickup = Scene()
    pickup.add("p", "HealthPickup", comps=[comp("Pickup", kind="Health", amount=40, radius=1.0, visual=ref("vis"))])
    pickup.add("vis", "HealthPickupVisual", "p", position=[0, 0.4, 0])
    pickup.add("box", None, "vis", scale=[0.5, 0.34, 0.34], comps=[mesh("box", "#B02A26")])
    pickup.add("x1", None, "vis", position=[0, 0, -0.175], scale=[0.3, 0.08, 0.01], comps=[mesh("box", "#F4F4F0", shader="Unlit")])
    pickup.add("x2", None, "vis", position=[0, 0, -0.175], scale=[0.08, 0.24, 0.01], comps=[mesh("box", "#F4F4F0", shader="Unlit")])
    dump(pickup, os.path.join(TEMPLATES, "health_pickup.json"), "Generated by scripts/scenes/generate_gameplay.py.")
    # From level 11 on a wave's pick-up heals fully and brings a box of rounds for the gun in
    # hand beside it: a long level is a row of waves, each fought from full health and with
    # ammunition, not a slow bleed.
    for o in pickup.objects:
        for c in o.get("components", []):
            if c and c.get("type") == "Pickup":
                c["fields"]["amount"] = 100
    pickup.add("ammo", "AmmoPickup", "p", position=[0.7, 0, 0], comps=[comp("Pickup", kind="Ammo", amount=60, radius=1.6,
                                                                                visual=ref("ammoVis"))])
    pickup.add("ammoVis", "AmmoPickupVisual", "ammo", position=[0, 0.25, 0])
    pickup.add("ammoBox", None, "ammoVis", scale=[0.45, 0.25, 0.3], comps=[mesh("box", "#4E5A32")])
    pickup.add("ammoBand", None, "ammoVis", position=[0, 0, -0.155], scale=[0.46, 0.06, 0.01],
               comps=[mesh("box", "#F2B233", shader="Unlit")])
    dump(pickup, os.path.join(TEMPLATES, "health_pickup_full.json"), "Generated by scripts/scenes/generate_gameplay.py.")


AREA_PLACES = {"base": ["base_spawn", "base_armory", "base_gate", "jeep_park", "base_range"],
               "road": ["road_south", "road_checkpoint", "road_north", "finish_hill", "farm"],
               "town": ["town_entry", "town_square", "market", "finish_depot"],
               "desert": ["desert_spawn", "desert_gate", "desert_fort", "desert_oasis", "desert_hamlet"]}


def environment_template(area, sky):
    """What a level adds to the world when it starts: by night, lamps by the area's places
    (their heads glow), so the way between them is seen; by day and dusk nothing."""
    path = "templates/levels/%s.json" % ("night_" + area if sky == "night" else "day")
    t = Scene()
    t.add("dress", "Dressing" + ("Night" + area.capitalize() if sky == "night" else "Day"))
    if sky == "night":
        for k, name in enumerate(AREA_PLACES[area]):
            x, _, z = P(name)
            for j, (dx, dz) in enumerate(((4.5, 3.0), (-4.5, -3.0))):
                lx, ly, lz = G(x + dx, z + dz)
                t.add("lamp%d_%d" % (k, j), "NightLamp", "dress", position=[lx, ly, lz], rotation=[0, 90 if dx > 0 else -90, 0],
                      layer=WORLD, comps=[comp("SetPiece", kind="street_lamp", nav=False)])
    return path, t


def level_templates():
    os.makedirs(os.path.join(TEMPLATES, "levels"), exist_ok=True)
    for name in os.listdir(os.path.join(TEMPLATES, "levels")):
        os.remove(os.path.join(TEMPLATES, "levels", name))
    written = {}
    for lv in LEVELS:
        path, t = environment_template(lv["area"], lv["sky"])
        if path not in written:
            dump(t, os.path.join(REPO, "assets", path), "Generated by scripts/scenes/generate_gameplay.py.")
            written[path] = True
        lv["template"] = path


def build_scene():
    s = Scene()
    world(s)
    soldier(s)
    vehicles(s)
    hud(s)
    panels(s)
    briefing(s)
    gc_levels = []
    shared = Shared(s)
    for n, lv in enumerate(LEVELS, start=1):
        level(s, shared, n, lv, gc_levels)
    controller(s, gc_levels)
    return s


# ---------------------------------------------------------------- the scripts
# Every script starts as a returning player who has answered the privacy question.
CONSENT = "set pref GDPR 1"
FRONT_END = """expect scene MainMenu
wait 1 frames
tap PlayButton
wait 3 seconds
expect scene modeSelection
tap Campaign
wait 3 seconds
expect scene LevelSelection
tap Level{level}
wait 2 frames
tap Start
wait 3 seconds
expect scene PlayerSelection
wait 2 frames
tap Play
wait 3.5 seconds
expect scene GamePlay
"""


def aim_lines(state, x, z, height):
    """Turns the view from its yaw and pitch in `state` to the point (x, height, z)."""
    px, py, pz = state["at"]
    dx, dz = x - px, z - pz
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(height - EYE - py, math.hypot(dx, dz)))
    dyaw = (yaw - state["yaw"] + 180) % 360 - 180
    state["yaw"], state["pitch"] = yaw, pitch
    return ["hold axis Mouse X %.5f" % (dyaw / LOOK_SENS), "hold axis Mouse Y %.5f" % ((pitch - state["pitch0"]) / LOOK_SENS),
            "wait 1 frames", "release axis Mouse X", "release axis Mouse Y", "wait 20 frames"]


def shoot_level1_targets(lines, check=True):
    """Aims on the sights at each training target in turn and fires until it is down."""
    lv = LEVELS[0]
    lines += ["hold button Fire2", "wait 20 frames"]
    state = {"at": lv["start"], "yaw": lv["look"], "pitch": 0.0, "pitch0": 0.0}
    for k, (x, y, z) in enumerate(LEVEL1_TARGETS):
        state["pitch0"] = state["pitch"]
        lines += aim_lines(state, x, z, y + 1.2)
        for _ in range(6):
            lines += ["hold button Fire1", "wait 1 frames", "release button Fire1", "wait 12 frames"]
        if check:
            # 50 coins a kill on the level's counter (aimed at the body: no head shots).
            lines.append("expect text RemainingCoins %d$" % (50 * (k + 1)))
            if k < 2:
                lines.append("expect text InstructionText %s" % lv["objectives"][k + 1][0])
    lines.append("release button Fire2")


def win_level1_script():
    lv = LEVELS[0]
    lines = ["# Generated by scripts/scenes/generate_gameplay.py. A new player wins level 1 from the main",
             "# menu's PLAY: the briefing is skipped, the three training targets are shot down, the win",
             "# panel shows the kills and the bonus, the coins rise and level 2 opens.",
             CONSENT,
             FRONT_END.format(level=1).rstrip(),
             "expect log Briefing of level 1",
             "expect active LevelBriefingPanel",
             "tap LevelBriefingPanel",
             "wait 2 frames",
             "expect inactive LevelBriefingPanel",
             "expect log Briefing skipped",
             "expect text InstructionText %s" % lv["objectives"][0][0],
             "expect active TutorialStep1",
             # A first start on this device films the landing before the HUD shows.
             "wait 7 seconds",
             "expect active Hud",
             "expect pref coins 0"]
    shoot_level1_targets(lines)
    lines += ["wait 3 seconds",
              "expect active LevelComplete",
              "expect text LevelCompleteTotalKillsValue 3",
              "expect text LevelCompleteRewardValue 300",
              "expect pref Currentlevel 2",
              "expect pref coins 300",
              "tap LevelCompleteNext",
              "wait 4 seconds",
              "expect scene LevelSelection",
              "expect inactive Lock2"]
    return "\n".join(lines) + "\n"


def screenshot_scripts(size):
    """Three runs a size (level 1, 2 and 4 from the menus): docs/screenshots/GamePlay-*.script."""
    def shot(lines, name):
        lines += ["screenshot /tmp/GamePlay-%s-%s.png" % (name, size), "wait 1 frames"]
    head = ["# Generated by scripts/scenes/generate_gameplay.py. From the repository root:",
            "#   ironconvoy --scene MainMenu --dt 0.0333333 --window %s --script THIS" % size,
            CONSENT, "set pref Currentlevelsss 100"]
    one = head + [FRONT_END.format(level=1).rstrip(), "wait 1.2 seconds"]
    shot(one, "briefing")
    one += ["tap LevelBriefingPanel", "wait 1 seconds"]
    shot(one, "tutorial")
    one += ["tap PauseButton", "wait 2 frames"]
    shot(one, "pause")
    one += ["tap PauseResume", "wait 10 frames"]
    shoot_level1_targets(one, check=False)
    one += ["wait 3 seconds"]
    shot(one, "complete")
    two = head + ["set pref Currentlevel 2", FRONT_END.format(level=2).rstrip(), "tap LevelBriefingPanel", "wait 1 seconds",
                  "hold axis Mouse X %.3f" % (20 / LOOK_SENS), "wait 1 frames", "release axis Mouse X",
                  "hold axis Vertical 1", "wait 4 seconds", "release axis Vertical",
                  "hold axis Mouse X %.3f" % (-24 / LOOK_SENS), "wait 1 frames", "release axis Mouse X",
                  "hold button Camera", "wait 1 frames", "release button Camera", "wait 2 seconds",
                  "hold button Fire1", "wait 1 frames", "release button Fire1", "wait 3 frames"]
    shot(two, "third-person")
    # Level 4: the soldier walks to the bus's door, gets in and drives off.
    bus_at, _ = LEVELS[3]["bus"]
    door = (bus_at[0] - 2.1, bus_at[2] + 3.6)
    sx, _, sz = LEVELS[3]["start"]
    yaw = math.degrees(math.atan2(door[0] - sx, door[1] - sz))
    walk = math.hypot(door[0] - sx, door[1] - sz) - 2.0
    four = head + ["set pref Currentlevel 4", FRONT_END.format(level=4).rstrip(), "tap LevelBriefingPanel", "wait 1 seconds",
                   "hold axis Mouse X %.3f" % (yaw / LOOK_SENS), "wait 1 frames", "release axis Mouse X",
                   "hold axis Vertical 1", "wait %.2f seconds" % (walk / 4.0), "release axis Vertical", "wait 10 frames",
                   "hold button Use", "wait 1 frames", "release button Use", "wait 1 seconds",
                   "hold axis Vertical 1", "wait 4 seconds", "release axis Vertical", "wait 10 frames"]
    shot(four, "bus")
    return ["\n".join(x) + "\n" for x in (one, two, four)]


def timed_out_script():
    lv = LEVELS[2]
    total = lv["minutes"] * 60 + lv["seconds"]
    lines = ["# Generated by scripts/scenes/generate_gameplay.py. Level 3 runs against the clock: the",
             "# player opens it from the menus, reads the briefing (the clock waits) and then lets the",
             "# %d seconds run out. At 00:00 the level is lost: the failed panel with its reason." % total,
             CONSENT,
             "set pref Currentlevel 3",
             FRONT_END.format(level=3).rstrip(),
             "expect active Timer",
             "wait 1 seconds",
             "expect log Briefing of level 3",
             # The briefing holds the clock until it has been read (or skipped).
             "expect text TimerText %02d:%02d" % ((total - 1) // 60, (total - 1) % 60),
             "tap LevelBriefingPanel",
             "wait 1 frames",
             "expect log Briefing skipped",
             "wait %d seconds" % (total - 14),
             "expect text TimerText 00:13",
             "expect active CountDownSound",
             "wait 13 seconds",
             "expect text TimerText 00:00",
             "expect log dead",
             "expect log vibrate",
             "wait 3 seconds",
             "expect active LevelFailed",
             "expect inactive CountDownSound",
             "expect active ReasonObject",
             "expect text GameOverText %s" % LOSS_REASON,
             "expect text LevelFailedTotalKillsValue 0",
             "expect pref Currentlevel 3",
             "tap LevelFailedMenu",
             "wait 4 seconds",
             "expect scene MainMenu"]
    return "\n".join(lines) + "\n"


def death_retry_script():
    lines = ["# Generated by scripts/scenes/generate_gameplay.py. In level 2 the player walks out into the",
             "# open towards the guards at the gate and stands there until they have shot him: the",
             "# failed panel shows, RETRY starts the level again from the top.",
             CONSENT,
             "set pref Currentlevel 2",
             FRONT_END.format(level=2).rstrip(),
             "tap LevelBriefingPanel",
             "wait 1 seconds",
             # Past the flagpole in the middle of the base, then straight on.
             "hold axis Mouse X %.3f" % (20 / LOOK_SENS), "wait 1 frames", "release axis Mouse X",
             "hold axis Vertical 1", "wait 5 seconds", "release axis Vertical",
             "hold axis Mouse X %.3f" % (-20 / LOOK_SENS), "wait 1 frames", "release axis Mouse X",
             "wait 40 seconds",
             "expect log dead",
             "expect log vibrate",
             "expect active LevelFailed",
             "expect active ReasonObject",
             "expect text GameOverText %s" % LOSS_REASON,
             "tap LevelFailedRetry",
             "wait 1 frames",
             "expect active LoadingScreen",
             "expect log random",
             "wait 4 seconds",
             "expect scene GamePlay",
             "expect inactive LevelFailed",
             "expect text InstructionText %s" % LEVELS[1]["objectives"][0][0],
             "expect active LevelBriefingPanel"]
    return "\n".join(lines) + "\n"


def write_scripts():
    out = os.path.join(REPO, "tests", "scripts")
    for name, body in (("gameplay_win_level1", win_level1_script()), ("gameplay_timed_out", timed_out_script()),
                       ("gameplay_death_retry", death_retry_script())):
        with open(os.path.join(out, name + ".script"), "w") as f:
            f.write(body)
    for size in ("1280x720", "2400x1080"):
        for k, body in enumerate(screenshot_scripts(size)):
            with open(os.path.join(REPO, "docs", "screenshots", "GamePlay-%s-%d.script" % (size, k + 1)), "w") as f:
                f.write(body)


def main():
    templates()
    write_tier_templates()
    level_templates()
    s = build_scene()
    dump(s, SCENE_PATH, "Generated by scripts/scenes/generate_gameplay.py; edit that, not this.")
    write_scripts()


if __name__ == "__main__":
    main()
