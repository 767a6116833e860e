#!/usr/bin/env python3
# Writes assets/scenes/VehicleTrack.json: a test ground for the vehicles. A circular loop
# road with speed bumps, a ramp and a slalom of cones in the infield, a run-off north of the
# start that ends at a wall with barrels, the jeep and the bus parked on the road, and the
# touch driving layout. Run from the repository root: python3 scripts/scenes/generate_vehicle_track.py
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from menu_scene_kit import Scene, comp, text, at  # noqa: E402

VEHICLE_LAYER = 20
TERRAIN_LAYER = 13
WORLD_LAYER = 10
PROPS_LAYER = 11
ROAD_RADIUS = 40.0
ROAD_WIDTH = 9.0


def ref(id, component=None):
    r = {"ref": id}
    if component:
        r["component"] = component
    return r


def asset(path):
    return {"asset": path}


def part(mesh, color, shader=None, **kw):
    f = {"mesh": mesh, "color": color}
    if shader:
        f["shader"] = shader
    f.update(kw)
    return comp("MeshRenderer", **f)


def world(s):
    s.add("sun", "Sun", rotation=[48, 35, 0], comps=[comp("Light", color="#FFF1D8", intensity=1.15)])
    s.add("fog", "RenderSettings", comps=[comp("SceneRenderSettings", settings={
        "ambient_color": "#6A7480", "fog": True, "fog_mode": "Linear", "fog_color": "#8FA8BC",
        "fog_start": 140, "fog_end": 420})])
    # The scene's mixer, from the game's mixer asset (the player's volume groups and the
    # crash sounds' "collisions" under SFX).
    s.add("mixer", "Mixer", comps=[comp("Mixer", asset={"asset": "mixers/game.json"})])
    s.add("ground", "Ground", layer=TERRAIN_LAYER, position=[0, -0.5, 0], scale=[400, 1, 400],
          comps=[part("box", "#5C6B3A", batchable=False), comp("BoxCollider", size=[1, 1, 1], friction=0.9)])
    # The loop: box segments on a circle, a little above the ground so they draw over it.
    n = 48
    for k in range(n):
        a = 2 * math.pi * k / n
        x, z = ROAD_RADIUS * math.cos(a), ROAD_RADIUS * math.sin(a)
        length = 2 * math.pi * ROAD_RADIUS / n + 0.4
        heading = -math.degrees(a)  # the segment's long side (local Z) along the tangent
        s.add(f"road{k}", "Road", layer=TERRAIN_LAYER, position=[round(x, 3), 0.005, round(z, 3)],
              rotation=[0, round(heading, 2), 0], scale=[ROAD_WIDTH, 0.01, round(length, 3)],
              comps=[part("box", "#34363A")])
        if k % 2 == 0:
            s.add(f"line{k}", "Line", layer=TERRAIN_LAYER, position=[round(x, 3), 0.012, round(z, 3)],
                  rotation=[0, round(heading, 2), 0], scale=[0.18, 0.01, round(length * 0.5, 3)],
                  comps=[part("box", "#E8E8E2")])
    # The run-off north of the start, to the wall.
    s.add("runoff", "Runoff", layer=TERRAIN_LAYER, position=[ROAD_RADIUS, 0.006, 30], scale=[ROAD_WIDTH, 0.01, 44],
          comps=[part("box", "#3A3C40")])
    # Speed bumps across the road on the far side of the loop.
    for i, deg in enumerate((170, 180, 190)):
        a = math.radians(deg)
        x, z = ROAD_RADIUS * math.cos(a), ROAD_RADIUS * math.sin(a)
        s.add(f"bump{i}", "Bump", layer=WORLD_LAYER, position=[round(x, 3), -0.06, round(z, 3)],
              rotation=[0, round(-deg, 2), 90],
              comps=[comp("CapsuleCollider", radius=0.22, height=ROAD_WIDTH, direction=1)])
        s.add(f"bump{i}Look", "BumpLook", f"bump{i}", layer=WORLD_LAYER, scale=[0.44, ROAD_WIDTH * 0.5, 0.44],
              comps=[part("cylinder", "#D8B02A")])
    # A ramp in the infield, facing east.
    s.add("ramp", "Ramp", layer=WORLD_LAYER, position=[0, 0.55, 12], rotation=[0, 90, -0], comps=[])
    s.add("rampSlab", "RampSlab", "ramp", layer=WORLD_LAYER, position=[0, 0, 0], rotation=[-11, 0, 0],
          scale=[6, 0.6, 12], comps=[part("box", "#8C8A84"), comp("BoxCollider", size=[1, 1, 1])])
    # The slalom: cones in a line across the infield.
    for i in range(7):
        x = -18 + i * 6
        zoff = -22 + (1.5 if i % 2 else -1.5)
        s.add(f"cone{i}", "Cone", layer=PROPS_LAYER, position=[x, 0.35, zoff],
              comps=[comp("Rigidbody", mass=4), comp("BoxCollider", size=[0.45, 0.7, 0.45])])
        s.add(f"cone{i}Base", "ConeBase", f"cone{i}", layer=PROPS_LAYER, position=[0, -0.32, 0],
              scale=[0.5, 0.06, 0.5], comps=[part("box", "#F26A1B")])
        s.add(f"cone{i}Top", "ConeTop", f"cone{i}", layer=PROPS_LAYER, position=[0, 0.02, 0],
              scale=[0.3, 0.35, 0.3], comps=[part("cylinder", "#F26A1B")])
        s.add(f"cone{i}Band", "ConeBand", f"cone{i}", layer=PROPS_LAYER, position=[0, 0.05, 0],
              scale=[0.32, 0.05, 0.32], comps=[part("cylinder", "#F4F4F0")])
    # The wall at the end of the run-off, barrels in front of it.
    s.add("wall", "Wall", layer=WORLD_LAYER, position=[ROAD_RADIUS, 1.5, 56], scale=[32, 3, 1.2],
          comps=[part("box", "#9A968C"), comp("BoxCollider", size=[1, 1, 1])])
    s.add("wallStripe", "WallStripe", layer=WORLD_LAYER, position=[ROAD_RADIUS, 1.0, 55.38], scale=[32, 0.4, 0.02],
          comps=[part("box", "#C23A2A")])
    for i, (dx, dz) in enumerate([(-4, 52.5), (-2.8, 53.2), (-1.5, 52.4), (1.5, 52.6), (2.8, 53.3), (4.2, 52.4),
                                  (-0.2, 53.4), (0.2, 52.0)]):
        color = "#3F5230" if i % 2 else "#8A4A2A"
        s.add(f"barrel{i}", "Barrel", layer=PROPS_LAYER, position=[ROAD_RADIUS + dx, 0.6, dz],
              comps=[comp("Rigidbody", mass=60), comp("CapsuleCollider", radius=0.35, height=1.2, direction=1)])
        s.add(f"barrel{i}Look", "BarrelLook", f"barrel{i}", layer=PROPS_LAYER, scale=[0.7, 0.6, 0.7],
              comps=[part("cylinder", color)])
    # A skid material every wheel shares: one draw call for all marks.
    s.add("skidMat", "SkidMaterial", active=False,
          comps=[part("quad", "#15151599", shader="Transparent")])


