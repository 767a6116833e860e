#!/usr/bin/env python3
"""Writes assets/scenes/LevelSelection.json: the level grid of 100 numbered buttons over
two pages, each with its lock and its ring, and the controller that lists them in order.

The grid is too repetitive to keep by hand; change this script and run it again:

    python3 scripts/scenes/generate_level_selection.py

Standard library only. The small builders at the top (canvas rects, texts, buttons, the
coin badge, the confirmation and loading panels) follow the menus' shared look.
"""

import json
import os
import sys

LEVELS = 100
PER_PAGE = 50
COLUMNS = 10
ROWS = 5

# The menus' palette.
PANEL = "#121A22"  # opaque: the 3D scene behind never shows through a panel
AMBER = "#F2B233"
GREEN = ("#3F6B2E", "#4E8539", "#2F5222")
STEEL = ("#2C3E50", "#3B5268", "#22303E")
RED = ("#A83232", "#C04040", "#862828")
WHITE = "#FFFFFF"
MUTED = "#C8D0D8"
GOLD = "#FFD24A"
LOCKED_TINT = "#3A4652D0"
LOCKED = ("#0B1016E0", "#1B2631E6", "#0B1016F0")  # the cover of a locked level


def rect(anchor, pivot, pos, size, anchor_max=None):
    """A RectTransform anchored at one point of its parent (or stretched to anchor_max)."""
    return {
        "type": "RectTransform",
        "fields": {
            "anchor_min": list(anchor),
            "anchor_max": list(anchor_max or anchor),
            "pivot": list(pivot),
            "anchored_position": list(pos),
            "size_delta": list(size),
        },
    }


def full():
    """Fills the parent."""
    return rect((0, 0), (0.5, 0.5), (0, 0), (0, 0), anchor_max=(1, 1))


def text(value, size, color=WHITE, align="MiddleCenter", bold=True, wrap=True):
    return {
        "type": "Text",
        "fields": {"text": value, "font_size": size, "color": color, "alignment": align,
                   "bold": bold, "wrap": wrap},
    }


def image(color=WHITE, sprite=None, raycast=True, **extra):
    fields = {"color": color, "raycast_target": raycast}
    if sprite:
        fields["sprite"] = sprite
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def button(handlers, colors=GREEN, interactable=True):
    normal, highlighted, pressed = colors
    return {
        "type": "Button",
        "fields": {"interactable": interactable, "normal_color": normal,
                   "highlighted_color": highlighted, "pressed_color": pressed,
                   "disabled_color": LOCKED_TINT, "on_click": handlers},
    }


def call(target, method, arg=None):
    handler = {"target": target, "method": method}
    if arg is not None:
        handler["arg"] = arg
    return handler


class Scene:
    def __init__(self):
        self.objects = []

    def add(self, oid, components, parent=None, name=None, active=True, **extra):
        obj = {"id": oid, "name": name or oid}
        if parent:
            obj["parent"] = parent
        if not active:
            obj["active"] = False
        obj.update(extra)
        obj["components"] = components
        self.objects.append(obj)
        return oid

    def labelled_button(self, oid, parent, rect_, label, handlers, colors=GREEN, size=30,
                        name=None, active=True):
        self.add(oid, [rect_, image(), button(handlers, colors)], parent, name=name, active=active)
        self.add(oid + "_label", [full(), text(label, size)], oid, name=(name or oid) + "Label")
        return oid

    def write(self, path):
        with open(path, "w", encoding="utf-8") as out:
            json.dump({"objects": self.objects}, out, indent=1)
            out.write("\n")


def add_backdrop(scene, variant, fog="#2A3440"):
    """Camera, light, fog and the turning 3D scene behind the menu."""
    scene.add("settings", [{"type": "SceneRenderSettings", "fields": {"settings": {
        "ambient_color": [0.32, 0.34, 0.38], "fog": True, "fog_mode": "Linear",
        "fog_color": fog, "fog_start": 18, "fog_end": 70}}}], name="RenderSettings")
    scene.add("camera", [{"type": "Camera", "fields": {"field_of_view": 50, "background_color": fog}}],
              name="Main Camera", tag="MainCamera", position=[0, 5, -16], rotation=[12, 0, 0])
    scene.add("sun", [{"type": "Light", "fields": {"color": "#FFF1D8", "intensity": 1.1}}],
              name="Sun", rotation=[48, -35, 0])
    scene.add("backdrop", [{"type": "MenuBackdrop", "fields": {"variant": variant}}], name="Backdrop")
    scene.add("button_sounds", [{"type": "ButtonSounds"}], name="ButtonSounds")


def add_canvas(scene):
    return scene.add("canvas", [{"type": "Canvas", "fields": {
        "reference_resolution": [1280, 720], "match_width_or_height": 0.5, "expand": True}}], name="Canvas")


