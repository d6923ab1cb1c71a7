"""The fitted parts' looks. Every part model the garage fits (rims, tyres, exhausts, handlebars,
fork boots, yokes, shocks, lower fork tubes, front guards, masks, discs, calipers, headers,
seats, tanks, rear fenders and levers, in both fittings) and the moped's own wheelie bar, crash
cage and brake calipers get a model built with the modelling tools in place of the plain box
or cylinder they drew. A part keeps its name, tag, pieces, places and sizes (a level's growth
included) and its finish; only what each piece draws changes, and the version picks a style
(spoke pattern, muffler, bar bend, mask outline...).

A part's model is made in the part's own metres, which are the moped's (its anchor is not
scaled) or, for rims and tyres, the wheel's units (the tyre's outside at 0.5); it is fitted into
the piece that draws it. This module runs its template hook after the mopeds' looks."""

import math

from .common import render_enabled
from .meshparts import lathe, sweep, extrude, side_panel, rounded_box, model, local_matrix, \
    compose, into, IDENTITY
from .visual_mopeds import rim, disc, mesh_filter, set_materials, shared_key

_meshes = {}


def meshes():
    return dict(_meshes)


def _flat(parts):
    """One material a piece: every part on the first sub-mesh."""
    for p in parts:
        p["subMesh"] = 0
    return parts


def _put(o, chain, parts, key, scale=1.0):
    """Draw `parts` (made in the space `chain` is given in) on the piece `o` at `chain`; `scale`
    grows the model about that space's origin."""
    mf = mesh_filter(o)
    if mf is None:
        return
    if scale != 1.0:
        k = 1.0 / scale
        chain = compose(([[k, 0, 0], [0, k, 0], [0, 0, k]], [0, 0, 0]), chain)
    numbers = into(chain)
    if numbers is None:
        return
    d = model(_flat(parts))
    d["into"] = numbers
    key = shared_key(key, d)
    _meshes[key] = d
    mf["fields"] = {"mesh": {"mesh": key}}


def _version(name):
    digits = ""
    for ch in reversed(name):
        if not ch.isdigit():
            break
        digits = ch + digits
    return int(digits[-1]) if digits else 0


def _size(o):
    return o.get("scale", [1, 1, 1])


def _at(o):
    return tuple(o.get("position", (0, 0, 0)))


# ---------------------------------------------------------------- the models, by part

def rim_parts(style, width):
    return rim(style, width)


def tyre_parts(width, knobby):
    w = width / 2
    outer, inner = 0.5, 0.34
    bump = 0.012 if knobby else 0.0
    prof = [(inner, -w * 0.7), (inner + 0.06, -w), (outer - 0.025, -w * 0.96),
            (outer + bump, -w * 0.55), (outer + bump * 0.5, 0.0), (outer + bump, w * 0.55),
            (outer - 0.025, w * 0.96), (inner + 0.06, w), (inner, w * 0.7)]
    return [lathe(prof, 0, 28, 60, rot=(0, 0, 90))]


# Muffler cans, as lathe profiles (radius, length back from the pipe).
CANS = [[(0.0, 0.0), (0.04, 0.0), (0.05, 0.04), (0.05, 0.26), (0.04, 0.3), (0.0, 0.3)],
        [(0.0, 0.0), (0.025, 0.0), (0.065, 0.3), (0.06, 0.32), (0.0, 0.32)],
        [(0.0, 0.0), (0.045, 0.0), (0.06, 0.05), (0.06, 0.22), (0.03, 0.3), (0.02, 0.34),
         (0.0, 0.34)],
        [(0.0, 0.0), (0.035, 0.0), (0.045, 0.02), (0.045, 0.16), (0.03, 0.18), (0.0, 0.18)],
        [(0.0, 0.0), (0.02, 0.0), (0.06, 0.1), (0.065, 0.18), (0.028, 0.3), (0.018, 0.36),
         (0.0, 0.36)]]


CAN_START = 0.08


def can_end(style):
    return CAN_START - max(y for _, y in CANS[style % len(CANS)])


def exhaust_parts(style, length, radius):
    """A pipe coming in from the front along -z into its can (the part's middle at 0); the lathe
    turned a quarter round x lays its length along -z."""
    return [sweep([(0, 0.02, length), (0, 0.0, length * 0.4), (0, 0, 0.0)], radius * 0.3, 0, 10, 4),
            lathe([(r * radius / 0.05, y) for r, y in CANS[style % len(CANS)]], 0, 18, 35,
                  pos=(0, 0, CAN_START), rot=(-90, 0, 0))]


