"""World props: pedestrians with drawn outfits (knocked down, the moped leaves them lying in the
same outfit, crying, counted and told to the task button), mopeds riding
past after a random delay, a wheel that keeps turning, props that show one random variant,
details the low graphics levels drop, and the navigation surface a ride adds at its start.
They dress the harbour yard of the second ride and the pavements of the police ride's town."""

from .common import obj, comp, shape, find, child, source

YARD_RIDE = 4
POLICE_RIDE = 17

JACKETS = [(0.15, 0.3, 0.6), (0.6, 0.12, 0.1), (0.2, 0.45, 0.2), (0.85, 0.75, 0.2)]
TROUSERS = [(0.12, 0.15, 0.3), (0.25, 0.25, 0.25), (0.45, 0.35, 0.2), (0.75, 0.72, 0.62)]
SHOES = [(0.08, 0.08, 0.08), (0.9, 0.9, 0.9), (0.4, 0.2, 0.08), (0.7, 0.1, 0.1)]
HAIR = [(0.1, 0.07, 0.05), (0.35, 0.2, 0.08), (0.8, 0.65, 0.3), (0.6, 0.6, 0.6), (0.55, 0.15, 0.05)]
HATS = [(0.75, 0.1, 0.1), (0.1, 0.2, 0.6), (0.2, 0.2, 0.2), (0.9, 0.85, 0.7), (0.15, 0.5, 0.2)]
EXTRAS = [(0.05, 0.05, 0.05), (0.55, 0.35, 0.15), (0.85, 0.2, 0.5), (0.8, 0.8, 0.8)]

MATERIALS = {"pedskin": (0.93, 0.76, 0.62), "passerbody": (0.2, 0.55, 0.8),
             "passertyre": (0.08, 0.08, 0.08), "lamppost": (0.3, 0.32, 0.35),
             "lampglow": {"color": [1.0, 0.92, 0.6, 1], "emission": [0.9, 0.8, 0.4]},
             "bollard": (0.85, 0.7, 0.1), "chain": (0.25, 0.25, 0.25),
             "barrel": (0.2, 0.35, 0.6), "cone": (0.95, 0.45, 0.05)}
for _group, _colours in (("pedjacket", JACKETS), ("pedtrousers", TROUSERS), ("pedshoe", SHOES),
                         ("pedhair", HAIR), ("pedhat", HATS), ("pedextra", EXTRAS)):
    for _k, _c in enumerate(_colours):
        MATERIALS["%s%d" % (_group, _k)] = _c

CONTAINERS = [(0.7, 0.15, 0.1), (0.1, 0.35, 0.6), (0.15, 0.5, 0.25), (0.85, 0.6, 0.1),
              (0.5, 0.5, 0.5), (0.9, 0.9, 0.88), (0.35, 0.15, 0.4), (0.1, 0.1, 0.12),
              (0.6, 0.35, 0.15), (0.2, 0.6, 0.6)]
for _k, _c in enumerate(CONTAINERS):
    MATERIALS["container%d" % _k] = _c


def part(name, pos, size, mesh, material, active=True, rot=None):
    return obj(name, pos=pos, rot=rot, scale=size, active=active, comps=shape(mesh, material))


def slot(name):
    """A place the model's layout keeps for a part this model does without."""
    return obj(name, active=False)


# ---------------------------------------------------------------- pedestrians

def extras():
    """Child 0: 20 drawn extras (glasses, bags, scarves, watches ...); 14 and 22 are the model's
    own, which the outfit switches off first."""
    looks = [("glasses", (0, 1.68, -0.13), (0.2, 0.05, 0.03), "box"),
             ("bag", (0.28, 1.0, 0), (0.1, 0.3, 0.3), "box"),
             ("scarf", (0, 1.5, 0), (0.3, 0.08, 0.3), "cylinder"),
             ("backpack", (0, 1.2, 0.18), (0.32, 0.4, 0.15), "box"),
             ("watch", (-0.27, 0.95, 0), (0.06, 0.04, 0.06), "box")]
    out = []
    for k in range(23):
        name, pos, size, mesh = looks[k % len(looks)]
        out.append(part("%s%d" % (name, k), pos, size, mesh, "pedextra%d" % (k % len(EXTRAS)),
                        active=k in (14, 22)))
    return obj("extras", *out)


