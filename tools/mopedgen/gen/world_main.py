"""The main ride's surroundings, laid round every generated track: dirt shoulders, guard rails,
lamp posts, concrete stunt pads with painted edges and kickers, roadside trees, buildings and the
hills that close the horizon. The low-detail track (graphics level 0) keeps the near things only;
the detailed one has them all. Repeated pieces share one mesh and material, so each kind is one
instanced draw."""

import math
import random

from .common import obj, comp, shape, render_enabled
from .meshparts import lathe, sweep, side_panel, rounded_box, model
from .surfaces import picture, fractal, grain, mix, SIZE
from . import roadside

ROAD_HALF = 4.0
LENGTH = 380.0
SHOULDER = 3.0  # the dirt strip beyond each edge of the road a moped may ride on
MARKER_STEP = 14.0

MATERIALS = {
    "worlddirt": {"color": [1, 1, 1, 1], "texture": "dirt", "tiling": [60, 1], "roughness": 0.95},
    "worldpad": {"color": [1, 1, 1, 1], "texture": "concrete", "tiling": [6, 6], "roughness": 0.8},
    "worldstripe": {"color": [1, 1, 1, 1], "texture": "hazard", "tiling": [10, 1],
                    "roughness": 0.6},
    "worldrail": {"color": [0.78, 0.8, 0.82, 1], "metallic": 1, "roughness": 0.35},
    "worldpost": {"color": [0.35, 0.36, 0.38, 1], "metallic": 0.8, "roughness": 0.5},
    "worldlamp": {"color": [1, 0.95, 0.8, 1], "emission": [0.8, 0.75, 0.55]},
    "worldbark": {"color": [0.33, 0.24, 0.16, 1], "roughness": 0.9},
    "worldleaves": {"color": [0.2, 0.42, 0.16, 1], "roughness": 0.85},
    "worldpine": {"color": [0.12, 0.3, 0.14, 1], "roughness": 0.85},
    "worldfacade": {"color": [1, 1, 1, 1], "texture": "facade", "tiling": [3, 2],
                    "roughness": 0.8},
    "worldroof": {"color": [0.45, 0.18, 0.14, 1], "roughness": 0.7},
    "worldhills": {"color": [0.6, 0.74, 0.55, 1], "texture": "grass", "tiling": [40, 12],
                   "roughness": 0.95},
}


def materials():
    return MATERIALS