def tip_parts(style, radius):
    """The can's end: a ring with its outlet pipe, where the can of this style ends."""
    return [lathe([(0.0, 0.0), (radius * 0.7, 0.0), (radius * 0.75, 0.015), (radius * 0.4, 0.02),
                   (radius * 0.3, 0.02), (radius * 0.3, 0.07), (0.0, 0.07)], 0, 16, 40,
                  pos=(0, 0, can_end(style) + 0.01), rot=(-90, 0, 0))]


def bar_parts(style, width):
    """A handlebar along x: flat, risers, a low drag bar or tall and pulled back."""
    w = width / 2
    shapes = [[(-w, 0.01, -0.04), (-w * 0.45, 0.0, 0.0), (w * 0.45, 0.0, 0.0), (w, 0.01, -0.04)],
              [(-w, 0.07, -0.08), (-w * 0.7, 0.08, -0.05), (-w * 0.35, 0.02, 0.0),
               (w * 0.35, 0.02, 0.0), (w * 0.7, 0.08, -0.05), (w, 0.07, -0.08)],
              [(-w, -0.02, 0.0), (w, -0.02, 0.0)],
              [(-w, 0.16, -0.16), (-w * 0.85, 0.17, -0.08), (-w * 0.4, 0.03, 0.0),
               (w * 0.4, 0.03, 0.0), (w * 0.85, 0.17, -0.08), (w, 0.16, -0.16)]]
    pts = shapes[style % len(shapes)]
    return [sweep(pts, 0.012, 0, 10, 6),
            lathe([(0.0, -0.02), (0.026, -0.02), (0.03, 0.02), (0.026, 0.04), (0.0, 0.04)], 0,
                  12, pos=(0, -0.02, 0))]


def boot_parts(at, radius, half):
    """A fork's rubber gaiter: ribbed rings up the tube."""
    prof = [(radius * 0.6, -half)]
    for k in range(1, 9):
        prof.append((radius * (1.0 if k % 2 else 0.8), -half + 2 * half * k / 9))
    prof.append((radius * 0.6, half))
    return [lathe(prof, 0, 14, 70, pos=at)]


def yoke_parts(size, style):
    """A fork's top yoke: a plate with its two tube clamps and the stem nut."""
    sx, sy, sz = size
    parts = [rounded_box((sx, sy * 0.8, sz), min(sy, sz) * 0.35)]
    clamp = [(0.0, -sy * 0.7), (sz * 0.45, -sy * 0.7), (sz * 0.5, -sy * 0.4), (sz * 0.5, sy * 0.6),
             (sz * 0.4, sy * 0.8), (0.0, sy * 0.8)]
    for x in (-sx * 0.36, sx * 0.36):
        parts.append(lathe(clamp, 0, 14, 50, pos=(x, 0, 0)))
    nut = 6 if style % 2 else 14
    parts.append(lathe([(0.0, 0.0), (sz * 0.3, 0.0), (sz * 0.3, sy * 0.9), (0.0, sy * 0.9)], 0,
                       nut, 20))
    return parts


def shock_parts(length, radius, tilt, style):
    """A rear shock along its tilted axis: eyes, the damper body, a reservoir on some and the
    coil spring round it."""
    h = length / 2
    body = [(0.0, -h), (radius * 0.45, -h), (radius * 0.45, -h * 0.2), (radius * 0.7, -h * 0.1),
            (radius * 0.7, h * 0.8), (radius * 0.5, h), (0.0, h)]
    parts = [lathe(body, 0, 12, 50, rot=tilt)]
    coil = []
    turns = 6 + style
    for k in range(turns * 6 + 1):
        t = k / (turns * 6.0)
        a = 2 * math.pi * turns * t
        coil.append((radius * math.cos(a), -h * 0.85 + 1.6 * h * t, radius * math.sin(a)))
    parts.append(sweep(coil, radius * 0.16, 0, 5, 2, rot=tilt))
    if style % 2:
        parts.append(lathe([(0.0, 0.0), (radius * 0.55, 0.0), (radius * 0.55, h * 0.8),
                            (0.0, h * 0.8)], 0, 10, pos=(radius * 1.3, h * 0.2, 0), rot=tilt))
    return parts


