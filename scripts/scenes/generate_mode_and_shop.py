#!/usr/bin/env python3
# Writes assets/scenes/modeSelection.json and PlayerSelection.json, with the level
# selection generator's building blocks. Standard library only; check the output in.
import importlib.util, os
HERE = os.path.dirname(os.path.abspath(__file__))
loader_info = importlib.util.spec_from_file_location("g", os.path.join(HERE, "generate_level_selection.py"))
g = importlib.util.module_from_spec(loader_info); loader_info.loader.exec_module(g)
from types import SimpleNamespace
rect, full, text, image, button, call = g.rect, g.full, g.text, g.image, g.button, g.call
PANEL, AMBER, GREEN, STEEL, RED, WHITE, MUTED, GOLD = g.PANEL, g.AMBER, g.GREEN, g.STEEL, g.RED, g.WHITE, g.MUTED, g.GOLD
ROOT = os.path.join(HERE, "..", "..", "assets", "scenes") + "/"

def mode_selection():
    s = g.Scene()
    g.add_backdrop(s, "convoy")
    c = g.add_canvas(s)
    g.add_title(s, c, "SELECT MODE")
    g.add_back_button(s, c, [call("controller", "Back")])
    coins = g.add_coin_badge(s, c)
    modes = [("Campaign", "CAMPAIGN", "Lead the convoy through 100 missions.", "gfx/emblem.png"),
             ("Defence", "CONVOY DEFENCE", "Hold the road while the trucks roll through.", "gfx/star.png"),
             ("Outbreak", "ZOMBIE OUTBREAK", "Survive the night in the fallen city.", "gfx/gun_3.png")]
    for i, (name, title, line, icon) in enumerate(modes):
        oid = "mode_%d" % (i + 1)
        x = (i - 1) * 390
        s.add(oid, [rect((0.5, 0.5), (0.5, 0.5), (x, -10), (360, 330)), image(),
                    button([call("controller", "SelectMod", i + 1)], ("#1B2631", "#2C3E50", "#121A22"))], c, name=name)
        s.add(oid + "_bar", [rect((0, 1), (0, 1), (0, 0), (0, 6), anchor_max=(1, 1)), image(AMBER, raycast=False)],
              oid, name=name + "Bar")
        s.add(oid + "_icon", [rect((0.5, 1), (0.5, 1), (0, -28), (120, 120)),
                              image(WHITE, icon, raycast=False, preserve_aspect=True)], oid, name=name + "Icon")
        s.add(oid + "_title", [rect((0.5, 1), (0.5, 1), (0, -160), (340, 44)), text(title, 30, AMBER)],
              oid, name=name + "Title")
        s.add(oid + "_line", [rect((0.5, 1), (0.5, 1), (0, -208), (310, 70)), text(line, 24, MUTED, bold=False)],
              oid, name=name + "Line")
        s.add(oid + "_go", [rect((0, 0), (0.5, 0), (0, 0), (0, 44), anchor_max=(1, 0)), image("#3F6B2E", raycast=False)],
              oid, name=name + "Go")
        s.add(oid + "_go_label", [full(), text("PLAY", 30)], oid + "_go", name=name + "GoLabel")
    s.add("select_image", [rect((0.5, 0), (0.5, 0), (0, 30), (420, 50)), text("DEPLOYING...", 30, AMBER)],
          c, name="SelectImage", active=False)
    s.labelled_button("gun_shop", c, rect((0, 0), (0, 0), (24, 18), (260, 76)), "GUN SHOP",
                      [call("controller", "PlayerSectionOn")], STEEL, name="GunShop")
    s.labelled_button("next", c, rect((1, 0), (1, 0), (-24, 18), (260, 76)), "NEXT",
                      [call("controller", "Next")], name="Next")
    g.add_confirm_panel(s, c, "back_panel", "BackPanel", "Return to the main menu?",
                        [call("controller", "GoToMainMenu")], [call("controller", "BackPanelSetFalse")])
    g.add_loading_panel(s, c, "loading", "LoadingObject", "LevelSelection", "gfx/loading_bg_1.png")
    g.add_back_key(s, ["loading", "back_panel_no"])
    s.add("controller", [{"type": "ModeSelection", "fields": {
        "SelectImage": {"ref": "select_image"}, "NexT_button": {"ref": "next"},
        "LoadingObject": {"ref": "loading"}, "BackPanel": {"ref": "back_panel"},
        "CoinsText": {"ref": coins, "component": "Text"}}}], name="ModeController")
    s.write(ROOT + "modeSelection.json")