def add_title(scene, parent, value):
    scene.add("title_panel", [rect((0.5, 1), (0.5, 1), (0, -70), (620, 66)), image(PANEL, raycast=False)],
              parent, name="TitlePanel")
    scene.add("title_bar", [rect((0, 0), (0, 0), (0, 0), (0, 4), anchor_max=(1, 0)), image(AMBER, raycast=False)],
              "title_panel", name="TitleBar")
    scene.add("title", [full(), text(value, 56, AMBER)], "title_panel", name="Title")


def add_back_button(scene, parent, handlers):
    scene.add("back", [rect((0, 1), (0, 1), (24, -20), (80, 80)), image(), button(handlers, STEEL)],
              parent, name="Back")
    scene.add("back_icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (48, 48)),
                            image(WHITE, "gfx/back.png", raycast=False, preserve_aspect=True)],
              "back", name="BackIcon")


def add_coin_badge(scene, parent):
    """Returns the id of the balance text."""
    # Where the main menu has it, to the pixel: the badge does not jump between screens.
    scene.add("coin_badge", [rect((1, 1), (1, 1), (-20, -20), (220, 64)), image(PANEL, raycast=False)],
              parent, name="CoinBadge")
    scene.add("coin_icon", [rect((0, 0.5), (0, 0.5), (10, 0), (46, 46)),
                            image(WHITE, "gfx/coin.png", raycast=False, preserve_aspect=True)],
              "coin_badge", name="CoinIcon")
    scene.add("coin_text", [rect((0, 0), (0, 0.5), (64, 0), (-74, 0), anchor_max=(1, 1)),
                            text("0", 32, GOLD, "MiddleRight", wrap=False)],
              "coin_badge", name="CoinBalance")
    return "coin_text"


def add_confirm_panel(scene, parent, oid, name, question, yes, no):
    """A dimmed screen with a question and YES / NO; starts hidden."""
    scene.add(oid, [full(), image("#000000A0")], parent, name=name, active=False)
    scene.add(oid + "_frame", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (604, 284)), image(AMBER)], oid,
              name=name + "Frame")
    scene.add(oid + "_box", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (600, 280)), image("#121A22F5")], oid,
              name=name + "Box")
    scene.add(oid + "_question", [rect((0.5, 1), (0.5, 1), (0, -36), (540, 110)), text(question, 36)],
              oid + "_box", name=name + "Question")
    scene.labelled_button(oid + "_yes", oid + "_box", rect((0.5, 0), (1, 0), (-14, 32), (260, 76)), "YES",
                          yes, RED, name=name.replace("Panel", "") + "Yes")
    scene.labelled_button(oid + "_no", oid + "_box", rect((0.5, 0), (0, 0), (14, 32), (260, 76)), "NO",
                          no, STEEL, name=name.replace("Panel", "") + "No")
    return oid


def add_loading_panel(scene, parent, oid, name, next_scene, background, seconds=2.0,
                      tip="Tip: every kill pays coins; head shots pay more."):
    """A full-screen loading panel (loadingManager), hidden until a handler opens it. The
    one loading look of every menu: picture, shade, white caption, tip and a framed bar."""
    slider = oid + "_bar"
    scene.add(oid, [full(), image("#0B1016"),
                    {"type": "loadingManager", "fields": {
                        "ShowAdCall": True, "LoadingTime": seconds, "NextScen": next_scene,
                        "loadingSlider": {"ref": slider, "component": "Slider"}}}],
              parent, name=name, active=False)
    scene.add(oid + "_bg", [full(), image(WHITE, background, raycast=False)], oid, name=name + "Picture")
    scene.add(oid + "_shade", [rect((0, 0), (0.5, 0), (0, 0), (0, 190), anchor_max=(1, 0)),
                               image("#0B1016C0", raycast=False)], oid, name=name + "Shade")
    scene.add(oid + "_text", [rect((0.5, 0), (0.5, 0), (0, 108), (700, 44)), text("LOADING...", 30, WHITE, wrap=False)],
              oid, name=name + "Text")
    scene.add(oid + "_tip", [rect((0.5, 0), (0.5, 0), (0, 20), (900, 30)), text(tip, 22, MUTED, bold=False, wrap=False)],
              oid, name=name + "Tip")
    scene.add(oid + "_frame", [rect((0.5, 0), (0.5, 0), (0, 56), (828, 38)), image("#3A4652", raycast=False)],
              oid, name=name + "BarFrame")
    scene.add(slider, [rect((0.5, 0), (0.5, 0), (0, 60), (820, 30)),
                       {"type": "Slider", "fields": {"interactable": False, "handle_width": 0,
                                                     "background_color": "#1B2631", "fill_color": AMBER,
                                                     "handle_color": "#00000000", "disabled_color": WHITE}}],
              oid, name="LoadingBar")
    return oid


