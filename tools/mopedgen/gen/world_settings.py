"""The settings of the rides that are not the main ride's own scene.

- The network tracks (build indices 3, 5 and 6) lay out a main-ride track of their own inside
  the scene, so the main ride's surroundings never reached them: each gets the shoulders, rails,
  lamp posts, marker posts, stunt pads and the hills all round, with its own trees and houses
  from its map id (the rail on the side where the players line up at the start is left out).
  Their obstacle is a striped barrier.
- The harbour yard (4): asphalt roads with their lines, the pier in concrete, grass, concrete
  ramps, corrugated containers stacked beyond the roads, two sheds beside the pier road, a quay
  crane at the pier, and hills beyond the yard on the three landward sides.
- The police town (17): asphalt streets with dashed centre lines, crossings at every junction
  and pavements along the blocks, the blocks as buildings with rows of windows and flat roofs,
  concrete edge walls, and a skyline of taller buildings beyond them.

Everything added is drawn only, except the hills (as on the main ride) and the yard's container
stacks and sheds, which stand off every road, item and coin of the yard: the rides' own
colliders, and so the police town's navigation surface, stay as their modes made them. Repeated pieces
share one mesh and material, and the small painted things of a ride are one tinted mesh, so
each kind is one draw."""

import random

from .common import obj, comp, shape, find, render_enabled
from .meshparts import prim, model
from .surfaces import picture, fractal, grain, mix, asphalt_at, SIZE
from .visual_mopeds import set_materials, o_material
from . import world_main, roadside
from .network_rides import NETWORK_TRACKS

# Build index -> the map id whose track the network ride lays out.
NETWORK_MAPS = {index: track_map for index, _, track_map, _ in NETWORK_TRACKS}
YARD_RIDE, POLICE_RIDE = 4, 17

# The police town's layout, as police_ride lays it.
STREETS = (-120, -40, 40, 120)
STREET_WIDTH = 20.0
HALF = 140.0
BLOCK_CENTRES = (-80, 0, 80)
BLOCK = 60.0
PAVEMENT = 3.0
STOREY = 3.5  # a facade picture is two storeys high and three windows wide
BAY = 12.0
SKYLINE_WIDTH = 30.0
SKYLINE_HEIGHTS = (24, 36, 48)

TINT = roadside.MATERIAL  # white: each painted part shows its own tint
PAINT = [0.93, 0.93, 0.9]
KERBSTONE = [0.62, 0.61, 0.58]
ROOF = [0.23, 0.23, 0.25]
PLANT = [0.5, 0.5, 0.52]


def _facade(height, width=BLOCK):
    return {"color": [1, 1, 1, 1], "texture": "townfacade", "roughness": 0.8,
            "tiling": [round(width / BAY, 3), round(height / (2 * STOREY), 3)]}


def materials():
    out = {
        "placebarrier": {"color": [1, 1, 1, 1], "texture": "hazard", "tiling": [3, 1],
                         "roughness": 0.6},
        "placestreet": {"color": [0.92, 0.92, 0.95, 1], "texture": "asphalt", "tiling": [70, 70],
                        "roughness": 0.9},
        "placewall": {"color": [1, 1, 1, 1], "texture": "concrete", "tiling": [70, 0.4],
                      "roughness": 0.9},
        "placeouterground": {"color": [0.8, 0.8, 0.82, 1], "texture": "concrete",
                             "tiling": [80, 80], "roughness": 0.95},
        "placeyardgrass": {"color": [1, 1, 1, 1], "texture": "grass", "tiling": [100, 100],
                           "roughness": 0.95},
        "placeyardroad": {"color": [1, 1, 1, 1], "texture": "asphaltlines", "tiling": [17, 1],
                          "roughness": 0.9},
        "placepier": {"color": [1, 1, 1, 1], "texture": "concrete", "tiling": [26, 2],
                      "roughness": 0.85},
        "placeramp": {"color": [1, 1, 1, 1], "texture": "concrete", "tiling": [2, 2],
                      "roughness": 0.8},
        "placewater": {"color": [0.75, 0.85, 0.95, 1], "texture": "water", "tiling": [40, 24],
                       "roughness": 0.15, "metallic": 0.3},
        "placecrate": {"color": [1, 1, 1, 1], "texture": "crate", "roughness": 0.85},
        "placeribs": {"color": [1, 1, 1, 1], "texture": "container", "roughness": 0.6,
                      "metallic": 0.4},
    }
    for h in (10, 16, 22):
        out["placefacade%d" % h] = _facade(h)
    for h in SKYLINE_HEIGHTS:
        out["placeskyline%d" % h] = _facade(h, SKYLINE_WIDTH)
    from .world_props import CONTAINERS
    for k, c in enumerate(CONTAINERS):
        out["placecontainer%d" % k] = {"color": list(c) + [1], "texture": "container",
                                       "roughness": 0.6, "metallic": 0.4}
    return out