def hazard():
    """Yellow and black slanting stripes: the painted edge of a stunt pad or kicker."""
    def at(x, y):
        on = ((x + y) // (SIZE // 4)) % 2 == 0
        return (0.95, 0.75, 0.1) if on else (0.08, 0.08, 0.08)
    return picture(SIZE, at)


def facade():
    """A plastered wall with a grid of windows (two floors by three)."""
    plaster, fine = fractal(31, 3, 3), grain(32)

    def at(x, y):
        c = mix((0.78, 0.74, 0.66), (0.88, 0.85, 0.78), plaster(x / SIZE, y / SIZE))
        cx, cy = x % (SIZE // 3), y % (SIZE // 2)
        if 10 < cx < 32 and 16 < cy < 50:
            c = (0.16, 0.22, 0.3) if cy > 20 else (0.9, 0.9, 0.9)
            if cx in (20, 21) or cy in (34, 35):
                c = (0.9, 0.9, 0.9)
        return mix(c, (0.5, 0.5, 0.5), 0.08 * fine[y][x])
    return picture(SIZE, at)


def textures():
    return {"hazard": hazard(), "facade": facade()}


def meshes():
    if not render_enabled():
        return {}
    # A guard rail's W-beam seen end-on, swept straight along the road.
    beam = [(0.0, -0.15), (0.05, -0.1), (0.0, -0.03), (0.0, 0.03), (0.05, 0.1), (0.0, 0.15),
            (-0.02, 0.15), (0.03, 0.1), (-0.02, 0.03), (-0.02, -0.03), (0.03, -0.1), (-0.02, -0.15)]
    rail = model([sweep([(0, 0.65, -LENGTH / 2), (0, 0.65, LENGTH / 2)], section=beam, steps=1)])
    kicker = model([side_panel([(0, 0), (2.5, 0), (2.5, 0.9), (1.8, 0.8), (1.0, 0.5), (0.3, 0.12)],
                               3.0, 0.03)])
    house = model([rounded_box((10, 6, 8), 0.1, 0, pos=(0, 3, 0)),
                   side_panel([(-4.4, 6), (4.4, 6), (0, 9)], 10.6, 0.05, 1)])
    road = ((0, -0.49, 0), (0, 0, 0), ROAD_HALF, LENGTH, 0.5)  # as tracks.track lays it
    markers = [part for k in range(int(LENGTH // MARKER_STEP))
               for side in (-1, 1)
               for part in roadside.marker(road, side, -LENGTH / 2 + MARKER_STEP * (k + 0.5),
                                           out=SHOULDER + 0.4, drop=0.01)]
    out = {"worldmarkers": model(markers), "worldrail": rail, "worldkicker": kicker,
           "worldhouse": house, "worldhills": hills(),
           "worldposts": model(post_parts((-1, 1))), "worldpostsright": model(post_parts((1,))),
           "worldlampheads": model(lamp_head_parts())}
    out.update(_field_trees)  # made as the dressed tracks ask for them
    return out


# Where the rail posts and the lamp posts stand along the road.
RAIL_POSTS = range(-188, 189, 8)
LAMPS = [(k, z, -1 if k % 2 else 1) for k, z in enumerate(range(-180, 181, 40))]


def post_parts(rail_sides):
    """The guard rails' posts on the sides given and every lamp post, one mesh of one metal: a
    lamp post rises from beside the road and bends out over it."""
    parts = [rounded_box((0.1, 0.8, 0.1), 0.02, pos=(side * 11.1, 0.4, z))
             for side in rail_sides for z in RAIL_POSTS]
    for _, z, side in LAMPS:
        x, out = side * 12.5, -side
        parts.append(sweep([(x, 0, z), (x, 6.5, z), (x + out * 0.2, 7.2, z),
                            (x + out * 1.4, 7.4, z)], 0.07, 0, 8, 6))
    return parts


def lamp_head_parts():
    return [rounded_box((0.26, 0.1, 0.5), 0.04, pos=(side * 12.5 - side * 1.5, 7.35, z))
            for _, z, side in LAMPS]


TRUNK = [(0.0, 0.0), (0.2, 0.0), (0.14, 0.4), (0.1, 2.2), (0.0, 2.3)]
CROWN = [(0.0, 1.6), (1.2, 1.9), (1.7, 2.7), (1.5, 3.6), (0.9, 4.3), (0.0, 4.6)]
PINE = [(0.0, 1.0), (1.6, 1.4), (0.6, 2.6), (1.2, 2.8), (0.4, 4.2), (0.8, 4.4), (0.0, 6.0)]


def tree_parts(map_id):
    """The detailed track's trees and firs over the fields, each tinted: one mesh."""
    parts = []
    for k, (x, z, a, s) in enumerate(scatter(100 + map_id, 90, 16, 140, 180)):
        if _on_pad(x, z):
            continue
        place = dict(pos=(x, 0, z), rot=(0, a, 0), scale=(s, s, s))
        parts.append(dict(lathe(TRUNK, 0, 8, **place), color=MATERIALS["worldbark"]["color"][:3]))
        profile, tint, segs, crease = (PINE, "worldpine", 10, 30) if k % 3 == 0 else \
            (CROWN, "worldleaves", 10, 80)
        parts.append(dict(lathe(profile, 0, segs, crease, **place),
                          color=MATERIALS[tint]["color"][:3]))
    return parts


def hills():
    """The land beyond the fields, one side of them: a terrain strip 1200 m wide whose rows run
    outward 40 m apart, just under the ground at its inner edge and rising to rolling hills
    toward the horizon. Four of them, turned, close the ring."""
    rise = fractal(41, 3, 2)
    rows = []
    for i in range(9):
        t = i / 8.0
        rows.append([round(-2 + t ** 0.8 * (25 + 70 * rise(j / 31.0, t)), 2) for j in range(31)])
    return {"generate": "terrain", "cell": 40, "heights": rows}


def scatter(seed, count, near, far, half_length):
    """Places beside the road: x at least `near` from its middle line, at most `far`."""
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        side = rng.choice((-1, 1))
        out.append((side * rng.uniform(near, far), rng.uniform(-half_length, half_length),
                    rng.uniform(0, 360), rng.uniform(0.8, 1.3)))
    return out


def piece(name, mesh, material, pos, rot=None, scale=None, comps=(), tag=None):
    """A drawn piece; one that collides carries the surface tag the crash rules know (hills and
    fields are "Grass", everything built is "Street")."""
    if tag is None and comps:
        tag = "Grass" if name == "hills" else "Street"
    return obj(name, pos=pos, rot=rot, scale=scale, tag=tag,
               comps=shape(mesh, material) + list(comps))


def roadside_posts(posts_mesh):
    """The rail posts and lamp posts (`posts_mesh`) and the lamps' heads: two draws."""
    return obj("roadside", obj("posts", comps=shape(posts_mesh, "worldpost")),
               obj("lampheads", comps=shape("worldlampheads", "worldlamp")))


def near_things(map_id):
    """Shoulders, rails and lamp posts along the road: the low-detail track has these too."""
    out = []
    for side in (-1, 1):
        out.append(piece("shoulder", "box", "worlddirt", (side * (ROAD_HALF + 1.5), -0.495, 0),
                         scale=(3, 1, LENGTH)))
        out.append(piece("guardrail", "worldrail", "worldrail", (side * 11.0, 0, 0),
                         comps=[comp("BoxCollider", size=[0.2, 0.4, LENGTH], center=[0, 0.65, 0])]))
    out.append(roadside_posts("worldposts"))
    # White marker posts with their reflectors just beyond the shoulders: one draw for all.
    out.append(obj("roadmarkers", comps=[
        comp("MeshFilter", mesh={"mesh": "worldmarkers"}),
        comp("MeshRenderer", material={"material": roadside.MATERIAL})]))
    return out


def stunt_areas(map_id):
    """Concrete pads off the road with hazard-painted edges and kickers to jump from."""
    out = []
    rng = random.Random(map_id)
    for k, (x, z) in enumerate(((-34, -120), (34, -20), (-34, 80))):
        x = x + rng.uniform(-3, 3)
        edges = [piece("padedge", "box", "worldstripe", (0, 0.02, dz * 15), scale=(30, 0.04, 0.6))
                 for dz in (-1, 1)] + \
                [piece("padedge", "box", "worldstripe", (dx * 15, 0.02, 0), rot=(0, 90, 0),
                       scale=(30, 0.04, 0.6)) for dx in (-1, 1)]
        kickers = [piece("kicker", "worldkicker", "worldpad", (kx, 0, kz), rot=(0, 180 * (kz > 0), 0),
                         comps=[comp("MeshCollider")])
                   for kx, kz in ((-6, -8), (6, 8))]
        out.append(obj("stuntpad%d" % k,
                       piece("pad", "box", "worldpad", (0, -0.49, 0), scale=(30, 1, 30),
                             comps=[comp("BoxCollider", size=[1, 1, 1])]),
                       *edges, *kickers, pos=(x, 0, z), tag="Street"))
    return out


def far_things(map_id):
    _field_trees["worldtrees%d" % map_id] = model(tree_parts(map_id))
    trees = obj("trees", comps=[comp("MeshFilter", mesh={"mesh": "worldtrees%d" % map_id}),
                                comp("MeshRenderer", material={"material": roadside.MATERIAL})])
    houses = [piece("house", "worldhouse", None, (side * d, 0, z), rot=(0, 90 * side + a, 0),
                    comps=[comp("BoxCollider", size=[10, 6, 8], center=[0, 3, 0])])
              for side, d, z, a in ((-1, 70, -150, 0), (1, 80, -90, 10), (-1, 85, 30, -5),
                                    (1, 65, 120, 0), (-1, 95, 170, 15), (1, 110, 40, 0))]
    for h in houses:
        h["components"] = [c if c["class"] != "MeshRenderer" else
                           comp("MeshRenderer", materials=[{"material": "worldfacade"},
                                                           {"material": "worldroof"}])
                           for c in h.get("components", [])]
    return [trees, obj("buildings", *houses)]


def horizon():
    """The hills on all four sides: every graphics level has them, as they are also what keeps a
    moped leaving the fields on the ground."""
    hills = [piece("hills", "worldhills", "worldhills", pos, rot=(0, yaw, 0),
                   comps=[comp("MeshCollider")])
             for pos, yaw in (((0, 0, 195), 0), ((0, 0, -195), 180), ((195, 0, 0), 90),
                              ((-195, 0, 0), -90))]
    return obj("horizon", *hills)


def low_detail_trees(map_id):
    """Trees and firs over the fields for the low-detail track, as one tinted mesh: one draw
    where the detailed track draws each tree (its level's far clip shows them to 150 m)."""
    return obj("fieldtrees", comps=[comp("MeshFilter", mesh={"mesh": "worldfieldtrees%d" % map_id}),
                                    comp("MeshRenderer", material={"material": roadside.MATERIAL},
                                         castShadows=False)])


def field_tree_mesh(map_id):
    road = ((0, -0.49, 0), (0, 0, 0), ROAD_HALF, LENGTH, 0.5)  # as tracks.track lays it
    rng = random.Random(300 + map_id)
    parts = []
    for x, z, _, _ in scatter(200 + map_id, 70, 16, 110, 180):
        if _on_pad(x, z):
            continue
        parts += roadside.tree(road, 1 if x > 0 else -1, z, abs(x) - ROAD_HALF, rng)
    return model(parts)


_field_trees = {}


def _on_pad(x, z):
    return any(abs(x - px) < 20 and abs(z - pz) < 20 for px, pz in ((-34, -120), (34, -20), (-34, 80)))


def dress_templates(templates):
    if not render_enabled():
        return
    for name, doc in templates.items():
        for prefix, detailed in (("ratahd", True), ("rata", False)):
            if name.startswith(prefix) and name[len(prefix):].isdigit():
                map_id = int(name[len(prefix):])
                kids = doc["object"].setdefault("children", [])
                kids.extend(near_things(map_id) + stunt_areas(map_id) + [horizon()])
                if detailed:
                    kids.extend(far_things(map_id))
                else:
                    _field_trees["worldfieldtrees%d" % map_id] = field_tree_mesh(map_id)
                    kids.append(low_detail_trees(map_id))
                break
