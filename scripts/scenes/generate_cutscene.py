#!/usr/bin/env python3
# Writes assets/scenes/CutScenZombie.json: the story cut scene (world, actors, shots, UI).
# Standard library only; run from anywhere, then check the output in.
import json

objs = []
def obj(id, comps=None, **kw):
    o = {"id": id}
    for k in ("name", "tag", "active", "parent", "position", "rotation", "scale"):
        if k in kw: o[k] = kw[k]
    o["components"] = comps or []
    objs.append(o)
    return o
def ref(i, comp=None):
    r = {"ref": i}
    if comp: r["component"] = comp
    return r
def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchor_min": amin, "anchor_max": amax, "pivot": pivot,
            "anchored_position": pos, "size_delta": size}}
def image(color, sprite=None, raycast=False, aspect=False):
    f = {"color": color, "raycast_target": raycast}
    if sprite: f["sprite"] = sprite
    if aspect: f["preserve_aspect"] = True
    return {"type": "Image", "fields": f}
def text(t, size, color="#FFFFFF", bold=False, align="MiddleCenter", wrap=True):
    return {"type": "Text", "fields": {"text": t, "font_size": size, "color": color, "bold": bold,
            "alignment": align, "wrap": wrap}}

# ---- the world ----
obj("camera", [{"type": "Camera", "fields": {"field_of_view": 50, "background_color": "#2B3340",
    "far_clip_plane": 400}}, {"type": "AudioListener"}], name="Main Camera", tag="MainCamera",
    position=[0, 18, -40], rotation=[18, 0, 0])
obj("sun", [{"type": "Light", "fields": {"color": "#FFDDB0", "intensity": 1.1}}], name="Sun",
    rotation=[32, -35, 0])
obj("fog", [{"type": "SceneRenderSettings", "fields": {"settings": {"ambient_color": "#555D6A", "fog": True,
    "fog_mode": "Linear", "fog_color": "#2B3340", "fog_start": 35, "fog_end": 120}}}], name="RenderSettings")
obj("music", [{"type": "AudioSource", "fields": {"clip": {"asset": "synth/cutscene_theme"}, "play_on_awake": True,
    "volume": 0.8}}], name="CutSceneMusic")
obj("buttonSounds", [{"type": "ButtonSounds"}], name="ButtonSounds")

obj("city", [{"type": "MenuBackdrop", "fields": {"variant": "city", "turn_speed": 0}}], name="CityBackdrop")
obj("base", [{"type": "MenuBackdrop", "fields": {"variant": "base", "turn_speed": 0}}], name="BaseBackdrop",
    active=False)

ENEMY_AIR = "#3A3F46"
for i in range(3):
    obj(f"jet{i}", [{"type": "AircraftModel", "fields": {"body_color": ENEMY_AIR}}], name=f"EnemyAircraft{i}",
        active=False)
for i in range(6):
    obj(f"robot{i}", [{"type": "RobotFigure", "fields": {"eye_color": "#FF2A1A"}}], name=f"Robot{i}", active=False)
ENEMY_BUS = "#5E1F1C"
for i in range(2):
    obj(f"enemyBus{i}", [{"type": "BusModel", "fields": {"body_color": ENEMY_BUS}}], name=f"EnemyBus{i}",
        active=False)
ARMY_BUS = "#4B6A34"
obj("convoyBus", [{"type": "BusModel", "fields": {"body_color": ARMY_BUS}}], name="ConvoyBus",
    position=[-40, 0, -2], rotation=[0, 90, 0], active=False)
obj("alphaCity", [{"type": "SoldierFigure", "fields": {"uniform_color": "#556B2F", "pose": "stand"}}],
    name="Alpha1", position=[-37.8, 0, 0.2], rotation=[0, 62, 0], active=False)
obj("baseBus", [{"type": "BusModel", "fields": {"body_color": ARMY_BUS}}], name="ConvoyBusAtBase",
    position=[16, 0, -13], rotation=[0, -70, 0], active=False)
obj("alphaBase", [{"type": "SoldierFigure", "fields": {"uniform_color": "#556B2F", "pose": "salute"}}],
    name="Alpha1AtBase", position=[1.2, 0, -11.5], rotation=[0, 180, 0], active=False)
