#!/usr/bin/env python3
# The world the levels are played in: one continuous map of a fenced army base, a hill road
# of about 500 m with a checkpoint on its pass, and a small town with a square, a market and
# a bus depot. Writes assets/templates/gameplay_world.json (the ground as a height grid, the
# roads, about a thousand parametric set pieces and the named places) and the WorldPreview
# scene that shows it.
#
# Scene generators import it for the places levels happen at:
#     from gameplay_world import world
#     template, places = world()      # {"template": ...}, {name: place}
# A place is {"kind", "position" [x, y, z] on the ground, "heading" degrees}; posts also carry
# "cover" (points behind cover near the post), routes carry "points" instead of a position.
# docs/world.md lists them. Run from the repository root:
#     python3 scripts/scenes/gameplay_world.py
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from menu_scene_kit import Scene, comp  # noqa: E402

TEMPLATE = "templates/gameplay_world.json"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

WORLD_LAYER = 10
COVER_LAYER = 11
TERRAIN_LAYER = 13

# The ground grid: 5 m cells from (X0, Z0).
CELL = 5.0
X0, Z0 = -160.0, -330.0
COLUMNS, ROWS = 64, 210          # 320 m by 1050 m
COUNTRY_Z0 = -120.0              # where the trees of the hills begin (the map's first edge)

BASE = (-55.0, -50.0, 55.0, 50.0)     # fenced rectangle x0, z0, x1, z1 at height 0
TOWN = (-95.0, 500.0, 95.0, 690.0)    # flat at TOWN_H
TOWN_H = 2.0
ROAD_WIDTH = 8.0
PASS_H = 12.0                          # the road's height at the checkpoint
SQUARE = (0.0, 590.0)                  # the town square's centre
MARKET = (48.0, 590.0)
DEPOT = (-62.0, 560.0)

# The road's centre line from the base gate to the town's main street (Catmull-Rom through
# these), then straight up the main street.
ROAD_KEYS = [(0, 40), (0, 80), (22, 140), (42, 205), (30, 265), (8, 320), (-22, 375), (-30, 430),
             (-12, 480), (0, 520), (0, 560), (0, 670)]

FARM = (-24.0, 168.0, 6.0, 196.0)     # a farmyard west of the road, flat at FARM_H
FARM_H = 6.5

# The desert outpost south of the base, behind a ridge: sand, an adobe fort, a hamlet and an
# oasis with palms. Its own area: levels start in it, nothing drives there.
DESERT = (-75.0, -305.0, 75.0, -185.0)
DESERT_H = 3.0
FORT = (0.0, -236.0, 18.0)             # centre x, z and half side of the fort's walls
OASIS = (44.0, -266.0)
HAMLET = (-44.0, -262.0)
ADOBE = "#C9A46E"

# Small flat pads off the road: enemy posts on the hills (x, z, radius).
PADS = {"hill": (84.0, 226.0, 9.0), "ridge": (4.0, 406.0, 9.0)}


def r2(v):
    return round(v, 2)


def smoothstep(a, b, x):
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


# ---- the road ----

def catmull(points, per_segment):
    out = []
    pts = [points[0]] + points + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(per_segment):
            t = k / per_segment
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(points[-1])
    return out


def resample(points, step):
    out = [points[0]]
    carry = 0.0
    for a, b in zip(points, points[1:]):
        seg = math.dist(a, b)
        d = step - carry
        while d <= seg:
            t = d / seg
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            d += step
        carry = seg - (d - step)
    if math.dist(out[-1], points[-1]) > 0.5:
        out.append(points[-1])
    return out


ROAD = resample(catmull([(float(x), float(z)) for x, z in ROAD_KEYS], 12), 5.0)
ROAD_S = [0.0]
for _a, _b in zip(ROAD, ROAD[1:]):
    ROAD_S.append(ROAD_S[-1] + math.dist(_a, _b))
ROAD_LEN = ROAD_S[-1]
TOWN_S = next(s for (x, z), s in zip(ROAD, ROAD_S) if z >= TOWN[1])  # where the road enters town
PASS_S = TOWN_S * 0.55


def road_height(s):
    """The road's height at arc length s: level out of the base, up to the pass, down to town."""
    if s <= PASS_S:
        return PASS_H * smoothstep(25.0, PASS_S, s)
    return PASS_H + (TOWN_H - PASS_H) * smoothstep(PASS_S, TOWN_S - 10.0, s)


def nearest_on_road(x, z):
    """(distance, arc length, index) of the centre line's nearest point."""
    best = (1e9, 0.0, 0)
    for i in range(len(ROAD) - 1):
        ax, az = ROAD[i]
        bx, bz = ROAD[i + 1]
        dx, dz = bx - ax, bz - az
        ll = dx * dx + dz * dz
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / ll))
        px, pz = ax + dx * t, az + dz * t
        d = math.hypot(x - px, z - pz)
        if d < best[0]:
            best = (d, ROAD_S[i] + t * math.sqrt(ll), i)
    return best


def road_point(s):
    """Centre-line point and heading (degrees, 0 = +Z) at arc length s."""
    s = max(0.0, min(ROAD_LEN, s))
    for i in range(len(ROAD) - 1):
        if ROAD_S[i + 1] >= s:
            t = (s - ROAD_S[i]) / max(1e-6, ROAD_S[i + 1] - ROAD_S[i])
            (ax, az), (bx, bz) = ROAD[i], ROAD[i + 1]
            return ax + (bx - ax) * t, az + (bz - az) * t, math.degrees(math.atan2(bx - ax, bz - az))
    x, z = ROAD[-1]
    return x, z, 0.0


# ---- the ground ----

def rect_distance(rect, x, z):
    x0, z0, x1, z1 = rect
    dx = max(x0 - x, 0.0, x - x1)
    dz = max(z0 - z, 0.0, z - z1)
    return math.hypot(dx, dz)


