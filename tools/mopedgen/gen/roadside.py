"""What stands beside the endless road on every tile: white marker posts with their reflectors
at the shoulder's edge, a wooden fence along the right-hand field, trees and firs scattered over
both fields, and on a curve's outer edge the chevron boards that point the way round.

Each tile carries them as its last child "roadside", one mesh of tinted parts with one
material: one draw for all of a tile's props, laid and removed with the tile. They are drawn
only, with no collider: nothing of them stands in a lane or on the shoulder a car or the
moped rides on, and a moped that leaves the road still falls through to the fall-out rescue
as before."""

import math
import random

from .common import obj, comp, render_enabled
from .meshparts import model, prim, lathe, extrude
from . import road

MATERIAL = "roadside"  # white, so that each part shows its own tint
MATERIALS = {MATERIAL: {"color": [1, 1, 1, 1], "roughness": 0.85}}

SHOULDER_DROP, FIELD_DROP = 0.17, 0.3  # below the road's top, as the fields are laid
MARKER_OUT, FENCE_OUT = 0.7, 6.5       # metres beyond the road's edge
TREES_FROM, TREES_TO = 10.0, 34.0
MARKER_STEP, FENCE_STEP = 14.0, 3.2

WHITE = [0.92, 0.92, 0.9]
REFLECTOR = [1.0, 0.45, 0.08]
WOOD = [0.42, 0.29, 0.17]
BARK = [0.33, 0.23, 0.15]
LEAVES = [[0.24, 0.47, 0.2], [0.3, 0.52, 0.22], [0.2, 0.4, 0.18]]
FIR = [0.13, 0.33, 0.17]
CHEVRON = [0.98, 0.8, 0.1]
INK = [0.08, 0.08, 0.08]


def materials():
    return MATERIALS


def _turn(v, angles):
    """v turned by Euler degrees (pitch, yaw, roll) as the engine turns: z, then x, then y."""
    return road.rot(v, *angles)


def _pieces(tile_doc):
    """The tile's asphalt pieces: centre, angles, half width, length, top above the centre."""
    out = []
    for k in tile_doc["object"].get("children", []):
        if k["name"].startswith("asphalt") and "scale" in k:
            out.append((k["position"], k.get("rotation", [0, 0, 0]), k["scale"][0] / 2,
                        k["scale"][2], k["scale"][1] / 2))
    return out


def _at(piece, across, along, up):
    """A point on one piece: `across` metres from its middle (+ right), `along` from its centre,
    `up` above the road's top."""
    pos, angles, _, _, top = piece
    return [round(p + o, 3) for p, o in zip(pos, _turn((across, top + up, along), angles))]


def _tinted(part, colour):
    part["color"] = list(colour)
    return part


def _box(at, size, angles, colour):
    return _tinted(prim("box", at, size, rot=angles), colour)


def marker(piece, side, along, out=MARKER_OUT, drop=SHOULDER_DROP):
    """A white post with an orange reflector `out` metres beyond the road's edge, standing on
    ground `drop` metres below the road's top."""
    _, angles, half, _, _ = piece
    x = side * (half + out)
    return [_box(_at(piece, x, along, -drop + 0.5), (0.1, 1.0, 0.1), angles, WHITE),
            _box(_at(piece, x, along, -drop + 0.85), (0.11, 0.14, 0.11), angles, REFLECTOR)]


