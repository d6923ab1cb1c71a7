"""The mopeds' looks: every piece the moped templates draw gets a model built with the modelling
tools, in the moped's family style (step-through, scooter, mini, sport, enduro, café racer,
cruiser) and proportions. The pieces keep their names, places and children; only what they draw
changes. A model is made in the moped's own metres and fitted into the object that draws it.

This module runs its template hook after every other module has added its pieces."""

import hashlib
import json
import math

from .common import render_enabled
from .meshparts import (lathe, sweep, extrude, side_panel, prim, rounded_box, model, local_matrix,
                        compose, into, apply, IDENTITY)
from .mopeds import MOPEDS

# Each moped's family, and a few proportions of its own (tank length, seat length, lean of the
# bars), so that two of one family still differ.
FAMILY = ["step", "step", "classic", "enduro", "cafe", "sport", "sport", "mini",
          "scooter", "mini", "enduro", "sport", "cruiser", "sport", "cafe", "scooter",
          "sport", "enduro", "sport", "cafe", "cruiser", "scooter", "scooter", "sport",
          "sport", "cafe", "enduro", "enduro", "cruiser", "sport", "scooter", "sport"]

ACCENTS = [(0.95, 0.95, 0.95), (0.1, 0.1, 0.1), (0.85, 0.7, 0.2), (0.9, 0.2, 0.1)]

MATERIALS = {
    "mopedchrome": {"color": [0.92, 0.92, 0.95, 1], "metallic": 1, "roughness": 0.12},
    "mopedalloy": {"color": [0.75, 0.76, 0.78, 1], "metallic": 1, "roughness": 0.35},
    "mopedengine": {"color": [0.32, 0.32, 0.34, 1], "metallic": 0.7, "roughness": 0.45},
    "mopedblack": {"color": [0.06, 0.06, 0.07, 1], "roughness": 0.45},
    "mopedrubber": {"color": [1, 1, 1, 1], "texture": "tread", "tiling": [8, 1],
                    "roughness": 0.9},
    "mopedseat": {"color": [0.09, 0.08, 0.08, 1], "roughness": 0.5, "clearcoat": 0.2},
    "mopedlamp": {"color": [1, 1, 0.92, 1], "emission": [0.9, 0.9, 0.75], "roughness": 0.1},
    "mopedglass": {"color": [0.55, 0.65, 0.75, 0.35], "transparent": True, "roughness": 0.05,
                   "clearcoat": 1},
    "mopedplate": {"color": [0.95, 0.95, 0.9, 1], "roughness": 0.4},
}
for k, c in enumerate(ACCENTS):
    MATERIALS["mopedaccent%d" % k] = {"color": list(c) + [1], "roughness": 0.35, "clearcoat": 0.8}

_meshes = {}


def materials():
    return MATERIALS


def meshes():
    return dict(_meshes)


# ---------------------------------------------------------------- the moped's proportions

class Shape:
    def __init__(self, n):
        row = MOPEDS[n]
        self.n = n
        self.family = FAMILY[n]
        self.r = row[8]
        self.half = row[9] / 2
        self.paint = "mopedbody%d" % n
        self.accent = "mopedaccent%d" % (n % len(ACCENTS))
        # A moped's own variation: 0..1 numbers from its place in the list.
        self.a = ((n * 37) % 11) / 10.0
        self.b = ((n * 53) % 7) / 6.0


def profile_seat(s):
    h = s.half
    if s.family == "cafe":  # short pad with a hump behind
        return [(-0.05, 0.0), (-h * 0.62, 0.0), (-h * 0.78, 0.02), (-h * 0.8, 0.12), (-h * 0.66, 0.13),
                (-h * 0.56, 0.06), (-0.05, 0.06), (0.02, 0.04)]
    if s.family == "cruiser":  # low scoop stepping up to a pillion
        return [(0.1, 0.04), (-0.2, -0.04), (-0.5, -0.02), (-0.62, 0.06), (-0.7, 0.1), (-0.72, 0.03),
                (-0.5, 0.0), (-0.3, -0.08), (0.0, -0.04)]
    if s.family == "enduro":  # long flat plank up to the tank
        return [(0.28, 0.06), (0.1, 0.02), (-h * 0.9, 0.04), (-h * 0.95, 0.0), (0.1, -0.04),
                (0.3, 0.0)]
    if s.family == "sport":
        return [(0.05, 0.05), (-0.3, 0.03), (-0.42, 0.09), (-0.55, 0.12), (-0.56, 0.06),
                (-0.3, -0.03), (0.05, -0.02)]
    return [(0.1, 0.05), (-0.45 - 0.05 * s.a, 0.06), (-0.5 - 0.05 * s.a, 0.0), (-0.42, -0.05),
            (0.05, -0.05)]