def lower_tube_parts(at, radius, half):
    """A fork's lower slider: a tube widening to the axle lug at its foot."""
    return [lathe([(0.0, -half), (radius * 1.3, -half), (radius * 1.4, -half * 0.75),
                   (radius * 1.1, -half * 0.6), (radius * 1.0, half * 0.9), (radius * 0.9, half),
                   (0.0, half)], 0, 14, 50, pos=at)]


def guard_parts(size, rear):
    """A mudguard strip curving down over the wheel at both ends (the part's middle at 0)."""
    sx, sy, sz = size
    half = sz / 2
    pts = []
    for k in range(9):
        t = -1 + 2 * k / 8.0
        pts.append((0, -0.18 * half * t * t - (0.05 * half * t if rear else 0), t * half))
    w = sx / 2
    section = [(-w, -sy * 0.4), (w, -sy * 0.4), (w * 0.9, sy * 0.9), (-w * 0.9, sy * 0.9)]
    return [sweep(pts, section=section, steps=3)]


def mask_parts(size, style):
    """A headlamp fairing's shield, its outline by style."""
    sx, sy, sz = size
    w, h = sx / 2, sy / 2
    if style % 4 == 0:
        outline = [(w * math.cos(2 * math.pi * k / 24), h * math.sin(2 * math.pi * k / 24))
                   for k in range(24)]
    elif style % 4 == 1:
        outline = [(-w, -h * 0.6), (-w * 0.6, -h), (w * 0.6, -h), (w, -h * 0.6), (w * 0.8, h * 0.5),
                   (0, h), (-w * 0.8, h * 0.5)]
    elif style % 4 == 2:
        outline = [(-w, -h), (w, -h), (w * 0.7, h), (-w * 0.7, h)]
    else:
        outline = [(-w, 0), (-w * 0.7, -h), (w * 0.7, -h), (w, 0), (w * 0.4, h), (-w * 0.4, h)]
    return [extrude(outline, sz, min(sz, sx, sy) * 0.3, 0, 2)]


def caliper_parts(size, style):
    """A brake caliper seen from the side: a rounded body with its piston bulges and bolts."""
    sx, sy, sz = size
    hy, hz = sy / 2, sz / 2
    if style % 2:
        outline = [(-hz, -hy * 0.6), (-hz * 0.6, -hy), (hz * 0.6, -hy), (hz, -hy * 0.6),
                   (hz, hy * 0.7), (hz * 0.5, hy), (-hz * 0.5, hy), (-hz, hy * 0.7)]
    else:
        outline = [(-hz, -hy * 0.3), (-hz * 0.8, -hy), (hz * 0.8, -hy), (hz, -hy * 0.3),
                   (hz * 0.7, hy), (-hz * 0.7, hy)]
    parts = [side_panel(outline, sx, min(sx, sy) * 0.2)]
    for z in (-hz * 0.55, hz * 0.55):
        parts.append(lathe([(0.0, 0.0), (sx * 0.35, 0.0), (sx * 0.35, sx * 0.25), (0.0, sx * 0.3)],
                           0, 6, 20, pos=(0, hy * 0.6, z), rot=(0, 0, 90)))
    parts.append(lathe([(0.0, 0.0), (min(hy, hz) * 0.5, 0.0), (min(hy, hz) * 0.5, sx * 0.55),
                        (0.0, sx * 0.55)], 0, 14, 40, pos=(sx * 0.2, -hy * 0.1, 0),
                       rot=(0, 0, -90)))
    return parts


def header_parts(length, radius, tilt):
    """An exhaust header along its tilted axis: a bent pipe with its port flange."""
    h = length / 2
    pts = [(0, -h, 0), (0, -h * 0.3, radius * 1.2), (0, h * 0.4, radius * 0.6), (0, h, 0)]
    return [sweep(pts, radius, 0, 10, 5, rot=tilt),
            lathe([(0.0, 0.0), (radius * 1.8, 0.0), (radius * 1.8, radius * 0.6), (0.0, radius * 0.6)],
                  0, 12, 40, pos=(0, 0, 0), rot=tilt, scale=(1, 1, 1))]