GUNS = [("Viper P9", "PISTOL", "Light sidearm. Quick to draw, fine for close work.", 0, 30, 55, 25),
        ("Hornet SMG", "SUB-MACHINE GUN", "Fast fire in tight streets, kicks at range.", 500, 35, 45, 35),
        ("Ranger AR", "ASSAULT RIFLE", "The convoy's workhorse: steady at any distance.", 1000, 60, 65, 50),
        ("Breacher 12", "SHOTGUN", "Clears a doorway in one blast. Short reach.", 1500, 20, 35, 80),
        ("Longshot SR", "SNIPER RIFLE", "One shot, one target, from across the valley.", 2500, 100, 95, 85),
        ("Anvil LMG", "MACHINE GUN", "A belt-fed wall of fire to hold the road.", 3500, 65, 50, 70),
        ("Thumper GL", "GRENADE LAUNCHER", "Lobs explosive rounds over cover.", 5000, 55, 40, 90),
        ("Havoc RL", "ROCKET LAUNCHER", "Stops armour and ends arguments.", 7500, 70, 45, 100)]

def modal(s, parent, oid, name, header, body, buttons, header_color=AMBER):
    s.add(oid, [full(), image("#000000A0")], parent, name=name, active=False)
    s.add(oid + "_frame", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (624, 304)), image(header_color)], oid, name=name + "Frame")
    s.add(oid + "_box", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (620, 300)), image("#121A22F5")], oid, name=name + "Box")
    s.add(oid + "_header", [rect((0.5, 1), (0.5, 1), (0, -24), (580, 48)), text(header, 36, header_color)],
          oid + "_box", name=name + "Header")
    s.add(oid + "_body", [rect((0.5, 1), (0.5, 1), (0, -82), (560, 90)), text(body, 24, MUTED, bold=False)],
          oid + "_box", name=name + "Body")
    n = len(buttons)
    for i, (bid, bname, label, handlers, colors) in enumerate(buttons):
        x = (i - (n - 1) / 2) * 290
        s.labelled_button(bid, oid + "_box", rect((0.5, 0), (0.5, 0), (x, 28), (270, 76)), label, handlers,
                          colors, name=bname)