def tank_outline(s, length, height):
    """The tank seen from the side, centred on its own middle, by family."""
    l, h = length / 2, height / 2
    if s.family == "cruiser":  # a teardrop
        return [(l, h * 0.2), (l * 0.6, h * 0.9), (0, h), (-l * 0.7, h * 0.6), (-l, -h * 0.2),
                (-l * 0.5, -h * 0.8), (l * 0.4, -h * 0.6)]
    if s.family == "sport":  # tall at the front, sloping to the seat
        return [(l, h * 0.6), (l * 0.5, h), (-l * 0.3, h * 0.8), (-l, h * 0.1), (-l, -h),
                (l * 0.8, -h)]
    if s.family == "cafe":  # long, flat topped, knee cut-outs below
        return [(l, h * 0.5), (l * 0.7, h), (-l * 0.8, h), (-l, h * 0.4), (-l * 0.8, -h),
                (-l * 0.2, -h * 0.6), (l * 0.4, -h * 0.9), (l * 0.9, -h * 0.4)]
    return [(l, h * 0.4), (l * 0.6, h), (-l * 0.6, h * 0.9), (-l, h * 0.2), (-l * 0.8, -h),
            (l * 0.7, -h)]


def body_parts(s):
    """The main body: the panels in the moped's paint, the engine block, dark covers."""
    h, r = s.half, s.r
    PAINT, ENGINE, BLACK, CHROME = 0, 1, 2, 3
    parts = []
    # The engine: a finned cylinder leaning forward on a rounded crankcase.
    case_y = r + 0.12
    parts.append(rounded_box((0.22, 0.18, 0.32), 0.05, ENGINE, pos=(0, case_y, -0.05)))
    fins = [(0.0, 0.0)] + [(0.075 if k % 2 else 0.06, 0.02 * k) for k in range(1, 9)] + [(0.0, 0.17)]
    parts.append(lathe(fins, ENGINE, 14, 60, pos=(0, case_y + 0.05, 0.1), rot=(35, 0, 0)))
    parts.append(lathe([(0.0, -0.01), (0.07, -0.01), (0.07, 0.02), (0.0, 0.02)], CHROME, 16,
                       pos=(0.12, case_y, -0.05), rot=(0, 0, 90)))
    if s.family in ("step", "classic"):
        # A pressed-steel body under the seat, sweeping down to the footboards.
        outline = [(-h * 0.85, 0.58), (-0.05, 0.5), (0.18, 0.42), (0.3, 0.47), (0.18, 0.66),
                   (-0.1, 0.76), (-h * 0.9, 0.8), (-h * 1.02, 0.72)]
        parts.append(side_panel(outline, 0.28 + 0.04 * s.a, 0.04, PAINT, steps=3))
        if s.family == "step":  # the step-through's leg shield
            parts.append(side_panel([(h - 0.22, 0.36), (h - 0.12, 0.4), (h - 0.16, 0.9),
                                     (h - 0.24, 0.92), (h - 0.3, 0.45)], 0.34, 0.03, PAINT))
    elif s.family == "scooter":
        parts.append(side_panel([(-h * 0.95, 0.62), (-h * 0.5, 0.42), (0.05, 0.36), (h - 0.3, 0.36),
                                 (h - 0.18, 0.42), (h - 0.1, 0.98), (h - 0.24, 1.0),
                                 (h - 0.34, 0.5), (-0.05, 0.5), (-0.25, 0.7), (-h * 0.9, 0.82),
                                 (-h * 1.05, 0.76)], 0.42, 0.07, PAINT, steps=3))
        parts.append(rounded_box((0.3, 0.03, 0.5), 0.01, BLACK, pos=(0, 0.385, 0.1)))
    elif s.family == "sport":
        # Fairing round the engine and a pointed tail.
        parts.append(side_panel([(h - 0.02, 0.62), (h - 0.12, 0.9), (h - 0.28, 0.78), (0.05, 0.6),
                                 (-0.1, 0.34), (0.15, 0.26), (h - 0.15, 0.36)], 0.36, 0.06, PAINT,
                                steps=3))
        parts.append(side_panel([(-0.2, 0.72), (-h * 1.05, 0.92), (-h * 1.08, 0.86), (-h * 0.6, 0.68),
                                 (-0.25, 0.6)], 0.22, 0.03, PAINT))
        parts.append(side_panel([(-0.05, 0.3), (0.3, 0.25), (0.32, 0.3), (0.0, 0.36)], 0.3, 0.02,
                                BLACK))
    elif s.family == "enduro":
        parts.append(side_panel([(-0.1, 0.62), (-h * 0.85, 0.84), (-h * 0.95, 0.78), (-0.2, 0.52)],
                                0.3, 0.02, PAINT))
        parts.append(rounded_box((0.2, 0.03, 0.4), 0.01, CHROME, pos=(0, r - 0.02, 0.0)))
    elif s.family == "mini":
        parts.append(side_panel([(-0.3, 0.55), (0.15, 0.55), (0.1, 0.68), (-0.3, 0.68)], 0.2, 0.03,
                                PAINT))
    elif s.family == "cafe":
        parts.append(side_panel([(-0.35, 0.5), (-0.05, 0.5), (-0.05, 0.68), (-0.35, 0.7)], 0.26,
                                0.03, BLACK))
    elif s.family == "cruiser":
        # A twin in a V: two finned barrels and a chrome cover.
        for ang in (-30, 30):
            parts.append(lathe(fins, ENGINE, 14, 60, pos=(0, case_y + 0.06, -0.05),
                               rot=(ang, 0, 0)))
        parts.append(lathe([(0.0, 0), (0.1, 0), (0.1, 0.04), (0.0, 0.05)], CHROME, 20,
                           pos=(0.11, case_y, -0.05), rot=(0, 0, 90)))
    return parts, [s.paint, "mopedengine", "mopedblack", "mopedchrome"]


