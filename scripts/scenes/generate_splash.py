#!/usr/bin/env python3
# Writes assets/scenes/SplashScreen.json; the ad manager object is taken from AdTest.json.
# Standard library only; check the output in.
import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
import json, sys
# The kit beside this file, and only it: nothing outside the repo is imported.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_scene_kit import *

s = Scene()
backdrop(s, "base")
ads = json.load(open(ROOT + "/assets/scenes/AdTest.json"))
admgr = next(o for o in ads["objects"] if o["id"] == "ads")
s.objects.append(admgr)
s.add("musicKeeper", "MusicKeeper", keep_across_loads=True, comps=[
    comp("Music"),
    comp("AudioSource", clip={"asset": "synth/menu_ambience"}, loop=True, volume=0.5, play_on_awake=True,
         ignore_listener_pause=True)])
s.add("splash", "SplashScreen", comps=[comp("SplashScreen")])
s.add("buttonSounds", "ButtonSounds", comps=[comp("ButtonSounds")])
canvas(s)
# The splash is one full-screen loading panel over the title art.
loading_panel(s, "splashLoading", "SplashLoading", "canvas", "gfx/splash_bg.png", "MainMenu", 3.0, True,
              caption="PREPARING THE CONVOY...")
# A dark band across the screen keeps the title readable over any picture.
s.add("splashBand", "TitleBand", "splashLoading", comps=[rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 50), (0, 270)),
                                                         image("#121A22A8", raycast=False)])
s.add("splashEmblem", "Emblem", "splashBand", comps=[at((0.5, 1), (0, -16), (120, 120), (0.5, 1)),
                                                    image(WHITE, "gfx/emblem.png", raycast=False, preserve=True)])
s.add("splashTitle", "Title", "splashBand", comps=[at((0.5, 1), (0, -140), (900, 76), (0.5, 1)),
                                                  text("IRON CONVOY", 72, AMBER, "MiddleCenter", True, False)])
s.add("splashSubtitle", "Subtitle", "splashBand", comps=[at((0.5, 0), (0, 16), (900, 34), (0.5, 0)),
                                                        text("Escort the convoy. Hold the line.", 24, MUTED, "MiddleCenter", False, False)])
s.dump(ROOT + "/assets/scenes/SplashScreen.json",
       "Splash scene: readies the game, keeps the ad manager and the music keeper for the whole run, "
       "then its loading panel leads on to the main menu.")
