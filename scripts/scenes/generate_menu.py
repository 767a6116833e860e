#!/usr/bin/env python3
# Writes assets/scenes/MainMenu.json (menu, its panels and loading panels).
# Standard library only; check the output in.
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
import sys
# The kit beside this file, and only it: nothing outside the repo is imported.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_scene_kit import *

s = Scene()
backdrop(s, "base")
M = "menu"
s.add(M, "MainMenu", comps=[comp("MainMenu",
    mainMenu={"ref": "trackB", "component": "AudioSource"},
    mainMenu1={"ref": "trackA", "component": "AudioSource"},
    Loading={"ref": "loading"}, StoryLoading={"ref": "storyLoading"},
    HelpScreen={"ref": "helpScreen"}, ExitDialogue={"ref": "exitDialogue"},
    privacyPanel={"ref": "privacyPanel"}, rateUspanel={"ref": "rateUsPanel"},
    resetConfirm={"ref": "resetConfirm"},
    revokeConsent={"ref": "revokeButton", "component": "Button"},
    Coins={"ref": "coinText", "component": "Text"},
    privacyStatus={"ref": "privacyStatus", "component": "Text"})])
s.add("info", "InformationProvider", comps=[comp("InformationProvider",
    androidMoreFunLink="https://ironconvoy.example/more",
    androidPrivacyPolicyLink="https://ironconvoy.example/privacy")])
# The scene's mixer, from the game's mixer asset: the menu music plays through its Music group.
s.add("mixer", "Mixer", comps=[comp("Mixer", asset={"asset": "mixers/game.json"})])
s.add("trackA", "MenuTrackA", comps=[comp("AudioSource", clip={"asset": "synth/menu_theme_a"}, play_on_awake=False, volume=0.8, channel="Music")])
s.add("trackB", "MenuTrackB", comps=[comp("AudioSource", clip={"asset": "synth/menu_theme_b"}, play_on_awake=False, loop=True, volume=0.8, channel="Music")])
s.add("buttonSounds", "ButtonSounds", comps=[comp("ButtonSounds")])

canvas(s)
title(s, "canvas", "Escort the convoy. Hold the line.", plate=True)
coin_badge(s, "canvas")
s.add("soundButton", "SoundButton", "canvas", comps=[at((0, 1), (20, -20), (80, 80)),
    image(WHITE, "gfx/sound_on.png", preserve=True),
    comp("Button", normal_color=WHITE, highlighted_color="#E8E8E8", pressed_color="#B0B0B0",
         on_click=[{"target": "soundButton", "method": "PasueMusic"}]),
    comp("soudddss", musictoggleButton={"ref": "soundButton", "component": "Button"},
         musicOnSprite="gfx/sound_on.png", musicOffSprite="gfx/sound_off.png")])

# Left: the way into the game.
framed_panel(s, "playPanel", "canvas", at((0, 0.5), (60, -60), (340, 320), (0, 0.5)), "PlayPanel")
button(s, "playButton", "playPanel", "PLAY", [(M, "PlayBtn")], at((0.5, 1), (0, -28), (300, 84), (0.5, 1)), name="PlayButton", label_size=36)
button(s, "levelsButton", "playPanel", "LEVELS", [(M, "Level_Selection")], at((0.5, 1), (0, -124), (300, 76), (0.5, 1)), name="LevelsButton")
button(s, "storyButton", "playPanel", "STORY", [(M, "StoryBtn")], at((0.5, 1), (0, -212), (300, 76), (0.5, 1)), name="StoryButton")

# Right: everything else, two columns.
framed_panel(s, "morePanel", "canvas", at((1, 0.5), (-60, -90), (616, 380), (1, 0.5)), "MorePanel")  # tops level with the play panel, SETTINGS along its foot
grid = [("rateButton", "RateButton", "RATE US", "rateUs_show", "steel", 30),
        ("moreButton", "MoreButton", "MORE GAMES", "MoreFunBtn", "steel", 30),
        ("privacyButton", "PrivacyButton", "PRIVACY", "privatePanel_show", "steel", 30),
        ("helpButton", "HelpButton", "HELP", "HelpBtn", "steel", 30),
        ("resetButton", "ResetButton", "RESET PROGRESS", "ResetBtn", "steel", 26),
        ("exitButton", "ExitButton", "EXIT", "ExitBtn", "red", 30)]
for i, (id, name, label, method, style, size) in enumerate(grid):
    col, row = i % 2, i // 2
    button(s, id, "morePanel", label, [(M, method)],
           at((0, 1), (20 + col * 296, -24 - row * 88), (280, 76), (0, 1)), style=style, name=name, label_size=size)
# The settings screen, across both columns under the rest (its host is below, before the back key).
button(s, "settingsButton", "morePanel", "SETTINGS", [("settingsHost", "Open")],
       at((0, 1), (20, -24 - 3 * 88), (576, 76), (0, 1)), style="green", name="SettingsButton", label_size=30)