def town_facade():
    """A city block's face: brick with two storeys of three tall windows, lintels and sills."""
    bricks, fine = fractal(51, 3, 4), grain(52)
    third, half = SIZE // 3, SIZE // 2

    def at(x, y):
        row = y // 4
        mortar = y % 4 == 0 or (x + (row % 2) * 4) % 8 == 0
        c = mix((0.55, 0.3, 0.22), (0.68, 0.4, 0.3), bricks(x / SIZE, y / SIZE))
        if mortar:
            c = (0.72, 0.7, 0.66)
        cx, cy = x % third, y % half
        if 9 < cx < third - 9 and 14 < cy < half - 12:
            c = mix((0.12, 0.16, 0.22), (0.35, 0.45, 0.55), max(0, 1 - (cy - 14) / 30))
            if cx == third // 2 or cy == 30:
                c = (0.85, 0.85, 0.82)
        elif 7 < cx < third - 7 and (11 <= cy <= 14 or half - 12 <= cy <= half - 10):
            c = (0.8, 0.78, 0.72)
        return mix(c, (0.5, 0.5, 0.5), 0.06 * fine[y][x])
    return picture(SIZE, at)


def container_ribs():
    """A container's corrugated steel, white so its material's colour shows: vertical ribs,
    a little rust at the foot."""
    rust, fine = fractal(61, 3, 3), grain(62)

    def at(x, y):
        rib = 0.78 + 0.22 * abs(((x % 16) / 8.0) - 1)
        c = (rib, rib, rib)
        if y > SIZE - 14 and rust(x / SIZE, y / SIZE) > 0.55:
            c = mix(c, (0.5, 0.3, 0.18), 0.5)
        return mix(c, (0.6, 0.6, 0.6), 0.08 * fine[y][x])
    return picture(SIZE, at)


def water():
    """Dark blue water with lighter ripples."""
    ripple, fine = fractal(71, 4, 4), grain(72)

    def at(x, y):
        r = ripple(x / SIZE, y / SIZE)
        c = mix((0.08, 0.2, 0.32), (0.3, 0.48, 0.6), max(0.0, r - 0.35) * 1.6)
        return mix(c, (0.5, 0.6, 0.7), 0.05 * fine[y][x])
    return picture(SIZE, at)


