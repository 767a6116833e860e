#!/usr/bin/env python3
# Soldier templates for levels: writes assets/templates/{enemy_soldier,enemy_patrol,
# hunter_soldier,friendly_soldier}.json. A level generator that wants its own variant
# imports soldier_template() and writes (or embeds) the result:
#
#     from soldier_templates import soldier_template, write_template
#     write_template("sniper", soldier_template("guard", attackRange=60, shootRange=45))
#
# Kinds: "guard" (stands watch at its post), "patrol" (walks a route: a 6 m square from
# where it is placed, or `route` = list of (x, z) offsets), "hunter" (runs the player down
# from anywhere), "friendly" (the player's side: follows or stays when used). Keyword
# arguments override the AI's fields; `faction`, `hit_points`, `uniform`, `armband`,
# `damage`, `fire_rate`, `spread`, `label` and `route` are the template's own knobs.
import json, os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")
NPC, HEAD = 9, 12

# Uniform and armband by faction: olive and blue for the player's side, sand and red for
# the enemy, dark slate and orange for the third side.
LOOKS = {1: ("#4B5628", "#2F6FD0"), 2: ("#B8A67A", "#C02020"), 3: ("#3A4452", "#F08A20")}

V = "sounds/voices/"
ENEMY_VOICE = dict(alertSnds=[{"asset": V + "alert_%d.wav" % i} for i in (1, 2, 3)],
                   tauntSnds=[{"asset": V + "taunt_%d.wav" % i} for i in (1, 2, 3)])
FRIEND_VOICE = dict(alertSnds=[{"asset": V + "friend_alert_%d.wav" % i} for i in (1, 2)],
                    followFx1={"asset": V + "follow_1.wav"}, followFx2={"asset": V + "follow_2.wav"},
                    stayFx1={"asset": V + "stay_1.wav"}, stayFx2={"asset": V + "stay_2.wav"},
                    moveToFx1={"asset": V + "move_1.wav"}, moveToFx2={"asset": V + "move_2.wav"},
                    jokeFx={"asset": V + "joke_1.wav"}, jokeFx2={"asset": V + "joke_2.wav"})

BASE = dict(runSpeed=4.5, walkSpeed=1.5, eyeHeight=1.55, attackRange=30, shootRange=18, listenRange=30,
            shootAngle=6, walkStepTime=0.55, runStepTime=0.33, footSteps=[{"asset": "synth/footstep"}],
            footStepVol=0.35)
KINDS = {
    "guard": dict(factionNum=2, standWatch=True),
    "patrol": dict(factionNum=2, walkOnPatrol=True),
    "hunter": dict(factionNum=2, huntPlayer=True, shootRange=14),
    "friendly": dict(factionNum=1, followOnUse=True, ignoreFriendlyFire=False),
}


def c(type, **fields):
    out = {"type": type}
    if fields: out["fields"] = fields
    return out


def soldier_template(kind="guard", faction=None, hit_points=None, uniform=None, armband=None, damage=10,
                     fire_rate=2.0, spread=2.5, label=None, route=None, **ai):
    """The objects of one soldier template (a dict ready for json) of `kind`."""
    fields = dict(BASE)
    fields.update(KINDS[kind])
    if faction is not None: fields["factionNum"] = faction
    f = fields["factionNum"]
    fields.update(FRIEND_VOICE if f == 1 else ENEMY_VOICE)
    fields["label"] = label or {"guard": "Guard", "patrol": "Patrol", "hunter": "Hunter", "friendly": "Squad"}[kind]
    fields.update(ai)
    look = LOOKS.get(f, LOOKS[3])
    hp = hit_points if hit_points is not None else (300 if f == 1 else 100)
    objects = [
        {"id": "soldier", "name": "Soldier", "tag": "Friendly" if f == 1 else "Enemy", "layer": NPC, "components": [
            c("Rigidbody", mass=70, is_kinematic=True, use_gravity=False),
            c("CapsuleCollider", radius=0.35, height=1.45, center=[0, 0.725, 0]),
            c("NavAgent", speed=fields["runSpeed"], acceleration=60, angular_speed=360, radius=0.4, height=1.8),
            c("NpcDamage", hitPoints=hp),
            c("NpcAttack", damage=damage, fireRate=fire_rate, spread=spread),
            c("AI", objectWithAnims={"ref": "model"}, **fields)]},
        {"id": "model", "name": "Model", "parent": "soldier", "components": [
            c("RiggedSoldier", uniform_color=uniform or look[0], hand_guns=False),
            c("SoldierKit", gun=2, armband=armband or look[1])]},
        {"id": "head", "name": "Head", "parent": "soldier", "layer": HEAD, "position": [0, 1.62, 0.02],
         "components": [c("SphereCollider", radius=0.15)]},
    ]
    if kind == "patrol":
        pts = route or [(0, 0), (6, 0), (6, 6), (0, 6)]
        objects[0]["components"][-1]["fields"]["waypointGroup"] = {"ref": "route"}
        # A second root: it stays where the soldier was placed while the soldier walks it.
        objects.append({"id": "route", "name": "PatrolRoute", "components": [c("WaypointGroup")]})
        for i, (x, z) in enumerate(pts):
            objects.append({"id": "wp%d" % i, "name": "Waypoint%d" % (i + 1), "parent": "route", "position": [x, 0, z]})
    return {"objects": objects}


def dumps(template, note):
    """Compact JSON: one object per line."""
    lines = ['{"_":%s,"objects":[' % json.dumps(note)]
    objs = template["objects"]
    for i, o in enumerate(objs):
        lines.append(json.dumps(o, separators=(",", ":")) + ("," if i + 1 < len(objs) else ""))
    lines.append("]}")
    return "\n".join(lines) + "\n"


def write_template(name, template, note=None):
    path = os.path.join(ROOT, "templates", name + ".json")
    with open(path, "w") as f:
        f.write(dumps(template, note or "Generated by scripts/scenes/soldier_templates.py; edit that, not this."))
    return "templates/%s.json" % name


if __name__ == "__main__":
    write_template("enemy_soldier", soldier_template("guard"))
    write_template("enemy_patrol", soldier_template("patrol"))
    write_template("hunter_soldier", soldier_template("hunter"))
    write_template("friendly_soldier", soldier_template("friendly"))
