#!/usr/bin/env python3
# Writes assets/templates/settings_screen.json: the settings screen a SettingsHost builds
# (tabs and pages of rows, the key list, the touch layout editor, the privacy question).
# Standard library only; check the output in. Rows name their parts after the setting:
# "MasterVolumeDown", "MasterVolumeValue", "MasterVolumeUp" (what scripts tap and read).
import json, os, sys
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_scene_kit import *

# (key, row name) per page, in screen order; labels and values come from the game's table.
PAGES = [
    ("AUDIO", [("Muted", "Sound", "SOUND"), ("Settings.MasterVolume", "MasterVolume", "MASTER VOLUME"),
               ("Settings.MusicVolume", "MusicVolume", "MUSIC"), ("Settings.EffectsVolume", "EffectsVolume", "EFFECTS"),
               ("Settings.VoiceVolume", "VoiceVolume", "VOICES")]),
    ("CONTROLS", [("Settings.MouseSensitivity", "MouseSensitivity", "MOUSE LOOK SPEED"),
                  ("Settings.PadSensitivity", "PadSensitivity", "GAMEPAD LOOK SPEED"),
                  ("Settings.TouchSensitivity", "TouchSensitivity", "TOUCH LOOK SPEED"),
                  ("Settings.InvertY", "InvertY", "INVERT LOOK UP/DOWN"),
                  ("Settings.AimAssistPad", "AimAssistPad", "AIM ASSIST (GAMEPAD)"),
                  ("Settings.AimAssistTouch", "AimAssistTouch", "AIM ASSIST (TOUCH)"),
                  ("Settings.AutoFire", "AutoFire", "AUTO FIRE AT START"),
                  ("Settings.Vibration", "Vibration", "VIBRATION"),
                  ("Settings.TouchOpacity", "TouchOpacity", "TOUCH OPACITY")]),
    ("GRAPHICS", [("Settings.Preset", "Preset", "QUALITY PRESET"), ("Settings.RenderScale", "RenderScale", "RENDER SCALE"),
                  ("Settings.ViewDistance", "ViewDistance", "VIEW DISTANCE"), ("Settings.Particles", "Particles", "PARTICLES"),
                  ("Settings.AntiAliasing", "AntiAliasing", "ANTI-ALIASING"), ("Settings.FrameCap", "FrameCap", "FRAME RATE"),
                  ("Settings.VSync", "VSync", "VSYNC"), ("Settings.BatterySaver", "BatterySaver", "BATTERY SAVER"),
                  ("Settings.FpsCounter", "FpsCounter", "FPS COUNTER")]),
    ("INTERFACE", [("Settings.TextSize", "TextSize", "TEXT SIZE"), ("Settings.Subtitles", "Subtitles", "SUBTITLES"),
                   ("Settings.ColourBlind", "ColourBlind", "COLOUR-BLIND COLOURS")]),
    ("PRIVACY", [("GDPR", "PersonalisedAds", "PERSONALISED ADS")]),
]
KEYS = [("Forward", "MOVE FORWARD"), ("Backward", "MOVE BACK"), ("Left", "MOVE LEFT"), ("Right", "MOVE RIGHT"),
        ("Jump", "JUMP"), ("Crouch", "CROUCH"), ("Sprint", "SPRINT"), ("Reload", "RELOAD"), ("Use", "USE / GET IN"),
        ("Grenade", "GRENADE"), ("Camera", "CAMERA VIEW"), ("NextWeapon", "NEXT WEAPON")]
TABS = ["ShowAudio", "ShowControls", "ShowGraphics", "ShowInterface", "ShowPrivacy"]

W, H = 1200, 660          # the window, in the canvas's 1280 x 720
COL_W, ROW_H, ROWS = 560, 62, 6
TOP = -168                # first row, from the window's top

s = Scene()
R = "settings"
s.add(R, "SettingsScreen", comps=[comp("Canvas", sort_order=40, reference_resolution=[1280, 720],
                                       match_width_or_height=0.5, expand=True),
      comp("SettingsScreen", pages=[{"ref": "page%d" % i} for i in range(len(PAGES))] + [{"ref": "pageKeys"}],
           tabs=[{"ref": "tab%d" % i, "component": "Button"} for i in range(len(PAGES))],
           window={"ref": "window"}, touchEditor={"ref": "touchEditor"}, consentQuestion={"ref": "consent"},
           pageTitle={"ref": "pageTitle", "component": "Text"}, resetButton={"ref": "resetButton"})])
s.add("shade", "SettingsShade", R, comps=[fill(), image("#05080CE0")])
framed_panel(s, "window", R, at((0.5, 0.5), (0, 0), (W, H)), "SettingsWindow", color="#121A22")
s.add("heading", "SettingsHeading", "window", comps=[at((0, 1), (30, -16), (300, 50), (0, 1)),
                                                     text("SETTINGS", 38, AMBER, "MiddleLeft", True, False)])