def natural(x, z):
    """Rolling hills, higher towards the map's long edges."""
    h = 11.0 + 7.0 * math.sin(x * 0.021 + 1.3) * math.cos(z * 0.017 + 0.4)
    h += 4.5 * math.sin(x * 0.047 + z * 0.031 + 2.1) + 3.0 * math.cos(z * 0.061 - x * 0.013)
    edge = max(0.0, abs(x) - 100.0) / 60.0
    return h + 28.0 * edge * edge


def pad_height(name):
    # A ledge on the hillside, a few metres over the road below it.
    x, z, _r = PADS[name]
    _d, s, _i = nearest_on_road(x, z)
    return min(natural(x, z) - 1.0, road_height(s) + 6.0)


def ground_target(x, z):
    """The height the ground is shaped to: flat zones pull it their way near them."""
    d_road, s, _i = nearest_on_road(x, z)
    zones = [(rect_distance(BASE, x, z) - 4.0, 0.0, 4.0, 45.0),
             (rect_distance(TOWN, x, z) - 4.0, TOWN_H, 4.0, 45.0),
             (d_road - ROAD_WIDTH * 0.5 - 2.0, road_height(s), 0.0, 48.0),
             (rect_distance(FARM, x, z) - 2.0, FARM_H, 0.0, 22.0),
             (rect_distance(DESERT, x, z), desert_dunes(x, z), 0.0, 40.0)]
    for name, (px, pz, r) in PADS.items():
        # A pad's slope runs out just short of the road's verge.
        reach = max(8.0, nearest_on_road(px, pz)[0] - r - ROAD_WIDTH * 0.5 - 3.0)
        zones.append((math.hypot(x - px, z - pz) - r, pad_height(name), 0.0, reach))
    h = natural(x, z)
    # Each zone pulls the ground towards its height, fully within its first metres; where
    # zones overlap their pulls share out, so the ground stays continuous between them.
    pulls = [(1.0 - smoothstep(inner, outer, max(0.0, d)), target) for d, target, inner, outer in zones]
    total = sum(w for w, _t in pulls)
    scale = 1.0 / total if total > 1.0 else 1.0
    return h + sum(w * scale * (t - h) for w, t in pulls)


def desert_dunes(x, z):
    """Low dunes over the desert's floor, flat inside the fort and round the oasis."""
    fx, fz, half = FORT
    calm = min(rect_distance((fx - half - 10, fz - half - 14, fx + half + 10, fz + half + 8), x, z),
               math.hypot(x - OASIS[0], z - OASIS[1]) - 12.0, math.hypot(x - HAMLET[0], z - HAMLET[1]) - 12.0)
    swell = 0.9 * math.sin(x * 0.09 + 0.7) * math.cos(z * 0.07 - 0.3) + 0.5 * math.sin(x * 0.05 - z * 0.04)
    return DESERT_H + swell * smoothstep(0.0, 14.0, max(0.0, calm))


def walkable_cell(x, z):
    if rect_distance(DESERT, x, z) < 10.0:
        return True
    if rect_distance(BASE, x, z) < 14.0 or rect_distance(TOWN, x, z) < 12.0 or rect_distance(FARM, x, z) < 12.0:
        return True
    if nearest_on_road(x, z)[0] < 32.0:
        return True
    return any(math.hypot(x - px, z - pz) < r + 34.0 for px, pz, r in PADS.values())


def paint_at(x, z):
    # The sand runs out into the grass unevenly, not along a ruled edge.
    if rect_distance(DESERT, x, z) < max(1.0, 8.0 + 9.0 * math.sin(x * 0.13 + 0.4) * math.cos(z * 0.11 - 1.1)):
        oasis = math.hypot(x - OASIS[0], z - OASIS[1]) < 11.0
        return "g" if oasis else "s"
    if rect_distance(BASE, x, z) < 1.0:
        return "d"
    if rect_distance((SQUARE[0] - 22, SQUARE[1] - 22, SQUARE[0] + 22, SQUARE[1] + 22), x, z) < 1.0:
        return "p"
    if rect_distance((MARKET[0] - 16, MARKET[1] - 18, MARKET[0] + 16, MARKET[1] + 18), x, z) < 1.0:
        return "p"
    if rect_distance((DEPOT[0] - 20, DEPOT[1] - 14, DEPOT[0] + 20, DEPOT[1] + 14), x, z) < 1.0:
        return "p"
    if rect_distance(TOWN, x, z) < 1.0:
        return "g"
    if rect_distance(FARM, x, z) < 1.0:
        return "d"
    if nearest_on_road(x, z)[0] < ROAD_WIDTH * 0.5 + 2.5:
        return "s"
    # Fields in the low ground beside the road.
    if 120 < z < 470 and natural(x, z) < 9.0:
        return "f"
    return "g"


def build_grid():
    heights, paint = [], []
    for r in range(ROWS + 1):
        for c in range(COLUMNS + 1):
            x, z = X0 + c * CELL, Z0 + r * CELL
            heights.append(r2(ground_target(x, z)))
            paint.append(paint_at(x, z))
    walk = []
    for r in range(ROWS):
        for c in range(COLUMNS):
            walk.append("1" if walkable_cell(X0 + (c + 0.5) * CELL, Z0 + (r + 0.5) * CELL) else "0")
    return heights, "".join(paint), "".join(walk)


HEIGHTS, PAINT, WALK = build_grid()


def ground(x, z):
    """The ground's height at (x, z), read from the grid's triangles as the game reads them."""
    gx = min(max((x - X0) / CELL, 0.0), float(COLUMNS))
    gz = min(max((z - Z0) / CELL, 0.0), float(ROWS))
    c = min(int(gx), COLUMNS - 1)
    r = min(int(gz), ROWS - 1)
    u, v = gx - c, gz - r

    def h(cc, rr):
        return HEIGHTS[rr * (COLUMNS + 1) + cc]
    a, b, cc, d = h(c, r), h(c + 1, r), h(c, r + 1), h(c + 1, r + 1)
    if u + v <= 1.0:
        return a + u * (b - a) + v * (cc - a)
    return d + (1.0 - u) * (cc - d) + (1.0 - v) * (b - d)