def tyre_profile(s, width, knobby):
    """Half a tyre's cross-section turned round the axle: (distance from axle, across)."""
    outer, inner = 0.5, 0.34
    w = width / 2
    bumps = [(outer - 0.02, w * 0.95), (outer, w * 0.6), (outer + (0.008 if knobby else 0), 0),
             (outer, -w * 0.6), (outer - 0.02, -w * 0.95)]
    return [(inner, -w * 0.7), (inner + 0.06, -w)] + bumps[::-1] + [(inner + 0.06, w),
                                                                    (inner, w * 0.7)]


def tyre(s):
    fat = {"cruiser": 0.34, "mini": 0.36, "scooter": 0.3, "sport": 0.3}.get(s.family, 0.24)
    prof = tyre_profile(s, fat, s.family == "enduro")
    # Profile as (radius, height): the lathe turns round y, the part is then laid on x.
    return [lathe([(r, y) for r, y in prof], 0, 28, 60, rot=(0, 0, 90))]


def rim(style, width=0.16):
    """A wheel's rim in the wheel's own units (tyre outside 0.5): band, hub and spokes; the
    style picks the spoke pattern."""
    w = width / 2
    parts = [lathe([(0.33, -w), (0.355, -w), (0.34, -w * 0.6), (0.34, w * 0.6), (0.355, w),
                    (0.33, w)], 0, 32, 50, rot=(0, 0, 90)),
             lathe([(0.0, -w * 0.8), (0.07, -w * 0.8), (0.08, -w * 0.3), (0.08, w * 0.3),
                    (0.07, w * 0.8), (0.0, w * 0.8)], 0, 16, 50, rot=(0, 0, 90))]
    spokes = [5, 6, 3, 10, 24, 0][style % 6]
    if spokes == 0:  # a solid disc wheel
        parts.append(lathe([(0.08, -0.01), (0.33, -0.02), (0.33, 0.02), (0.08, 0.01)], 0, 32,
                           rot=(0, 0, 90)))
    for k in range(spokes):
        a = 2 * math.pi * k / spokes
        thin = spokes > 12
        twist = 0.25 if thin else 0.0
        x = (-1 if k % 2 else 1) * (w * 0.5 if thin else 0.0)
        p0 = (x, 0.075 * math.cos(a + twist), 0.075 * math.sin(a + twist))
        p1 = (0, 0.335 * math.cos(a), 0.335 * math.sin(a))
        parts.append(sweep([p0, p1], 0.006 if thin else 0.022, 0, 5 if thin else 6, 1,
                           caps=not thin))
    return parts