def crate():
    """A wooden crate's side: planks inside a frame."""
    wood, fine = fractal(81, 3, 2), grain(82)
    edge = SIZE // 10

    def at(x, y):
        c = mix((0.5, 0.33, 0.16), (0.66, 0.46, 0.24), wood(x / SIZE * 0.3, y / SIZE * 2))
        if x < edge or y < edge or x >= SIZE - edge or y >= SIZE - edge or abs(x - y) < edge // 2:
            c = mix(c, (0.35, 0.22, 0.1), 0.5)
        elif y % (SIZE // 4) == 0:
            c = (0.25, 0.15, 0.07)
        return mix(c, (0.4, 0.3, 0.2), 0.1 * fine[y][x])
    return picture(SIZE, at)


def textures():
    return {"townfacade": town_facade(), "container": container_ribs(), "water": water(),
            "crate": crate()}


def _paint(at, size, colour):
    part = prim("box", at, size)
    part["color"] = list(colour)
    return part


def _near_junction(v):
    return any(abs(v - s) < STREET_WIDTH / 2 + 1 for s in STREETS)


def town_paint():
    """The streets' paint and pavements, the blocks' roofs: one tinted mesh."""
    parts = []
    # Dashed centre lines along every street, broken at the junctions.
    for s in STREETS:
        v = -HALF + 2
        while v < HALF - 4:
            if not _near_junction(v) and not _near_junction(v + 3):
                parts.append(_paint((s, 0.012, v + 1.5), (0.18, 0.02, 3), PAINT))
                parts.append(_paint((v + 1.5, 0.012, s), (3, 0.02, 0.18), PAINT))
            v += 6
    # Crossings on each side of every junction.
    for sx in STREETS:
        for sz in STREETS:
            for d in (-1, 1):
                for k in range(6):
                    across = -7.5 + k * 3
                    parts.append(_paint((sx + across, 0.012, sz + d * 13), (1.5, 0.02, 3.5), PAINT))
                    parts.append(_paint((sx + d * 13, 0.012, sz + across), (3.5, 0.02, 1.5), PAINT))
    # Pavements round the blocks, roofs with a parapet and a few plant boxes on top.
    rng = random.Random(17)
    k = 0
    for x in BLOCK_CENTRES:
        for z in BLOCK_CENTRES:
            height = 10 + 6 * ((k * 7) % 3)
            k += 1
            w = BLOCK + 2 * PAVEMENT
            for dx, dz, sx, sz in ((0, 1, w, PAVEMENT), (0, -1, w, PAVEMENT),
                                   (1, 0, PAVEMENT, BLOCK), (-1, 0, PAVEMENT, BLOCK)):
                off = BLOCK / 2 + PAVEMENT / 2
                parts.append(_paint((x + dx * off, 0.01, z + dz * off), (sx, 0.02, sz), KERBSTONE))
            parts.append(_paint((x, height + 0.05, z), (BLOCK + 0.1, 0.1, BLOCK + 0.1), ROOF))
            for dx, dz, sx, sz in ((0, 1, BLOCK + 0.3, 0.4), (0, -1, BLOCK + 0.3, 0.4),
                                   (1, 0, 0.4, BLOCK + 0.3), (-1, 0, 0.4, BLOCK + 0.3)):
                parts.append(_paint((x + dx * BLOCK / 2, height + 0.5, z + dz * BLOCK / 2),
                                    (sx, 1.0, sz), KERBSTONE))
            for _ in range(3):
                px, pz = rng.uniform(-22, 22), rng.uniform(-22, 22)
                parts.append(_paint((x + px, height + 1.0, z + pz),
                                    (rng.uniform(2, 5), 2.0, rng.uniform(2, 5)), PLANT))
    return model(parts)


def skyline():
    """Taller buildings beyond the town's edge walls, on every side: drawn only, out of reach."""
    rng = random.Random(71)
    out = []
    for side in range(4):
        for k in range(8):
            along = -175 + k * 50 + rng.uniform(-6, 6)
            out_d = HALF + 30 + rng.uniform(0, 40)
            height = SKYLINE_HEIGHTS[rng.randrange(len(SKYLINE_HEIGHTS))]
            x, z = ((along, out_d), (out_d, along), (along, -out_d), (-out_d, along))[side]
            out.append(obj("skyline", pos=(x, height / 2, z), rot=(0, rng.choice((0, 90)), 0),
                           scale=(SKYLINE_WIDTH, height, SKYLINE_WIDTH),
                           comps=shape("box", "placeskyline%d" % height)))
    return out


def _walk(o):
    yield o
    for c in o.get("children", []):
        yield from _walk(c)


def dress_town(doc):
    streets = find(doc, "streets")
    if streets is None:
        return
    for o in streets.get("children", []):
        look = next((c for c in o.get("children", []) if c["name"] == "look"), None)
        if look is None:
            continue
        if o["name"] == "street":
            set_materials(look, "placestreet")
        elif o["name"].startswith("block"):
            set_materials(look, "placefacade%d" % round(look["scale"][1]))
        elif o["name"].startswith("edge"):
            set_materials(look, "placewall")
    doc["objects"].append(obj(
        "townlook",
        obj("townpaint", comps=[comp("MeshFilter", mesh={"mesh": "townpaint"}),
                                comp("MeshRenderer", material={"material": TINT})]),
        obj("outerground", pos=(0, -0.03, 0), scale=(900, 1, 900),
            comps=shape("plane", "placeouterground")),
        *skyline()))


# Container stacks beyond the yard's roads: (x, z, columns along, turned), each column 1 to 3
# high. The roads' outer edges are at 85 m from the middle; the corners' lamps, items and
# coins stand clear of them.
STACKS = [(-48, -104, 6, False), (22, -106, 7, False), (104, -40, 5, True), (106, 28, 6, True),
          (-104, -30, 6, True), (-106, 40, 4, True)]
CONTAINER = (2.4, 2.6, 6.0)
SHEDS = [(-45, 122), (45, 122)]
SHED = (30.0, 11.0, 22.0)
CRANE = [0.95, 0.62, 0.1]


def _stack_columns():
    """Every container column: (x, z, turned, height in containers, tint)."""
    from .world_props import CONTAINERS
    rng = random.Random(4)
    out = []
    for x, z, count, turned in STACKS:
        for k in range(count):
            step = CONTAINER[0] + 0.3
            cx, cz = (x, z + k * step) if turned else (x + k * step, z)
            out.append((cx, cz, turned, rng.choice((1, 2, 2, 3)),
                        [CONTAINERS[rng.randrange(len(CONTAINERS))] for _ in range(3)]))
    return out


def yard_containers():
    """The stacks and sheds in ribbed steel, one mesh."""
    parts = []
    w, h, l = CONTAINER
    for x, z, turned, high, tints in _stack_columns():
        size = (l, h - 0.05, w) if turned else (w, h - 0.05, l)
        for level in range(high):
            parts.append(_paint((x, h * level + h / 2, z), size, tints[level]))
    sw, sh, sd = SHED
    for x, z in SHEDS:
        parts.append(_paint((x, sh / 2, z), (sw, sh, sd), (0.55, 0.62, 0.68)))
        parts.append(_paint((x, sh + 0.4, z), (sw + 1, 0.8, sd + 1), (0.35, 0.38, 0.42)))
        parts.append(_paint((x, 3, z - sd / 2 - 0.05), (8, 6, 0.1), (0.28, 0.3, 0.33)))
    return model(parts)


def quay_crane():
    """A gantry crane astride the pier near its end: four legs, the girders and the boom out
    over the water side, drawn only (its legs stand clear of the pier's edges)."""
    parts = []
    for x in (-8.5, 8.5):
        for z in (-5, 5):
            parts.append(_paint((x, 11, z), (0.8, 22, 0.8), CRANE))
        parts.append(_paint((x, 22.5, 0), (1.0, 1.0, 11), CRANE))
    parts.append(_paint((0, 23.5, 0), (19, 1.4, 1.4), CRANE))
    parts.append(_paint((0, 24.6, 14), (1.2, 1.0, 40), CRANE))
    parts.append(_paint((0, 26, -4), (4, 4, 5), (0.85, 0.85, 0.82)))
    for z in (-3, 3):
        parts.append(_paint((0, 1.0, z + 0.0), (19, 0.3, 0.3), CRANE))
    return model(parts)


def yard_builds():
    """The stacks' and sheds' colliders (one box a column), and their drawn meshes."""
    w, h, l = CONTAINER
    boxes = []
    for x, z, turned, high, _ in _stack_columns():
        size = [l, h * high, w] if turned else [w, h * high, l]
        boxes.append(obj("stack", pos=(x, 0, z), tag="Street",
                         comps=[comp("BoxCollider", size=size, center=[0, h * high / 2, 0])]))
    sw, sh, sd = SHED
    boxes += [obj("shed", pos=(x, 0, z), tag="Street",
                  comps=[comp("BoxCollider", size=[sw, sh, sd], center=[0, sh / 2, 0])])
              for x, z in SHEDS]
    drawn = obj("yardcontainers", comps=[comp("MeshFilter", mesh={"mesh": "yardcontainers"}),
                                         comp("MeshRenderer", material={"material": "placeribs"})])
    crane = obj("quaycrane", pos=(0, 0, 195),
                comps=[comp("MeshFilter", mesh={"mesh": "quaycrane"}),
                       comp("MeshRenderer", material={"material": TINT})])
    return obj("yardlook", drawn, crane, *boxes)


def _turned_road(o):
    """A road laid along x turned to lie along z, so its lines run along it: the same box."""
    sx, sy, sz = o["scale"]
    if sx > sz:
        o["scale"] = [sz, sy, sx]
        o["rotation"] = [0, 90, 0]


def dress_yard(doc):
    yard = find(doc, "yard")
    if yard is None:
        return
    looks = {"yardgrass": "placeyardgrass", "yardramp": "placeramp", "yardwater": "placewater",
             "yardcrate": "placecrate"}
    for o in _walk(yard):
        m = o_material(o)
        if o["name"] in ("road", "roadnorth", "roadwest", "roadeast"):
            _turned_road(o)
            set_materials(o, "placeyardroad")
        elif o["name"] == "pier":
            set_materials(o, "placepier")
        elif m in looks:
            set_materials(o, looks[m])
        elif m and m.startswith("container") and m[len("container"):].isdigit():
            set_materials(o, "place" + m)
    # Hills on the landward sides; the pier runs out north past where a fourth would stand.
    hills = world_main.horizon()
    hills["children"] = [c for c in hills["children"] if c["position"][2] < 100]
    yard.setdefault("children", []).extend([hills, yard_builds()])


def _off_the_grid_side(things):
    """The main ride's near things without the guard rail and its posts on the side where the
    network ride lines its players up: they stand 2 m apart from the road's middle outwards
    (up to 16 of them, 30 m), so a rail there would stand in the sixth's place."""
    out = [o for o in things if not (o["name"] == "guardrail" and o["position"][0] < 0)]
    for o in out:
        if o["name"] == "roadside":
            o["children"][0] = world_main.roadside_posts("worldpostsright")["children"][0]
    return out


def dress_network_track(doc, map_id):
    track = find(doc, "networktrack")
    if track is None:
        return
    track.setdefault("children", []).extend(
        _off_the_grid_side(world_main.near_things(map_id)) + world_main.stunt_areas(map_id) +
        [world_main.horizon()] + world_main.far_things(map_id))
    este = find(doc, "este")
    if este is not None:
        set_materials(este, "placebarrier")


def meshes():
    if not render_enabled():
        return {}
    return {"townpaint": town_paint(), "yardcontainers": yard_containers(),
            "quaycrane": quay_crane()}


def dress_ride(doc, index):
    if not render_enabled():
        return
    if index in NETWORK_MAPS:
        dress_network_track(doc, NETWORK_MAPS[index])
    elif index == YARD_RIDE:
        dress_yard(doc)
    elif index == POLICE_RIDE:
        dress_town(doc)