def on_ground(x, z):
    return [r2(x), r2(ground(x, z)), r2(z)]


# ---- the pieces ----

# Ground plans (length along local X, depth along Z) of the pieces checked for overlaps.
FOOTPRINTS = {"house": (9, 7), "building": (12, 10), "barracks": (14, 5.3), "container": (6, 2.5), "tent": (3, 4),
              "truck": (2.4, 8.6), "booth": (2.6, 2.6), "stall": (3.1, 1.7), "bus_shelter": (4.3, 1.6)}


class World:
    def __init__(self):
        self.s = Scene()
        self.count = 0
        self.per_kind = {}
        self.places = {}
        self.blocked = []  # (x, z, radius): where trees and rocks must not go
        self.footprints = []

    def piece(self, kind, x, z, heading=0.0, layer=WORLD_LAYER, size=None, seed=None, color=None, nav=True,
              solid=True, y=None, parent="world"):
        self.count += 1
        # Ids count per kind, so a piece added later renumbers only its own kind's file lines.
        self.per_kind[kind] = self.per_kind.get(kind, 0) + 1
        fields = {"kind": kind}
        if size:
            fields["size"] = [r2(v) for v in size]
        if seed is not None:
            fields["seed"] = seed
        if color:
            fields["color"] = color
        if not nav:
            fields["nav"] = False
        if not solid:
            fields["solid"] = False
        if kind in FOOTPRINTS:
            self.footprint(kind, x, z, heading, size)
        yy = ground(x, z) if y is None else y
        kw = {"position": [r2(x), r2(yy), r2(z)], "layer": layer}
        if heading:
            kw["rotation"] = [0, r2(heading), 0]
        self.s.add(f"{kind}{self.per_kind[kind]}", kind, parent, comps=[comp("SetPiece", **fields)], **kw)

    def footprint(self, kind, x, z, heading, size):
        # The big pieces must not stand in each other: a generator mistake, stopped here.
        sx, sz = FOOTPRINTS[kind]
        if size and size[0]:
            sx = size[0]
        if size and kind in ("house", "building") and size[2]:
            sz = size[2]
        corners = [local(x, z, heading, dx * sx * 0.5, dz * sz * 0.5) for dx in (-1, 1) for dz in (-1, 1)]
        box = (min(c[0] for c in corners), min(c[1] for c in corners), max(c[0] for c in corners),
               max(c[1] for c in corners))
        for other_kind, other in self.footprints:
            if box[0] < other[2] and other[0] < box[2] and box[1] < other[3] and other[1] < box[3]:
                raise SystemExit(f"{kind} at {x:.1f}, {z:.1f} overlaps a {other_kind} at {other}")
        self.footprints.append((kind, box))

    def free(self, x, z, margin):
        # Clear of the big pieces' ground plans by `margin` metres.
        return not any(b[0] - margin < x < b[2] + margin and b[1] - margin < z < b[3] + margin
                       for _k, b in self.footprints)

    def block(self, x, z, radius):
        self.blocked.append((x, z, radius))

    def place(self, name, kind, x, z, heading=0.0, **extra):
        p = {"kind": kind, "position": on_ground(x, z), "heading": r2(heading)}
        p.update(extra)
        self.places[name] = p

    def route(self, name, points):
        self.places[name] = {"kind": "route", "points": [on_ground(x, z) for x, z in points]}


def local(x, z, heading, dx, dz):
    """A point dx to the right and dz ahead of (x, z) facing `heading`."""
    a = math.radians(heading)
    return x + dx * math.cos(a) + dz * math.sin(a), z - dx * math.sin(a) + dz * math.cos(a)


def post(w, name, x, z, heading, covers, cover_kind="sandbags", cover_len=3.5):
    """An enemy post at (x, z) watching `heading`, with cover pieces at (dx, dz, turn) in its
    frame; each cover point is 1.2 m behind its piece, on the post's side."""
    points = []
    for dx, dz, turn in covers:
        cx, cz = local(x, z, heading, dx, dz)
        layer = COVER_LAYER
        w.piece(cover_kind, cx, cz, heading + turn, layer, size=[cover_len, 0, 0] if cover_kind == "sandbags" else None)
        bx, bz = local(cx, cz, heading + turn, 0, -1.3)
        points.append(on_ground(bx, bz))
    w.place(name, "post", x, z, heading, cover=points)