def exhaust(s, style, start):
    """Header pipe from the cylinder's port to a muffler by the rear wheel; the style picks the
    muffler: round can, megaphone, oval slash-cut, twin shorties, expansion chamber."""
    h, r = s.half, s.r
    port = (0.05, r + 0.13, 0.12)
    x = start[0]
    end = (x, start[1], start[2])
    parts = [sweep([port, (x * 0.7, r + 0.02, 0.05), (x, r + 0.02, -0.15), end], 0.022, 0, 8, 5)]
    style = style % 5
    if style == 0:
        prof = [(0.0, 0.0), (0.045, 0.0), (0.055, 0.04), (0.055, 0.3), (0.045, 0.34), (0.0, 0.34)]
    elif style == 1:
        prof = [(0.0, 0.0), (0.03, 0.0), (0.075, 0.34), (0.07, 0.36), (0.0, 0.36)]
    elif style == 2:
        prof = [(0.0, 0.0), (0.05, 0.0), (0.065, 0.06), (0.065, 0.28), (0.05, 0.32), (0.0, 0.3)]
    elif style == 3:
        prof = [(0.0, 0.0), (0.04, 0.0), (0.05, 0.03), (0.05, 0.18), (0.0, 0.18)]
    else:
        prof = [(0.0, 0.0), (0.025, 0.0), (0.07, 0.12), (0.075, 0.2), (0.03, 0.34), (0.02, 0.4),
                (0.0, 0.4)]
    # The muffler runs backward from the header's end (lathe's y laid along -z).
    parts.append(lathe(prof, 1, 18, 35, pos=(end[0], end[1], end[2] + 0.02), rot=(-90, 0, 0)))
    if style == 3:
        parts.append(lathe(prof, 1, 18, 35, pos=(end[0], end[1] + 0.1, end[2] + 0.02),
                           rot=(-90, 0, 0)))
    return parts


def handlebar(s, steer):
    """The handlebar tube through the steering head, bent by family: tall for minis and
    enduros, pulled back for cruisers, low clip-ons for sport and café."""
    x0, y0, z0 = steer
    if s.family in ("sport", "cafe"):
        pts = [(-0.32, y0 - 0.12, z0 - 0.05), (-0.12, y0 - 0.08, z0), (0.12, y0 - 0.08, z0),
               (0.32, y0 - 0.12, z0 - 0.05)]
    elif s.family == "cruiser":
        pts = [(-0.36, y0 + 0.1, z0 - 0.22), (-0.3, y0 + 0.12, z0 - 0.1), (-0.1, y0 + 0.02, z0),
               (0.1, y0 + 0.02, z0), (0.3, y0 + 0.12, z0 - 0.1), (0.36, y0 + 0.1, z0 - 0.22)]
    elif s.family in ("enduro", "mini"):
        pts = [(-0.36, y0 + 0.08, z0 - 0.06), (-0.2, y0 + 0.06, z0), (0, y0, z0),
               (0.2, y0 + 0.06, z0), (0.36, y0 + 0.08, z0 - 0.06)]
    else:
        pts = [(-0.32, y0 + 0.03, z0 - 0.08), (-0.15, y0 + 0.02, z0), (0.15, y0 + 0.02, z0),
               (0.32, y0 + 0.03, z0 - 0.08)]
    parts = [sweep(pts, 0.014, 0, 10, 6),
             lathe([(0.0, 0.0), (0.03, 0.0), (0.035, 0.06), (0.03, 0.07), (0.0, 0.07)], 0, 12,
                   pos=(0, y0 - 0.04, z0), rot=(0, 0, 0))]
    return parts


def fender(s, centre, front):
    """A mudguard over a wheel: a curved strip following the tyre round from front to back."""
    cx, cy, cz = centre
    rr = s.r * 1.12 + (0.05 if s.family == "enduro" else 0)
    a0, a1 = (30, 160) if front else (20, 150)
    if s.family == "enduro" and front:
        a0, a1 = (60, 130)
    pts = []
    for k in range(7):
        a = math.radians(a0 + (a1 - a0) * k / 6)
        pts.append((cx, cy + rr * math.sin(a) - (0.0 if front else 0.0),
                    cz + (rr * math.cos(a) if front else -rr * math.cos(a))))
    w = 0.09 if s.family not in ("cruiser", "scooter") else 0.13
    section = [(-w, -0.008), (w, -0.008), (w * 0.9, 0.02), (-w * 0.9, 0.02)]
    return [sweep(pts, section=section, steps=4)]