obj("commander", [{"type": "SoldierFigure", "fields": {"uniform_color": "#B8A67A", "pose": "salute"}}],
    name="Commander", position=[3.4, 0, -11.0], rotation=[0, 190, 0], active=False)

# ---- the shots ----
def move(actor, a, b, turn=0, face=True):
    m = {"actor": ref(actor), "from": a, "to": b}
    if turn: m["turn"] = turn
    if not face: m["faceTravel"] = False
    return m
def shot(start, cam, look, caption, show, cam_end=None, look_end=None, moves=(), follow=None):
    s = {"start": start, "cameraPosition": cam, "lookAt": look, "caption": caption,
         "show": [ref(a) for a in show]}
    if follow: s["follow"] = ref(follow)
    if cam_end:
        s["cameraMoves"] = True
        s["cameraEndPosition"] = cam_end
        s["lookAtEnd"] = look_end or look
    if moves: s["moves"] = list(moves)
    return s

robots = []
for i in range(6):
    lane = -1.6 if i % 2 == 0 else 1.6
    back = 3.2 * (i // 2)
    robots.append(move(f"robot{i}", [-38 - back, 0, lane], [-20 - back, 0, lane]))

shots = [
    shot(0.0, [0, 20, -44], [0, 4, 0],
         "Dawn over the city. Nobody looked up at the lights in the sky until it was too late.",
         ["city"], cam_end=[0, 13, -31], look_end=[0, 3, 0]),
    shot(6.5, [-6, 1.8, -14], [-2, 14, 12],
         "Enemy aircraft came first, low over the rooftops.",
         ["city", "jet0", "jet1", "jet2"], cam_end=[-4, 1.8, -14], look_end=[4, 14, 12],
         moves=[move("jet0", [-80, 20, 14], [70, 20, 14]),
                move("jet1", [-98, 25, 26], [52, 25, 26]),
                move("jet2", [-112, 22, 6], [38, 22, 6])]),
    shot(13.0, [-11, 1.3, -5], [-26, 1.8, 0],
         "Then their robots marched in, street by street.",
         ["city"] + [f"robot{i}" for i in range(6)], cam_end=[-11.5, 1.1, -4.5], look_end=[-22, 1.7, 0],
         moves=robots),
    shot(19.5, [-63, 2.8, 0.5], [-30, 1.6, 0],
         "Enemy buses sealed every road out of the city.",
         ["city", "enemyBus0", "enemyBus1"], cam_end=[-65, 2.4, 0.5], look_end=[-40, 1.4, 0],
         moves=[move("enemyBus0", [-6, 0, 2], [-46, 0, 2]),
                move("enemyBus1", [-14, 0, -2], [-50, 0, -2])]),
    shot(26.0, [-32.6, 1.5, 3.1], [-37.8, 0.75, 0.1],
         "Alpha 1, army driver. The last convoy bus is yours now.",
         ["city", "convoyBus", "alphaCity"], cam_end=[-33.6, 1.45, 2.6], look_end=[-37.9, 0.8, -0.1]),
    shot(32.5, [13, 4.2, 6], [0, 1.0, 0],
         "Orders: pick up the Army Commanders and get them out. Do not stop for anything.",
         ["city", "convoyBus"], cam_end=[-11, 3.6, 6], look_end=[0, 1.0, 0],
         moves=[move("convoyBus", [-60, 0, -2], [-16, 0, -2])], follow="convoyBus"),
    shot(39.0, [-2, 6.5, -22], [2, 1.5, -4],
         "The Army Base is the last safe ground. Every Commander must reach it alive.",
         ["base", "baseBus"], cam_end=[-1, 5.5, -19], look_end=[3, 1.5, -6],
         moves=[move("baseBus", [17, 0, -14], [5, 0, -8.5])]),
    shot(45.5, [2.3, 1.5, -18], [2.3, 0.9, -11],
         "Alpha 1!! The convoy is waiting. Let's Go.",
         ["base", "baseBus", "alphaBase", "commander"], cam_end=[2.3, 1.5, -16.8], look_end=[2.3, 0.95, -11]),
]
cast = ["city", "base", "jet0", "jet1", "jet2"] + [f"robot{i}" for i in range(6)] + \
       ["enemyBus0", "enemyBus1", "convoyBus", "alphaCity", "baseBus", "alphaBase", "commander"]

obj("director", [{"type": "CutSceneDirector", "fields": {
    "shots": shots, "cast": [ref(c) for c in cast], "cameraRig": ref("camera"),
    "caption": ref("caption", "Text"), "fade": ref("fade", "Image"),
    "fadeSeconds": 0.5, "captionLettersPerSecond": 45, "length": 52}}], name="CutSceneDirector")
obj("cutscene", [{"type": "CutScenManagerScripts", "fields": {"LoadingPanel": ref("loadingPanel"),
    "LoadingBar": ref("loadingBar", "Slider")}}],
    name="CutScenManagerScripts")

# ---- the screen ----
obj("canvas", [{"type": "Canvas", "fields": {"sort_order": 0, "reference_resolution": [1280, 720],
    "match_width_or_height": 0.5, "expand": True}}], name="Canvas")
obj("fade", [image("#000000")], name="Fade", parent="canvas")
obj("topBar", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 64]), image("#07090C")], name="TopBar", parent="canvas")
obj("chapter", [rect([0, 0.5], [0, 0.5], [0, 0.5], [32, 0], [520, 40]),
    text("CHAPTER ONE: THE CITY FALLS", 22, "#F2B233", True, "MiddleLeft", False)], name="ChapterTitle",
    parent="topBar")
