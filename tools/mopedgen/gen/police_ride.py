"""The town ride with police (build index 17, code 4113154, "maa" 17): the traffic rides' ride
objects on a grid of streets that become a navigation surface at the start, police cars that
wait at crossings or come in with the wanted-level stars, the star row and two road blocks."""

from .common import obj, comp, ref, shape, source, find, child
from .ride_main import ride_scene

POLICE_RIDE = 17

# The town: four streets each way, 20 m wide, around nine blocks of 60 x 60 m.
STREETS = (-120, -40, 40, 120)
STREET_WIDTH = 20
BLOCK = 60
HALF = 140  # the town's edge

SPAWN = (40, 0.6, -100)  # on the street x = 40, facing along it

# The police group: child 0 waits at the crossing ahead of the start; children 1 to 6 come in
# with the stars' stages from the town's edges, and follow from the moment they come.
GROUP = [((40, 0, 40), 1, 90), ((-120, 0, -120), 0, 0), ((120, 0, -120), 0, 0),
         ((-120, 0, 120), 0, 180), ((120, 0, 120), 0, 180), ((-40, 0, 130), 0, 180),
         ((130, 0, -40), 0, 270)]
# Two more cars waiting at crossings, outside the group.
WAITING = [((-40, 0, -120), 0), ((120, 0, 40), 270)]
# The road blocks: across the street, where they close behind a moped that rode past.
BLOCKS = [((40, 0, -40), 0), ((-40, 0, 40), 0), ((80, 0, 120), 90)]

COLOURS = {"townpavement": (0.3, 0.3, 0.32), "townblock": (0.62, 0.58, 0.52),
           "townkerb": (0.72, 0.72, 0.7),
           "policewhite": (0.93, 0.94, 0.96), "policeblue": (0.1, 0.22, 0.7),
           "policelamp": (0.2, 0.4, 1.0), "blockstripe": (0.95, 0.3, 0.1)}


def slab(name, at, size, material, tag=None):
    """A static box with its look on a child, so the collider keeps the size it is given."""
    look = obj("look", scale=size, comps=shape("box", material))
    return obj(name, look, pos=at, tag=tag, comps=[comp("BoxCollider", size=list(size))])


def town():
    """The ground, the nine blocks and the edge walls, all under the navigation surface that
    `lisaaja` adds at the start (sized for the police cars)."""
    parts = [slab("street", (0, -0.5, 0), (2 * HALF, 1, 2 * HALF), "townpavement", tag="Street")]
    centres = [(STREETS[i] + STREETS[i + 1]) / 2 for i in range(3)]
    k = 0
    for x in centres:
        for z in centres:
            height = 10 + 6 * ((k * 7) % 3)
            parts.append(slab("block%d" % k, (x, height / 2, z), (BLOCK, height, BLOCK), "townblock"))
            k += 1
    wall = 1.5
    for name, at, size in [("edgen", (0, wall / 2, HALF), (2 * HALF, wall, 1)),
                           ("edges", (0, wall / 2, -HALF), (2 * HALF, wall, 1)),
                           ("edgee", (HALF, wall / 2, 0), (1, wall, 2 * HALF)),
                           ("edgew", (-HALF, wall / 2, 0), (1, wall, 2 * HALF))]:
        parts.append(slab(name, at, size, "townkerb"))
    return obj("streets", *parts,
               comps=[comp("lisaaja")])