def seat_parts(size, style):
    """A seat from the side: the rider's dip, a rear hump or a step for a passenger."""
    sx, sy, sz = size
    h, l = sy / 2, sz / 2
    rear = [0.2, 0.6, 1.0, 0.0][style % 4]
    outline = [(l, -h), (l, h * 0.4 + h * rear), (l * 0.7, h * (0.8 + rear)), (l * 0.3, h * 0.7),
               (-l * 0.3, h * 0.6), (-l * 0.8, h * 0.8), (-l, h * 0.2), (-l, -h)]
    return [side_panel([(z, y) for z, y in outline][::-1], sx, min(sy, sx) * 0.25, 0, steps=3)]


def tank_parts(size, style):
    """A fuel tank from the side, rounded over its top, with its filler cap."""
    sx, sy, sz = size
    h, l = sy / 2, sz / 2
    lift = [0.2, 0.5, 0.0, 0.35][style % 4]
    outline = [(l, -h), (l * 0.95, h * (0.4 + lift)), (l * 0.5, h), (-l * 0.3, h * (0.9 - lift * 0.3)),
               (-l, h * 0.1), (-l, -h)]
    return [side_panel(outline[::-1], sx, min(sx, sy) * 0.3, 0, steps=3),
            lathe([(0.0, 0.0), (0.035, 0.0), (0.035, 0.015), (0.025, 0.025), (0.0, 0.025)], 0, 14,
                  pos=(0, h * 0.97, l * 0.35))]


def lever_parts(at, length, style):
    """A grip with its brake or clutch lever in front of it, on one side."""
    side = 1 if at[0] > 0 else -1
    x, y, z = at
    grip = lathe([(0.0, 0.0), (0.018, 0.0), (0.021, 0.02), (0.021, length * 0.9), (0.017, length),
                  (0.0, length)], 0, 12, pos=(x - side * length * 0.5, y, z), rot=(0, 0, -90 * side))
    reach = 0.05 + 0.01 * (style % 3)
    blade = sweep([(x - side * length * 0.55, y, z + 0.01), (x - side * 0.01, y - 0.005, z + reach),
                   (x + side * length * 0.45, y - 0.015, z + reach * 0.8)], 0.006, 0, 6, 4)
    return [grip, blade]


def wheelie_bar_parts(origin):
    """Two stays from the rear bracket back and down to a small roller on its axle."""
    x, y, z = origin
    end = (y - 0.32, z - 0.62)
    parts = [sweep([(sx * 0.08, y, z), (sx * 0.07, y - 0.12, z - 0.3), (sx * 0.06, end[0], end[1])],
                   0.013, 0, 8, 4) for sx in (-1, 1)]
    parts.append(sweep([(-0.07, y - 0.12, z - 0.3), (0.07, y - 0.12, z - 0.3)], 0.01, 0, 8, 1))
    parts.append(sweep([(-0.06, end[0], end[1]), (0.06, end[0], end[1])], 0.008, 0, 8, 1))
    parts.append(lathe([(0.0, -0.025), (0.04, -0.025), (0.05, -0.015), (0.05, 0.015), (0.04, 0.025),
                        (0.0, 0.025)], 0, 16, 50, pos=(0, end[0], end[1]), rot=(0, 0, 90)))
    return parts


def crash_cage_parts(origin, size):
    """Tubular guards round the moped's middle: a hoop on each side, joined front and back."""
    x, y, z = origin
    w, h, l = size[0] / 2, size[1] / 2, size[2] / 2
    parts = []
    for side in (-1, 1):
        hoop = [(side * w, y - h, z + l * 0.9), (side * w, y + h * 0.6, z + l),
                (side * w * 0.95, y + h, z + l * 0.6), (side * w * 0.95, y + h, z - l * 0.6),
                (side * w, y + h * 0.6, z - l), (side * w, y - h, z - l * 0.9)]
        parts.append(sweep(hoop, 0.016, 0, 8, 4))
        parts.append(sweep([(side * w, y - h * 0.1, z + l * 0.98), (side * w, y - h * 0.1, z - l * 0.98)],
                           0.012, 0, 8, 1))
    for dz in (l, -l):
        parts.append(sweep([(-w, y + h * 0.6, z + dz), (w, y + h * 0.6, z + dz)], 0.016, 0, 8, 1))
    return parts


# ---------------------------------------------------------------- which piece gets which model

def piece_chain(o):
    return compose(IDENTITY, local_matrix(o))


