"""The endless road's pieces: fifteen road tiles (straight, five curve grades each way, climb,
descent and the two lean tiles that level a banked road), side hills, obstacles, side props and
the traffic cars, plus the start section a traffic ride begins on.

A tile starts at its own origin, on the road surface, heading +z. The road runs from x = -7 to
x = +9; the four lanes are at x = -5 ("laneL1"), -1 ("laneL2"), +3 ("laneR1") and +7 ("laneR2"),
the left ones driven back down the road. Children, in this order: four decoration variants
(switched off; one map shows them), the end marker "roadEndCoords" (where the next tile starts
and how it is turned), the lane waypoints (several per lane, all named alike, 11 to 20 m apart
so that a car at one finds the next beyond 6 m), then the surface pieces with their colliders.
"""

import math

from .common import obj, comp, shape, ref

# Across the road, in tile axes.
ROAD_LEFT, ROAD_RIGHT = -7.0, 9.0
ROAD_MID = (ROAD_LEFT + ROAD_RIGHT) / 2
LANES = [("laneL1", -5.0), ("laneL2", -1.0), ("laneR1", 3.0), ("laneR2", 7.0)]
THICKNESS = 0.4
STRAIGHT = 40.0
# The bank a sharp curve ends with, and what each lean tile takes back of it: two lean tiles
# level the road, and the tile after the second (rolled 4 degrees, not more than 5) is laid as
# drawn.
BANK = 8.0
LEAN_STEP = 4.0
HILL_LENGTH, HILL_RISE = 60.0, 4.0

# Curve grades: (name, degrees turned, radius of the tile's origin line).
GRADES = [("Light", 10, 250.0), ("Easy", 20, 140.0), ("Medium", 30, 100.0),
          ("Hard", 45, 70.0), ("Extreme", 60, 55.0)]

COLOURS = {"roadasphalt": (0.24, 0.24, 0.26), "roadstripe": (0.92, 0.92, 0.88),
           "roadhill": (0.36, 0.56, 0.27), "roadrock": (0.5, 0.48, 0.45),
           "roadconcrete": (0.7, 0.7, 0.68), "roadorange": (0.95, 0.45, 0.08),
           "roadwood": (0.45, 0.3, 0.15), "roadleaves": (0.2, 0.45, 0.18),
           "roadmetal": (0.55, 0.57, 0.6), "roadsign": (0.1, 0.35, 0.75),
           "carpaint1": (0.8, 0.12, 0.1), "carpaint2": (0.15, 0.35, 0.75),
           "carpaint3": (0.92, 0.9, 0.85), "carglass": (0.15, 0.2, 0.25),
           "cartyre": (0.06, 0.06, 0.06), "carrim": (0.7, 0.7, 0.72),
           "carlight": (1.0, 0.95, 0.7)}


# ---------------------------------------------------------------- small maths (left-handed)

def rot(v, pitch, yaw, roll):
    """v turned by the Euler angles (degrees): roll about z, then pitch about x, then yaw
    about y, as the engine composes them."""
    x, y, z = v
    r = math.radians(roll)
    x, y = x * math.cos(r) - y * math.sin(r), x * math.sin(r) + y * math.cos(r)
    p = math.radians(pitch)
    y, z = y * math.cos(p) - z * math.sin(p), y * math.sin(p) + z * math.cos(p)
    w = math.radians(yaw)
    x, z = x * math.cos(w) + z * math.sin(w), -x * math.sin(w) + z * math.cos(w)
    return (x, y, z)


def add(a, b, k=1.0):
    return tuple(p + k * q for p, q in zip(a, b))


def dist(a, b):
    return math.sqrt(sum((p - q) ** 2 for p, q in zip(a, b)))


def r3(v):
    return [round(c, 4) for c in v]


def smooth(t):
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------- paths