PLAYER_LAYER = 8
WEAPON_LAYER = 17
SOLDIER_AT = [31, 0, -6]


def soldier(s):
    # The soldier on foot, as on the firing range: feet at the origin of "Player".
    x, y, z = SOLDIER_AT
    s.add("player_root", "PlayerRoot", position=SOLDIER_AT, rotation=[0, 90, 0])
    s.add("player", "Player", "player_root", tag="Player", layer=PLAYER_LAYER, comps=[
        comp("CharacterController", radius=0.35, height=1.8, center=[0, 0.9, 0]),
        comp("PlayerInput"),
        comp("PlayerController", weapon_root=ref("weapon_root")),
        comp("PlayerWalker", main_object=ref("player_root"), look=ref("pivot"), lean_point=ref("lean_point"),
             lean_collider=ref("lean_point", "SphereCollider")),
        comp("IronSights", weapon_pivot=ref("weapon_pivot"), hip_offset=[0.2, -0.24, 0.5]),
        comp("ThirdPersonBody", body=ref("body"), view_model=ref("weapon_pivot"), look=ref("pivot"),
             inventory=ref("weapon_root"))])
    s.add("body", "Body", "player", comps=[comp("RiggedSoldier")])
    s.add("lean_point", "LeanPoint", "player_root", layer=PLAYER_LAYER, comps=[comp("SphereCollider", radius=0.25)])
    s.objects[-1]["components"][0]["enabled"] = False
    # The camera rig: the pivot turns with the mouse look, the camera is placed by CameraControl.
    s.add("pivot", "CameraPivot", position=[x, 1.6, z], rotation=[0, 90, 0],
          comps=[comp("MouseLook"), comp("CameraAnimation")])
    s.add("camera", "Main Camera", "pivot", tag="MainCamera", comps=[
        comp("Camera", field_of_view=62, near_clip_plane=0.05, far_clip_plane=600, background_color="#8FA8BC"),
        comp("AudioListener"),
        comp("CameraControl", playerObj=ref("player"), offset=[-0.55, 1.45], fpZoomHeadHeight=1.6),
        comp("PainFade")])
    s.add("weapon_root", "WeaponRoot", "camera", comps=[
        comp("WeaponInventory", weaponOrder=[ref("weapon_0"), ref("weapon_1")], firstWeapon=1, player=ref("player"),
             look=ref("pivot"), effects=ref("effects"), aim_origin=ref("camera")),
        comp("GunSway", look=ref("pivot")),
        comp("AudioSource", play_on_awake=False, spatial_blend=0)])
    s.add("weapon_pivot", "WeaponPivotHolder", "weapon_root", position=[0.2, -0.24, 0.5])
    s.add("free_aim", "FreeAim", "weapon_pivot", comps=[comp("WeaponPivot", look=ref("pivot"), controller=ref("player"))])
    s.add("weapon_0", "CombatKnife", "free_aim", layer=WEAPON_LAYER, active=False, comps=[
        comp("Weapon", display_name="Combat Knife", owned=True, melee=True, damage=55, range=1.8, fire_rate=2,
             ready_time=0.3, melee_range=1.8, zoom_fov=45, sight_offset=[0, -0.085, 0.26]),
        comp("HeldGunModel", gun=-2)])
    s.add("weapon_1", "ServicePistol", "free_aim", layer=WEAPON_LAYER, active=False, comps=[
        comp("Weapon", display_name="Service Pistol", owned=True, sound_seed=18, damage=22, range=40, falloff_start=12,
             fire_rate=4, magazine_size=12, ammo=12, reserve=60, max_reserve=96, hip_spread=2.2, aim_spread=0.5,
             recoil_pitch=1.4, ready_time=0.35, reload_time=1.5, zoom_fov=45, sight_offset=[0, -0.085, 0.42]),
        comp("HeldGunModel", gun=-1)])
    s.add("effects", "ShotEffects", comps=[comp("ShotEffects")])
    s.add("hud", "Hud", comps=[comp("ShooterHud", player=ref("player"), inventory=ref("weapon_root")),
                               comp("TouchLayout")])