obj("bottomBar", [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 150]), image("#07090C")], name="CaptionBar",
    parent="canvas")
obj("barLine", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 3]), image("#F2B23380")], name="CaptionBarLine",
    parent="bottomBar")
obj("caption", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-640, -24]),
    text("", 28, "#FFFFFF", False, "MiddleCenter", True)], name="Caption", parent="bottomBar")
obj("skip", [rect([1, 0], [1, 0], [1, 0], [-32, 37], [260, 76]), image("#FFFFFF", raycast=True),
    {"type": "Button", "fields": {"normal_color": "#2C3E50", "highlighted_color": "#3B5269",
     "pressed_color": "#22303E", "on_click": [{"target": "cutscene", "method": "skip"}]}}],
    name="SkipButton", parent="bottomBar")
obj("skipLabel", [text("SKIP  >>", 30, "#FFFFFF", True)], name="SkipLabel", parent="skip")

obj("loadingPanel", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), image("#FFFFFF", "gfx/loading_bg_2.png",
    raycast=True)], name="LoadingPanel", parent="canvas", active=False)
# The menus' one loading look: shade, white caption, tip and a framed amber bar, which the
# cut scene fills over the 4 s before the load.
obj("loadingShade", [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 190]), image("#0B1016C0")], name="LoadingShade",
    parent="loadingPanel")
obj("loadingText", [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 108], [700, 44]),
    text("LOADING...", 30, "#FFFFFF", True, wrap=False)], name="LoadingText", parent="loadingPanel")
obj("loadingTip", [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 20], [900, 30]),
    text("Mission One: the Army Commanders are waiting for the convoy.", 22, "#C8D0D8", wrap=False)],
    name="LoadingTip", parent="loadingPanel")
obj("loadingBarFrame", [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 56], [828, 38]), image("#3A4652")],
    name="LoadingBarFrame", parent="loadingPanel")
obj("loadingBar", [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 60], [820, 30]),
    {"type": "Slider", "fields": {"value": 0, "interactable": False, "background_color": "#1B2631",
     "fill_color": "#F2B233", "handle_color": "#00000000", "disabled_color": "#FFFFFF", "handle_width": 0}}],
    name="LoadingBar", parent="loadingPanel")

scene = {"_": "The story's opening, told in eight shots over 52 s of real time by the director, with "
              "subtitles, letterbox bars and a skip button; afterwards (or on skip) the loading picture "
              "shows and the gameplay scene is loaded 4 s later.",
         "objects": objs}
out = json.dumps(scene, indent=1, ensure_ascii=False) + "\n"
import os
root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
open(os.path.join(root, "assets", "scenes", "CutScenZombie.json"), "w").write(out)