def gear(teeth, outer, inner, thick, pos):
    """A sprocket: its teeth round an outline, extruded along x."""
    pts = []
    for k in range(teeth * 2):
        a = math.pi * k / teeth
        rr = outer if k % 2 == 0 else inner
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    return [extrude(pts, thick, 0.0, 0, 1, pos=pos, rot=(0, 90, 0))]


def disc(style, radius, pos):
    """A brake disc along x, its edge plain, wavy or drilled-looking by style."""
    pts = []
    waves = [0, 8, 12, 6, 10][style % 5]
    for k in range(48):
        a = 2 * math.pi * k / 48
        rr = radius * (1 + (0.06 * math.cos(a * waves) if waves else 0))
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    return [extrude(pts, 0.008, 0.0, 0, 1, pos=pos, rot=(0, 90, 0)),
            lathe([(0.0, -0.01), (radius * 0.45, -0.01), (radius * 0.45, 0.01), (0.0, 0.01)], 1, 16,
                  pos=pos, rot=(0, 0, 90))]


# ---------------------------------------------------------------- which piece gets which model

def root_model(s, name, parent, chain, o):
    """(parts, materials, smooth) of a piece modelled in the moped's own space, or None."""
    h, r = s.half, s.r
    here = apply(chain, (0, 0, 0))
    if name == "Body":
        parts, mats = body_parts(s)
        return parts, mats, 0
    if name == "penkki":
        y = here[1]
        outline = [(z + 0.0, y + dy) for z, dy in profile_seat(s)]
        return [side_panel(outline, 0.26 if s.family != "cruiser" else 0.32, 0.035, 0, steps=3)], \
            o_material(o) or "mopedseat", 0
    if name == "tankki":
        if s.family in ("scooter", "step"):
            return [rounded_box((0.22, 0.14, 0.2), 0.05, 0, pos=here)], None, 0
        length = {"cafe": 0.5, "cruiser": 0.42, "sport": 0.4, "enduro": 0.34, "mini": 0.3}.get(
            s.family, 0.36) + 0.06 * s.b
        height = {"enduro": 0.16, "cruiser": 0.2, "sport": 0.22}.get(s.family, 0.18)
        outline = [(here[2] + z, here[1] + y) for z, y in tank_outline(s, length, height)]
        width = 0.28 if s.family != "enduro" else 0.24
        return [side_panel(outline, width, 0.06, 0, steps=3)], None, 0
    if name == "tankcap":
        return [lathe([(0, 0), (0.04, 0), (0.04, 0.02), (0.03, 0.03), (0, 0.03)], 0, 14,
                      pos=here)], None, 0
    if name == "model" and parent == "stocktyre":
        return None
    if name == "tanko":
        return handlebar(s, here), o_material(o) or "mopedchrome", 0
    if name in ("kahva", "kahva2"):
        side = 1 if here[0] > 0 else -1
        return [lathe([(0.0, 0.0), (0.019, 0.0), (0.021, 0.02), (0.021, 0.1), (0.017, 0.11),
                       (0.0, 0.11)], 0, 12, pos=(here[0] - side * 0.06, here[1], here[2] - 0.05),
                      rot=(0, 0, -90 * side))], "mopedblack", 0
    if name in ("lever0", "lever1"):
        side = 1 if here[0] > 0 else -1
        return [sweep([(here[0] - side * 0.06, here[1], here[2] - 0.06),
                       (here[0], here[1] - 0.01, here[2]),
                       (here[0] + side * 0.07, here[1] - 0.02, here[2] + 0.01)], 0.007, 0, 6, 4)], \
            "mopedalloy", 0
    if name == "etuvalo":
        rr = 0.085 if s.family in ("classic", "cafe", "cruiser", "step", "mini") else 0.06
        return [lathe([(0.0, -0.02), (rr * 0.9, -0.02), (rr, 0.02), (rr * 0.92, 0.05),
                       (0.0, 0.06)], 0, 20, 50, pos=here, rot=(90, 0, 0))], "mopedlamp", 0
    if name == "etupleksi":
        if s.family in ("sport", "scooter"):
            top = 0.3 if s.family == "scooter" else 0.2
            outline = [(-0.17, -0.12), (0.17, -0.12), (0.14, top * 0.6), (0.0, top), (-0.14, top * 0.6)]
        else:
            outline = [(-0.12, -0.05), (0.12, -0.05), (0.1, 0.05), (-0.1, 0.05)]
        return [extrude(outline, 0.006, 0.002, 0, 1, pos=here, rot=(-25, 0, 0))], "mopedglass", 0
    if name == "tarakka":
        y, z0, z1 = here[1], here[2] + 0.18, here[2] - 0.18
        return [sweep([(-0.1, y, z0), (-0.1, y, z1), (0.1, y, z1), (0.1, y, z0)], 0.01, 0, 8, 3),
                sweep([(-0.1, y, here[2]), (0.1, y, here[2])], 0.008, 0, 6, 1)], "mopedchrome", 0
    if name == "kilpiehja":
        return None  # a plain plate is a rounded box: the fallback
    if name == "chassis":
        # The backbone: from the steering head down under the seat to the rear shock.
        head = (0, 0.92, h - 0.12)
        pts = [head, (0, 0.7, h * 0.3), (0, 0.52, -0.1), (0, 0.62, -h * 0.55), (0, 0.78, -h * 0.85)]
        if s.family in ("sport", "enduro", "cafe", "mini", "cruiser"):
            pts = [head, (0, 0.86, h * 0.2), (0, 0.78, -0.15), (0, 0.8, -h * 0.85)]
        return [sweep(pts, 0.028, 0, 10, 6),
                lathe([(0.0, -0.07), (0.04, -0.07), (0.04, 0.07), (0.0, 0.07)], 0, 14,
                      pos=head, rot=(-25, 0, 0))], None, 0
    if name == "framebrace":
        return [sweep([(0, 0.85, h - 0.15), (0, 0.55, h * 0.45), (0, r + 0.05, 0.12),
                       (0, r + 0.02, -0.15)], 0.022, 0, 8, 5)], None, 0
    if name == "swingarm":
        piv = (0, r + 0.1, 0.0)
        return [sweep([(x, piv[1], piv[2]), (x, r + 0.02, -h * 0.6), (x, r, -h)], 0.022, 0, 8, 4)
                for x in (-0.09, 0.09)] + \
            [sweep([(-0.1, piv[1], piv[2]), (0.1, piv[1], piv[2])], 0.028, 0, 10, 1)], \
            o_material(o) or "mopedframe", 0
    if name == "model" and parent == "stockfender":
        return fender(s, (0, r, -h), False), s.paint if s.family != "enduro" else s.accent, 0
    if name == "model" and parent == "stockguard":
        return fender(s, (0, r, h), True), s.paint if s.family != "enduro" else s.accent, 0
    if name == "model" and parent == "stockfork":
        # Top yoke and two fork legs down to the front axle.
        top = here
        parts = [rounded_box((0.2, 0.04, 0.06), 0.015, 0, pos=top)]
        for x in (-0.075, 0.075):
            parts.append(sweep([(x, top[1], top[2]), (x, r + 0.08, h - 0.03)], 0.02, 0, 10, 1))
        return parts, "mopedchrome", 0
    if name == "model" and parent == "stocklowertubes":
        parts = []
        for x in (-0.075, 0.075):
            parts.append(sweep([(x, r + 0.2, h - 0.02), (x, r, h)], 0.028, 0, 10, 1))
        return parts, "mopedalloy", 0
    if name == "model" and parent == "stockboots":
        return [lathe([(0.02, 0)] + [(0.034 if k % 2 else 0.028, 0.015 * k) for k in range(1, 8)] +
                      [(0.02, 0.12)], 0, 12, 60, pos=(here[0], here[1] - 0.06, here[2]))], \
            "mopedblack", 0
    if name == "model" and parent == "stockshock":
        top, bottom = (here[0], here[1] + 0.12, here[2] + 0.08), (here[0], r + 0.03, -h * 0.75)
        coil = []
        for k in range(19):
            t = k / 18.0
            a = t * 2 * math.pi * 6
            coil.append((top[0] + 0.03 * math.cos(a), top[1] + (bottom[1] - top[1]) * t + 0.0,
                         top[2] + (bottom[2] - top[2]) * t + 0.03 * math.sin(a)))
        return [sweep([top, bottom], 0.012, 0, 8, 1), sweep(coil, 0.006, 0, 5, 3)], s.accent, 0
    if name == "model" and parent == "stockheader":
        return [sweep([(0.05, r + 0.13, 0.12), (here[0], here[1], here[2] + 0.05),
                       (here[0], r + 0.04, -0.12)], 0.02, 0, 8, 5)], "mopedchrome", 0
    if name == "model" and parent == "stockexhaust" or name.startswith("exhaustcan"):
        style = int(name[-1]) if name.startswith("exhaustcan") else s.n
        return exhaust(s, style, here), ["mopedchrome", o_material(o) or "mopedchrome"], 0
    if name.startswith("discpattern") or (name == "model" and parent == "stockdisc"):
        style = int(name[-1]) if name.startswith("discpattern") else 0
        return disc(style, 0.1, here), [o_material(o) or "mopedalloy", "mopedengine"], 0
    if name == "ratas2" or name.startswith("ratasparent"):
        size = max(abs(chain[0][0][0]), abs(chain[0][2][2])) * 0.5
        return gear(int(28 + size * 60), max(size, 0.06), max(size, 0.06) - 0.012, 0.008,
                    here), o_material(o) or "mopedengine", 0
    if name.startswith("ketjuparent"):
        return chain_loop(s, here), "mopedengine", 0
    return None


