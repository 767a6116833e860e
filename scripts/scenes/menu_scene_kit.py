# Building blocks for the menu scene generators: palette, objects, rects, texts, buttons.
import json

PANEL = "#121A22"; AMBER = "#F2B233"; GREEN = "#3F6B2E"; GREEN_HI = "#4E8539"; GREEN_PR = "#2F5222"
STEEL = "#2C3E50"; STEEL_HI = "#3B5268"; STEEL_PR = "#22303E"; RED = "#A83232"; RED_HI = "#C04040"; RED_PR = "#852727"
WHITE = "#FFFFFF"; MUTED = "#C8D0D8"; GOLD = "#FFD24A"

class Scene:
    def __init__(self): self.objects = []
    def add(self, id, name=None, parent=None, active=True, comps=(), **kw):
        o = {"id": id}
        if name and name != id: o["name"] = name
        if parent: o["parent"] = parent
        if not active: o["active"] = False
        o.update(kw)
        o["components"] = [c for c in comps if c]
        self.objects.append(o)
        return id
    def dump(self, path, note, compact=False):
        with open(path, "w") as f:
            if compact:  # one object a line
                f.write(json.dumps({"_": note})[:-1] + ',\n"objects": [\n')
                f.write(",\n".join(json.dumps(o, separators=(",", ":")) for o in self.objects))
                f.write("\n]}\n")
                return
            json.dump({"_": note, "objects": self.objects}, f, indent=1)
            f.write("\n")
    def dump_compact(self, path, note):
        """The same scene with one object a line: small, and a change shows as the objects it touched."""
        with open(path, "w") as f:
            f.write('{"_": %s, "objects": [\n' % json.dumps(note))
            f.write(",\n".join(json.dumps(o, separators=(",", ":")) for o in self.objects))
            f.write("\n]}\n")

def comp(type, **fields):
    c = {"type": type}
    if fields: c["fields"] = fields
    return c

def rect(amin, amax, pivot, pos, size):
    return comp("RectTransform", anchor_min=list(amin), anchor_max=list(amax), pivot=list(pivot),
                anchored_position=list(pos), size_delta=list(size))

def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pivot or anchor, pos, size)

def fill():
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))

def text(t, size=24, color=WHITE, align="MiddleCenter", bold=False, wrap=True):
    return comp("Text", text=t, font_size=size, color=color, alignment=align, bold=bold, wrap=wrap)

def image(color=WHITE, sprite=None, raycast=True, preserve=False):
    f = {"color": color, "raycast_target": raycast}
    if sprite: f["sprite"] = sprite
    if preserve: f["preserve_aspect"] = True
    return comp("Image", **f)

STYLES = {"green": (GREEN, GREEN_HI, GREEN_PR), "steel": (STEEL, STEEL_HI, STEEL_PR), "red": (RED, RED_HI, RED_PR)}

def button(s, id, parent, label, handlers, placement, style="green", label_size=30, name=None, active=True):
    n, h, p = STYLES[style]
    s.add(id, name, parent, active, [placement, image(WHITE),
          comp("Button", normal_color=n, highlighted_color=h, pressed_color=p,
               on_click=[{"target": t, "method": m} for t, m in handlers])])
    s.add(id + "Label", None, id, True, [fill(), text(label, label_size, WHITE, bold=True)])
    return id

def icon_button(s, id, parent, sprite, handlers, placement, name=None):
    s.add(id, name, parent, True, [placement, image(WHITE, sprite, preserve=True),
          comp("Button", normal_color=WHITE, highlighted_color="#E8E8E8", pressed_color="#B0B0B0",
               on_click=[{"target": t, "method": m} for t, m in handlers])])
    return id

def backdrop(s, variant="base"):
    s.add("camera", "Main Camera", tag="MainCamera", position=[0, 5, -16], rotation=[12, 0, 0],
          comps=[comp("Camera", field_of_view=50, background_color="#2A3440"), comp("AudioListener")])
    s.add("sun", "Sun", rotation=[50, 30, 0], comps=[comp("Light", color="#FFF1D8", intensity=1.1)])
    s.add("fog", "RenderSettings", comps=[comp("SceneRenderSettings", settings={
        "ambient_color": "#5A6470", "fog": True, "fog_mode": "Linear", "fog_color": "#2A3440",
        "fog_start": 30, "fog_end": 110})])
    s.add("backdrop", "Backdrop", comps=[comp("MenuBackdrop", variant=variant, turn_speed=4)])