class Path:
    """The tile's origin line: position and (pitch, yaw, roll) at u in 0..1."""

    def __init__(self, at, pieces):
        self.at = at
        self.pieces = pieces

    def point(self, u, across=0.0):
        pos, angles = self.at(u)
        return add(pos, rot((across, 0, 0), *angles))


def straight_path(length, roll_to=0.0, roll_from=0.0):
    return Path(lambda u: ((0, 0, length * u), (0, 0, roll_from + (roll_to - roll_from) * u)),
                max(1, int(length // 20)))


def curve_path(deg, radius, side, bank):
    def at(u):
        a = math.radians(deg * u)
        x = radius - radius * math.cos(a)
        return (side * x, 0, radius * math.sin(a)), (0, side * deg * u, bank * smooth(u))
    return Path(at, max(2, int(math.ceil(deg / 5.0))))


def hill_path(rise):
    flat = 10.0

    def height(z):
        return rise * smooth(min(1.0, max(0.0, (z - flat) / (HILL_LENGTH - 2 * flat))))

    def at(u):
        z = HILL_LENGTH * u
        dz = 0.01
        slope = (height(z + dz) - height(z - dz)) / (2 * dz)
        return (0, height(z), z), (-math.degrees(math.atan(slope)), 0, 0)
    return Path(at, 8)


# ---------------------------------------------------------------- tiles

def surface(path):
    """Box pieces along the path, each as long as its outer edge needs plus a little overlap,
    with the centre stripe on top."""
    pieces = []
    n = path.pieces
    for k in range(n):
        u0, u1, um = k / n, (k + 1) / n, (k + 0.5) / n
        length = max(dist(path.point(u0, e), path.point(u1, e)) for e in (ROAD_LEFT, ROAD_RIGHT))
        length += 0.3
        _, angles = path.at(um)
        centre = path.point(um, ROAD_MID)
        below = add(centre, rot((0, -THICKNESS / 2, 0), *angles))
        pieces.append(obj("asphalt%d" % k, tag="Street", pos=r3(below), rot=r3(angles),
                          scale=r3((ROAD_RIGHT - ROAD_LEFT, THICKNESS, length)),
                          comps=shape("box", "roadasphalt") + [comp("BoxCollider",
                                                                    size=[1, 1, 1])]))
        stripe = add(path.point(um, 1.0), rot((0, 0.01, 0), *angles))
        pieces.append(obj("stripe%d" % k, pos=r3(stripe), rot=r3(angles),
                          scale=r3((0.2, 0.02, length * 0.6)),
                          comps=shape("box", "roadstripe")))
    return pieces


def waypoints(path):
    """Each lane's waypoints along equal stretches, as many as keep every lane's gaps between 11
    and 20, the gap the same across tile borders. A car is set down at a tile's start and heads
    for the nearest waypoint of its lane: the right lanes' first waypoint lies nearer the start
    than the previous tile's last, the left lanes' last one before the start nearer than the
    tile's first, so every car starts off along its lane's direction."""
    def lane_length(o):
        return sum(dist(path.point(k / 40, o), path.point((k + 1) / 40, o)) for k in range(40))
    shortest = min(lane_length(o) for _, o in LANES)
    n = max(1, int(shortest // 14))
    out = []
    for name, o in LANES:
        phase = 0.3 if name.startswith("laneR") else 0.7
        for k in range(n):
            out.append(obj(name, pos=r3(path.point((k + phase) / n, o))))
    return out


def decorations(path):
    """The four variants a decorated map shows, at the middle of the tile beside the road."""
    def beside(side, along=0.5, up=0.0):
        _, angles = path.at(along)
        edge = ROAD_LEFT - 2.0 if side < 0 else ROAD_RIGHT + 2.0
        return r3(add(path.point(along, edge), rot((0, up, 0), *angles))), r3(angles)

    lamp_l, a_l = beside(-1, 0.25)
    lamp_r, a_r = beside(1, 0.75)
    lamps = obj("decor0",
                obj("lamppostL", obj("lampL", pos=(0.6, 3.1, 0), scale=(1.2, 0.15, 0.3),
                                     comps=shape("box", "carlight")),
                    pos=lamp_l, rot=a_l),
                obj("lamppostR", obj("lampR", pos=(-0.6, 3.1, 0), scale=(1.2, 0.15, 0.3),
                                     comps=shape("box", "carlight")),
                    pos=lamp_r, rot=a_r),
                active=False)
    for post in lamps["children"]:
        post["children"].append(obj("pole", pos=(0, 1.6, 0), scale=(0.15, 1.6, 0.15),
                                    comps=shape("cylinder", "roadmetal")))
    board_at, board_rot = beside(1, 0.5)
    board = obj("decor1",
                obj("billboard", *[obj("leg%d" % k, pos=(0, 1.5, -1.5 + 3 * k),
                                       scale=(0.2, 1.5, 0.2),
                                       comps=shape("cylinder", "roadwood")) for k in range(2)],
                    pos=board_at, rot=board_rot),
                active=False)
    board["children"][0]["children"].append(
        obj("panel", pos=(0, 4, 0), scale=(0.2, 2, 5), comps=shape("box", "roadsign")))
    trees = obj("decor2", *[tree("tree%d" % k, *beside(-1, 0.2 + 0.3 * k))
                            for k in range(3)], active=False)
    barrels = obj("decor3", *[obj("barrel%d" % k, pos=p, rot=a, scale=(0.6, 0.45, 0.6),
                                  comps=shape("cylinder", "roadorange"))
                              for k, (p, a) in enumerate([beside(1, 0.1, 0.45),
                                                          beside(1, 0.15, 0.45),
                                                          beside(-1, 0.9, 0.45)])],
                     active=False)
    return [lamps, board, trees, barrels]


def tree(name, pos, angles):
    return obj(name,
               obj("trunk", pos=(0, 1.2, 0), scale=(0.35, 1.2, 0.35),
                   comps=shape("cylinder", "roadwood")),
               obj("crown", pos=(0, 3.4, 0), scale=(2.4, 2.8, 2.4),
                   comps=shape("sphere", "roadleaves")),
               pos=pos, rot=angles)


def tile(name, path, end_angles):
    end = obj("roadEndCoords", pos=r3(path.point(1.0)), rot=r3(end_angles))
    return {"object": obj(name, *decorations(path), end, *waypoints(path), *surface(path),
                          comps=[comp("roadDestruction")])}


def tile_templates():
    out = {"road_straight1": tile("road_straight1", straight_path(STRAIGHT), (0, 0, 0))}
    for k, (grade, deg, radius) in enumerate(GRADES):
        bank = BANK if grade == "Extreme" else 0.0
        # A right turn banks with its outer (left) edge up: a negative roll.
        out["road_right%d" % (k + 1)] = tile("road_right%d" % (k + 1),
                                             curve_path(deg, radius, 1, -bank), (0, deg, -bank))
        out["road_left%d" % (k + 1)] = tile("road_left%d" % (k + 1),
                                            curve_path(deg, radius, -1, bank), (0, -deg, bank))
    out["road_up1"] = tile("road_up1", hill_path(HILL_RISE), (0, 0, 0))
    out["road_down1"] = tile("road_down1", hill_path(-HILL_RISE), (0, 0, 0))
    # Laid on a tile rolled with its right edge up (a roll of 5 to 180): takes 4 degrees back.
    out["road_leanR1"] = tile("road_leanR1", straight_path(30, -LEAN_STEP), (0, 0, -LEAN_STEP))
    out["road_leanL1"] = tile("road_leanL1", straight_path(30, LEAN_STEP), (0, 0, LEAN_STEP))
    return out


# Template names as the generator's fields take them.
TILE_FIELDS = {"roadPref_Straight": "road_straight1",
               **{"roadPref%s_%s" % (s, g): "road_%s%d" % ("right" if s == "R" else "left", k + 1)
                  for k, (g, _, _) in enumerate(GRADES) for s in ("R", "L")},
               "roadPref_Up": "road_up1", "roadPref_Down": "road_down1",
               "roadPref_LeanR": "road_leanR1", "roadPref_LeanL": "road_leanL1"}


# ---------------------------------------------------------------- beside and on the road

def side_hills():
    """Mounds beside the road, some with a rock; scenery, nothing to ride into."""
    out = {}
    for k, (w, h, rock) in enumerate([(40, 10, False), (34, 14, True), (46, 8, True)]):
        parts = [obj("mound", pos=(0, -h * 0.25, 0), scale=(w, h, w * 0.8),
                     comps=shape("sphere", "roadhill"))]
        if rock:
            parts.append(obj("rock", pos=(w * 0.15, h * 0.2, 0), scale=(5, 4, 6),
                             comps=shape("sphere", "roadrock")))
        out["sidehill%d" % (k + 1)] = {"object": obj("sidehill%d" % (k + 1), *parts)}
    return out


def obstacles():
    """Things on the road ("este": a crash above riding pace). Their origin is 2 above the road,
    where the generator lifts them."""
    def este(name, *parts):
        return {"object": obj(name, *parts, tag="este")}

    def solid(name, pos, scale, material, mesh="box"):
        return obj(name, pos=pos, scale=scale, tag="este",
                   comps=shape(mesh, material) + [comp("BoxCollider", size=[1, 1, 1])])
    return {
        "roadblock1": este("roadblock1", solid("barrier", (0, -1.55, 0), (2.4, 0.9, 0.6),
                                               "roadconcrete"),
                           obj("stripe", pos=(0, -1.4, -0.31), scale=(2.4, 0.15, 0.02),
                               comps=shape("box", "roadorange"))),
        "roadcones1": este("roadcones1", *[solid("cone%d" % k, (-1.5 + 1.5 * k, -1.6, 0),
                                                 (0.35, 0.4, 0.35), "roadorange", "cylinder")
                                           for k in range(3)]),
        "roadbarrels1": este("roadbarrels1", *[solid("barrel%d" % k, (-0.7 + 1.4 * k, -1.55, 0),
                                                     (0.6, 0.45, 0.6), "roadorange", "cylinder")
                                               for k in range(2)]),
    }


def side_props():
    sign = obj("sideprop1",
               obj("post", pos=(0, 1.3, 0), scale=(0.1, 1.3, 0.1),
                   comps=shape("cylinder", "roadmetal")),
               obj("sign", pos=(0, 2.9, 0), scale=(0.05, 0.9, 1.4), comps=shape("box", "roadsign")))
    lamp = obj("sideprop3",
               obj("pole", pos=(0, 3, 0), scale=(0.15, 3, 0.15),
                   comps=shape("cylinder", "roadmetal")),
               obj("arm", pos=(-1, 5.9, 0), scale=(2, 0.12, 0.12), comps=shape("box", "roadmetal")),
               obj("lamp", pos=(-1.8, 5.8, 0), scale=(0.6, 0.15, 0.3),
                   comps=shape("box", "carlight")))
    return {"sideprop1": {"object": sign},
            "sideprop2": {"object": tree("sideprop2", (0, 0, 0), (0, 0, 0))},
            "sideprop3": {"object": lamp}}


# ---------------------------------------------------------------- traffic cars

# (template, paint, length, width, height, mass, drag, cabin length share)
CARS = [("trafficcar1", "carpaint1", 3.8, 1.7, 1.4, 1000, 0.25, 0.5),
        ("trafficcar2", "carpaint2", 4.5, 1.8, 1.45, 1200, 0.21, 0.45),
        ("trafficcar3", "carpaint3", 5.0, 1.9, 2.1, 1500, 0.17, 0.8)]

WHEEL_RADIUS = 0.35


def car(name, paint, length, width, height, mass, drag, cabin):
    """A wheel-collider car named "car" and tagged "car": the body, the cabin, lights and four
    wheel colliders, each with its visible wheel as child 0. Its cruising pace is where the drive
    (2 x 500 N m on the rear wheels) and the drag balance: push per mass over drag."""
    axle_z = length / 2 - 0.75
    track = width / 2 - 0.15

    def wheel(label, x, z):
        visual = obj("wheel" + label,
                     obj("tyre", scale=(WHEEL_RADIUS * 2,) * 3, comps=shape("wheel", "cartyre")),
                     obj("rim", rot=(0, 0, 90), scale=(0.45, 0.09, 0.45),
                         comps=shape("cylinder", "carrim")))
        return obj("Wheel" + label, visual, pos=(x, 0.45, z), id="wheel" + label,
                   comps=[comp("WheelCollider", radius=WHEEL_RADIUS, mass=20,
                               suspensionDistance=0.2,
                               suspensionSpring={"spring": 30000, "damper": 3500,
                                                 "targetPosition": 0.5},
                               # Sideways grip below the tipping point of a car this tall: a
                               # car that slides slides instead of rolling over.
                               sidewaysFriction={"extremumSlip": 0.2, "extremumValue": 0.7,
                                                 "asymptoteSlip": 0.5, "asymptoteValue": 0.5,
                                                 "stiffness": 1.0})])

    body_h = height * 0.5
    parts = [
        obj("body", pos=(0, 0.45 + body_h / 2, 0), scale=(width, body_h, length),
            comps=shape("box", paint)),
        obj("cabin", pos=(0, 0.45 + body_h + (height - body_h) / 2, -length * (1 - cabin) / 4),
            scale=(width * 0.9, height - body_h, length * cabin),
            comps=shape("box", "carglass" if cabin < 0.7 else paint)),
        obj("headlights", pos=(0, 0.45 + body_h * 0.6, length / 2 + 0.01),
            scale=(width * 0.8, 0.15, 0.02), comps=shape("box", "carlight")),
        wheel("FL", -track, axle_z), wheel("FR", track, axle_z),
        wheel("RL", -track, -axle_z), wheel("RR", track, -axle_z),
    ]
    axles = [{"leftWheel": ref("wheelFL", "WheelCollider"),
              "rightWheel": ref("wheelFR", "WheelCollider"), "motor": False, "steering": True},
             {"leftWheel": ref("wheelRL", "WheelCollider"),
              "rightWheel": ref("wheelRR", "WheelCollider"), "motor": True, "steering": False}]
    root = obj("car", *parts, tag="car",
               comps=[comp("Rigidbody", mass=mass, drag=drag, angularDrag=0.8, canSleep=False),
                      # Low and wide: the body's mass sits low between the wheels.
                      comp("BoxCollider", size=[width, 0.8, length], center=[0, 0.85, 0]),
                      comp("vehicleScript", axleInfos=axles, maxSteeringAngle=30)])
    return {"object": root}


def car_templates():
    return {c[0]: car(*c) for c in CARS}


# ---------------------------------------------------------------- the start section

START_LENGTH = 160.0
STOPPING_ROOM = 40.0


def start_section():
    """The piece of road the moped is set down on, ending where the first tile is laid (the
    origin, surface at y = -0.5); "spawnplace" sits on its right-hand lane. It carries lane
    waypoints too, so that oncoming cars drive on past the first tile and wait near its far end,
    where a stretch without waypoints gives them room to stop on the road."""
    lanes = obj("startlanes", *waypoints(straight_path(START_LENGTH - STOPPING_ROOM)),
                pos=(0, 0, STOPPING_ROOM))
    return obj("startroad", lanes, *surface(straight_path(START_LENGTH)),
               pos=(0, -0.5, -START_LENGTH))


def templates():
    out = {}
    out.update(tile_templates())
    out.update(side_hills())
    out.update(obstacles())
    out.update(side_props())
    out.update(car_templates())
    return out


def materials():
    return COLOURS