def dialog(id, name, header, body, height, buttons, width=720, extra=None):
    s.add(id, name, "canvas", False, [fill(), image("#000000A0")])
    win = id + "Window"
    framed_panel(s, win, id, at((0.5, 0.5), (0, 0), (width, height)), color="#121A22FA")
    s.objects[-2]["components"].append(comp("curveMove", speed=3,
        curve={"keys": [{"time": 0, "value": 0.2}, {"time": 1, "value": 1}]}, quickSlideDistance=[0, -120, 0]))
    s.add(id + "Header", None, win, True, [at((0.5, 1), (0, -22), (width - 60, 48), (0.5, 1)),
                                          text(header, 36, AMBER, "MiddleCenter", True, False)])
    y = -80
    if extra: y = extra(win, y)
    if body:
        s.add(id + "Body", None, win, True, [at((0.5, 1), (0, y), (width - 80, 130), (0.5, 1)),
                                            text(body, 24, MUTED, "UpperCenter", False, True)])
    n = len(buttons)
    cols = 2 if n > 1 else 1
    rows = (n + cols - 1) // cols
    for i, (bid, bname, label, method, style) in enumerate(buttons):
        col, row = i % cols, i // cols
        x = (col - (cols - 1) / 2) * 300
        yb = 24 + (rows - 1 - row) * 88
        button(s, bid, win, label, [(M, method)], at((0.5, 0), (x, yb), (280, 76), (0.5, 0)),
               style=style, name=bname)

dialog("rateUsPanel", "RateUsPanel", "ENJOYING IRON CONVOY?",
       "A rating helps the convoy roll on. Tell other soldiers what you think of the missions.", 330,
       [("rateNowButton", "RateNowButton", "RATE NOW", "ShowRateUs", "green"),
        ("rateLaterButton", "RateLaterButton", "LATER", "rateUs_off", "steel")])

def privacy_status(win, y):
    s.add("privacyStatus", "PrivacyStatus", win, True, [at((0.5, 1), (0, y), (660, 40), (0.5, 1)),
                                                        text("Personalised ads: ON", 28, WHITE, "MiddleCenter", True, False)])
    return y - 50
dialog("privacyPanel", "PrivacyPanel", "PRIVACY",
       "Personalised ads use your device's advertising data to choose what you see. You can change your choice at any time.",
       460,
       [("revokeButton", "RevokeButton", "REVOKE CONSENT", "RevokeGDPRConsent", "red"),
        ("consentButton", "ConsentButton", "GIVE CONSENT", "GiveGDPRConsent", "green"),
        ("policyButton", "PolicyButton", "POLICY", "Privacy", "steel"),
        ("privacyCloseButton", "PrivacyCloseButton", "CLOSE", "privatePanel_off", "steel")],
       extra=privacy_status)
# The consent labels are long: a size smaller keeps them inside their buttons.
for o in s.objects:
    if o["id"] in ("revokeButtonLabel", "consentButtonLabel"):
        o["components"][1]["fields"]["font_size"] = 26

dialog("helpScreen", "HelpScreen", "HOW TO PLAY",
       "Pick a mode and a level, choose your gun, then finish every objective.\n\n"
       "Follow the marker to each finish point and clear the enemies on the way.\n\n"
       "Kills and head shots pay coins: spend them on better guns in the shop.\n\n"
       "Some levels run against the clock, so keep moving.", 440,
       [("helpCloseButton", "HelpCloseButton", "GOT IT", "offgame", "green")], width=860)
for o in s.objects:
    if o["id"] == "helpScreenBody":
        o["components"][0]["fields"]["size_delta"] = [800, 230]
        o["components"][1]["fields"]["alignment"] = "UpperLeft"

dialog("exitDialogue", "ExitDialogue", "LEAVE THE BASE?", "Your progress is saved. Come back soon, soldier.", 300,
       [("quitButton", "QuitButton", "QUIT", "Exit", "red"),
        ("stayButton", "StayButton", "STAY", "CloseExitDialogue", "green")])
dialog("resetConfirm", "ResetConfirm", "RESET PROGRESS?",
       "The levels of every mode start again from 1. Your coins and guns stay yours.", 320,
       [("resetYesButton", "ResetYesButton", "RESET", "ResetSaveData", "red"),
        ("resetNoButton", "ResetNoButton", "CANCEL", "CloseResetConfirm", "steel")])

loading_panel(s, "loading", "LoadingPanel", "canvas", "gfx/loading_bg_1.png", "modeSelection", 2.5, False,
              tip="Tip: a head shot pays half a kill's bonus on top.")
loading_panel(s, "storyLoading", "StoryLoadingPanel", "canvas", "gfx/loading_bg_2.png", "CutScenZombie", 2.5, False,
              caption="THE STORY BEGINS...",
              tip="Tip: the skip button takes you straight to the first mission.")
# The settings screen; on a first start it asks the privacy question before anything else.
# It comes before the back key, so an open settings screen takes the key first.
s.add("settingsHost", "SettingsHost", comps=[comp("SettingsHost", askConsentOnStart=True)])
# The device back key closes the topmost panel; with none open it is the EXIT button, whose
# dialogue a second press takes back (its STAY button).
s.add("backKey", "BackKey", comps=[comp("BackKey", Layers=[{"ref": r} for r in (
    "loading", "storyLoading", "stayButton", "resetNoButton", "helpCloseButton", "privacyCloseButton",
    "rateLaterButton")], BackButton={"ref": "exitButton", "component": "Button"})])
s.dump(ROOT + "/assets/scenes/MainMenu.json",
       "Main menu: the hub after the splash. PLAY and LEVELS lead on through the loading panel, STORY through "
       "its own; the right-hand buttons open the small panels and the settings screen.", compact=True)