def chain_loop(s, rear):
    """The chain round the rear sprocket and the engine's small one, as a flat loop."""
    front = (rear[0], s.r + 0.12, -0.05)
    rr, rf = 0.085, 0.04
    pts = []
    for k in range(9):
        a = math.pi / 2 + math.pi * k / 8
        pts.append((rear[0], rear[1] + rr * math.sin(a), rear[2] + rr * math.cos(a)))
    for k in range(9):
        a = -math.pi / 2 + math.pi * k / 8
        pts.append((front[0], front[1] + rf * math.sin(a), front[2] + rf * math.cos(a)))
    pts.append(pts[0])
    return [sweep(pts, section=[(-0.006, -0.004), (0.006, -0.004), (0.006, 0.004), (-0.006, 0.004)],
                  steps=2, caps=False)]


# Materials of the pieces that carry none of their own (they would draw plain white).
PIECE_MATERIALS = {"kilpiehja": "mopedplate", "etumaski": "paint", "etukate": "paint",
                   "bracket": "mopedframe", "mounts": "mopedframe", "wheeliebar": "mopedchrome",
                   "crashcage": "mopedchrome", "sprocketteeth": "mopedengine",
                   "swingarm": "mopedframe", "tanko": "mopedchrome"}


def piece_material(s, o, name, parent):
    if o_material(o):
        return None
    m = PIECE_MATERIALS.get(name) or PIECE_MATERIALS.get(parent)
    if parent in ("stockmask", "stockcaliper"):
        m = "paint" if parent == "stockmask" else "accent"
    if m == "paint":
        return s.paint
    if m == "accent":
        return s.accent
    return m or "mopedblack"


