"""The garage as a room: a ceiling over the walls, a workbench under a tool wall, shelves with
cans and boxes, a stack of tyres, a hanging lamp over the moped and a roller door, lit by the
lamp and a soft ambient."""

import math

from .common import obj, comp, shape, find, child, render_enabled
from .meshparts import lathe, sweep, extrude, side_panel, rounded_box, model
from .surfaces import picture, grain, fractal, mix, SIZE

MATERIALS = {
    "garagewood": {"color": [0.55, 0.38, 0.22, 1], "roughness": 0.7},
    "garagesteel": {"color": [0.3, 0.34, 0.4, 1], "metallic": 0.6, "roughness": 0.5},
    "garagered": {"color": [0.7, 0.1, 0.08, 1], "roughness": 0.4, "clearcoat": 0.6},
    "garagepegboard": {"color": [1, 1, 1, 1], "texture": "pegboard", "tiling": [3, 1.5],
                       "roughness": 0.8},
    "garagetool": {"color": [0.8, 0.8, 0.82, 1], "metallic": 1, "roughness": 0.25},
    "garagecan": {"color": [0.15, 0.4, 0.75, 1], "metallic": 0.5, "roughness": 0.35},
    "garagecardboard": {"color": [0.62, 0.48, 0.3, 1], "roughness": 0.9},
    "garagetyre": {"color": [1, 1, 1, 1], "texture": "tread", "tiling": [8, 1], "roughness": 0.9},
    "garagelampshade": {"color": [0.2, 0.45, 0.3, 1], "metallic": 0.4, "roughness": 0.4},
    "garagebulb": {"color": [1, 0.95, 0.85, 1], "emission": [1.5, 1.35, 1.0]},
    "garagedoor": {"color": [0.7, 0.72, 0.74, 1], "metallic": 0.7, "roughness": 0.45},
    "garageceiling": {"color": [0.7, 0.7, 0.68, 1], "roughness": 0.95},
}


def materials():
    return MATERIALS


def pegboard():
    """Hardboard with a grid of holes."""
    fine = grain(51)

    def at(x, y):
        c = (0.72, 0.6, 0.45)
        if (x % 16 - 8) ** 2 + (y % 16 - 8) ** 2 < 5:
            c = (0.2, 0.16, 0.12)
        return mix(c, (0.6, 0.5, 0.38), 0.2 * fine[y][x])
    return picture(SIZE, at)


def textures():
    return {"pegboard": pegboard()}


def meshes():
    if not render_enabled():
        return {}
    bench = model([rounded_box((2.6, 0.08, 0.8), 0.02, 0, pos=(0, 0.92, 0))] +
                  [rounded_box((0.08, 0.9, 0.08), 0.01, 1, pos=(x, 0.45, z))
                   for x in (-1.2, 1.2) for z in (-0.32, 0.32)] +
                  [rounded_box((0.8, 0.7, 0.7), 0.03, 2, pos=(0.7, 0.45, 0)),
                   rounded_box((2.5, 0.04, 0.7), 0.01, 0, pos=(0, 0.2, 0))])
    wrench = model([sweep([(0, 0, 0), (0, 0.3, 0)], 0.012, 0, 6, 1),
                    lathe([(0, -0.01), (0.035, -0.01), (0.035, 0.01), (0, 0.01)], 0, 8,
                          pos=(0, 0.32, 0), rot=(90, 0, 0))])
    hammer = model([sweep([(0, 0, 0), (0, 0.32, 0)], 0.015, 0, 6, 1),
                    rounded_box((0.14, 0.05, 0.05), 0.01, 0, pos=(0, 0.33, 0))])
    shelf = model([rounded_box((0.04, 2.4, 0.04), 0.005, 0, pos=(x, 1.2, z))
                   for x in (-0.8, 0.8) for z in (-0.22, 0.22)] +
                  [rounded_box((1.7, 0.03, 0.5), 0.01, 1, pos=(0, y, 0)) for y in (0.3, 1.0, 1.7, 2.3)])
    can = model([lathe([(0, 0), (0.1, 0), (0.11, 0.02), (0.11, 0.26), (0.1, 0.28), (0.03, 0.3),
                        (0.03, 0.33), (0, 0.33)], 0, 14, 50)])
    box = model([rounded_box((0.4, 0.3, 0.35), 0.01, 0, pos=(0, 0.15, 0))])
    tyre = model([lathe([(0.2, -0.1), (0.26, -0.12), (0.32, -0.1), (0.34, 0), (0.32, 0.1),
                         (0.26, 0.12), (0.2, 0.1)], 0, 24, 60, pos=(0, 0.12, 0))])
    shade = model([lathe([(0.0, 0.3), (0.06, 0.3), (0.08, 0.2), (0.35, 0.0), (0.33, -0.01),
                          (0.06, 0.18), (0.0, 0.19)], 0, 20, 60),
                   sweep([(0, 0.3, 0), (0, 1.6, 0)], 0.006, 0, 5, 1)])
    bulb = model([lathe([(0, 0.16), (0.03, 0.16), (0.06, 0.1), (0.05, 0.04), (0, 0.02)], 0, 12, 80)])
    # A roller door: slats across, extruded as one ribbed panel seen from the side.
    ribs = []
    for k in range(16):
        y = k * 0.2
        ribs += [(0.0, y), (0.03, y + 0.02), (0.03, y + 0.18), (0.0, y + 0.2)]
    door = model([extrude([(x, y) for y, x in [(0.0, -0.02)] + ribs[1:] + [(3.2, -0.02)]][::1] +
                          [(-0.02, 3.2), (-0.02, 0.0)], 3.0, 0.0, 0, 1, rot=(0, 90, 0))])
    frame = model([rounded_box((0.12, 3.3, 0.12), 0.02, 0, pos=(0, 1.65, z)) for z in (-1.56, 1.56)] +
                  [rounded_box((0.12, 0.12, 3.24), 0.02, 0, pos=(0, 3.28, 0))])
    return {"garagebench": bench, "garagewrench": wrench, "garagehammer": hammer,
            "garageshelf": shelf, "garagecan": can, "garagebox": box, "garagetyre": tyre,
            "garagelampshade": shade, "garagebulb": bulb, "garagedoor": door,
            "garagedoorframe": frame}