def police_car(name, at, heading, waiting, active=True):
    """A police car: a kinematic body its agent moves, the looping siren, the light on its roof
    and four wheels that the car turns while it drives."""
    def wheel(k, x, z):
        return obj("wheel%d" % k, pos=(x, 0.35, z), id="%swheel%d" % (name, k),
                   comps=shape("wheel", "cartyre"), scale=(0.7, 0.7, 0.7))

    wheels = [wheel(1, -0.8, 1.4), wheel(2, 0.8, 1.4), wheel(3, -0.8, -1.4), wheel(4, 0.8, -1.4)]
    lamp = obj("lightbar", obj("lamp", pos=(0, 0.15, 0), id=name + "lamp",
                               comps=[comp("Light", type="point", intensity=1, range=14,
                                           color=[0.3, 0.45, 1.0, 1])]),
               pos=(0, 1.75, -0.2), scale=(1.2, 0.12, 0.3), comps=shape("box", "policelamp"))
    body = obj("body", pos=(0, 0.75, 0), scale=(1.8, 0.7, 4.4), comps=shape("box", "policewhite"))
    cabin = obj("cabin", pos=(0, 1.35, -0.2), scale=(1.6, 0.55, 2.2),
                comps=shape("box", "carglass"))
    stripe = obj("stripe", pos=(0, 0.8, 0), scale=(1.82, 0.2, 4.0), comps=shape("box", "policeblue"))
    siren = source("siren", volume=0.0, loop=True)
    return obj(name, body, cabin, stripe, lamp, *wheels, pos=at, rot=(0, heading, 0),
               tag="police", id=name, active=active,
               comps=[comp("Rigidbody", mass=1400, isKinematic=True),
                      comp("BoxCollider", size=[1.8, 1.2, 4.4], center=[0, 0.9, 0]),
                      comp("NavAgent", speed=8, angularSpeed=240, stoppingDistance=0),
                      siren,
                      comp("policecar", oottaa=waiting, munvauhti=30, ready2=1,
                           rengas1=ref(name + "wheel1"), rengas2=ref(name + "wheel2"),
                           rengas3=ref(name + "wheel3"), rengas4=ref(name + "wheel4"),
                           mylight=ref(name + "lamp", "Light"), tahtiparent=ref("tahtiparent"))])


def police():
    cars = [police_car("police%d" % k, at, heading, waiting, active=(k == 0))
            for k, (at, waiting, heading) in enumerate(GROUP)]
    # A free car's agent waits for its start; a waiting car's is on in the scene.
    for k, c in enumerate(cars):
        c["components"][2]["enabled"] = GROUP[k][1] == 1
    group = obj("policeparent", *cars, id="policeparent")
    waiting = obj("policewaiting", *[police_car("policewait%d" % k, at, heading, 1)
                                     for k, (at, heading) in enumerate(WAITING)])
    return [group, waiting]


def road_block(k, at, heading):
    """Two barrier halves and the obstacle that closes the street to the police, all off until
    the moped is far enough past."""
    half = STREET_WIDTH / 2
    barriers = [obj("barrier%d" % i, slab("rail", (0, 0.6, 0), (half - 0.5, 1.2, 0.6), "blockstripe"),
                    pos=((-half / 2 if i == 0 else half / 2), 0, 0), active=False)
                for i in range(2)]
    obstacle = comp("NavObstacle", center=[0, 1, 0], size=[STREET_WIDTH, 2, 1.5])
    obstacle["enabled"] = False
    return obj("tiesulku%d" % k, *barriers, pos=at, rot=(0, heading, 0),
               comps=[obstacle, comp("tiesulkuparent")])


# The star row: at the top middle, under the settings buttons and clear of the coins, the
# daily meter and the name on the right.
STAR_ROW_AT = (0, 262)
STAR_SIDE, STAR_STEP = 44, 50


def star_row():
    """The five wanted-level stars, unlit ("star2") until a chase lights them ("star")."""
    first = -STAR_STEP * 2
    stars = [obj("tahti%d" % k, pos=(first + STAR_STEP * k, 0, 0), id="tahti%d" % k,
                 comps=[comp("RectTransform", size=[STAR_SIDE, STAR_SIDE]),
                        comp("Image", sprite={"sprite": "star2"}, raycastTarget=False)])
             for k in range(5)]
    fields = {"tahti%d" % k: ref("tahti%d" % k, "Image") for k in range(5)}
    return obj("tahtiparent", *stars, id="tahtiparent",
               pos=(STAR_ROW_AT[0], STAR_ROW_AT[1], 0),
               comps=[comp("RectTransform", size=[STAR_STEP * 5, STAR_SIDE + 8]),
                      comp("tahtiparent", tahti={"sprite": "star"}, policeparent=ref("policeparent"),
                           **fields)])


def police_scene():
    doc = ride_scene(spawn=SPAWN, heading=0)
    x, y, z = SPAWN
    find(doc, "spawnplace2")["position"] = [x, y, z + 10]
    doc["objects"] += [town(), *police(), *[road_block(k, at, h) for k, (at, h) in enumerate(BLOCKS)]]
    child(find(doc, "Canvas"), star_row())
    return doc


def scenes():
    return {POLICE_RIDE: police_scene}


def materials():
    return COLOURS