def controller(s):
    # Index 0 the soldier, 1 the jeep's driver, 2 the bus's: GameManager.SwitchPlayer's indices.
    s.add("gameController", "GameController", tag="GameController", comps=[comp("VehicleTrackController", Characters=[
        {"PlayerObject": ref("player_root"), "PlayerControls": ref("hud")},
        {"PlayerObject": ref("jeepDriver"), "PlayerControls": ref("drivingControls")},
        {"PlayerObject": ref("busDriver"), "PlayerControls": ref("drivingControls")}])])


ON_FOOT = dict(footCamera=ref("camera", "CameraControl"), footLook=ref("pivot", "MouseLook"),
               footCameraAnimation=ref("pivot", "CameraAnimation"))


JEEP = dict(
    model="JeepModel", mass=1300, com=[0, 0.6, 0.1],
    body=[([0, 0.98, 0], [1.9, 0.76, 3.9])],
    radius=0.42, track=1.84, front=1.25, rear=-1.25, mount_y=0.62, travel=0.3, spring=38000, damper=4200,
    wheel_mass=25, torque=1000, brake=1400, cdrag=0.2, steer=32,
    seat=[-0.42, 1.45, -0.2], wheel_at=[-0.42, 1.72, 0.3], wheel_tilt=-58, wheel_scale=1.0,
    shoulders=[-0.42, 2.0, -0.12], eye=[-0.42, 2.12, -0.28], eye_pitch=9,
    lights=[([-0.8, 1.05, -1.93], [0.18, 0.14, 0.03]), ([0.8, 1.05, -1.93], [0.18, 0.14, 0.03])],
    orbit=dict(target=[0, 1.2, 0], distance=7, pitch=14), engine="synth/jeep_engine",
    door=[-1.7, 0, -0.2], reach=3.0,
)
BUS = dict(
    model="BusModel", mass=9000, com=[0, 0.95, -0.3],
    body=[([0, 1.78, -0.3], [2.5, 2.45, 9.9]), ([0, 1.15, 4.95], [2.4, 1.2, 0.6])],
    radius=0.5, track=2.3, front=3.65, rear=-2.65, mount_y=0.8, travel=0.35, spring=170000, damper=15000,
    wheel_mass=90, torque=3200, brake=9000, cdrag=0.9, steer=36,
    seat=[-0.65, 0.95, 3.75], wheel_at=[-0.65, 1.45, 4.05], wheel_tilt=-60, wheel_scale=1.25,
    # The bus's driver sits high over a flat wheel: the view pitches down past it to show both hands.
    shoulders=[-0.65, 1.55, 3.78], eye=[-0.65, 1.98, 3.62], eye_pitch=20,
    lights=[([-1.0, 1.25, -5.29], [0.22, 0.3, 0.03]), ([1.0, 1.25, -5.29], [0.22, 0.3, 0.03])],
    orbit=dict(target=[0, 1.8, 0], distance=16, pitch=14), engine="synth/bus_engine",
    door=[-2.1, 0, 3.6], reach=3.5,
)