def add_back_key(scene, layers, back="back"):
    """The device back key: closes the first open layer (topmost first; a button is clicked,
    a panel closed), else clicks the screen's back button."""
    scene.add("back_key", [{"type": "BackKey", "fields": {
        "Layers": [{"ref": layer} for layer in layers],
        "BackButton": {"ref": back, "component": "Button"}}}], name="BackKey")


def level_grid_position(index_on_page):
    column = index_on_page % COLUMNS
    row = index_on_page // COLUMNS
    pitch_x, pitch_y = 100, 72
    x = (column - (COLUMNS - 1) / 2) * pitch_x
    y = ((ROWS - 1) / 2 - row) * pitch_y
    return x, y


def build():
    scene = Scene()
    add_backdrop(scene, "base")
    canvas = add_canvas(scene)
    add_title(scene, canvas, "SELECT LEVEL")
    add_back_button(scene, canvas, [call("controller", "BackBtn")])
    coins = add_coin_badge(scene, canvas)

    scene.add("grid_panel", [rect((0.5, 0.5), (0.5, 0.5), (0, -14), (1040, 380)), image(PANEL, raycast=False)],
              canvas, name="GridPanel")
    pages = []
    buttons, locks, rings = [], [], []
    for page in range(LEVELS // PER_PAGE):
        page_id = "page_%d" % (page + 1)
        pages.append(page_id)
        scene.add(page_id, [full()], "grid_panel", name="Page%d" % (page + 1), active=page == 0)
        first = page * PER_PAGE + 1
        scene.add(page_id + "_caption", [rect((0, 0), (0, 0), (8, -34), (300, 30)),
                                         text("LEVELS %d - %d" % (first, first + PER_PAGE - 1), 24, MUTED,
                                              "MiddleLeft", bold=False)],
                  page_id, name="Page%dCaption" % (page + 1))
        for k in range(PER_PAGE):
            level = first + k
            x, y = level_grid_position(k)
            bid = "level_%d" % level
            scene.add(bid, [rect((0.5, 0.5), (0.5, 0.5), (x, y), (88, 62)), image(),
                            button([call(bid, "OnClick", level)]),
                            {"type": "ListButton", "fields": {
                                "Number": level, "butonNO": {"ref": bid + "_label", "component": "Text"}}}],
                      page_id, name="Level%d" % level)
            scene.add(bid + "_label", [full(), text(str(level), 30)], bid, name="Label%d" % level)
            # Locked: a dark cover over the number with a large lock, taking the tap to say
            # what opens the level (the level button under it does not answer).
            scene.add(bid + "_lock", [full(), image(),
                                      button([call("controller", "LockedLevel", level)], LOCKED)],
                      bid, name="Lock%d" % level)
            scene.add(bid + "_lock_icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (34, 34)),
                                           image(WHITE, "gfx/lock.png", raycast=False, preserve_aspect=True)],
                      bid + "_lock", name="Lock%dIcon" % level)
            scene.add(bid + "_ring", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (102, 76)),
                                      image(AMBER, "gfx/ring.png", raycast=False)],
                      bid, name="Ring%d" % level, active=False)
            buttons.append({"ref": bid, "component": "Button"})
            locks.append({"ref": bid + "_lock"})
            rings.append({"ref": bid + "_ring"})

    # Page arrows at the screen's sides: "PageRight" shows with the first page.
    for oid, name, anchor, x, glyph, method, active in (
            ("page_left", "PageLeft", (0, 0.5), 24, "<", "showPreviousPanel", False),
            ("page_right", "PageRight", (1, 0.5), -24, ">", "showNextpanel", True)):
        scene.labelled_button(oid, canvas, rect(anchor, anchor, (x, -14), (80, 80)), glyph,
                              [call("controller", method)], STEEL, size=44, name=name, active=active)

    scene.labelled_button("start", canvas, rect((0.5, 0), (0.5, 0), (0, 18), (300, 76)), "START",
                          [call("controller", "Start_fun")], name="Start")

    add_confirm_panel(scene, canvas, "back_panel", "BackPanel", "Back to mode selection?",
                      [call("controller", "GoingToTheManue")], [call("controller", "BackPanelOff")])
    add_loading_panel(scene, canvas, "loading", "LoadingScreen", "PlayerSelection", "gfx/loading_bg_2.png")
    add_back_key(scene, ["loading", "back_panel_no"])

    scene.add("controller", [{"type": "LevelSelection", "fields": {
        "PreviousPenel": {"ref": pages[0]}, "NextPanel": {"ref": pages[1]},
        "leftbtn": {"ref": "page_left"}, "Rightbtn": {"ref": "page_right"},
        "backPanel": {"ref": "back_panel"}, "LoadingScreen": {"ref": "loading"},
        "Locked": True, "LevelButtons": buttons, "locks": locks, "Ring": rings,
        "CoinsText": {"ref": coins, "component": "Text"}}}], name="LevelController")
    return scene


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    path = os.path.join(root, "assets", "scenes", "LevelSelection.json")
    build().write(path)
    print("wrote", os.path.relpath(path, root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