def fence(piece):
    """Posts and two rails along the right-hand field, the length of the piece."""
    _, angles, half, length, _ = piece
    x = half + FENCE_OUT
    parts = []
    n = max(1, int(length // FENCE_STEP))
    for k in range(n + 1):
        along = -length / 2 + length * k / n
        parts.append(_box(_at(piece, x, along, -FIELD_DROP + 0.55), (0.12, 1.1, 0.12), angles,
                          WOOD))
    for up in (0.45, 0.9):
        parts.append(_box(_at(piece, x, 0, -FIELD_DROP + up), (0.05, 0.1, length + 0.1), angles,
                          WOOD))
    return parts


def tree(piece, side, along, out, rng):
    """A leafy tree (trunk and two crowns) or a fir (trunk and a cone)."""
    _, angles, half, _, _ = piece
    x = side * (half + out)
    height = rng.uniform(0.8, 1.3)
    base = -FIELD_DROP
    if rng.random() < 0.45:
        cone = [(0.0, 0.0), (1.5, 0.0), (1.1, 1.4), (0.8, 1.5), (0.0, 4.6)]
        return [_tinted(prim("cylinder", _at(piece, x, along, base + 0.6 * height),
                             (0.3, 0.6 * height, 0.3), rot=angles), BARK),
                _tinted(lathe(cone, 0, 8, 60, pos=_at(piece, x, along, base + 0.9 * height),
                              rot=angles, scale=(height, height, height)), FIR)]
    leaves = LEAVES[rng.randrange(len(LEAVES))]
    crown = 2.6 * height
    return [_tinted(prim("cylinder", _at(piece, x, along, base + 1.1 * height),
                         (0.35, 1.1 * height, 0.35), rot=angles), BARK),
            _tinted(prim("sphere", _at(piece, x, along, base + 2.2 * height + crown * 0.4),
                         (crown, crown * 1.05, crown), rot=angles), leaves),
            _tinted(prim("sphere", _at(piece, x + side * 0.5, along + 0.6,
                                       base + 2.2 * height + crown * 0.75),
                         (crown * 0.7, crown * 0.7, crown * 0.7), rot=angles), leaves)]


def chevron(piece, side, along, points):
    """A yellow board on two legs at the curve's outer edge, its black arrow pointing the way
    the road turns (`points` +1 right, -1 left)."""
    _, angles, half, _, _ = piece
    x = side * (half + 1.6)
    parts = [_box(_at(piece, x, along + dz, -SHOULDER_DROP + 0.6), (0.08, 1.2, 0.08), angles,
                  INK) for dz in (-0.45, 0.45)]
    parts.append(_box(_at(piece, x, along, -SHOULDER_DROP + 1.55), (0.05, 0.75, 1.2), angles,
                      CHEVRON))
    # The arrow faces the oncoming rider (toward -z of the piece), drawn on the board's face.
    arrow = [(-0.32 * points, 0.28), (0.02 * points, 0.0), (-0.32 * points, -0.28),
             (-0.14 * points, -0.28), (0.2 * points, 0.0), (-0.14 * points, 0.28)]
    if points < 0:
        arrow.reverse()
    face = _at(piece, x - side * 0.0, along - 0.61, -SHOULDER_DROP + 1.55)
    turn = [angles[0], angles[1] + 90, angles[2]]
    parts.append(_tinted(extrude(arrow, 0.02, 0.0, 0, 1, pos=face, rot=turn), INK))
    return parts


def roadside_parts(name, tile_doc):
    rng = random.Random(name)
    pieces = _pieces(tile_doc)
    if not pieces:
        return []
    parts = []
    total = sum(p[3] for p in pieces)
    # Marker posts at even steps along the tile, both sides.
    walked = 0.0
    for piece in pieces:
        length = piece[3]
        first = math.ceil(walked / MARKER_STEP) * MARKER_STEP
        for s in range(int((walked + length - first) // MARKER_STEP) + 1):
            along = first + s * MARKER_STEP - walked - length / 2
            if abs(along) <= length / 2:
                for side in (-1, 1):
                    parts += marker(piece, side, along)
        walked += length
        parts += fence(piece)
    # Trees over both fields, about one for every 9 m of road on each side.
    for side in (-1, 1):
        for _ in range(max(2, int(total / 9))):
            piece = pieces[rng.randrange(len(pieces))]
            along = rng.uniform(-piece[3] / 2, piece[3] / 2)
            out = rng.uniform(TREES_FROM, TREES_TO)
            if side > 0 and abs(out - FENCE_OUT) < 3:
                out += 3
            parts += tree(piece, side, along, out, rng)
    # Curves: chevrons on the outer edge pointing the way round.
    turn = 1 if name.startswith("road_right") else -1 if name.startswith("road_left") else 0
    if turn:
        for piece in pieces[1:-1:2] or pieces[:1]:
            parts += chevron(piece, -turn, 0, turn)
    return parts


def mesh_name(tile):
    return "roadside_" + tile[len("road_"):]


START = "road_start"


def _tiles():
    """The tiles by template name, and the start road a traffic ride begins on."""
    out = dict(road.tile_templates())
    out[START] = {"object": road.start_section()}
    return out


def meshes():
    if not render_enabled():
        return {}
    return {mesh_name(name): model(roadside_parts(name, doc)) for name, doc in _tiles().items()}


def roadside_object(tile):
    return obj("roadside", comps=[comp("MeshFilter", mesh={"mesh": mesh_name(tile)}),
                                  comp("MeshRenderer", material={"material": MATERIAL})])


def dress_templates(templates):
    if not render_enabled():
        return
    for name in _tiles():
        if name in templates:
            templates[name]["object"].setdefault("children", []).append(roadside_object(name))


def dress_ride(doc, index):
    if not render_enabled():
        return
    for o in doc.get("objects", []):
        if o["name"] == "startroad":
            o.setdefault("children", []).append(roadside_object(START))