def dress_fitted(name, doc):
    """A fitted part template: its root carries the tag the garage removes it by."""
    root = doc["object"]
    tag, n = root.get("tag"), _version(name)
    for o in root.get("children", []):
        mf = mesh_filter(o)
        if mf is None:
            continue
        chain, s, at = piece_chain(o), _size(o), _at(o)
        key = "part_%s_%s_%d" % (tag, o["name"], n)
        if tag in ("etuvanne", "takavanne"):
            _put(o, chain, rim_parts(n + 1, 0.14), key, scale=s[1] / 0.55)
        elif tag in ("etukumi", "takakumi"):
            _put(o, chain, tyre_parts(0.24 * s[0], n % 2 == 1), key)
            set_materials(o, "mopedrubber")
        elif tag == "putkiparent" and o["name"] == "muffler":
            _put(o, chain, tip_parts(n, s[0] / 2), key)
        elif tag == "putkiparent":
            _put(o, chain, exhaust_parts(n, s[1], s[0] / 2), key)
        elif tag == "tanko":
            _put(o, chain, bar_parts(n, s[0]), key)
        elif tag == "tupet":
            _put(o, chain, boot_parts(at, s[0] / 2, s[1]), key)
        elif tag == "keula":
            _put(o, chain, yoke_parts(s, n), key)
        elif tag == "takaiskari":
            _put(o, chain, shock_parts(2 * s[1], s[0] / 2, o.get("rotation", (0, 0, 0)), n), key)
        elif tag == "etualaputki":
            _put(o, chain, lower_tube_parts(at, s[0] / 2, s[1]), key)
        elif tag == "etualasuoja":
            _put(o, chain, guard_parts(s, False), key)
        elif tag == "lokari":
            _put(o, chain, guard_parts(s, True), key)
        elif tag == "etumaski":
            _put(o, chain, mask_parts(s, n), key)
        elif tag == "jarrulevy":
            _put(o, chain, disc(n, s[1] / 2, (0, 0, 0)), key)
        elif tag == "jarrucaliber":
            _put(o, chain, caliper_parts(s, n), key)
        elif tag == "alkukayra":
            _put(o, chain, header_parts(2 * s[1], s[0] / 2, o.get("rotation", (0, 0, 0))), key)
        elif tag == "penkki":
            _put(o, chain, seat_parts(s, n), key)
        elif tag == "tankki":
            _put(o, chain, tank_parts(s, n), key)
        elif tag == "leverparent":
            _put(o, chain, lever_parts(at, s[0], n), key)


FITTED_TAGS = {"etuvanne", "takavanne", "etukumi", "takakumi", "putkiparent", "tanko", "tupet",
               "keula", "takaiskari", "etualaputki", "etualasuoja", "lokari", "etumaski",
               "jarrulevy", "jarrucaliber", "alkukayra", "penkki", "tankki", "leverparent"}


def dress_moped(doc):
    """The moped's own wheelie bar, crash cage and calipers, in the moped's metres from the
    anchor they hang on."""
    def walk(o, parent, chain):
        here = compose(chain, local_matrix(o))
        name = o["name"]
        if mesh_filter(o) is not None:
            origin = chain[1]
            if name == "wheeliebar":
                _put(o, here, wheelie_bar_parts(origin), "moped_wheeliebar")
            elif name == "crashcage":
                _put(o, here, crash_cage_parts(origin, _size(o)), "moped_crashcage")
            elif name.startswith("caliperpad") or (name == "model" and parent == "stockcaliper"):
                style = _version(name) + 1 if name.startswith("caliperpad") else 0
                _put(o, here, [_offset(p, origin) for p in caliper_parts((0.035, 0.06, 0.08), style)],
                     "moped_caliper%d" % style)
        for c in o.get("children", []):
            walk(c, name, here)
    walk(doc["object"], "", IDENTITY)


def _offset(part, origin):
    p = part.get("position", [0, 0, 0])
    part["position"] = [round(a + b, 4) for a, b in zip(p, origin)]
    return part


def dress_templates(templates):
    if not render_enabled():
        return
    _meshes.clear()
    for name, doc in templates.items():
        root = doc.get("object", {})
        if name.startswith("mopo") and name[4:].isdigit():
            dress_moped(doc)
        elif root.get("tag") in FITTED_TAGS and not name.startswith("mopo"):
            dress_fitted(name, doc)