s.add("pageTitle", "SettingsPageTitle", "window", comps=[at((0, 1), (330, -16), (520, 50), (0, 1)),
                                                          text("AUDIO", 26, MUTED, "MiddleLeft", True, False)])
button(s, "closeButton", "window", "BACK", [(R, "Close")], at((1, 1), (-24, -14), (180, 56), (1, 1)),
       style="steel", name="SettingsCloseButton", label_size=26)
for i, (title, _) in enumerate(PAGES):
    button(s, "tab%d" % i, "window", title, [(R, TABS[i])], at((0, 1), (30 + i * 230, -84), (220, 58), (0, 1)),
           style="steel", name="Tab" + title.capitalize(), label_size=24)
    # The page shown keeps an amber tab (the screen makes it the one tab that cannot be pressed).
    s.objects[-2]["components"][2]["fields"]["disabled_color"] = AMBER
button(s, "resetButton", "window", "RESET PAGE", [(R, "ResetPage")], at((0, 0), (30, 22), (260, 60), (0, 0)),
       style="red", name="ResetPageButton", label_size=24)

def place(index):
    col, row = index // ROWS, index % ROWS
    return 30 + col * (COL_W + 20), TOP - row * ROW_H

def row(page, index, key, name, label):
    x, y = place(index)
    rid = "row" + name
    s.add(rid, name, page, comps=[at((0, 1), (x, y), (COL_W, ROW_H - 8), (0, 1)), image("#1B2631", raycast=False),
          comp("SettingsRow", key=key, value={"ref": rid + "Value", "component": "Text"})])
    # Room for the longest label and value at the large text size (1.2 times these).
    s.add(rid + "Label", None, rid, comps=[at((0, 0.5), (16, 0), (310, 50), (0, 0.5)),
                                          text(label, 19, WHITE, "MiddleLeft", True, False)])
    button(s, rid + "Down", rid, "<", [(rid, "Previous")], at((1, 0.5), (-182, 0), (44, 46), (1, 0.5)),
           style="steel", name=name + "Down", label_size=26)
    s.add(rid + "Value", name + "Value", rid, comps=[at((1, 0.5), (-52, 0), (130, 50), (1, 0.5)),
                                                     text("", 20, GOLD, "MiddleCenter", True, False)])
    button(s, rid + "Up", rid, ">", [(rid, "Next")], at((1, 0.5), (-8, 0), (44, 46), (1, 0.5)),
           style="steel", name=name + "Up", label_size=26)

def wide_button(page, index, bid, name, label, method, style="green"):
    x, y = place(index)
    button(s, bid, page, label, [(R, method)], at((0, 1), (x, y), (COL_W, ROW_H - 8), (0, 1)), style=style,
           name=name, label_size=24)

for p, (title, rows) in enumerate(PAGES):
    page = "page%d" % p
    s.add(page, "Page" + title.capitalize(), "window", active=(p == 0), comps=[fill()])
    for i, (key, name, label) in enumerate(rows):
        row(page, i, key, name, label)
    if title == "CONTROLS":
        wide_button(page, len(rows), "keysButton", "KeysButton", "KEYS...", "ShowKeys", "steel")
        wide_button(page, len(rows) + 1, "touchButton", "TouchLayoutButton", "TOUCH LAYOUT...", "OpenTouchEditor", "steel")
    if title == "PRIVACY":
        s.add("privacyNote", "PrivacyNote", page, comps=[at((0, 1), (30 + COL_W + 20, TOP), (COL_W, 300), (0, 1)),
              text("Personalised ads use your device's advertising data to choose what you see. With them off, "
                   "every ad request asks for non-personalised ads and restricted data processing. The main "
                   "menu's PRIVACY panel shows the same choice.", 21, MUTED, "UpperLeft", False, True)])

# The key list: an action, its key and its controller button; a tap listens for the next.
MOVES = ("Forward", "Backward", "Left", "Right")  # the stick moves: no controller button
s.add("pageKeys", "PageKeys", "window", active=False, comps=[fill()])
for i, (action, label) in enumerate(KEYS):
    x, y = place(i)
    rid = "key" + action
    s.add(rid, "KeyRow" + action, "pageKeys", comps=[at((0, 1), (x, y), (COL_W, ROW_H - 8), (0, 1)),
          image("#1B2631", raycast=False)])
    s.add(rid + "Label", None, rid, comps=[at((0, 0.5), (16, 0), (190, 50), (0, 0.5)),
                                          text(label, 19, WHITE, "MiddleLeft", True, False)])
    for part, width, right, name in (("Key", 200, -166, "Key" + action), ("Pad", 150, -8, "Pad" + action)):
        bid = rid + part
        if part == "Pad" and action in MOVES:
            s.add(bid, name, rid, comps=[at((1, 0.5), (right, 0), (width, 46), (1, 0.5)), image("#141C25", raycast=False)])
            s.add(bid + "Value", name + "Value", bid, comps=[fill(), text("STICK", 18, MUTED, "MiddleCenter", True, False)])
            continue
        s.add(bid, name, rid, comps=[at((1, 0.5), (right, 0), (width, 46), (1, 0.5)), image(WHITE),
              comp("Button", normal_color=STEEL, highlighted_color=STEEL_HI, pressed_color=STEEL_PR,
                   on_click=[{"target": bid, "method": "Listen"}]),
              comp("SettingsKeyRow", action=action, pad=(part == "Pad"),
                   value={"ref": bid + "Value", "component": "Text"})])
        s.add(bid + "Value", name + "Value", bid, comps=[fill(), text("", 20, WHITE, "MiddleCenter", True, False)])