def piece(name, mesh, material, pos, rot=None, scale=None):
    mats = material if isinstance(material, list) else [material]
    return obj(name, pos=pos, rot=rot, scale=scale, comps=shape(mesh) and [
        comp("MeshFilter", mesh={"mesh": mesh}),
        comp("MeshRenderer", materials=[{"material": m} for m in mats])])


def room():
    bench = piece("workbench", "garagebench", ["garagewood", "garagesteel", "garagered"],
                  (-2.2, 0, 5.45))
    tools = [piece("toolwall", "box", "garagepegboard", (-2.2, 1.9, 5.86), scale=(2.6, 1.3, 0.04))]
    for k in range(7):
        tools.append(piece("tool", "garagewrench" if k % 3 else "garagehammer", "garagetool",
                           (-3.3 + k * 0.35, 1.5, 5.8), rot=(0, 0, 180)))
    shelf = piece("shelf", "garageshelf", ["garagesteel", "garagewood"], (5.55, 0, 2.5),
                  rot=(0, 90, 0))
    stock = []
    for k, (y, z) in enumerate([(0.32, 2.0), (0.32, 2.35), (1.02, 1.9), (1.02, 2.9), (1.72, 2.4)]):
        stock.append(piece("can", "garagecan", "garagecan", (5.5, y, z)))
    for k, (y, z) in enumerate([(0.32, 2.9), (1.02, 2.4), (1.72, 1.95), (1.72, 2.95)]):
        stock.append(piece("carton", "garagebox", "garagecardboard", (5.5, y, z), rot=(0, 8 * k, 0)))
    tyres = [piece("tyrestack", "garagetyre", "garagetyre", (4.4, 0.24 * k, 4.7),
                   rot=(0, 20 * k, 0)) for k in range(5)]
    lamp = obj("garagelamp",
               piece("lampshade", "garagelampshade", "garagelampshade", (0, 0, 0)),
               piece("bulb", "garagebulb", "garagebulb", (0, 0.02, 0)),
               obj("lamplight", pos=(0, -0.1, 0),
                   comps=[comp("Light", type="point", intensity=1.4, range=9,
                               color=[1.0, 0.9, 0.75, 1])]),
               pos=(0.4, 3.4, 1.2))
    door = obj("rollerdoor", piece("doorpanel", "garagedoor", "garagedoor", (0, 0, 0)),
               piece("doorframe", "garagedoorframe", "garagesteel", (0, 0, 0)),
               pos=(5.88, 0, -2.2))
    ceiling = piece("ceiling", "box", "garageceiling", (0, 5.05, 0), scale=(12.4, 0.1, 20))
    settings = obj("roomlight", comps=[comp("SceneRenderSettings", ambientLight=[0.42, 0.4, 0.38, 1],
                                            groundColor=[0.45, 0.45, 0.47, 1])])
    return [bench, *tools, shelf, *stock, *tyres, lamp, door, ceiling, settings]


def dress_garage(doc):
    if not render_enabled():
        return
    garageset = find(doc, "garageset")
    if garageset is None:
        return
    child(garageset, *room())