def head():
    """Child 2: beards 0 to 14 (0 to 4 clean-shaven), the face, hair 46 to 60; the model wears
    beard 10 and hair 55."""
    beards = []
    for k in range(15):
        if k < 5:
            beards.append(obj("beard%d" % k, active=k == 10))
        else:
            length = 0.06 + 0.02 * (k % 5)
            beards.append(part("beard%d" % k, (0, 1.56 - length / 2, -0.08),
                               (0.2, length, 0.1), "box", "pedhair%d" % (k % len(HAIR)),
                               active=k == 10))
    face = [part("eyes", (0, 1.68, -0.11), (0.14, 0.03, 0.02), "box", "pedextra0"),
            part("nose", (0, 1.64, -0.12), (0.04, 0.05, 0.04), "box", "pedskin")]
    face += [slot("face%d" % k) for k in range(17, 46)]
    hair = []
    for k in range(15):
        height = 0.06 + 0.03 * (k % 3)
        hair.append(part("hair%d" % (46 + k), (0, 1.76 + height / 2 - 0.03, 0.01),
                         (0.26, height, 0.27), "sphere" if k % 2 else "box",
                         "pedhair%d" % (k % len(HAIR)), active=46 + k == 55))
    return obj("head", *beards, *face, *hair)


def hats():
    out = []
    for k in range(20):
        tall = k % 2 == 0
        out.append(part("hat%d" % k, (0, 1.86 if tall else 1.82, 0),
                        (0.3, 0.14 if tall else 0.06, 0.3), "cylinder",
                        "pedhat%d" % (k % len(HATS)), active=False))
    return obj("hats", *out)


def pedestrian_children():
    kids = [extras(),
            obj("skin",
                part("face", (0, 1.67, 0), (0.24, 0.28, 0.24), "sphere", "pedskin"),
                part("neck", (0, 1.5, 0), (0.1, 0.08, 0.1), "cylinder", "pedskin"),
                part("handL", (-0.27, 0.88, 0), (0.08, 0.1, 0.08), "box", "pedskin"),
                part("handR", (0.27, 0.88, 0), (0.08, 0.1, 0.08), "box", "pedskin")),
            head(), hats()]
    kids += [slot("bodyslot%d" % k) for k in range(4, 29)]
    for k in range(4):  # 29 to 32
        kids.append(obj("jacket%d" % k,
                        part("torso", (0, 1.2, 0), (0.44, 0.55, 0.26), "box", "pedjacket%d" % k),
                        part("sleeveL", (-0.27, 1.15, 0), (0.1, 0.5, 0.1), "box", "pedjacket%d" % k),
                        part("sleeveR", (0.27, 1.15, 0), (0.1, 0.5, 0.1), "box", "pedjacket%d" % k),
                        active=k == 0))
    kids += [slot("bodyslot33"), slot("bodyslot34")]
    for k in range(4):  # 35 to 38
        kids.append(obj("trousers%d" % k,
                        part("legL", (-0.11, 0.5, 0), (0.17, 0.84, 0.18), "box",
                             "pedtrousers%d" % k),
                        part("legR", (0.11, 0.5, 0), (0.17, 0.84, 0.18), "box",
                             "pedtrousers%d" % k),
                        active=k == 0))
    kids.append(slot("bodyslot39"))
    for k in range(4):  # 40 to 43
        kids.append(obj("shoes%d" % k,
                        part("shoeL", (-0.11, 0.05, -0.04), (0.15, 0.1, 0.28), "box",
                             "pedshoe%d" % k),
                        part("shoeR", (0.11, 0.05, -0.04), (0.15, 0.1, 0.28), "box",
                             "pedshoe%d" % k),
                        active=k == 0))
    assert len(kids) == 44
    return kids