s.add("keyConflicts", "KeyConflicts", "pageKeys", comps=[at((0, 0), (310, 22), (600, 60), (0, 0)),
      text("", 19, "#FF5A4D", "MiddleLeft", True, True),
      comp("SettingsKeyConflicts", text={"ref": "keyConflicts", "component": "Text"})])
button(s, "keysDone", "pageKeys", "DONE", [(R, "ShowControls")], at((1, 0), (-30, 22), (220, 60), (1, 0)),
       style="green", name="KeysDoneButton", label_size=24)

# The touch layout editor: the buttons are drawn by its component where they sit. Its own
# controls keep to the top left, which neither layout uses: the page tabs ON FOOT and
# DRIVING, then LARGER, SMALLER, RESET (the page shown) and DONE.
s.add("touchEditor", "TouchLayoutEditor", R, active=False, comps=[fill(), image("#0B1016EC"),
      comp("TouchLayoutEditor", onFootTab={"ref": "touchOnFoot", "component": "Button"},
           drivingTab={"ref": "touchDriving", "component": "Button"})])
for i, (bid, name, label, target, method, style) in enumerate([
        ("touchOnFoot", "TouchOnFootButton", "ON FOOT", "touchEditor", "ShowOnFoot", "steel"),
        ("touchDriving", "TouchDrivingButton", "DRIVING", "touchEditor", "ShowDriving", "steel"),
        ("touchLarger", "TouchLargerButton", "LARGER", "touchEditor", "Larger", "steel"),
        ("touchSmaller", "TouchSmallerButton", "SMALLER", "touchEditor", "Smaller", "steel"),
        ("touchReset", "TouchResetButton", "RESET", "touchEditor", "ResetLayout", "red"),
        ("touchDone", "TouchDoneButton", "DONE", R, "CloseTouchEditor", "green")]):
    gap = 30 if i >= 2 else 0  # the tabs apart from the tools
    button(s, bid, "touchEditor", label, [(target, method)], at((0, 1), (30 + i * 140 + gap, -20), (130, 58), (0, 1)),
           style=style, name=name, label_size=21)
s.add("touchHint", "TouchEditorHint", "touchEditor", comps=[at((0, 1), (30, -84), (900, 36), (0, 1)),
      text("Drag a button to move it. LARGER and SMALLER resize the one you touched last.", 18, MUTED,
           "MiddleLeft", False, True)])

# The privacy question of a first start: two equal buttons, neither one the default look.
s.add("consent", "ConsentQuestion", R, active=False, comps=[fill(), image("#05080CF0")])
framed_panel(s, "consentWindow", "consent", at((0.5, 0.5), (0, 0), (820, 350)), "ConsentWindow", color="#121A22")
s.add("consentHeader", None, "consentWindow", comps=[at((0.5, 1), (0, -24), (760, 50), (0.5, 1)),
      text("ADS AND YOUR PRIVACY", 34, AMBER, "MiddleCenter", True, False)])
s.add("consentBody", "ConsentBody", "consentWindow", comps=[at((0.5, 1), (0, -90), (740, 130), (0.5, 1)),
      text("Iron Convoy is free and shows ads. May we personalise them using your device's advertising data? "
           "Either way you get the same game, and you can change your answer at any time in SETTINGS or PRIVACY.",
           24, WHITE, "UpperCenter", False, True)])
for i, (bid, name, label, method) in enumerate([("consentYes", "ConsentYesButton", "YES, PERSONALISE", "ConsentYes"),
                                                 ("consentNo", "ConsentNoButton", "NO, THANKS", "ConsentNo")]):
    button(s, bid, "consentWindow", label, [(R, method)], at((0.5, 0), (-185 + i * 370, 30), (340, 76), (0.5, 0)),
           style="steel", name=name, label_size=26)

path = os.path.join(ROOT, "assets", "templates", "settings_screen.json")
with open(path, "w") as f:
    f.write('{"_": "The settings screen: tabs and pages of rows, the key list, the touch layout editor and the '
            'first start\'s privacy question (scripts/scenes/generate_settings.py).",\n"objects": [\n')
    f.write(",\n".join(json.dumps(o, separators=(",", ":")) for o in s.objects))
    f.write("\n]}\n")
