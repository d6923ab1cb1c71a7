"""Model parts for the engine's modelling tools (lathe, sweep, extrude) and the primitives, and
the placement sums that fit a model made in a moped's own metres to the object that draws it."""

import math


def _r(v):
    return [round(x, 4) for x in v]


def placed(d, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), sub=0):
    d.update({"position": _r(pos), "rotation": _r(rot), "scale": _r(scale), "subMesh": sub})
    return d


def lathe(profile, sub=0, segments=20, crease=40, **place):
    """profile: (radius, height) points, turned round the part's y axis."""
    return placed({"shape": "lathe", "profile": [_r(p) for p in profile], "segments": segments,
                   "crease": crease}, sub=sub, **place)


def sweep(path, radius=0.015, sub=0, sides=8, steps=5, section=None, caps=True, **place):
    d = {"shape": "sweep", "path": [_r(p) for p in path], "steps": steps}
    if not caps:
        d["caps"] = False
    if section:
        d["section"] = [_r(p) for p in section]
    else:
        d.update({"radius": round(radius, 4), "sides": sides})
    return placed(d, sub=sub, **place)


def extrude(outline, depth, bevel=0.0, sub=0, steps=2, **place):
    """outline: (x, y) points, extruded along the part's z."""
    return placed({"shape": "extrude", "outline": [_r(p) for p in outline], "depth": round(depth, 4),
                   "bevel": round(bevel, 4), "bevelSteps": steps}, sub=sub, **place)


def side_panel(outline_zy, width, bevel=0.02, sub=0, x=0.0, steps=2):
    """A panel drawn from the side: outline in (z, y) metres, `width` across x, centred on x."""
    # Turned a quarter round y the extrusion's z runs across x and its x runs back along -z.
    return extrude([(-z, y) for z, y in outline_zy], width, bevel, sub, steps,
                   pos=(x, 0, 0), rot=(0, 90, 0))


def prim(shape, pos, scale, sub=0, rot=(0, 0, 0)):
    return placed({"shape": shape}, pos=pos, rot=rot, scale=scale, sub=sub)


def rounded_box(size, bevel, sub=0, pos=(0, 0, 0), rot=(0, 0, 0)):
    """A box of `size` with its edges along z rounded by `bevel`, the front and back ones by the
    extrusion's bevel."""
    x, y, z = size[0] / 2, size[1] / 2, size[2]
    b = min(bevel, x * 0.9, y * 0.9)
    outline = []
    for cx, cy, a0 in ((x - b, y - b, 0), (-x + b, y - b, 90), (-x + b, -y + b, 180),
                       (x - b, -y + b, 270)):
        for k in range(3):
            a = math.radians(a0 + 45 * k)
            outline.append((cx + b * math.cos(a), cy + b * math.sin(a)))
    return extrude(outline, z, min(bevel, z / 2 * 0.9), sub, 2, pos=pos, rot=rot)


def model(parts, smooth=0):
    d = {"generate": "parts", "parts": parts}
    if smooth:
        d["smooth"] = smooth
    return d


# ---------------------------------------------------------------- placement sums

def quat_euler(e):
    """The engine's turn for Euler degrees: z first, then x, then y."""
    def axis(deg, ax):
        h = math.radians(deg) / 2
        s = math.sin(h)
        return (ax[0] * s, ax[1] * s, ax[2] * s, math.cos(h))
    return qmul(qmul(axis(e[1], (0, 1, 0)), axis(e[0], (1, 0, 0))), axis(e[2], (0, 0, 1)))


def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by + ay * bw + az * bx - ax * bz,
            aw * bz + az * bw + ax * by - ay * bx, aw * bw - ax * bx - ay * by - az * bz)


def qmatrix(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def local_matrix(o):
    """An object's placement under its parent: (3x3, offset), as position * turn * scale."""
    r = qmatrix(quat_euler(o.get("rotation", (0, 0, 0))))
    s = o.get("scale", (1, 1, 1))
    m = [[r[i][j] * s[j] for j in range(3)] for i in range(3)]
    return m, list(o.get("position", (0, 0, 0)))


def compose(a, b):
    (ma, ta), (mb, tb) = a, b
    m = [[sum(ma[i][k] * mb[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    t = [sum(ma[i][k] * tb[k] for k in range(3)) + ta[i] for i in range(3)]
    return m, t


IDENTITY = ([[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0])


def inverse(p):
    m, t = p
    a, b, c = m[0]
    d, e, f = m[1]
    g, h, i = m[2]
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    if abs(det) < 1e-12:
        return None
    inv = [[(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det],
           [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
           [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]
    off = [-sum(inv[r][k] * t[k] for k in range(3)) for r in range(3)]
    return inv, off


def into(placement):
    """The "into" numbers of a mesh description for an object at `placement` (root space)."""
    inv = inverse(placement)
    if inv is None:
        return None
    m, t = inv
    return [round(v, 6) for row in m for v in row] + [round(v, 6) for v in t]


def apply(placement, p):
    m, t = placement
    return [sum(m[i][k] * p[k] for k in range(3)) + t[i] for i in range(3)]