def pedestrian(name="pedestrian", pos=None, rot=None):
    return obj(name, *pedestrian_children(), pos=pos, rot=rot,
               comps=[comp("CapsuleCollider", radius=0.3, height=1.8, center=[0, 0.9, 0],
                           isTrigger=True),
                      comp("kustomointi"), comp("jalankulkija")])


def knocked_down():
    """The knocked-down pedestrian, lying on its back: keeps the model's look, screams and
    counts the knock-down."""
    lying = obj("lying", *pedestrian_children(), rot=(-90, 0, 0), pos=(0, 0.15, 0),
                comps=[comp("kustomointi", onkoragdol=1)])
    return obj("katumies", lying,
               comps=[source("huuto0"),
                      comp("katumies", huuto0={"clip": "huuto0"}, huuto1={"clip": "huuto1"})])


# ---------------------------------------------------------------- mopeds riding past

def passer(name, fast, active=False):
    wheel = lambda n, z: obj(n, pos=(0, 0.33, z), scale=(0.5, 0.5, 0.5),
                             comps=shape("wheel", "passertyre") + [
        comp("rengaspyorii")])
    rider = [part("riderbody", (0, 1.15, 0.05), (0.4, 0.6, 0.3), "box", "pedjacket%d" % (
                  1 if fast else 2)),
             part("riderhead", (0, 1.6, 0), (0.26, 0.28, 0.26), "sphere", "pedhat2")]
    return obj(name, part("frame", (0, 0.6, 0), (0.35, 0.45, 1.3), "box", "passerbody"),
               wheel("frontwheel", 0.55), wheel("rearwheel", -0.55), *rider,
               active=active, tag="Street",
               comps=[comp("Rigidbody", isKinematic=True, useGravity=False),
                      comp("BoxCollider", size=[0.5, 1.4, 1.6], center=[0, 0.8, 0]),
                      comp("AudioSource", clip={"clip": "engine_high" if fast else "engine_low"},
                           volume=0.6, loop=True, spatialBlend=1.0, playOnAwake=True),
                      comp("enemymopoa", mopoiso=1 if fast else 0,
                           fastpass={"clip": "fastpass"})])


def passing_pair(name, pos):
    """After a random delay one of two mopeds rides by along +z: the fast one (child 0) or the
    slow one (child 1), or neither. They leave the world past z 80."""
    return obj(name, passer("fastpasser", True), passer("slowpasser", False), pos=pos,
               comps=[comp("mopospawnii")])


# ---------------------------------------------------------------- street furniture

def lamp(name, pos):
    """A lamp post; its glowing head is dropped on the lowest graphics level."""
    return obj(name, part("lamphead", (0, 4.1, 0), (0.5, 0.2, 0.5), "box", "lampglow"),
               part("post", (0, 2, 0), (0.15, 4, 0.15), "cylinder", "lamppost"),
               pos=pos, comps=[comp("poistaja")])


def bollards(name, pos):
    """Bollards with a chain between them; the chain goes on the two lowest levels."""
    return obj(name, part("chain", (0, 0.7, 0), (4, 0.05, 0.05), "box", "chain"),
               part("bollardL", (-2, 0.45, 0), (0.25, 0.9, 0.25), "cylinder", "bollard"),
               part("bollardR", (2, 0.45, 0), (0.25, 0.9, 0.25), "cylinder", "bollard"),
               pos=pos, comps=[comp("poistaja2")])


def clutter(name, pos):
    """Three kinds of quay clutter, one shown per ride."""
    barrels = obj("barrels", *[part("barrel%d" % k, (k * 0.7, 0.45, 0), (0.6, 0.45, 0.6),
                                    "cylinder", "barrel") for k in range(3)], active=False)
    cones = obj("cones", *[part("cone%d" % k, (k * 0.8, 0.35, 0), (0.4, 0.35, 0.4),
                                "cylinder", "cone") for k in range(4)], active=False)
    crates = obj("crates", part("crateA", (0, 0.5, 0), (1, 1, 1), "box", "yardcrate"),
                 part("crateB", (0.2, 1.4, 0), (0.8, 0.8, 0.8), "box", "yardcrate"), active=False)
    return obj(name, barrels, cones, crates, pos=pos, comps=[comp("randomparent", randoms=0)])