def player_selection():
    s = g.Scene()
    g.add_backdrop(s, "armory", fog="#262B30")
    # The turntable and the eight models in the middle-left of the view.
    s.add("turntable", [{"type": "MeshRenderer", "fields": {"mesh": "cylinder", "color": "#3A4450"}}],
          name="Turntable", position=[-2.0, 2.75, -10.2], scale=[2.6, 0.1, 2.6])
    for k in range(8):
        s.add("gun_model_%d" % k, [{"type": "GunModel", "fields": {"gun": k, "spin_speed": 25}}],
              name="GunModel%d" % k, position=[-2.0, 3.75, -10.2], scale=[1.3, 1.3, 1.3], active=k == 0)
    for sid, name, clip in (("buy_sound", "BuySound", "synth/ui_buy"), ("denied_sound", "DeniedSound", "synth/ui_denied")):
        s.add(sid, [{"type": "AudioSource", "fields": {"clip": {"asset": clip}, "play_on_awake": False}}], name=name)
    c = g.add_canvas(s)
    g.add_title(s, c, "GUN SHOP")
    g.add_back_button(s, c, [call("controller", "BackBtn")])
    coins = g.add_coin_badge(s, c)

    # Info card on the right: the entry shown (name, picture, description, stats).
    s.add("info", [rect((1, 0), (1, 0), (-24, 110), (520, 380)), image(PANEL, raycast=False)], c, name="InfoPanel")
    s.add("info_bar", [rect((0, 1), (0, 1), (0, 0), (0, 4), anchor_max=(1, 1)), image(AMBER, raycast=False)], "info", name="InfoBar")
    for k, (name, kind, line, price, rng, acc, dmg) in enumerate(GUNS):
        s.add("entry_%d" % k, [rect((0, 1), (0, 1), (20, -16), (300, 80))], "info", name="Entry%d" % k, active=k == 0)
        s.add("entry_%d_name" % k, [rect((0, 1), (0, 1), (0, 0), (300, 44)), text(name, 36, AMBER, "MiddleLeft", wrap=False)],
              "entry_%d" % k, name="Entry%dName" % k)
        s.add("entry_%d_kind" % k, [rect((0, 1), (0, 1), (0, -46), (300, 30)), text(kind, 24, MUTED, "MiddleLeft", bold=False)],
              "entry_%d" % k, name="Entry%dKind" % k)
    s.add("info_image", [rect((1, 1), (1, 1), (-16, -14), (180, 84)), image(WHITE, "gfx/gun_0.png", raycast=False, preserve_aspect=True)],
          "info", name="InfoImage")
    s.add("info_text", [rect((0, 1), (0, 1), (20, -104), (480, 64)), text(GUNS[0][2], 24, WHITE, "UpperLeft", bold=False)],
          "info", name="InfoText")
    bars = {}
    for i, (bid, caption) in enumerate((("range", "RANGE"), ("accuracy", "ACCURACY"), ("damage", "DAMAGE"))):
        y = -190 - i * 52
        s.add(bid + "_caption", [rect((0, 1), (0, 1), (20, y), (170, 34)), text(caption, 24, WHITE, "MiddleLeft")],
              "info", name=caption.capitalize() + "Caption")
        s.add(bid + "_track", [rect((0, 1), (0, 1), (190, y - 6), (300, 22)), image("#2C3E50", raycast=False)],
              "info", name=caption.capitalize() + "Track")
        s.add(bid + "_bar", [full(), image(AMBER, "white", raycast=False, image_type="Filled", fill_method="Horizontal", fill_amount=0.5)],
              bid + "_track", name=caption.capitalize() + "Bar")
        bars[bid] = bid + "_bar"
    s.add("info_hint", [rect((0, 0), (0, 0), (20, 14), (480, 30)), text("Tap a gun below to look at it on the stand.", 24, MUTED, "MiddleLeft", bold=False)],
          "info", name="InfoHint")
    # Below the card: browse arrows and the watch-ad button.
    s.labelled_button("prev", c, rect((1, 0), (1, 0), (-464, 18), (80, 76)), "<", [call("controller", "Previous")], STEEL, size=44, name="Prev")
    s.labelled_button("next", c, rect((1, 0), (1, 0), (-24, 18), (80, 76)), ">", [call("controller", "Next")], STEEL, size=44, name="NextGun")
    s.labelled_button("watch_ad", c, rect((1, 0), (1, 0), (-124, 18), (300, 76)), "WATCH AD +100",
                      [call("controller", "WatchAdForCoins")], ("#8A6A1C", "#A67F22", "#6E5416"), name="WatchAd")
    # Left: the selected gun's name, price and BUY or PLAY, and the row of thumbnails.
    s.add("gun_name", [rect((0, 0), (0, 0), (24, 196), (520, 44)), text(GUNS[0][0], 36, WHITE, "MiddleLeft", wrap=False)], c, name="GunName")
    s.labelled_button("buy", c, rect((0, 0), (0, 0), (24, 110), (260, 76)), "BUY", [call("controller", "Buy")], name="Buy")
    s.labelled_button("play", c, rect((0, 0), (0, 0), (24, 110), (260, 76)), "PLAY", [call("controller", "PlayLevel")], name="Play")
    s.add("price_badge", [rect((0, 0), (0, 0), (300, 116), (200, 64)), image(PANEL, raycast=False)], c, name="PriceBadge")
    s.add("price_icon", [rect((0, 0.5), (0, 0.5), (10, 0), (44, 44)), image(WHITE, "gfx/coin.png", raycast=False, preserve_aspect=True)],
          "price_badge", name="PriceIcon")
    s.add("price", [rect((0, 0), (0, 0.5), (60, 0), (-70, 0), anchor_max=(1, 1)), text("0", 32, GOLD, "MiddleRight", wrap=False)],
          "price_badge", name="GunPrice")
    for k in range(8):
        pid = "pick_%d" % k
        s.add(pid, [rect((0, 0), (0, 0), (24 + k * 86, 18), (80, 76)), image(), button([call("controller", "GunNumer%d" % k)], STEEL)],
              c, name="Pick%d" % k)
        s.add(pid + "_img", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (72, 60)), image(WHITE, "gfx/gun_%d.png" % k, raycast=False, preserve_aspect=True)],
              pid, name="Pick%dImage" % k)
        s.add(pid + "_mark", [rect((0, 0), (0, 0), (0, 0), (0, 5), anchor_max=(1, 0)), image(AMBER, raycast=False)],
              pid, name="Pick%dMark" % k, active=k == 0)
    modal(s, c, "purchased", "PurchasedPanel", "GUN UNLOCKED", "It is yours now. Press PLAY to take it into the mission.",
          [("purchased_ok", "PurchasedOk", "OK", [call("controller", "PurchasedOk")], GREEN)])
    modal(s, c, "insuff", "InsuffCoinsPanel", "NOT ENOUGH COINS", "Win more missions, or watch a short video for 100 coins.",
          [("insuff_watch", "InsuffWatchAd", "WATCH AD +100", [call("controller", "WatchAdForCoins")], ("#8A6A1C", "#A67F22", "#6E5416")),
           ("insuff_close", "InsuffClose", "CLOSE", [call("controller", "closepanel")], RED)], header_color="#E05A4A")
    s.add("no_video", [rect((0.5, 0), (0.5, 0), (0, 200), (680, 60)), image("#121A22F0", raycast=False)], c, name="NoVideo", active=False)
    s.add("no_video_text", [full(), text("No video available right now. Try again soon.", 24, WHITE)], "no_video", name="NoVideoText")
    g.add_loading_panel(s, c, "loading", "LoadingScreen", "GamePlay", "gfx/loading_bg_3.png")
    g.add_back_key(s, ["loading", "insuff_close", "purchased_ok"])

    players = []
    for k, (name, kind, line, price, rng, acc, dmg) in enumerate(GUNS):
        players.append({"Name": name, "Info": line, "imgInfo": {"ref": "pick_%d_img" % k, "component": "Image"},
                        "PlayerObject": {"ref": "entry_%d" % k}, "Range": rng, "Accurracy": acc, "Damage": dmg,
                        "LevelRequired": 1})
    s.add("controller", [{"type": "PlayerSelection", "fields": {
        "PreviousScene": "LevelSelection",
        "Selection_UI": {"LoadingScreen": {"ref": "loading"},
                         "Speed_Bar": {"ref": bars["range"], "component": "Image"},
                         "Handling_Bar": {"ref": bars["accuracy"], "component": "Image"},
                         "Acceleration_Bar": {"ref": bars["damage"], "component": "Image"},
                         "InfoText": {"ref": "info_text", "component": "Text"},
                         "InfoImage": {"ref": "info_image", "component": "Image"},
                         "RangeText": {"ref": "range_caption", "component": "Text"},
                         "AccuracyText": {"ref": "accuracy_caption", "component": "Text"},
                         "DamageText": {"ref": "damage_caption", "component": "Text"},
                         "PlayBtn": {"ref": "play", "component": "Button"},
                         "NextBtn": {"ref": "next"}, "PrevBtn": {"ref": "prev"}},
        "Players": players,
        "BuyButton": {"ref": "buy"}, "playButton": {"ref": "play"},
        "PurchasedPanel": {"ref": "purchased"}, "InsuffCoinsPanel": {"ref": "insuff"},
        "CurentCash": {"ref": coins, "component": "Text"},
        "GunPriceTxt": {"ref": "price", "component": "Text"},
        "Gun": [{"ref": "gun_model_%d" % k} for k in range(8)],
        "GunPrices": [gun[3] for gun in GUNS],
        "GunNameText": {"ref": "gun_name", "component": "Text"},
        "PickMarks": [{"ref": "pick_%d_mark" % k} for k in range(8)],
        "NoVideoText": {"ref": "no_video"},
        "BuySound": {"ref": "buy_sound", "component": "AudioSource"},
        "DeniedSound": {"ref": "denied_sound", "component": "AudioSource"}}}], name="ShopController")
    s.write(ROOT + "PlayerSelection.json")

mode_selection()
player_selection()
print("ok")
