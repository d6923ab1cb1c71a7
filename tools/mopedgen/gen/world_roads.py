"""The endless road's look: asphalt with its grain instead of a flat grey, and fields beside it,
a dirt shoulder and grass running off into the fog, following every tile's bends and rises so
the road no longer floats over the sky. The fields are drawn only: the road's own colliders
and the fall-out rescue stay what the ride knows."""

import math

from .common import obj, shape, component, render_enabled

MATERIALS = {
    "roadgrain": {"color": [0.85, 0.85, 0.88, 1], "texture": "asphalt", "tiling": [4, 6],
                  "roughness": 0.85},
    "roadshoulder": {"color": [1, 1, 1, 1], "texture": "dirt", "tiling": [1, 6], "roughness": 0.95},
    "roadfield": {"color": [0.9, 1, 0.9, 1], "texture": "grass", "tiling": [12, 8],
                  "roughness": 0.95},
}

SHOULDER, FIELD = 3.0, 60.0  # metres beside each road edge


def materials():
    return MATERIALS


def _turn(v, angles):
    """A vector turned by Euler degrees (z first, then x, then y), as the engine turns."""
    x, y, z = v
    ax, ay, az = (math.radians(a) for a in angles)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return x, y, z


def _beside(piece):
    """The shoulders and fields either side of one asphalt piece, in its own tilt."""
    pos, rot, scale = piece["position"], piece.get("rotation", [0, 0, 0]), piece["scale"]
    half, length = scale[0] / 2, scale[2]
    out = []
    for side in (-1, 1):
        for name, mat, width, drop in (("shoulder", "roadshoulder", SHOULDER, 0.17),
                                       ("field", "roadfield", FIELD, 0.3)):
            inner = half if name == "shoulder" else half + SHOULDER
            off = _turn((side * (inner + width / 2), -drop + scale[1] / 2, 0), rot)
            out.append(obj(name, pos=[round(p + o, 3) for p, o in zip(pos, off)], rot=rot,
                           scale=[width, 0.02, round(length, 3)], comps=shape("box", mat)))
    return out


def _dress(o):
    kids = o.get("children", [])
    extra = []
    for k in kids:
        if k["name"].startswith("asphalt") and "scale" in k:
            r = component(k, "MeshRenderer")
            if r is not None:
                r["fields"]["material"] = {"material": "roadgrain"}
            extra += _beside(k)
    if extra:
        o["children"] = kids + [obj("fields", *extra)]


def dress_templates(templates):
    if not render_enabled():
        return
    for name, doc in templates.items():
        if name.startswith("road_"):
            _dress(doc["object"])


def dress_ride(doc, index):
    if not render_enabled():
        return
    for o in doc.get("objects", []):
        if o["name"] == "startroad":
            _dress(o)