def container(name, pos, rot=None):
    """A shipping container in one of ten colours."""
    return obj(name, *[part("container%d" % k, (0, 1.3, 0), (2.4, 2.6, 6), "box",
                            "container%d" % k, active=False) for k in range(10)],
               pos=pos, rot=rot, tag="Street", comps=[comp("BoxCollider", size=[2.4, 2.6, 6],
                                             center=[0, 1.3, 0]),
                                        comp("randomparent", randoms=1)])


def crane_wheel(name, pos):
    """The big cable wheel of the quay crane, always turning."""
    return obj(name, part("cranemast", (0, -3, 0), (0.5, 6, 0.5), "box", "lamppost"),
               obj("cablewheel", scale=(2, 2, 2),
                   comps=shape("wheel", "chain") + [comp("rengaspyorii")]),
               pos=pos)


def yard_props():
    return obj("yardprops",
               pedestrian(pos=(-22, 0, -30), rot=(0, 40, 0)),
               pedestrian(pos=(36, 0, 22), rot=(0, -120, 0)),
               pedestrian(pos=(-48, 0, 52), rot=(0, 180, 0)),
               pedestrian(pos=(12, 0, -58), rot=(0, 90, 0)),
               pedestrian(pos=(6, 0, 140), rot=(0, 200, 0)),
               # Riding north up the east road, gone at its north end.
               passing_pair("passers", (83, 0, -78)),
               lamp("lamp0", (-86, 0, -86)), lamp("lamp1", (86, 0, -86)),
               lamp("lamp2", (86, 0, 86)), lamp("lamp3", (-86, 0, 86)),
               lamp("lamp4", (7, 0, 120)), lamp("lamp5", (-7, 0, 180)),
               bollards("bollards0", (0, 0, 212)),
               clutter("clutter0", (-60, 0, -20)), clutter("clutter1", (55, 0, -50)),
               container("container0", (-30, 0, 40), (0, 90, 0)),
               container("container1", (50, 0, 5)),
               crane_wheel("crane", (-20, 12, 170)))


def town_props():
    """Along the police ride's block faces, a hand's width off them where a car's path never
    comes (it keeps its half width and more from every face): people on the kerbs, lamps at
    the block corners, a chained-off face and clutter, and a moped riding north up the street
    x = -40. None of them has a solid collider, so the streets' navigation surface stays as the
    streets are."""
    return obj("townprops",
               pedestrian(pos=(-49.5, 0, -70), rot=(0, 90, 0)),
               pedestrian(pos=(30.5, 0, 10), rot=(0, -90, 0)),
               pedestrian(pos=(49.5, 0, 70), rot=(0, 90, 0)),
               pedestrian(pos=(-10, 0, 49.5), rot=(0, 180, 0)),
               passing_pair("townpassers", (-36, 0, -130)),
               lamp("townlamp0", (-30.3, 0, -30.3)), lamp("townlamp1", (30.3, 0, 30.3)),
               lamp("townlamp2", (49.7, 0, -49.7)), lamp("townlamp3", (-49.7, 0, 49.7)),
               bollards("townbollards", (80, 0, 49.7)),
               clutter("townclutter0", (-80, 0, -49.6)), clutter("townclutter1", (80, 0, -49.6)))


def templates():
    return {"pedestrian": {"object": pedestrian()}, "katumies": {"object": knocked_down()}}


def dress_ride(doc, index):
    if index == POLICE_RIDE:
        doc["objects"].append(town_props())
        return
    if index != YARD_RIDE:
        return
    yard = find(doc, "yard")
    if yard:
        child(yard, yard_props())


def materials():
    return MATERIALS