# Hand way-points on the rim, degrees from the rim's right (+X) towards its top (+Z): the
# rest grip, then way-points 2 to 5 of each hand.
RIGHT_GRIPS = [20, 120, 170, 220, 180]
LEFT_GRIPS = [160, 60, 10, -40, 0]


def vehicle(s, id, v, position, heading, controlled, driver_index):
    L = VEHICLE_LAYER
    bodies = [comp("BoxCollider", center=c, size=sz, friction=0.5) for c, sz in v["body"]]
    wheel_ids = {}
    s.add(id, id.capitalize(), layer=L, position=position, rotation=[0, heading, 0], comps=[
        comp("Rigidbody", mass=v["mass"], drag=0.02, angular_drag=0.3, center_of_mass=v["com"]),
        *bodies,
        comp("car", controlled=controlled, centerOfMass=ref(id + "Com"), steerWheel=ref(id + "SteerWheel"),
             cams=[ref(id + "OrbitCam"), ref(id + "InteriorCam")],
             backLights=[ref(id + "LightL"), ref(id + "LightR")], hands=ref(id + "Arms"),
             Cdrag=v["cdrag"], maxTorque=v["torque"], maxBrakeTorque=v["brake"], lowSpeedSteerAngle=v["steer"],
             steerWheelRotateFactor=8,
             WheelFrontRight=ref(id + "WheelFR", "WheelCollider"), WheelFrontLeft=ref(id + "WheelFL", "WheelCollider"),
             WheelRearRight=ref(id + "WheelRR", "WheelCollider"), WheelRearLeft=ref(id + "WheelRL", "WheelCollider"),
             wheelFR=ref(id + "MeshFR"), wheelFL=ref(id + "MeshFL"), wheelRR=ref(id + "MeshRR"),
             wheelRL=ref(id + "MeshRL")),
        comp("collisionSound", masterMixer=ref("mixer"),
             middleSound=[asset("synth/crash_medium_1"), asset("synth/crash_medium_2")],
             greatSound=[asset("synth/crash_heavy_1"), asset("synth/crash_heavy_2")]),
        comp("AudioSource", clip=asset(v["engine"]), loop=True, play_on_awake=False, volume=0, spatial_blend=0.7),
        comp("VehicleDoor", vehicle=ref(id, "car"), driver=ref(id + "Driver", "VehicleDriver"),
             driverIndex=driver_index, soldierIndex=0,
             soldier=ref("player_root"), doorPoint=ref(id + "DoorPoint"), useButton=ref(id + "GetIn"),
             reach=v["reach"], hideWhileDriving=[ref("weapon_root")], **ON_FOOT),
        comp("VehicleSounds", car1=ref(id, "car"), engineSound=ref(id, "AudioSource"),
             tyreSound=ref(id + "TyreAudio", "AudioSource"), bumpSound=ref(id + "BumpAudio", "AudioSource"),
             wheels=[ref(id + "Wheel" + w, "skidMarks") for w in ("FL", "FR", "RL", "RR")]),
    ])
    # The player character that stands for the vehicle: at the body's origin, inactive until played.
    s.add(id + "Driver", id.capitalize() + "Driver", id, layer=L, active=False,
          comps=[comp("VehicleDriver", vehicle=ref(id, "car"), door=ref(id, "VehicleDoor"))])
    s.add(id + "DoorPoint", "DoorPoint", id, layer=L, position=v["door"])
    # GET IN keeps clear of the on-foot kit's buttons (VehicleDoor puts the game's one place
    # for it on the button at start: vehicles/DrivingTouchPlaces.h).
    s.add(id + "GetIn", "GetIn" + id.capitalize(), active=False, comps=[
        comp("TouchButton", button="Use", area_position=[790, 350], area_size=[170, 110],
             color="#F2B23360", pressed_color="#F2B233A0")])
    s.add(id + "GetInCanvas", "GetInCanvas", id + "GetIn", comps=[
        comp("Canvas", sort_order=6, reference_resolution=[1280, 720], match_width_or_height=0.5)])
    s.add(id + "GetInLabel", "GetInLabel", id + "GetInCanvas",
          comps=[at((875 / 1280, 1 - 405 / 720), (0, 0), (170, 110), (0.5, 0.5)), text("GET IN", 30, "#FFFFFFF0", bold=True)])
    s.add(id + "Model", "Model", id, layer=L, comps=[comp(v["model"], wheels=False, tail_lights=False, see_through=True)])
    s.add(id + "Com", "CenterOfMass", id, layer=L, position=v["com"])
    s.add(id + "TyreAudio", "TyreAudio", id, layer=L, position=[0, 0.3, 0],
          comps=[comp("AudioSource", clip=asset("synth/tyre_squeal"), loop=True, play_on_awake=False, volume=0,
                      spatial_blend=0.7)])
    s.add(id + "BumpAudio", "BumpAudio", id, layer=L, position=[0, 0.3, 0],
          comps=[comp("AudioSource", clip=asset("synth/bump"), play_on_awake=False, spatial_blend=0.7)])
    half = v["track"] / 2
    for key, x, z in (("FL", -half, v["front"]), ("FR", half, v["front"]), ("RL", -half, v["rear"]),
                      ("RR", half, v["rear"])):
        rear = key[0] == "R"
        smoke = None
        if rear:
            smoke = id + "Smoke" + key
            s.add(smoke, "TyreSmoke", id, layer=L, position=[x, 0.15, z - 0.2], rotation=[-90, 0, 0], comps=[
                comp("ParticleEmitter", emission_enabled=False, rate_over_time=28, start_lifetime=1.8,
                     start_lifetime_variation=0.3, start_speed=1.1, start_speed_variation=0.4, start_size=0.9,
                     start_size_variation=0.3, size_over_life_from=1, size_over_life_to=3.2,
                     start_color="#D6D4CE", color_over_life_from="#FFFFFFAA", color_over_life_to="#FFFFFF00",
                     gravity_modifier=-0.03, cone_angle=35, radius=0.25, world_space=True, max_particles=120)])
        s.add(id + "Wheel" + key, "Wheel" + key, id, layer=L, position=[x, v["mount_y"], z], comps=[
            comp("WheelCollider", mass=v["wheel_mass"], radius=v["radius"], suspension_distance=v["travel"],
                 spring=v["spring"], damper=v["damper"], target_position=0.5),
            comp("skidMarks", car1=ref(id, "car"), rear=rear, skidMaterial=ref("skidMat", "MeshRenderer"),
                 skidSmoke=ref(smoke) if smoke else None),
        ])
        mesh = id + "Mesh" + key
        side = -1 if x < 0 else 1
        s.add(mesh, "WheelMesh" + key, id, layer=L, position=[x, v["radius"], z])
        d = v["radius"] * 2
        s.add(mesh + "Tyre", "Tyre", mesh, layer=L, rotation=[0, 0, 90], scale=[d, 0.17, d],
              comps=[part("cylinder", "#16181A")])
        s.add(mesh + "Hub", "Hub", mesh, layer=L, position=[0.1 * side, 0, 0], rotation=[0, 0, 90],
              scale=[d * 0.5, 0.1, d * 0.5], comps=[part("cylinder", "#5E6870")])
        s.add(mesh + "Spoke", "Spoke", mesh, layer=L, position=[0.19 * side, 0, 0],
              scale=[0.02, d * 0.7, 0.08], comps=[part("box", "#2E3338")])
    for side, (pos, size) in zip("LR", v["lights"]):
        s.add(id + "Light" + side, "BackLight" + side, id, layer=L, position=pos, scale=size,
              comps=[part("box", "#FF2A1F", shader="Transparent")])
        s.add(id + "LightBack" + side, "LightBacking" + side, id, layer=L, position=[pos[0], pos[1], pos[2] + 0.02],
              scale=[size[0] + 0.02, size[1] + 0.02, 0.02], comps=[part("box", "#2A0806")])
    # Cameras: the orbit view (index 0) and the driver's view (index 1).
    o = v["orbit"]
    s.add(id + "OrbitTarget", "OrbitTarget", id, layer=L, position=o["target"])
    s.add(id + "OrbitCam", "OrbitCam", id, layer=L, rotation=[o["pitch"], 0, 0], comps=[
        comp("cameraControl", car1=ref(id, "car"), target=ref(id + "OrbitTarget"), xSpeed=4, ySpeed=2,
             distance=o["distance"])])
    s.add(id + "InteriorCam", "InteriorCam", id, layer=L, position=v["eye"], rotation=[v["eye_pitch"], 0, 0])
    # The steering wheel with the hand targets around its rim, and the driver's arms.
    sw = id + "SteerWheel"
    s.add(sw, "SteerWheel", id, layer=L, position=v["wheel_at"], rotation=[v["wheel_tilt"], 0, 0],
          comps=[comp("SteeringWheelModel", scale=v["wheel_scale"])])
    r = 0.2 * v["wheel_scale"]
    targets = {}
    for hand, grips in (("right", RIGHT_GRIPS), ("left", LEFT_GRIPS)):
        for n, deg in enumerate(grips):
            a = math.radians(deg)
            tid = f"{id}{hand.capitalize()}Target{n + 1}"
            s.add(tid, f"{hand}IkTarget{n + 1 if n else ''}", sw, layer=L,
                  position=[round(r * math.cos(a), 4), 0.025, round(r * math.sin(a), 4)])
            targets[(hand, n + 1)] = tid
    arms = id + "Arms"
    hands_fields = dict(leftIkTarget=ref(targets[("left", 1)]), rightIkTarget=ref(targets[("right", 1)]),
                        hintLeft=ref(arms + "HintL"), hintRight=ref(arms + "HintR"))
    for n in range(2, 6):
        hands_fields[f"leftIkTarget{n}"] = ref(targets[("left", n)])
        hands_fields[f"rightIkTarget{n}"] = ref(targets[("right", n)])
    s.add(arms, "DriverArms", id, layer=L, position=v["shoulders"], comps=[
        comp("DriverArmsModel"),
        comp("Animator", controller=asset("animators/driver_arms.json"), ik_pass=True),
        comp("hands", **hands_fields)])
    s.add(arms + "HintL", "HintLeft", arms, layer=L, position=[-0.5, -0.35, 0.05])
    s.add(arms + "HintR", "HintRight", arms, layer=L, position=[0.5, -0.35, 0.05])