def o_material(o):
    for c in o.get("components", []):
        if c["class"] == "MeshRenderer":
            m = c.get("fields", {}).get("material")
            if m:
                return m["material"]
    return None


def wheel_model(s, name, parent):
    """Pieces modelled in a wheel's own units (the tyre's outside at 0.5)."""
    if name == "model" and parent == "stocktyre":
        return tyre(s), "mopedrubber"
    if name == "model" and parent == "stockrim":
        return rim({"sport": 2, "cafe": 4, "classic": 4, "step": 4, "enduro": 4, "cruiser": 3,
                    "scooter": 5, "mini": 1}.get(s.family, 0)), None
    if name.startswith("rimstyle"):
        return rim(int(name[-1])), None
    if name.startswith("rimband"):
        return rim(5)[:1], None
    if name in ("hub", "hub2"):
        return [lathe([(0.0, -0.08), (0.06, -0.08), (0.09, -0.04), (0.09, 0.04), (0.06, 0.08),
                       (0.0, 0.08)], 0, 16, 50, rot=(0, 0, 90))], "mopedalloy"
    return None


def dress_templates(templates):
    if not render_enabled():
        return
    _meshes.clear()
    for n in range(len(MOPEDS)):
        doc = templates.get("mopo%d" % n)
        if doc:
            dress_moped(Shape(n), doc["object"])


def mesh_filter(o):
    for c in o.get("components", []):
        if c["class"] == "MeshFilter":
            return c
    return None


def set_materials(o, mats):
    for c in o.get("components", []):
        if c["class"] == "MeshRenderer":
            f = c.setdefault("fields", {})
            if isinstance(mats, list):
                f.pop("material", None)
                f["materials"] = [{"material": m} for m in mats]
            else:
                f.pop("materials", None)
                f["material"] = {"material": mats}