def build_base(w):
    x0, z0, x1, z1 = BASE
    # The fence, in 10 m runs, with a gate gap on the north side where the road leaves.
    for side in ("s", "n", "w", "e"):
        if side in ("s", "n"):
            z = z0 if side == "s" else z1
            xs = [x0 + 5 + 10 * i for i in range(int((x1 - x0) / 10))]
            for x in xs:
                if side == "n" and abs(x) < 8:
                    continue
                w.piece("fence", x, z, 0, size=[10, 0, 0])
        else:
            x = x0 if side == "w" else x1
            for i in range(int((z1 - z0) / 10)):
                w.piece("fence", x, z0 + 5 + 10 * i, 90, size=[10, 0, 0])
    # Gate: two walls beside the opening, a raised barrier and a booth.
    w.piece("wall", -7.5, z1, 0, size=[5, 3, 0.6])
    w.piece("wall", 7.5, z1, 0, size=[5, 3, 0.6])
    w.piece("barrier_open", 0, z1 + 1.5, 0, size=[8, 0, 0])
    w.piece("booth", 8.0, z1 - 4.0, 0)
    for tx, tz in ((x0 + 3, z0 + 3), (x1 - 3, z0 + 3), (x0 + 3, z1 - 3), (x1 - 3, z1 - 3)):
        w.piece("watchtower", tx, tz, 45)
    # Barracks in a row on the west side, tents on the east.
    for i, bz in enumerate((0.0, 14.0, 28.0)):
        w.piece("barracks", -36.0, bz, 0, size=[16, 0, 0], seed=i)
    for i in range(4):
        w.piece("tent", 30.0 + (i % 2) * 9.0, 14.0 + (i // 2) * 10.0, 90, seed=i)
    # The parade ground and flag.
    w.piece("flag", 0, 6.0, 0, nav=False)
    # Motor pool in the south-east: trucks, a jeep, containers, crates and drums.
    for i in range(3):
        w.piece("truck", 22.0 + i * 6.0, -38.0, 0, seed=i)
    w.piece("jeep", 44.0, -38.0, 0)
    w.piece("container", 44.0, -20.0, 90, COVER_LAYER, seed=1)
    w.piece("container", 47.5, -26.0, 90, COVER_LAYER, seed=2)
    w.piece("crates", 14.0, -20.0, 0, COVER_LAYER)
    w.piece("barrels", 18.0, -24.0, 0, COVER_LAYER)
    w.piece("gun_rack", -8.0, -6.0, 180)
    w.piece("gun_rack", -4.0, -6.0, 180)
    # The range in the south-west: a firing line of sandbags, targets 30 m downrange.
    for i in range(4):
        w.piece("sandbags", -44.0 + i * 5.0, -18.0, 0, COVER_LAYER, size=[3.5, 0, 0])
    # Where the level puts its range targets (the shooter kit's, which count hits): the
    # world leaves the lanes empty for them.
    targets = [(-48.0 + i * 5.5, -42.0) for i in range(5)]
    w.piece("wall", -36.5, -48.0, 0, size=[28, 3.5, 0.8])
    # A helipad and a hangar in the north-east, a water tank, lamps along the parade.
    w.piece("building", 38.0, 38.0, 0, size=[20, 8, 12], seed=21, color="#5E6452")
    w.piece("wall", 20.0, 41.0, 90, COVER_LAYER, size=[6, 1.2, 0.5])
    for lx, lz in ((-12, 10), (12, 10), (-12, -20), (12, -20), (-12, 30), (12, 30)):
        w.piece("street_lamp", lx, lz, 90 if lx < 0 else -90, nav=False)
    # Sandbag nests either side of the gate, inside the fence.
    for side in (-1, 1):
        w.piece("sandbags", side * 14.0, z1 - 4.0, 0, COVER_LAYER, size=[4.2, 0, 0])
        w.piece("sandbags", side * 16.3, z1 - 6.0, 90, COVER_LAYER, size=[3.5, 0, 0])
    # Supply dumps: crates, drums and trucks' spares by the barracks and tents.
    for cx, cz, hd in ((-24, 36, 0), (-24, -2, 90), (24, 34, 180), (48, 8, 90), (-50, 38, 0)):
        w.piece("crates", cx, cz, hd, COVER_LAYER)
    for bx, bz in ((-26, 40), (50, 4), (28, -44)):
        w.piece("barrels", bx, bz, 0, COVER_LAYER)
    w.piece("jeep", 44.0, -30.0, 180)
    # Places.
    w.place("base_spawn", "spawn", 0.0, -8.0, 0.0)
    w.place("base_squad", "spawn", 4.0, -12.0, 0.0)
    w.place("base_range", "area", -34.0, -15.5, 180.0)
    for i, (tx, tz) in enumerate(targets):
        w.place(f"base_range_target.{i}", "target", tx, tz, 180.0)
    w.place("base_gate", "finish", 0.0, z1 - 6.0, 0.0)
    w.place("jeep_park", "spawn", 38.0, -30.0, 0.0)
    w.place("base_armory", "finish", -6.0, -3.0, 180.0)
    for x, z in ((-20, 20), (20, -10), (0, 35), (-15, -30)):
        w.block(x, z, 1)


def build_road(w):
    pts = []
    for (x, z), s in zip(ROAD, ROAD_S):
        if s > TOWN_S + 200:
            break
        pts.append([r2(x), r2(ground(x, z) + 0.08), r2(z)])
    w.s.add("road", "Road", "world", layer=TERRAIN_LAYER, comps=[comp("RoadStrip", points=pts, width=ROAD_WIDTH)])
    # Posts along the way, a light on every bend into town.
    for s in range(60, int(TOWN_S), 70):
        x, z, hd = road_point(float(s))
        px, pz = local(x, z, hd, ROAD_WIDTH * 0.5 + 1.2, 0)
        w.piece("street_lamp", px, pz, hd + 90, nav=False)
    # The checkpoint on the pass: a raised barrier over the road, a booth, sandbag nests on
    # both sides, road blocks on the verges and a watchtower above.
    x, z, hd = road_point(PASS_S)
    w.piece("barrier_open", x, z, hd, size=[ROAD_WIDTH, 0, 0])
    bx, bz = local(x, z, hd, ROAD_WIDTH * 0.5 + 3.0, -3.0)
    w.piece("booth", bx, bz, hd)
    tx, tz = local(x, z, hd, -(ROAD_WIDTH * 0.5 + 7.0), 6.0)
    w.piece("watchtower", tx, tz, hd)
    for side in (-1, 1):
        rx, rz = local(x, z, hd, side * (ROAD_WIDTH * 0.5 + 1.0), 14.0)
        w.piece("road_blocks", rx, rz, hd + 90, COVER_LAYER, size=[6, 0, 0])
        rx, rz = local(x, z, hd, side * (ROAD_WIDTH * 0.5 + 1.0), -14.0)
        w.piece("road_blocks", rx, rz, hd + 90, COVER_LAYER, size=[6, 0, 0])
    cx, cz = local(x, z, hd, ROAD_WIDTH * 0.5 + 6.0, 8.0)
    w.piece("container", cx, cz, hd + 90, COVER_LAYER, seed=3)
    # The post faces the base (down the road, against the direction of travel).
    px, pz = local(x, z, hd, ROAD_WIDTH * 0.5 + 4.0, 3.0)
    post(w, "post_checkpoint", px, pz, hd + 180, [(-2.0, 3.0, 0), (3.0, 3.0, 15), (-6.5, 1.5, -30)])
    w.place("road_checkpoint", "finish", x, z, hd)
    # Wrecks by the roadside, nearer the town, one of them cover for an ambush.
    for i, s in enumerate((TOWN_S * 0.3, TOWN_S * 0.78, TOWN_S * 0.9)):
        x, z, hd = road_point(s)
        wx, wz = local(x, z, hd, (ROAD_WIDTH * 0.5 + 3.0) * (1 if i % 2 else -1), 0)
        w.piece("wreck", wx, wz, hd + 20 + i * 40, COVER_LAYER, seed=i)
    # The posts on the hills beside the road, over their pads.
    for name, (hx, hz, _r) in PADS.items():
        d, s, _i = nearest_on_road(hx, hz)
        rx, rz, _h = road_point(s)
        facing = math.degrees(math.atan2(rx - hx, rz - hz))
        w.piece("rock", *local(hx, hz, facing, 4.0, 4.5), heading=facing, size=[3.5, 2.2, 2.5], seed=5)
        post(w, f"post_{name}", hx, hz, facing, [(-1.5, 3.0, 0), (2.5, 2.8, 20)])
    w.place("finish_hill", "finish", PADS["hill"][0], PADS["hill"][1] - 3.0, 0.0)
    # Patrol up and down the road around the checkpoint.
    w.route("patrol_road", [road_point(PASS_S + d)[:2] for d in (-60, -30, 0, 30, 60)])
    w.route("patrol_hill", [local(PADS["hill"][0], PADS["hill"][1], 0, dx, dz)
                            for dx, dz in ((-6, -6), (6, -6), (6, 6), (-6, 6))])
    # The road's stages as finish points.
    for name, frac in (("road_south", 0.2), ("road_north", 0.82)):
        x, z, hd = road_point(TOWN_S * frac)
        w.place(name, "finish", x, z, hd)


def build_farm(w):
    """A farmstead by the road: a house, a barn, a fenced paddock, a track to the road."""
    x0, z0, x1, z1 = FARM
    cx, cz = (x0 + x1) * 0.5, (z0 + z1) * 0.5
    w.piece("house", cx - 6, cz + 6, 90, size=[9, 5.5, 7], seed=90, color="#C8B898")
    w.piece("building", cx + 6, cz + 9, 0, size=[12, 6, 8], seed=91, color="#7A4A32")
    w.piece("wreck", cx + 8, cz - 6, 60, COVER_LAYER, seed=92)
    w.piece("crates", cx - 2, cz - 9, 0, COVER_LAYER)
    w.piece("barrels", cx + 2, cz - 1, 0, COVER_LAYER)
    # The paddock south of the yard, behind a fence.
    for i in range(3):
        w.piece("rail_fence", x0 + 5 + i * 10, z0 - 1.0, 0, size=[10, 0, 0])
    for i in range(2):
        w.piece("rail_fence", x0 - 1.0, z0 + 5 + i * 10, 90, size=[10, 0, 0])
    # A gravel track to the road.
    d, s, _i = nearest_on_road(x1, cz)
    rx, rz, _h = road_point(s)
    pts = [[r2(x), r2(ground(x, z) + 0.07), r2(z)] for x, z in
           ((x1 - 3 + (rx - x1 + 3) * t / 8, cz + (rz - cz) * t / 8) for t in range(9))]
    w.s.add("farm_track", "Road", "world", layer=TERRAIN_LAYER,
            comps=[comp("RoadStrip", points=pts, width=4.0, color="#7A6A52", centre_line=False)])
    post(w, "post_farm", cx + 3, cz + 1, 90, [(-2.0, 3.0, 0), (2.5, 3.0, 0)])
    w.place("farm", "finish", cx - 4, cz - 2, 90.0)


def build_town(w, rng):
    sx, sz = SQUARE
    # Houses along the main street (x = 0), both sides, leaving the cross streets open.
    street = 0.0
    for side in (-1, 1):
        z = TOWN[1] + 12.0
        i = 0
        while z < TOWN[3] - 10:
            if abs(z - sz) < 30 or abs(z - 540.0) < 7:
                z += 6.0
                continue
            length = 8.0 + (i % 3) * 2.0
            depth = 7.0 + (i % 2)
            x = street + side * (ROAD_WIDTH * 0.5 + 3.5 + depth * 0.5)
            # Doors (the house's -Z face) on the street.
            w.piece("house", x, z + length * 0.5, -90 if side < 0 else 90,
                    size=[length, 5.5 + (i % 3) * 1.5, depth], seed=i * 7 + (side > 0))
            z += length + 3.0
            i += 1
    # A second row of houses behind the main street, and along the cross street.
    for side in (-1, 1):
        for i, z in enumerate((512.0, 526.0, 641.0, 656.0, 671.0)):
            x = side * (33.0 + (i % 2) * 3.0)
            if side < 0 and abs(z - DEPOT[1]) < 20:
                continue
            if side > 0 and abs(z - MARKET[1]) < 24:
                continue
            w.piece("house", x, z, -90 if side < 0 else 90, size=[9.0 + (i % 2) * 2, 5.5 + (i % 3), 7.5],
                    seed=40 + i * 3 + (side > 0))
    for side in (-1, 1):
        for i, x in enumerate((22.0, 48.0, 70.0)):
            w.piece("house", side * x, 530.0, 180, size=[10.0, 6.0 + (i % 2) * 1.5, 7.0], seed=70 + i + (side > 0) * 5)
    # Garden walls and lamps along the main street.
    for z in range(515, 680, 22):
        if abs(z - SQUARE[1]) < 28 or abs(z - 540) < 8:
            continue
        for side in (-1, 1):
            w.piece("street_lamp", side * (ROAD_WIDTH * 0.5 + 1.0), float(z), -90 * side, nav=False)
    # Parked wrecks along the cross street, cover for a fight in the streets.
    for i, x in enumerate((-70.0, 58.0, 76.0)):
        w.piece("wreck", x, 536.0, 90 + i * 15, COVER_LAYER, seed=10 + i)
    # Taller buildings around the square.
    for i, (bx, bz, size) in enumerate(((sx - 36, sz + 36, [16, 14, 12]), (sx + 34, sz + 38, [14, 18, 12]),
                                        (sx - 30, sz - 36, [12, 12, 12]), (sx + 26, sz - 40, [12, 16, 10]))):
        w.piece("building", bx, bz, 0, size=size, seed=i + 3)
    # The square: a fountain, benches of sandbags from the fighting, lamps at the corners.
    w.piece("fountain", sx - 9, sz, 0, size=[3.2, 0, 0])
    for bx, bz, hd in ((sx - 18, sz - 8, 90), (sx + 2, sz + 19, 0), (sx + 2, sz - 19, 180)):
        w.piece("sandbags", bx, bz, hd, COVER_LAYER, size=[4.0, 0, 0])
    for dx, dz in ((-20, -20), (20, -20), (-20, 20), (20, 20)):
        w.piece("street_lamp", sx + dx, sz + dz, 45, nav=False)
    w.s.add("cross_street", "Road", "world", layer=TERRAIN_LAYER, comps=[comp("RoadStrip", points=[
        [x, r2(TOWN_H + 0.08), 540.0] for x in (-80.0, -40.0, 0.0, 40.0, 80.0)], width=7.0)])
    post(w, "post_square", sx - 8, sz + 8, 180, [(-2.0, 3.0, 0), (2.5, 3.0, 0)])
    w.place("town_square", "finish", sx + 8, sz - 6, 0.0)
    w.route("patrol_town", [(sx - 16, sz - 16), (sx + 16, sz - 16), (sx + 16, sz + 16), (sx - 16, sz + 16)])
    # The market: rows of stalls east of the square.
    mx, mz = MARKET
    for row in range(3):
        for k in range(4):
            w.piece("stall", mx - 9 + k * 6.0, mz - 12 + row * 10.0, 0 if row % 2 else 180, seed=row * 4 + k)
    w.piece("crates", mx + 14, mz - 16, 90, COVER_LAYER)
    w.piece("barrels", mx + 14, mz + 14, 0, COVER_LAYER)
    post(w, "post_market", mx + 4, mz + 16, 180, [(-3.0, 2.5, 0), (3.0, 2.5, 0)], cover_kind="crates")
    w.place("market", "finish", mx, mz - 3, 0.0)
    w.route("patrol_market", [(mx - 12, mz - 7), (mx + 12, mz - 7), (mx + 12, mz + 3), (mx - 12, mz + 3)])
    # The bus depot west of the square: a shed, shelters and a lot.
    dx, dz = DEPOT
    w.piece("building", dx - 10, dz + 6, 0, size=[16, 7, 10], seed=11, color="#8A8A7A")
    w.piece("bus_shelter", dx + 10, dz + 3, 0)
    w.piece("bus_shelter", dx + 16, dz + 3, 0)
    w.piece("container", dx - 14, dz - 10, 0, COVER_LAYER, seed=0)
    post(w, "post_depot", dx + 6, dz + 12, 180, [(-2.5, 2.5, 0), (2.5, 2.5, 0)])
    w.place("bus_depot", "spawn", dx + 8, dz - 2, 90.0)
    w.place("finish_depot", "finish", dx + 14, dz - 2, 90.0)
    # Wrecks and blocks at the town's entrance, where the road comes in.
    x, z, hd = road_point(TOWN_S - 5)
    post(w, "post_town_entry", *local(x, z, hd, 8.0, 6.0), hd + 180, [(-1.5, 3.0, 0), (3.0, 3.0, 10)])
    w.piece("wreck", *local(x, z, hd, -7.5, 10.0), heading=hd + 70, layer=COVER_LAYER, seed=4)
    w.place("town_entry", "finish", x, z, hd)
    # Trees in the town's gardens.
    for _ in range(18):
        tx = rng.uniform(TOWN[0] + 4, TOWN[2] - 4)
        tz = rng.uniform(TOWN[1] + 4, TOWN[3] - 4)
        if abs(tx) < 30 or rect_distance((sx - 30, sz - 30, sx + 70, sz + 30), tx, tz) < 2 or \
           rect_distance((dx - 24, dz - 16, dx + 24, dz + 18), tx, tz) < 2 or abs(tz - 540) < 8 or \
           not w.free(tx, tz, 3.0):
            continue
        w.piece("tree", tx, tz, size=[0, rng.uniform(6, 9), 0])
    # The bus route: from the depot out of town, down the road to the base gate.
    points = [(dx + 8, dz - 2), (dx + 18, dz - 8), (dx + 20, 540.0), (-25.0, 540.0), (0.0, 540.0)]
    s = TOWN_S + 20.0
    while s > 0:
        rx, rz, _h = road_point(s)
        if rz < 536:
            points.append((rx, rz))
        s -= 20.0
    points.append((0.0, BASE[3] - 12.0))
    w.route("bus_route", points)


def build_desert(w, rng):
    """The desert outpost: an adobe fort with corner towers and a south gate, a hamlet of
    flat-roofed adobe houses to the west, an oasis with palms and a well to the east."""
    fx, fz, half = FORT
    y = ground(fx, fz)
    height, thick = 3.4, 0.9
    # The walls in runs, the gate a 7 m gap in the south wall.
    for side in ("n", "w", "e"):
        if side == "n":
            w.piece("wall", fx, fz + half, 0, size=[2 * half + thick, height, thick], color=ADOBE, y=y)
        else:
            w.piece("wall", fx + (half if side == "e" else -half), fz, 90, size=[2 * half - thick, height, thick],
                    color=ADOBE, y=y)
    run = half - 3.5
    for sgn in (-1, 1):
        w.piece("wall", fx + sgn * (3.5 + run * 0.5), fz - half, 0, size=[run + thick, height, thick], color=ADOBE, y=y)
        w.piece("wall", fx + sgn * 4.2, fz - half - 0.2, 90, size=[1.6, height + 1.2, 1.6], color=ADOBE, y=y)
    for tx, tz in ((fx - half + 3, fz - half + 3), (fx + half - 3, fz - half + 3), (fx - half + 3, fz + half - 3),
                   (fx + half - 3, fz + half - 3)):
        w.piece("watchtower", tx, tz, 45, y=y)
    # Inside: the keep, a store, a well, supplies.
    w.piece("building", fx - 7, fz + 9, 0, size=[12, 5, 7], seed=60, color=ADOBE, y=y)
    w.piece("building", fx + 10, fz + 10, 0, size=[6, 3.5, 5], seed=61, color="#B8905C", y=y)
    w.piece("fountain", fx + 6, fz - 2, 0, size=[1.4, 0, 0], y=y)
    w.piece("crates", fx - 9, fz - 6, 90, COVER_LAYER, y=y)
    w.piece("barrels", fx - 12, fz + 1, 0, COVER_LAYER, y=y)
    w.piece("truck", fx + 12, fz - 8, 0, seed=5, y=y)
    post(w, "post_desert_fort", fx - 2, fz + 1, 180, [(-2.5, 3.0, 0), (3.0, 3.0, 0)])
    w.place("desert_fort", "finish", fx + 2, fz - 9, 0.0)
    # The gate: a nest outside it, the finish point before it.
    post(w, "post_desert_gate", fx + 9, fz - half - 9, 180, [(-2.0, 3.0, 0), (2.5, 3.0, 0)])
    w.place("desert_gate", "finish", fx, fz - half - 6, 0.0)
    # The hamlet: adobe houses round a small yard.
    hx, hz = HAMLET
    for i, (dx, dz, hd) in enumerate(((-9, 6, 0), (8, 7, 0), (-10, -7, 90), (9, -8, 0))):
        w.piece("building", hx + dx, hz + dz, hd, size=[7 + (i % 2), 3.6 + 0.6 * (i % 3), 6], seed=62 + i,
                color=ADOBE if i % 2 == 0 else "#D4B484")
    w.piece("wall", hx, hz - 13, 0, size=[10, 1.6, 0.6], color=ADOBE)
    post(w, "post_desert_hamlet", hx + 1, hz + 1, 90, [(-2.5, 3.0, 0), (2.5, 3.0, 0)])
    w.place("desert_hamlet", "finish", hx - 1, hz - 2, 0.0)
    # The oasis: palms round a well and a camp.
    ox, oz = OASIS
    w.piece("fountain", ox, oz, 0, size=[2.2, 0, 0])
    for i in range(9):
        a = math.radians(i * 40 + rng.uniform(-12, 12))
        r = rng.uniform(7.5, 11.5)
        w.piece("palm", ox + r * math.sin(a), oz + r * math.cos(a), 0, size=[0, rng.uniform(6, 9), 0], seed=i)
    w.piece("tent", ox + 14, oz + 8, 90, seed=7)
    w.piece("crates", ox - 13, oz - 6, 0, COVER_LAYER)
    post(w, "post_desert_oasis", ox - 4, oz + 5, 270, [(-2.0, 3.0, 0), (2.5, 3.0, 0)])
    w.place("desert_oasis", "finish", ox + 5, oz - 4, 0.0)
    # Palms along the way in, dunes' rocks on the desert's edge.
    for i, (px, pz) in enumerate(((-14, -290), (13, -286), (-24, -276), (26, -278), (-60, -232), (58, -228))):
        w.piece("palm", px, pz, 0, size=[0, 7 + (i % 3), 0], seed=20 + i)
    for i in range(10):
        x0, z0, x1, z1 = DESERT
        x, z = rng.uniform(x0 + 2, x1 - 2), rng.uniform(z0 + 2, z1 - 2)
        if rect_distance((fx - half - 8, fz - half - 16, fx + half + 8, fz + half + 6), x, z) < 2 or \
           math.hypot(x - ox, z - oz) < 18 or math.hypot(x - hx, z - hz) < 18 or abs(x) < 12 or not w.free(x, z, 3.0):
            continue
        w.piece("rock", x, z, rng.uniform(0, 360), size=[rng.uniform(2, 4), rng.uniform(1, 2.2), rng.uniform(2, 3)],
                seed=100 + i, color="#B89A6A")
    # Cover on the open ground before the gate: a wrecked truck, sandbags and crates, so the
    # way from the spawn to the fort can be fought along rather than only crossed.
    for i, (cx, cz, hd, kind) in enumerate(((-9.0, -280.0, 20, "sandbags"), (9.0, -278.0, -15, "sandbags"),
                                              (-15.0, -268.0, 70, "wreck"), (15.0, -268.0, 0, "crates"),
                                              (-5.0, -270.0, 0, "sandbags"), (6.0, -284.0, 0, "barrels"))):
        w.piece(kind, cx, cz, hd, COVER_LAYER, seed=30 + i, size=[4.0, 0, 0] if kind == "sandbags" else None)
    w.place("desert_spawn", "spawn", 0.0, -292.0, 0.0)
    w.place("desert_squad", "spawn", 5.0, -294.0, 0.0)
    w.route("patrol_desert", [(fx - half - 6, fz - half - 5), (fx + half + 6, fz - half - 5), (fx + half + 6, fz + half + 5),
                              (fx - half - 6, fz + half + 5)])


def build_countryside(w, rng):
    """Trees and rocks on the hills, kept off the road, the base, the town and the pads."""
    placed = 0
    tries = 0
    while placed < 260 and tries < 4000:
        tries += 1
        x = rng.uniform(X0 + 8, X0 + COLUMNS * CELL - 8)
        # The hills of the first map only: the desert, added south of it later, has its own.
        z = rng.uniform(COUNTRY_Z0 + 8, Z0 + ROWS * CELL - 8)
        if rect_distance(BASE, x, z) < 12 or rect_distance(TOWN, x, z) < 6 or not w.free(x, z, 3.0) or \
           rect_distance(DESERT, x, z) < 8:
            continue
        if nearest_on_road(x, z)[0] < ROAD_WIDTH * 0.5 + 7:
            continue
        if any(math.hypot(x - px, z - pz) < r + 6 for px, pz, r in PADS.values()) or rect_distance(FARM, x, z) < 6:
            continue
        if rng.random() < 0.2:
            w.piece("rock", x, z, rng.uniform(0, 360), size=[rng.uniform(2, 5), rng.uniform(1.2, 3), rng.uniform(2, 4)],
                    seed=placed)
        else:
            w.piece("tree", x, z, size=[0, rng.uniform(6, 11), 0])
        placed += 1


def build_edges(w):
    """Unseen walls round the map's edge, so nobody walks or drives off the world."""
    x1, z1 = X0 + COLUMNS * CELL, Z0 + ROWS * CELL
    cx, cz = (X0 + x1) * 0.5, (Z0 + z1) * 0.5
    for name, pos, size in (("EdgeWest", [X0 + 1, 40, cz], [2, 120, z1 - Z0]),
                            ("EdgeEast", [x1 - 1, 40, cz], [2, 120, z1 - Z0]),
                            ("EdgeSouth", [cx, 40, Z0 + 1], [x1 - X0, 120, 2]),
                            ("EdgeNorth", [cx, 40, z1 - 1], [x1 - X0, 120, 2])):
        w.s.add(name.lower(), name, "world", layer=WORLD_LAYER, position=[r2(v) for v in pos],
                comps=[comp("BoxCollider", size=size)])


def build():
    w = World()
    rng = random.Random(16)
    w.s.add("world", "GameplayWorld", comps=[comp("StaticMeshMerge", cell_size=80), None])
    w.s.add("ground", "Ground", "world", layer=TERRAIN_LAYER, position=[X0, 0, Z0],
            comps=[comp("GroundPatch", cell=CELL, columns=COLUMNS, rows=ROWS, heights=HEIGHTS, paint=PAINT,
                        walkable=WALK)])
    build_edges(w)
    build_base(w)
    build_road(w)
    build_farm(w)
    build_town(w, rng)
    build_countryside(w, rng)
    build_desert(w, random.Random(17))
    # The places, also in the template for code and tests that look them up by name.
    flat = []
    for name, p in w.places.items():
        if p["kind"] == "route":
            for i, pt in enumerate(p["points"]):
                flat.append({"name": f"{name}.{i}", "kind": "route", "position": pt})
            continue
        flat.append({"name": name, "kind": p["kind"], "position": p["position"], "heading": p["heading"]})
        for i, pt in enumerate(p.get("cover", [])):
            flat.append({"name": f"{name}.cover.{i}", "kind": "cover", "position": pt, "of": name})
    w.s.objects[0]["components"] = [comp("StaticMeshMerge", cell_size=80), comp("WorldPlaces", places=flat)]
    return w


_WORLD = None


def world():
    """The world's template reference and its named places (see the header)."""
    global _WORLD
    if _WORLD is None:
        _WORLD = build()
    return {"template": TEMPLATE}, _WORLD.places


def dump_compact(path, note, objects):
    # One object per line: the ground's lists stay on their own (long) line.
    with open(path, "w") as f:
        f.write('{"_": %s, "objects": [\n' % json.dumps(note))
        f.write(",\n".join(json.dumps(o, separators=(",", ":")) for o in objects))
        f.write("\n]}\n")


def preview_scene(places):
    """A camera touring the world, the sun, fog and the world itself."""
    s = Scene()
    eye = 1.7

    def view(name, dy=eye, back=0.0, pitch=4.0, turn=0.0):
        p = places[name]
        x, y, z = p["position"]
        h = p["heading"] + turn
        bx, bz = local(x, z, h, 0, -back)
        return [r2(bx), r2(ground(bx, bz) + dy), r2(bz)], [pitch, r2(h), 0]
    views = [view("base_spawn"), view("road_south", pitch=2), view("road_checkpoint", back=40.0, turn=0, pitch=3),
             view("town_entry", back=10.0, pitch=2), view("town_square", turn=-90, pitch=2), view("market", back=7.0, dy=2.2, pitch=8),
             ([0.0, 140.0, -90.0], [38.0, 0.0, 0.0]), ([0.0, 260.0, 300.0], [90.0, 0.0, 0.0]),
             ([120.0, 90.0, 540.0], [35.0, -60.0, 0.0]),
             view("post_hill", back=45.0, turn=180, pitch=-4), view("post_ridge", back=40.0, turn=180, pitch=-4),
             view("bus_depot", back=14.0, turn=-20, pitch=4), view("farm", back=12.0, pitch=3),
             view("desert_spawn", pitch=3), view("desert_oasis", back=16.0, turn=-60, pitch=3),
             ([0.0, 70.0, -300.0], [40.0, 0.0, 0.0])]
    s.add("sun", "Sun", rotation=[45, 30, 0], comps=[comp("Light", color="#FFF1D8", intensity=1.15)])
    s.add("fog", "RenderSettings", comps=[comp("SceneRenderSettings", settings={
        "ambient_color": "#6A7480", "fog": True, "fog_mode": "Linear", "fog_color": "#9DB2C4",
        "fog_start": 180, "fog_end": 700})])
    s.add("camera", "Main Camera", tag="MainCamera", position=views[0][0], rotation=views[0][1], comps=[
        comp("Camera", field_of_view=60, near_clip_plane=0.1, far_clip_plane=900, background_color="#9DB2C4"),
        comp("AudioListener"),
        comp("PreviewTour", positions=[v[0] for v in views], angles=[v[1] for v in views], seconds_each=3.0)])
    s.add("world", "World", comps=[comp("WorldInstance", world={"template": TEMPLATE})])
    return s


def main():
    template, places = world()
    note = ("The world of the GamePlay scene: written by scripts/scenes/gameplay_world.py, do not edit by hand "
            f"({_WORLD.count} set pieces).")
    dump_compact(os.path.join(ROOT, "assets", TEMPLATE), note, _WORLD.s.objects)
    preview = preview_scene(places)
    dump_compact(os.path.join(ROOT, "assets", "scenes", "WorldPreview.json"),
                 "A camera touring the GamePlay world: written by scripts/scenes/gameplay_world.py.", preview.objects)
    print(f"{_WORLD.count} pieces, {len(places)} places, road {ROAD_LEN:.0f} m (town at {TOWN_S:.0f} m)")


if __name__ == "__main__":
    main()