def touch_driving(s):
    # The touch driving layout: steering on the left, pedals and hand brake on the right,
    # camera and exit at the top right. Labels sit on a canvas over the touch areas.
    s.add("drivingControls", "DrivingControls", active=False)
    s.add("touchCanvas", "TouchCanvas", "drivingControls", comps=[comp("Canvas", sort_order=5, reference_resolution=[1280, 720],
                                                    match_width_or_height=0.5)])
    # The game's defaults (vehicles/DrivingTouchPlaces.cpp) hold the places; the player's own
    # from the touch layout editor are put on these objects, found by name, when driving starts.
    buttons = [
        ("steerLeft", "<", dict(button="", axis="Horizontal", axis_value=-1), [40, 520], [150, 150]),
        ("steerRight", ">", dict(button="", axis="Horizontal", axis_value=1), [210, 520], [150, 150]),
        ("throttle", "GAS", dict(button="", axis="Vertical", axis_value=1), [1110, 470], [140, 200]),
        ("brake", "BRAKE", dict(button="", axis="Vertical", axis_value=-1), [950, 540], [140, 140]),
        ("handBrake", "HAND\nBRAKE", dict(button="Jump"), [800, 560], [130, 130]),
        ("camButton", "CAM", dict(button="VehicleCamera"), [1040, 30], [100, 100]),
        ("exitButton", "EXIT", dict(button="Use"), [1160, 30], [100, 100]),
    ]
    for id, label, fields, pos, size in buttons:
        s.add(id, id[0].upper() + id[1:], "drivingControls", comps=[comp("TouchButton", area_position=pos, area_size=size,
                                                     color="#FFFFFF40", pressed_color="#FFFFFF80", **fields)])
        cx, cy = pos[0] + size[0] / 2, pos[1] + size[1] / 2
        s.add(id + "Label", id[0].upper() + id[1:] + "Label", "touchCanvas",
              # Anchored at the button's centre, so the label scales with the screen as the
              # touch area does (across by the width, down by the height).
              comps=[at((cx / 1280, 1 - cy / 720), (0, 0), (size[0], size[1]), (0.5, 0.5)),
                     text(label, 26 if len(label) > 3 else 34, "#FFFFFFE0", bold=True)])


def main():
    s = Scene()
    world(s)
    soldier(s)
    controller(s)
    vehicle(s, "jeep", JEEP, [ROAD_RADIUS, 0.05, -6], 0, False, 1)
    vehicle(s, "bus", BUS, [33, 0.05, 38], 180, False, 2)
    touch_driving(s)
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    write_compact(s, os.path.join(root, "assets", "scenes", "VehicleTrack.json"),
                  "Vehicle test ground: a loop road with bumps, a ramp, a slalom, a wall with barrels, the jeep and the bus.")


def write_compact(s, path, note):
    # One object a line: small, and a change to one object is a one-line diff.
    sep = (",", ":")
    with open(path, "w") as f:
        f.write('{"_":' + json.dumps(note) + ',"objects":[\n')
        f.write(",\n".join(json.dumps(o, separators=sep) for o in s.objects))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
