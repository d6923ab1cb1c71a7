"""The generated tracks "rata" + id and "ratahd" + id of the main ride, one per map id."""

from .common import obj, comp, shape


# Maps whose track a ride of the main scene builds from "maa".
MAP_IDS = [0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 999, 1001]


# The fields round the road: the hills on the horizon rise from just inside their edge, so
# there is no edge to ride off.
GROUND = 400

# The tracks' surfaces.
TRACK_COLOURS = {
    "trackgrass": {"color": [1, 1, 1, 1], "texture": "grass", "tiling": [100, 100],
                   "roughness": 0.95},
    "trackroad": {"color": [1, 1, 1, 1], "texture": "asphaltlines", "tiling": [48, 1],
                  "roughness": 0.85},
    "trackramp": {"color": [1, 1, 1, 1], "texture": "concrete", "tiling": [2, 2],
                  "roughness": 0.8},
    "trackkerb": {"color": [1, 1, 1, 1], "texture": "kerb", "tiling": [95, 1],
                  "roughness": 0.7}}


def track(map_id, detailed):
    """A test track: a long road over open ground, with ramps placed by the map id so that the
    tracks differ. The detailed version adds kerbs and more ramps."""
    ground = obj("ground", comps=shape("plane", "trackgrass") + [
                     comp("BoxCollider", size=[1, 1, 1], center=[0, -0.5, 0])],
                 tag="Grass", scale=(GROUND, 1, GROUND))
    road = obj("road", comps=shape("box", "trackroad") + [comp("BoxCollider", size=[1, 1, 1])],
               tag="Street", pos=(0, -0.49, 0), scale=(8, 1, 380))
    ramps = []
    count = 6 if detailed else 3
    for k in range(count):
        z = 40 + k * 45 + (map_id * 7) % 20
        height = 0.8 + ((map_id + k) % 4) * 0.4
        ramps.append(obj("ramp%d" % k,
                         comps=shape("box", "trackramp") + [comp("BoxCollider", size=[1, 1, 1])],
                         tag="Street", pos=(0, height / 2 - 0.3, z), rot=(-12 - (k % 3) * 4, 0, 0),
                         scale=(6, height, 8)))
    children = [ground, road] + ramps
    if detailed:
        for side in (-1, 1):
            children.append(obj("kerb%s" % ("L" if side < 0 else "R"),
                                comps=shape("box", "trackkerb"),
                                pos=(side * 4.2, -0.4, 0), scale=(0.4, 0.2, 380)))
    name = ("ratahd" if detailed else "rata") + str(map_id)
    return {"object": obj("rata", *children)}


def templates():
    out = {}
    for m in MAP_IDS:
        out["rata%d" % m] = track(m, False)
        out["ratahd%d" % m] = track(m, True)
    return out


def materials():
    return TRACK_COLOURS