def dress_moped(s, root):
    def walk(o, parent, chain, wheel_chain, in_rider):
        here = compose(chain, local_matrix(o))
        wheel_here = compose(wheel_chain, local_matrix(o)) if wheel_chain else None
        name = o["name"]
        rider = in_rider or name == "Player"
        if name in ("WheelFront1", "WheelBack1"):
            wheel_here = IDENTITY
        mf = mesh_filter(o)
        if mf and not rider:
            dress_piece(s, o, name, parent, here, wheel_here, mf)
        for c in o.get("children", []):
            walk(c, name, here, wheel_here, rider)
    walk(root, "", IDENTITY, None, False)


def dress_piece(s, o, name, parent, chain, wheel_chain, mf):
    key = "moped_%s_%s" % (parent.strip().replace(" ", ""), name)
    if not casts_shadow(name, parent):
        for c in o.get("components", []):
            if c["class"] == "MeshRenderer":
                c.setdefault("fields", {})["castShadows"] = False
    if wheel_chain is not None:
        got = wheel_model(s, name, parent)
        if got:
            parts, mats = got
            numbers = into(wheel_chain)
            if numbers is None:
                return
            # Shared by every wheel with the same model: the wheel's own units are the same.
            key = "wheel_%s" % name
            put(o, mf, key, parts, numbers, mats)
            return
    got = root_model(s, name, parent, chain, o)
    if got:
        parts, mats, smooth = got
        numbers = into(chain)
        if numbers is not None:
            put(o, mf, key, parts, numbers, mats, smooth)
        return
    fallback(s, o, mf, chain)
    mat = piece_material(s, o, name, parent)
    if mat:
        set_materials(o, mat)


# Pieces too small to darken anything: they draw no shadow (a draw call each saved).
NO_SHADOW = {"lever0", "lever1", "kahva", "kahva2", "tankcap", "etuvalo", "etupleksi", "hub",
             "hub2", "kilpiehja", "bracket", "mounts", "pegrubber", "sprocketteeth", "ratas2"}
NO_SHADOW_PREFIXES = ("rimband", "discpattern", "caliperpad", "ratasparent", "ketjuparent")
NO_SHADOW_PARENTS = {"stockboots", "stockshock", "stockheader", "stockdisc", "stockcaliper",
                     "stocklevers"}


def casts_shadow(name, parent):
    return not (name in NO_SHADOW or name.startswith(NO_SHADOW_PREFIXES) or
                parent in NO_SHADOW_PARENTS)


def shared_key(prefix, d):
    """One mesh for every piece with the same model: the front and rear wheels' hubs, the same
    rounded plate on two mopeds, batch as one."""
    text = json.dumps(d, sort_keys=True)
    return "%s_%s" % (prefix, hashlib.sha1(text.encode()).hexdigest()[:10])


def put(o, mf, key, parts, numbers, mats, smooth=0):
    d = model(parts, smooth)
    d["into"] = numbers
    key = shared_key(key, d)
    _meshes[key] = d
    mf["fields"] = {"mesh": {"mesh": key}}
    if mats:
        set_materials(o, mats)


def fallback(s, o, mf, chain):
    """A piece without a model of its own keeps its size but loses its hard edges: a box gets
    rounded edges, a cylinder rounded rims."""
    mesh = mf["fields"]["mesh"]["mesh"]
    m, _ = chain
    cols = [math.sqrt(sum(m[i][j] ** 2 for i in range(3))) for j in range(3)]
    if min(cols) < 1e-6:
        return
    numbers = [1 / cols[0], 0, 0, 0, 1 / cols[1], 0, 0, 0, 1 / cols[2], 0, 0, 0]
    if mesh in ("box", "cube"):
        size = cols
        bevel = min(size) * 0.25
        key = "rbox_%.3f_%.3f_%.3f" % tuple(size)
        parts = [rounded_box((size[0], size[1], size[2]), bevel)]
    elif mesh == "cylinder":
        rx, hy = cols[0] * 0.5, cols[1]
        b = min(rx * 0.3, hy * 0.2)
        key = "rcyl_%.3f_%.3f" % (rx, hy)
        # A cylinder's own radius is 0.5 and height 2: true radius half the x column, true
        # half height the y column; an oval one is stretched along z.
        parts = [lathe([(0.0, -hy), (rx - b, -hy), (rx, -hy + b), (rx, hy - b), (rx - b, hy),
                        (0.0, hy)], 0, 20, 50, scale=(1, 1, cols[2] / cols[0] if cols[0] else 1))]
    else:
        return
    d = model(parts)
    d["into"] = [round(v, 6) for v in numbers]
    _meshes[key] = d
    mf["fields"] = {"mesh": {"mesh": key}}
