#!/usr/bin/env python3
"""Draws the front end's pictures and writes them to assets/gfx/ as PNG files.

Standard library only: shapes are filled as polygons on a canvas drawn at a multiple of
the final size, then box-filtered down, which anti-aliases every edge. The gun pictures
are drawn from the part lists in src/frontend/GunShapes.cpp (read from the source), so the
pictures and the 3D models always match.

Run from anywhere:  python3 scripts/generate_art.py
"""

import math
import os
import re
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "gfx")


def hex_color(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def shade(c, f):
    return (min(255, int(c[0] * f)), min(255, int(c[1] * f)), min(255, int(c[2] * f)), c[3])


# ---------------------------------------------------------------- canvas


class Canvas:
    """RGBA pixels drawn at `ss` times the final size; `save` filters them down."""

    def __init__(self, width, height, ss, background=(0, 0, 0, 0)):
        self.w, self.h, self.ss = width * ss, height * ss, ss
        self.out_w, self.out_h = width, height
        self.px = bytearray(bytes(background) * (self.w * self.h))

    # Coordinates of every drawing call are in final pixels (floats).
    def polygon(self, points, color):
        s = self.ss
        pts = [(x * s, y * s) for x, y in points]
        ys = [p[1] for p in pts]
        y0 = max(0, int(math.floor(min(ys))))
        y1 = min(self.h - 1, int(math.ceil(max(ys))))
        n = len(pts)
        opaque = color[3] >= 255
        solid = bytes(color)
        for y in range(y0, y1 + 1):
            cy = y + 0.5
            xs = []
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % n]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            row = y * self.w
            for i in range(0, len(xs) - 1, 2):
                a = max(0, int(math.ceil(xs[i] - 0.5)))
                b = min(self.w, int(math.ceil(xs[i + 1] - 0.5)))
                if b <= a:
                    continue
                if opaque:
                    self.px[(row + a) * 4:(row + b) * 4] = solid * (b - a)
                else:
                    self._blend_span(row + a, row + b, color)

    def _blend_span(self, start, end, color):
        r, g, b, a = color
        t = a / 255.0
        px = self.px
        for i in range(start * 4, end * 4, 4):
            da = px[i + 3] / 255.0
            oa = t + da * (1 - t)
            if oa <= 0:
                continue
            px[i] = int((r * t + px[i] * da * (1 - t)) / oa)
            px[i + 1] = int((g * t + px[i + 1] * da * (1 - t)) / oa)
            px[i + 2] = int((b * t + px[i + 2] * da * (1 - t)) / oa)
            px[i + 3] = int(oa * 255)

    def rect(self, x0, y0, x1, y1, color):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], color)

    def ellipse(self, cx, cy, rx, ry, color, segments=64):
        self.polygon([(cx + rx * math.cos(2 * math.pi * i / segments), cy + ry * math.sin(2 * math.pi * i / segments))
                      for i in range(segments)], color)

    def circle(self, cx, cy, r, color, segments=64):
        self.ellipse(cx, cy, r, r, color, segments)

    def ring(self, cx, cy, r_out, r_in, color, segments=96):
        # One polygon running out along the outer circle and back along the inner one; the
        # even-odd rule leaves the hole.
        outer = [(cx + r_out * math.cos(2 * math.pi * i / segments), cy + r_out * math.sin(2 * math.pi * i / segments))
                 for i in range(segments + 1)]
        inner = [(cx + r_in * math.cos(2 * math.pi * i / segments), cy + r_in * math.sin(2 * math.pi * i / segments))
                 for i in range(segments, -1, -1)]
        self.polygon(outer + inner, color)

    def arc_band(self, cx, cy, r_out, r_in, a0, a1, color, segments=48):
        outer = [(cx + r_out * math.cos(a0 + (a1 - a0) * i / segments), cy + r_out * math.sin(a0 + (a1 - a0) * i / segments))
                 for i in range(segments + 1)]
        inner = [(cx + r_in * math.cos(a1 + (a0 - a1) * i / segments), cy + r_in * math.sin(a1 + (a0 - a1) * i / segments))
                 for i in range(segments + 1)]
        self.polygon(outer + inner, color)

    def rounded_rect(self, x0, y0, x1, y1, r, color):
        pts = []
        for cx, cy, a in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
            for i in range(9):
                t = math.radians(a + 90 * i / 8)
                pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
        self.polygon(pts, color)

    def thick_line(self, x0, y0, x1, y1, width, color):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)

    def vertical_gradient(self, y0, y1, stops):
        """Opaque rows from y0 to y1 (final pixels) through colour stops [(t, color), ...]."""
        s = self.ss
        a, b = int(y0 * s), min(self.h, int(y1 * s))
        for y in range(a, b):
            t = (y - a) / max(1, b - a - 1)
            for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
                if t0 <= t <= t1:
                    c = mix(c0, c1, (t - t0) / max(1e-6, t1 - t0))
                    break
            self.px[y * self.w * 4:(y + 1) * self.w * 4] = bytes(c) * self.w

    def save(self, name):
        s, w = self.ss, self.w
        rows = []
        inv = 1.0 / (s * s)
        for oy in range(self.out_h):
            sums = [0.0] * (self.out_w * 4)
            for sy in range(s):
                line = self.px[(oy * s + sy) * w * 4:(oy * s + sy + 1) * w * 4]
                # Premultiplied sums, so transparent samples do not darken edges.
                alpha = line[3::4]
                for ch in range(3):
                    vals = line[ch::4]
                    for ox in range(self.out_w):
                        base = ox * s
                        acc = 0
                        for k in range(s):
                            acc += vals[base + k] * alpha[base + k]
                        sums[ox * 4 + ch] += acc
                for ox in range(self.out_w):
                    base = ox * s
                    sums[ox * 4 + 3] += sum(alpha[base:base + s])
            row = bytearray(self.out_w * 4)
            for ox in range(self.out_w):
                a = sums[ox * 4 + 3]
                if a > 0:
                    for ch in range(3):
                        row[ox * 4 + ch] = min(255, int(sums[ox * 4 + ch] / a + 0.5))
                row[ox * 4 + 3] = min(255, int(a * inv + 0.5))
            rows.append(bytes(row))
        write_png(os.path.join(OUT, name), self.out_w, self.out_h, rows)


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
    print("wrote", os.path.relpath(path, ROOT), "%dx%d" % (width, height), len(png), "bytes")