def canvas(s, id="canvas", sort=0):
    s.add(id, "Canvas", comps=[comp("Canvas", sort_order=sort, reference_resolution=[1280, 720],
                                    match_width_or_height=0.5, expand=True)])

def title(s, parent, subtitle, top=-78, plate=False):
    # Emblem left of the title, both below the banner strip at the top centre; over a busy
    # backdrop a dark plate with an amber edge, under the subtitle too, keeps them readable.
    s.add("titleGroup", "TitleGroup", parent, comps=[at((0.5, 1), (0, top), (640, 74), (0.5, 1))])
    if plate:
        s.add("titlePlate", "TitlePlate", "titleGroup", comps=[rect((0, 0), (1, 1), (0.5, 1), (0, 10), (60, 58)),
                                                               image(PANEL, raycast=False)])
        s.add("titlePlateEdge", None, "titlePlate", comps=[rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 4)),
                                                            image(AMBER, raycast=False)])
    s.add("emblem", "Emblem", "titleGroup", comps=[at((0, 0.5), (0, 0), (74, 74), (0, 0.5)),
                                                     image(WHITE, "gfx/emblem.png", raycast=False, preserve=True)])
    s.add("title", "Title", "titleGroup", comps=[at((0, 0.5), (90, 0), (550, 74), (0, 0.5)),
                                                   text("IRON CONVOY", 56, AMBER, "MiddleLeft", True, False)])
    s.add("subtitle", "Subtitle", parent, comps=[at((0.5, 1), (0, top - 80), (760, 34), (0.5, 1)),
                                                 text(subtitle, 24, MUTED, "MiddleCenter", False, False)])

def coin_badge(s, parent):
    s.add("coinBadge", "CoinBadge", parent, comps=[at((1, 1), (-20, -20), (220, 64)), image(PANEL, raycast=False)])
    s.add("coinIcon", "CoinIcon", "coinBadge", comps=[at((0, 0.5), (12, 0), (44, 44), (0, 0.5)),
                                                      image(WHITE, "gfx/coin.png", raycast=False, preserve=True)])
    s.add("coinText", "CoinText", "coinBadge", comps=[at((0, 0.5), (66, 0), (142, 56), (0, 0.5)),
                                                      text("0", 32, GOLD, "MiddleRight", True, False)])

def framed_panel(s, id, parent, placement, name=None, active=True, color=PANEL):
    # Dark steel panel with an amber accent strip along its top edge.
    s.add(id, name, parent, active, [placement, image(color)])
    s.add(id + "Accent", None, id, True, [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 4)), image(AMBER, raycast=False)])
    return id

def loading_panel(s, id, name, parent, bg, next_scene, seconds, active, caption="LOADING...", show_ad=True, tip=None):
    s.add(id, name, parent, active, [fill(), image("#0B1016FF"),
          comp("loadingManager", ShowAdCall=show_ad, LoadingTime=seconds, NextScen=next_scene,
               loadingSlider={"ref": id + "Bar", "component": "Slider"})])
    s.add(id + "Bg", None, id, True, [fill(), image(WHITE, bg, raycast=False)])
    s.add(id + "Shade", None, id, True, [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 190)), image("#0B1016C0", raycast=False)])
    s.add(id + "Caption", None, id, True, [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 108), (700, 44)),
                                           text(caption, 30, WHITE, "MiddleCenter", True, False)])
    if tip:
        s.add(id + "Tip", None, id, True, [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 20), (900, 30)),
                                           text(tip, 22, MUTED, "MiddleCenter", False, False)])
    s.add(id + "BarFrame", None, id, True, [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 56), (828, 38)), image("#3A4652", raycast=False)])
    s.add(id + "Bar", id + "Bar", id, True, [rect((0.5, 0), (0.5, 0), (0.5, 0), (0, 60), (820, 30)),
          comp("Slider", value=0, interactable=False, background_color="#1B2631", fill_color=AMBER,
               handle_color="#00000000", disabled_color=WHITE, handle_width=0)])