def star_points(cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- palette

GOLD = hex_color("FFD24A")
GOLD_DARK = hex_color("C8901E")
GOLD_DEEP = hex_color("9A6A12")
AMBER = hex_color("F2B233")
WHITE = hex_color("FFFFFF")
MUTED = hex_color("C8D0D8")
STEEL = hex_color("2C3E50")
PANEL = hex_color("121A22")
ARMY = hex_color("3F6B2E")
ARMY_DARK = hex_color("2F5222")
RED = hex_color("A83232")

# ---------------------------------------------------------------- icons


def coin():
    c = Canvas(128, 128, 4)
    c.circle(64, 66, 60, GOLD_DEEP)        # the edge seen below the face
    c.circle(64, 62, 60, GOLD_DARK)        # rim
    c.circle(64, 62, 50, GOLD)             # face
    c.ring(64, 62, 46, 42, GOLD_DARK)      # inner ring
    c.polygon(star_points(64, 64, 30, 12), GOLD_DEEP)   # star shadow
    c.polygon(star_points(64, 61, 30, 12), hex_color("FFF2B0"))
    c.arc_band(64, 62, 56, 52, math.radians(200), math.radians(250), hex_color("FFF6CC"))  # shine
    c.save("coin.png")


def lock():
    c = Canvas(128, 128, 4)
    outline = hex_color("1A232C")
    c.arc_band(64, 52, 34, 20, math.pi, 2 * math.pi, outline)       # shackle outline
    c.rect(30, 52, 44, 62, outline)
    c.rect(84, 52, 98, 62, outline)
    c.arc_band(64, 52, 30, 24, math.pi, 2 * math.pi, hex_color("AEB6BF"))
    c.rect(34, 52, 40, 62, hex_color("AEB6BF"))
    c.rect(88, 52, 94, 62, hex_color("AEB6BF"))
    c.rounded_rect(18, 54, 110, 122, 12, outline)                     # body
    c.rounded_rect(22, 58, 106, 118, 9, AMBER)
    c.rect(22, 58, 106, 66, hex_color("F8CC66"))                      # top light
    c.circle(64, 82, 10, outline)                                     # keyhole
    c.polygon([(58, 86), (70, 86), (73, 104), (55, 104)], outline)
    c.save("lock.png")


def ring():
    c = Canvas(256, 256, 3)
    c.ring(128, 128, 124, 104, AMBER)
    c.ring(128, 128, 124, 119, hex_color("FFD27A"))
    c.ring(128, 128, 108, 104, GOLD_DARK)
    c.save("ring.png")


def speaker(c):
    c.rect(14, 46, 38, 82, WHITE)
    c.polygon([(36, 46), (66, 20), (66, 108), (36, 82)], WHITE)


def sound_on():
    c = Canvas(128, 128, 4)
    speaker(c)
    for r in (22, 38):
        c.arc_band(70, 64, r + 6, r, math.radians(-50), math.radians(50), WHITE)
    c.save("sound_on.png")


def sound_off():
    c = Canvas(128, 128, 4)
    speaker(c)
    c.thick_line(80, 44, 116, 84, 10, WHITE)
    c.thick_line(116, 44, 80, 84, 10, WHITE)
    c.save("sound_off.png")


def back():
    c = Canvas(128, 128, 4)
    c.polygon([(12, 64), (60, 18), (60, 46), (114, 46), (114, 82), (60, 82), (60, 110)], WHITE)
    c.save("back.png")


def star():
    c = Canvas(128, 128, 4)
    c.polygon(star_points(64, 68, 62, 26), GOLD_DARK)
    c.polygon(star_points(64, 66, 54, 22), GOLD)
    c.polygon([(64, 66)] + star_points(64, 66, 54, 22)[0:2], hex_color("FFF0A0"))
    c.save("star.png")


def emblem():
    c = Canvas(512, 512, 2)
    def shield(inset):
        top, bottom, left, right = 24 + inset, 492 - inset, 56 + inset, 456 - inset
        pts = [(left, top + 40), (256, top), (right, top + 40), (right, 260)]
        for i in range(1, 16):  # the curved lower sides meeting at the point
            t = i / 16
            pts.append((right + (256 - right) * t, 260 + (bottom - 260) * math.sin(t * math.pi / 2)))
        pts.append((256, bottom))
        for i in range(15, 0, -1):
            t = i / 16
            pts.append((left + (256 - left) * t, 260 + (bottom - 260) * math.sin(t * math.pi / 2)))
        pts.append((left, 260))
        return pts
    c.polygon(shield(0), hex_color("1A232C"))
    c.polygon(shield(10), AMBER)
    c.polygon(shield(26), ARMY)
    c.polygon([(82, 250), (430, 250), (430, 262), (82, 262)], ARMY_DARK)
    c.polygon(star_points(256, 160, 78, 32), hex_color("1A232C"))
    c.polygon(star_points(256, 154, 78, 32), WHITE)
    for i in range(3):  # three chevrons pointing up, inside the shield's narrowing point
        y = 292 + i * 40
        c.polygon([(182, y + 30), (256, y), (330, y + 30), (330, y + 54), (256, y + 24), (182, y + 54)], AMBER)
    c.save("emblem.png")


# ---------------------------------------------------------------- scenes

W, H = 960, 540


def sky(c, stops):
    c.vertical_gradient(0, H, stops)


def hills(c, base, amplitude, color, seed, step=40):
    pts = [(0, H)]
    x = 0
    while x <= W + step:
        y = base - amplitude * (0.5 + 0.5 * math.sin(x * 0.006 + seed) * math.cos(x * 0.013 + seed * 2.1))
        pts.append((x, y))
        x += step
    pts.append((W, H))
    c.polygon(pts, color)


def bus_silhouette(c, x, y, scale, color, window):
    # x, y: rear bottom; 100 units long.
    s = scale
    c.rect(x, y - 28 * s, x + 86 * s, y - 5 * s, color)
    c.polygon([(x + 86 * s, y - 18 * s), (x + 98 * s, y - 16 * s), (x + 100 * s, y - 5 * s), (x + 86 * s, y - 5 * s)], color)
    for i in range(7):
        c.rect(x + (6 + i * 11) * s, y - 25 * s, x + (14 + i * 11) * s, y - 17 * s, window)
    for wx in (16, 30, 82):
        c.circle(x + wx * s, y - 4 * s, 6 * s, color)


def truck_silhouette(c, x, y, scale, color):
    s = scale
    c.rect(x, y - 30 * s, x + 52 * s, y - 8 * s, color)
    c.rect(x, y - 33 * s, x + 52 * s, y - 28 * s, color)
    c.ellipse(x + 26 * s, y - 31 * s, 26 * s, 5 * s, color)
    c.rect(x + 54 * s, y - 26 * s, x + 70 * s, y - 6 * s, color)
    c.rect(x + 68 * s, y - 16 * s, x + 76 * s, y - 6 * s, color)
    for wx in (12, 26, 62):
        c.circle(x + wx * s, y - 5 * s, 6 * s, color)


def soldier_silhouette(c, x, y, scale, color, rifle=True):
    s = scale
    c.circle(x, y - 34 * s, 3.6 * s, color)
    c.ellipse(x, y - 36 * s, 4.6 * s, 2.6 * s, color)
    c.polygon([(x - 4.5 * s, y - 30 * s), (x + 4.5 * s, y - 30 * s), (x + 3.5 * s, y - 16 * s), (x - 3.5 * s, y - 16 * s)], color)
    c.polygon([(x - 3.5 * s, y - 16 * s), (x - 0.5 * s, y - 16 * s), (x - 2 * s, y), (x - 5 * s, y)], color)
    c.polygon([(x + 0.5 * s, y - 16 * s), (x + 3.5 * s, y - 16 * s), (x + 5 * s, y), (x + 2 * s, y)], color)
    c.rect(x - 7 * s, y - 29 * s, x - 4 * s, y - 22 * s, color)   # pack
    if rifle:
        c.thick_line(x - 2 * s, y - 26 * s, x + 12 * s, y - 27 * s, 1.6 * s, color)
        c.thick_line(x + 3 * s, y - 28 * s, x + 8 * s, y - 26 * s, 2 * s, color)


def flag_silhouette(c, x, y, height, color, cloth):
    c.rect(x - 1.2, y - height, x + 1.2, y, color)
    pts = []
    for i in range(9):
        t = i / 8
        pts.append((x + 1 + 40 * t, y - height + 2 + 3 * math.sin(t * 6)))
    for i in range(8, -1, -1):
        t = i / 8
        pts.append((x + 1 + 40 * t, y - height + 26 + 3 * math.sin(t * 6 + 0.5)))
    c.polygon(pts, cloth)


def sun_glow(c, cx, cy, radius, color):
    for i in range(8, 0, -1):
        c.circle(cx, cy, radius * i / 3, (color[0], color[1], color[2], 18))
    c.circle(cx, cy, radius, color)


DUSK = [(0.0, hex_color("151C26")), (0.45, hex_color("2A3440")), (0.68, hex_color("7A5A3A")), (0.78, hex_color("C8823A")),
        (1.0, hex_color("3A2A1E"))]


def splash_bg():
    c = Canvas(W, H, 2)
    sky(c, DUSK)
    sun_glow(c, 640, 392, 26, hex_color("FFC870"))
    hills(c, 400, 70, hex_color("3A3A38"), 0.5)
    hills(c, 430, 50, hex_color("262A2A"), 2.0)
    ground = hex_color("121416")
    c.rect(0, 440, W, H, ground)
    c.polygon([(0, 452), (W, 440), (W, 448), (0, 462)], hex_color("1C1F22"))   # the road
    truck_silhouette(c, 120, 452, 1.6, ground)
    bus_silhouette(c, 270, 449, 1.7, ground, hex_color("E0A040"))
    truck_silhouette(c, 470, 446, 1.6, ground)
    for i, x in enumerate((80, 240, 430, 600, 660, 720)):
        soldier_silhouette(c, x, 470 + (i % 2) * 6, 1.5, ground)
    flag_silhouette(c, 850, 440, 140, ground, hex_color("1A1C1E"))
    c.save("splash_bg.png")


def loading_bg_1():  # the convoy on a ridge road
    c = Canvas(W, H, 2)
    sky(c, [(0.0, hex_color("101820")), (0.5, hex_color("243240")), (0.75, hex_color("6A5040")),
            (0.85, hex_color("A86A3A")), (1.0, hex_color("20160E"))])
    sun_glow(c, 200, 420, 20, hex_color("FFB060"))
    hills(c, 380, 90, hex_color("2E3236"), 1.3, 30)
    dark = hex_color("0E1012")
    pts = [(0, 470), (300, 430), (600, 415), (W, 440), (W, H), (0, H)]
    c.polygon(pts, dark)
    truck_silhouette(c, 300, 432, 1.4, dark)
    bus_silhouette(c, 420, 424, 1.5, dark, hex_color("D89A40"))
    truck_silhouette(c, 590, 420, 1.4, dark)
    truck_silhouette(c, 720, 426, 1.3, dark)
    for x, y in ((260, 442), (560, 426), (700, 432)):
        soldier_silhouette(c, x, y, 1.3, dark)
    c.save("loading_bg_1.png")


def loading_bg_2():  # the base at night under searchlights
    c = Canvas(W, H, 2)
    sky(c, [(0.0, hex_color("0C121A")), (0.6, hex_color("1E2A36")), (0.82, hex_color("3E4A52")), (1.0, hex_color("14181C"))])
    for x0, angle in ((250, -0.35), (700, 0.3)):   # searchlight beams
        tip_x, tip_y = x0 + math.sin(angle) * 500, 300 - math.cos(angle) * 500
        c.polygon([(x0 - 4, 300), (x0 + 4, 300), (tip_x + 60, tip_y), (tip_x - 60, tip_y)], (220, 230, 200, 34))
    hills(c, 420, 40, hex_color("1E2428"), 3.0)
    dark = hex_color("0C0E10")
    c.rect(0, 440, W, H, dark)
    for x0 in (230, 680):   # watchtowers
        c.polygon([(x0 - 30, 440), (x0 - 16, 330), (x0 - 10, 330), (x0 - 22, 440)], dark)
        c.polygon([(x0 + 30, 440), (x0 + 16, 330), (x0 + 10, 330), (x0 + 22, 440)], dark)
        c.rect(x0 - 30, 300, x0 + 30, 334, dark)
        c.polygon([(x0 - 38, 302), (x0, 284), (x0 + 38, 302)], dark)
        c.circle(x0 + 20 * (1 if x0 < 500 else -1), 298, 6, hex_color("FFF0C0"))
    for x0, w in ((330, 200), (560, 160)):   # barracks with lit windows
        c.rect(x0, 392, x0 + w, 440, dark)
        c.polygon([(x0 - 8, 394), (x0 + w / 2, 370), (x0 + w + 8, 394)], dark)
        for i in range(int(w / 30)):
            if i % 3 != 1:
                c.rect(x0 + 12 + i * 30, 406, x0 + 26 + i * 30, 418, hex_color("E8A848"))
    for i in range(0, W, 24):   # fence posts and wire
        c.rect(i, 430, i + 3, 462, dark)
    c.rect(0, 434, W, 436, dark)
    c.rect(0, 446, W, 448, dark)
    flag_silhouette(c, 480, 392, 120, dark, hex_color("161A1C"))
    c.save("loading_bg_2.png")


def loading_bg_3():  # the city skyline with the bus in the street
    c = Canvas(W, H, 2)
    sky(c, [(0.0, hex_color("141820")), (0.55, hex_color("2E3440")), (0.8, hex_color("6A4A3A")), (1.0, hex_color("1A1410"))])
    far = hex_color("23272E")
    near = hex_color("0E1014")
    x = 0
    i = 0
    while x < W:   # far skyline
        w = 50 + (i * 37) % 60
        h = 120 + (i * 53) % 140
        c.rect(x, 430 - h, x + w, 440, far)
        x += w + 4
        i += 1
    x, i = -20, 0
    while x < W:   # near blocks with lit windows
        w = 80 + (i * 29) % 70
        h = 90 + (i * 71) % 150
        c.rect(x, 450 - h, x + w, 470, near)
        for fy in range(int(450 - h + 14), 440, 22):
            for fx in range(int(x + 10), int(x + w - 14), 20):
                if ((fx * 73856093) ^ (fy * 19349663) ^ (i * 83492791)) % 7 < 2:
                    c.rect(fx, fy, fx + 9, fy + 12, hex_color("E8B050"))
        x += w + 10
        i += 1
    c.rect(0, 470, W, H, hex_color("0A0B0D"))
    bus_silhouette(c, 380, 500, 1.8, near, hex_color("E0A040"))
    for x0 in (150, 810):
        c.rect(x0, 380, x0 + 4, 500, near)
        c.rect(x0, 378, x0 + 30, 383, near)
        c.circle(x0 + 28, 386, 5, hex_color("FFE0A0"))
    c.save("loading_bg_3.png")


# ---------------------------------------------------------------- guns

NUM = r"(-?[0-9.]+)f?"


def parse_gun_shapes():
    """Reads GunShapes.cpp: colours, then per builder function the parts in order."""
    src = open(os.path.join(ROOT, "src", "frontend", "GunShapes.cpp")).read()
    colors = {name: value for name, value in re.findall(r"constexpr engine::Color (\w+) = rgb\(0x([0-9A-Fa-f]{6})\)", src)}
    palette = {"pal::kBlack": "16181A"}

    def color_of(token):
        token = token.strip()
        m = re.match(r"rgb\(0x([0-9A-Fa-f]{6})\)", token)
        if m:
            return m.group(1)
        return colors.get(token) or palette.get(token) or "303030"

    guns = {}
    for m in re.finditer(r"void (\w+)\(SceneObject& g\) \{ // (.+?)\n(.*?)\n\}", src, re.S):
        name, body = m.group(2).strip(), m.group(3)
        parts = []
        lines = body.split("\n")
        loop = None
        text = ""
        for line in lines:
            line = line.split("//")[0].strip()
            if not line:
                continue
            text += line + " "
            if not text.rstrip().endswith(";") and not text.rstrip().endswith(")"):
                continue
            stmt, text = text.strip(), ""
            fm = re.match(r"for \(int i = 0; i < (\d+); \+\+i\)", stmt)
            if fm:
                loop = int(fm.group(1))
                stmt = stmt[fm.end():].strip()
                if not stmt:
                    continue
            counts = [None] if loop is None else list(range(loop))
            loop = None
            for i in counts:
                s = stmt if i is None else stmt.replace("static_cast<float>(i - 1)", str(i - 1)).replace("static_cast<float>(i)", str(i))
                parts.extend(parse_part(s, color_of))
        guns[name] = parts
    return guns


def evaluate(expr):
    expr = expr.replace("f", "") if re.fullmatch(r"[-0-9.f+*() ]+", expr) else expr
    return float(eval(expr, {"__builtins__": {}}))


def parse_part(stmt, color_of):
    m = re.match(r"(add_box|add_rod|add_part|trigger_guard)\((.*)\);$", stmt)
    if not m:
        return []
    kind, args = m.group(1), m.group(2)
    vecs = [tuple(evaluate(v) for v in g.split(",")) for g in re.findall(r"\{([^{}]*)\}", args)]
    flat = re.sub(r"\{[^{}]*\}", "V", args)
    items = [a.strip() for a in flat.split(",")]
    if kind == "trigger_guard":
        x, y = evaluate(items[1]), evaluate(items[2])
        dark = color_of("kDark")
        return [("box", (x, y - 0.16, 0), (0.3, 0.035, 0.06), dark, 0), ("box", (x + 0.15, y - 0.08, 0), (0.035, 0.18, 0.06), dark, 0),
                ("box", (x, y - 0.06, 0), (0.035, 0.12, 0.03), dark, -15)]
    if kind == "add_box":
        roll = vecs[2][2] if len(vecs) > 2 else 0
        return [("box", vecs[0], vecs[1], color_of(items[4]), roll)]
    if kind == "add_rod":
        diameter, length = evaluate(items[3]), evaluate(items[4])
        upright = len(items) > 6 and items[6] == "false"
        size = (diameter, length, diameter) if upright else (length, diameter, diameter)
        return [("box", vecs[0], size, color_of(items[5]), 0)]
    if kind == "add_part":  # spheres
        return [("ellipse", vecs[0], vecs[1], color_of(items[5]), 0)]
    return []


def gun_picture(index, name, parts):
    c = Canvas(256, 128, 3)
    xs, ys = [], []
    for shape, pos, size, color, roll in parts:
        r = math.radians(roll)
        hx = abs(size[0] / 2 * math.cos(r)) + abs(size[1] / 2 * math.sin(r))
        hy = abs(size[0] / 2 * math.sin(r)) + abs(size[1] / 2 * math.cos(r))
        xs += [pos[0] - hx, pos[0] + hx]
        ys += [pos[1] - hy, pos[1] + hy]
    margin = 8
    scale = min((256 - 2 * margin) / (max(xs) - min(xs)), (128 - 2 * margin) / (max(ys) - min(ys)))
    ox = 128 - (max(xs) + min(xs)) / 2 * scale
    oy = 64 + (max(ys) + min(ys)) / 2 * scale

    def outline(shape, pos, size, roll, grow, color):
        cx, cy = ox + pos[0] * scale, oy - pos[1] * scale
        if shape == "ellipse":
            c.ellipse(cx, cy, size[0] / 2 * scale + grow, size[1] / 2 * scale + grow, color, 32)
            return
        r = math.radians(-roll)
        hw, hh = size[0] / 2 * scale + grow, size[1] / 2 * scale + grow
        pts = []
        for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            x, y = sx * hw, sy * hh
            pts.append((cx + x * math.cos(r) - y * math.sin(r), cy + x * math.sin(r) + y * math.cos(r)))
        c.polygon(pts, color)

    # Far parts first (the camera looks at the -Z side); a dark outline behind everything.
    ordered = sorted(parts, key=lambda p: -p[1][2])
    for shape, pos, size, color, roll in ordered:
        outline(shape, pos, size, roll, 1.6, hex_color("0A0C0E"))
    for shape, pos, size, color, roll in ordered:
        base = shade(hex_color(color), 1.35)
        outline(shape, pos, size, roll, 0, base)
        # A lighter top edge gives the flat shapes some volume.
        if shape == "box" and size[1] * scale > 5:
            outline(shape, (pos[0], pos[1] + size[1] * 0.35, pos[2]), (size[0], size[1] * 0.3, size[2]), roll, 0, shade(base, 1.2))
    c.save("gun_%d.png" % index)


def guns():
    shapes = parse_gun_shapes()
    order = ["Viper P9", "Hornet SMG", "Ranger AR", "Breacher 12", "Longshot SR", "Anvil LMG", "Thumper GL", "Havoc RL"]
    for i, name in enumerate(order):
        gun_picture(i, name, shapes[name])


def main():
    os.makedirs(OUT, exist_ok=True)
    for draw in (coin, lock, ring, sound_on, sound_off, back, star, emblem, guns,
                 splash_bg, loading_bg_1, loading_bg_2, loading_bg_3):
        draw()


if __name__ == "__main__":
    main()
